/*
 * Three-way comparisons for sorting member rows: uplink captions are ranked by their fixed names,
 * and PVC labels are compared by their three numeric parts in turn.
 */
#include "dialogs/common/PortCaptionOrder.h"

#include "platform/ClassLibrary.h"
#include "snmp/PvcLabel.h"

namespace port_caption_order {

int Compare(int32_t a, int32_t b) { return a < b ? -1 : (a > b ? 1 : 0); }

int UplinkRank(const std::string& caption)
{
    if (caption == "eth-1")
        return 0;
    if (caption == "eth-2")
        return 1;
    return 2;
}

}  // namespace port_caption_order

int ComparePortCaptions(const std::string& a, const std::string& b)
{
    using namespace port_caption_order;
    using platform::StrToIntDef;
    // Each part decides at its first difference: Port3(0/40) against Port3(1/32) ties on port and
    // answers -1 on VPI.
    if (const int port = Compare(StrToIntDef(PvcLabelPort(a), 0), StrToIntDef(PvcLabelPort(b), 0)))
        return port;
    if (const int vpi = Compare(StrToIntDef(PvcLabelVpi(a), 0), StrToIntDef(PvcLabelVpi(b), 0)))
        return vpi;
    return Compare(StrToIntDef(PvcLabelVci(a), 0), StrToIntDef(PvcLabelVci(b), 0));
}

int CompareMemberCaptions(const std::string& a, const std::string& b)
{
    using namespace port_caption_order;
    const int rankA = UplinkRank(a);
    const int rankB = UplinkRank(b);
    if (rankA != rankB)
        return Compare(rankA, rankB);
    // Two uplinks of one rank are equal; only two non-uplink captions go on to the label
    // comparison.
    return rankA < 2 ? 0 : ComparePortCaptions(a, b);
}
