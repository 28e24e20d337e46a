#pragma once
// The PVCs of the port/PVC cache as the dialogs list them, each under its label
// ("Port3(8/35)", snmp/PvcLabel.h): DSL port 1 first, within a port in the cache's order,
// free entries skipped, the ports the look-ups search (SearchedSlotCount) only.

#include <cstdint>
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
