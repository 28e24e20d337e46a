#include "dialogs/multicast/MvrPvcRows.h"

#include "platform/ClassLibrary.h"
#include "snmp/PortPvcCache.h"
#include "snmp/PvcLabel.h"

std::vector<MvrPvcRow> CachedMvrPvcRows()
{
    std::vector<MvrPvcRow> rows;
    for (int slot = 0; slot < SearchedSlotCount(); ++slot)
        for (const PvcCacheEntry& entry : PortPvcSlotAt(PortPvcCache, slot)->Entries)
            if (!IsFreePvcEntry(entry))
                rows.push_back({MakePvcLabel(std::to_string(slot + 1), std::to_string(entry.Vpi), std::to_string(entry.Vci)),
                                slot + 1, entry.BridgePort});
    return rows;
}

int32_t BridgePortOfPvcLabel(const std::string& label)
{
    const int32_t port = platform::StrToIntDef(PvcLabelPort(label), 0);
    const int32_t vpi = platform::StrToIntDef(PvcLabelVpi(label), -1);
    const int32_t vci = platform::StrToIntDef(PvcLabelVci(label), -1);
    if (port < 1 || port > SearchedSlotCount() || vpi < 0 || vci < 0)
        return 0;
    return PvcBridgePort(*PortPvcSlotAt(PortPvcCache, port - 1), vpi, vci);
}
