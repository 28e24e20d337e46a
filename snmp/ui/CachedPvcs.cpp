/*
 * Lists the cache's held PVCs slot by slot, each under a label built from its 1-based port, VPI
 * and VCI. It also turns such a label back into a bridge port by converting the label's three
 * parts and looking the entry up in the same cache.
 */
#include "snmp/ui/CachedPvcs.h"

#include "platform/ClassLibrary.h"
#include "snmp/PvcLabel.h"

namespace {

// With Raise, StrToInt's conversion error leaves this function. With NoPvc it is caught here, and
// the unreadable part answers nullopt.
std::optional<int32_t> LabelNumber(const std::string& text, UnreadableLabel unreadable)
{
    if (unreadable == UnreadableLabel::Raise)
        return platform::StrToInt(text);
    try {
        return platform::StrToInt(text);
    } catch (const platform::EConvertError&) {
        return std::nullopt;
    }
}

}  // namespace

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

std::optional<int32_t> PvcLabelBridgePort(TPortPvcCache& cache, const std::string& label, UnreadableLabel unreadable)
{
    // All three parts are converted in order before any is tested, so under Raise a bad port
    // raises before the VPI or VCI is looked at.
    const auto port = LabelNumber(PvcLabelPort(label), unreadable);
    const auto vpi = LabelNumber(PvcLabelVpi(label), unreadable);
    const auto vci = LabelNumber(PvcLabelVci(label), unreadable);
    if (!port || !vpi || !vci)
        return std::nullopt;
    const PvcCacheEntry* entry = FindPvcEntry(cache, *port, *vpi, *vci);
    if (entry == nullptr)
        return std::nullopt;
    // A held entry's bridge port is returned even when it is 0.
    return entry->BridgePort;
}
