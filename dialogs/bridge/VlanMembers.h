#pragma once
// What the VLAN dialogs share: the VLANs of the management list's last walk, the position of a
// member row in the VLAN table's port lists, and the three lists a VLAN's members make.

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "platform/ui/LiveInstance.h"
#include "snmp/ui/TableScreen.h"

class QTreeWidget;

// The VLANs of the last list walk, in walk order, and the VLAN chosen (-1: none). Row i of the
// management list, entry i of both lists and item i of the set and view dialogs' choice boxes
// describe the same VLAN.
extern std::vector<std::string> VlanIdTexts;
extern std::vector<std::string> VlanNameTexts;
extern int32_t VlanCount;
extern int32_t SelectedVlanId;
// The read those VLANs come from: whether an ID or a name is free needs every VLAN.
extern screen::ListedRead VlanListRead;

// The management list that the set dialog refreshes after an add or a modify; the live one (its
// LiveInstance) is the management dialog once it is made, null before and after.
class VlanList {
public:
    virtual void RefreshBtnClick() = 0;

protected:
    ~VlanList() = default;
};

// The VLAN IDs a device can hold; a walk that goes on beyond that many rows is cut there.
inline constexpr int MaxVlanRows = 4095;

// The entry of VlanIdTexts at `index`, or "" outside the list.
std::string VlanIdAt(int index);

// "eth-1" 385, "eth-2" 386, a PVC label the bridge port the cache holds for it; 0 (no position)
// for a PVC the cache does not know.
int32_t MemberPosition(const std::string& caption);

// The rows the uplinks and the cache offer, in list order: "eth-1" and "eth-2" when the device
// names the uplink as their bridge ports' interface (a failed read offers none), then every
// cached PVC of DSL ports 1 to PortCount in slot order.
std::vector<std::string> OfferedMemberCaptions();

// The labels of every cached PVC of DSL ports 1 to PortCount, in slot order.
std::vector<std::string> OfferedPvcCaptions();

// A VLAN's three port lists of PortListOctets octets.
struct VlanPortLists {
    std::string egress;
    std::string forbidden;
    std::string untagged;
};

// One row of the member or non-member list: its position and whether its flag is set ("U" for
// a member, "V" for a non-member).
struct MemberRow {
    int32_t position = 0;
    bool flagged = false;
};

// The lists of a VLAN with these members and non-members. Positions no row stands for keep
// what `kept` holds (the VLAN as read): a modify never drops a member the dialog did not offer.
// Positions 387 and on are always clear.
VlanPortLists EncodeVlanMembers(const std::vector<MemberRow>& members, const std::vector<MemberRow>& nonMembers,
                                const VlanPortLists& kept);

// Orders a member list's rows as CompareMemberCaptions says, keeping their cells and selection.
void SortMemberList(QTreeWidget& list);
