#include "snmp/ui/CachedPvcs.h"

#include "snmp/PvcLabel.h"

std::vector<CachedPvc> CachedPvcs(TPortPvcCache& cache)
{
    std::vector<CachedPvc> pvcs;
    for (int slot = 0; slot < SearchedSlotCount(); ++slot)
        for (const PvcCacheEntry& entry : PortPvcSlotAt(cache, slot)->Entries)
            if (!IsFreePvcEntry(entry))
                pvcs.push_back({MakePvcLabel(std::to_string(slot + 1), std::to_string(entry.Vpi), std::to_string(entry.Vci)),
                                slot + 1, entry});
    return pvcs;
}

QStringList CachedPvcLabels(TPortPvcCache& cache)
{
    QStringList labels;
    for (const CachedPvc& pvc : CachedPvcs(cache))
        labels << QString::fromStdString(pvc.label);
    return labels;
}
