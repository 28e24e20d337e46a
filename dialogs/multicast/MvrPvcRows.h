#pragma once
// The way back from a PVC's label ("Port" + port + "(" + VPI + "/" + VCI + ")") to its bridge
// port, as the multicast dialogs need it; their lists of PVCs come from snmp/ui/CachedPvcs.h.

#include <cstdint>
#include <string>

// The bridge port of the PVC a label names, through the cache; 0 when the label names no PVC
// the cache holds.
int32_t BridgePortOfPvcLabel(const std::string& label);
