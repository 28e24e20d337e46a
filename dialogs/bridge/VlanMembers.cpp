/*
 * Holds the VLAN list that the VLAN dialogs share and turns member rows into the VLAN table's port
 * lists. MemberPosition maps a row caption to its bit position, and OfferedMemberCaptions gives
 * the rows a dialog may show. EncodeVlanMembers writes those rows over the lists read from the
 * device, leaving each position that no row stands for, below 387, as read. SortMemberList
 * reorders a member list widget in place.
 */
#include "dialogs/bridge/VlanMembers.h"

#include <algorithm>

#include <QTreeWidget>

#include "dialogs/common/PortCaptionOrder.h"
#include "platform/ClassLibrary.h"
#include "snmp/AgentState.h"
#include "snmp/PortList.h"
#include "snmp/PortPvcCache.h"
#include "snmp/PvcLabel.h"
#include "snmp/SharedOids.h"
#include "snmp/Snmpunit.h"
#include "snmp/ui/CachedPvcs.h"
#include "snmp/ui/ScalarScreen.h"

std::vector<std::string> VlanIdTexts;
std::vector<std::string> VlanNameTexts;
int32_t VlanCount = 0;
screen::ListedRead VlanListRead;
int32_t SelectedVlanId = -1;

std::string VlanIdAt(int index)
{
    return index >= 0 && index < static_cast<int>(VlanIdTexts.size()) ? VlanIdTexts[static_cast<size_t>(index)] : "";
}

int32_t MemberPosition(const std::string& caption)
{
    if (caption == "eth-1")
        return Uplink1BridgePort;
    if (caption == "eth-2")
        return Uplink2BridgePort;
    // A caption whose port part is not a number yields port 0; ports count from 1 while cache
    // slots count from 0.
    const int32_t port = platform::StrToIntDef(PvcLabelPort(caption), 0);
    const PortPvcSlot* slot = PortPvcSlotAt(PortPvcCache, port - 1);
    if (slot == nullptr)
        return 0;
    return PvcBridgePort(*slot, platform::StrToIntDef(PvcLabelVpi(caption), 0),
                         platform::StrToIntDef(PvcLabelVci(caption), 0));
}

std::vector<std::string> OfferedMemberCaptions()
{
    std::vector<std::string> captions;
    const struct {
        int32_t bridgePort;
        const char* ifIndex;
        const char* caption;
    } uplinks[] = {{Uplink1BridgePort, "1", "eth-1"}, {Uplink2BridgePort, "2", "eth-2"}};
    for (const auto& uplink : uplinks) {
        std::string value;
        // An uplink is offered only when the read succeeds and the device names the expected
        // interface for its bridge port, e.g. the bridge port of eth-2 must report interface 2.
        if (SnmpGetValue(Dot1dBasePortIfIndexOid + std::to_string(uplink.bridgePort), value) == SnmpResultOk &&
            value == uplink.ifIndex)
            captions.push_back(uplink.caption);
    }
    for (const std::string& caption : OfferedPvcCaptions())
        captions.push_back(caption);
    return captions;
}

std::vector<std::string> OfferedPvcCaptions()
{
    std::vector<std::string> captions;
    for (const CachedPvc& pvc : CachedPvcs(PortPvcCache))
        captions.push_back(pvc.label);
    return captions;
}

namespace vlan_members {

std::string Sized(std::string list)
{
    // Pads a shorter list with zero octets or cuts a longer one, so all three lists come out
    // PortListOctets long whatever was read.
    list.resize(PortListOctets, '\0');
    return list;
}

}  // namespace vlan_members

VlanPortLists EncodeVlanMembers(const std::vector<MemberRow>& members, const std::vector<MemberRow>& nonMembers,
                                const VlanPortLists& kept)
{
    using namespace vlan_members;
    VlanPortLists lists{Sized(kept.egress), Sized(kept.forbidden), Sized(kept.untagged)};
    for (int32_t position = Uplink2BridgePort + 1; position <= static_cast<int32_t>(PortListOctets * 8); ++position)
        for (std::string* list : {&lists.egress, &lists.forbidden, &lists.untagged})
            PortListClear(*list, position);
    // Every offered row decides its position alone.
    for (const auto* rows : {&members, &nonMembers})
        for (const MemberRow& row : *rows)
            for (std::string* list : {&lists.egress, &lists.forbidden, &lists.untagged})
                PortListClear(*list, row.position);
    // Clearing comes first, so the sets below start from nothing. A flagged non-member ends with
    // only its forbidden bit, and a member at 385 flagged U ends with egress and untagged set and
    // forbidden clear.
    for (const MemberRow& row : nonMembers)
        if (row.flagged)
            PortListSet(lists.forbidden, row.position);
    for (const MemberRow& row : members) {
        PortListSet(lists.egress, row.position);
        if (row.flagged)
            PortListSet(lists.untagged, row.position);
    }
    return lists;
}

void SortMemberList(QTreeWidget& list)
{
    // The selected items are noted before the rows are taken out and marked again once they are
    // back; stable_sort keeps rows with equal captions in their former order.
    const QList<QTreeWidgetItem*> selected = list.selectedItems();
    QList<QTreeWidgetItem*> rows;
    while (list.topLevelItemCount() > 0)
        rows.append(list.takeTopLevelItem(0));
    std::stable_sort(rows.begin(), rows.end(), [](const QTreeWidgetItem* a, const QTreeWidgetItem* b) {
        return CompareMemberCaptions(screen::ToDevice(a->text(0)), screen::ToDevice(b->text(0))) < 0;
    });
    list.addTopLevelItems(rows);
    for (QTreeWidgetItem* row : selected)
        row->setSelected(true);
}
