#pragma once
// The PVCs of the port/PVC cache as the multicast dialogs list them: each PVC's label
// ("Port" + port + "(" + VPI + "/" + VCI + ")") with its bridge port, ports 1 to the port count
// in slot order, free entries skipped; and the way back from a label to its bridge port.

#include <cstdint>
#include <string>
#include <vector>

struct MvrPvcRow {
    std::string label;
    int32_t port = 0;  // 1-based DSL port
    int32_t bridgePort = 0;  // 0 when the cache knows none
};

std::vector<MvrPvcRow> CachedMvrPvcRows();

// The bridge port of the PVC a label names, through the cache; 0 when the label names no PVC
// the cache holds.
int32_t BridgePortOfPvcLabel(const std::string& label);
