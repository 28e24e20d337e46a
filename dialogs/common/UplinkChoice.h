#pragma once
// The lists of Ethernet uplinks that the uplink dialogs offer ("Ethernet port-1",
// "Ethernet port-2" and, on the three-uplink models, "Ethernet port-3"), and where the uplinks
// lie in the status monitor's port numbering (after the model's DSL ports).

#include <string>

class QComboBox;

// The DSL port count before the first uplink, by model text: 48, 24 or 16; -1 for a text that
// names no model ("UNKNOWN").
int UplinkPortBase(const std::string& model);

// The number of uplinks of a model text: 3 on the three-uplink models, else 2.
int UplinkCount(const std::string& model);

// Empties `combo` and lists the uplinks of `model`, selecting none; no change handler runs.
void RefillUplinkList(QComboBox& combo, const std::string& model);

// Selects `index` in `combo` (-1: none) without running its change handler; an index outside
// the list selects none.
void SelectUplink(QComboBox& combo, int index);
