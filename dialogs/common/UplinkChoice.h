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

// Empties `combo` and lists the uplinks of `model` (at most `most` of them), selecting none; no
// change handler runs.
void RefillUplinkList(QComboBox& combo, const std::string& model, int most = 3);

// The same list for a model text that names a model, at the uplinks' place in the status
// monitor's numbering (UplinkPortBase); any other text leaves `combo` empty and answers -1.
int RefillModelUplinks(QComboBox& combo, const std::string& model, int most = 3);

// The item of the status monitor's `selectedPort` in a list of `count` uplinks that follow
// `base` DSL ports; -1 for a DSL port or a port past the list.
int PickedUplinkItem(int selectedPort, int base, int count);

// Selects `index` in `combo` (-1: none) without running its change handler; an index outside
// the list selects none.
void SelectUplink(QComboBox& combo, int index);
