#pragma once
// The PVCs of the port/PVC cache as the dialogs list them, each under its label
// ("Port3(8/35)", snmp/PvcLabel.h): DSL port 1 first, within a port in the cache's order,
// free entries skipped, the ports the look-ups search (SearchedSlotCount) only; and the way
// back from such a label to the PVC's bridge port.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <QStringList>

#include "snmp/PortPvcCache.h"

struct CachedPvc {
    std::string label;
    int32_t port = 0;  // 1-based DSL port
    PvcCacheEntry entry;
};

std::vector<CachedPvc> CachedPvcs(TPortPvcCache& cache);

// The labels alone, in the same order.
QStringList CachedPvcLabels(TPortPvcCache& cache);

// What a port, VPI or VCI of a label that is not a number does in PvcLabelBridgePort: answer
// nullopt like any label that names no held PVC, or raise the class library's conversion error
// (the port's first, then the VPI's, then the VCI's) for the handler's error box.
enum class UnreadableLabel { NoPvc, Raise };

// The way back from a label to its PVC's bridge port, through the cache. The port, VPI and VCI
// convert as the class library's StrToInt does; nullopt when the port is not one the look-ups
// search or its slot holds no PVC with that VPI and VCI. A held PVC answers its entry's bridge
// port, 0 while that is unknown.
std::optional<int32_t> PvcLabelBridgePort(TPortPvcCache& cache, const std::string& label,
                                          UnreadableLabel unreadable = UnreadableLabel::NoPvc);
