/*
 * For one group IP taken from the live channel list, shows the two uplinks and each cached PVC as
 * "Member" or "Non-Member" of that channel's member-port list. Refresh takes the first channel row
 * of the chosen group, shows its VLAN, and lists an uplink only after the bridge table confirms
 * that uplink's ifIndex. A click in the status column toggles a row, and Clear sets every row to
 * Non-Member; neither writes anything. Apply builds egress and untagged lists from the rows,
 * merges them into the VLAN's lists for listed ports only, and writes them with the member list of
 * each channel on that VLAN. shownVlan_ and rowsRead_ tie Apply to the last Refresh.
 */
#include "dialogs/multicast/MVRVLANViewDlg.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <span>

#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "dialogs/multicast/MvrChannels.h"
#include "dialogs/multicast/MvrPvcRows.h"
#include "platform/ui/HandlerGuard.h"
#include "platform/ui/UserDialogs.h"
#include "snmp/PortList.h"
#include "snmp/PortPvcCache.h"
#include "snmp/SharedOids.h"
#include "snmp/Snmpunit.h"
#include "snmp/ui/CachedPvcs.h"
#include "snmp/ui/PortPvcCacheRefresh.h"
#include "snmp/ui/ScalarScreen.h"
#include "snmp/ui/ScreenWidgets.h"
#include "snmp/ui/TableScreen.h"
#include "snmp/TableBounds.h"

// Member-port column of the channel table: Refresh reads it as a raw octet string and Apply writes
// the view's egress list into it for each channel of the VLAN.
const std::string MvrChannelMemberPortsOid = MvrChannelEntryOid + "6.";

TMVRVLANViewDialog* MVRVLANViewDialog = nullptr;

namespace mvrvlan_view {

constexpr int StatusColumn = 1;
// Width given to the port column: a pointer x beyond it is in the status column, and the click
// handler turns a clicked column into such an x.
constexpr int StatusColumnX = 100;
const QString Member = "Member";
const QString NonMember = "Non-Member";

// The ifIndex text is what the bridge table must answer for the bridge port before Refresh lists
// that uplink.
struct Uplink {
    const char* caption;
    int32_t bridgePort;
    const char* ifIndex;
};
constexpr Uplink Uplinks[] = {{"eth-1", Uplink1BridgePort, "1"}, {"eth-2", Uplink2BridgePort, "2"}};

// The bridge port a row stands for: an uplink's, or the PVC's through the cache (0: none).
int32_t BridgePortOfRow(const QString& caption)
{
    // Example: "eth-2" gives Uplink2BridgePort; any other caption is taken as a PVC label and
    // looked up through the cache, and Apply skips rows that give 0.
    for (const Uplink& uplink : Uplinks)
        if (caption == uplink.caption)
            return uplink.bridgePort;
    return BridgePortOfPvcLabel(screen::ToDevice(caption));
}

// A port list as the system writes it: exactly PortListOctets octets.
std::string Written(std::string list)
{
    // resize pads a short list with zero octets, which set no port, and truncates a long one.
    list.resize(PortListOctets, '\0');
    return list;
}

}  // namespace mvrvlan_view

TMVRVLANViewDialog::TMVRVLANViewDialog(QWidget* parent)
    : TDeviceDialog(parent, "MVRVLANViewDialog", "MVR VLAN View Dialog")
{
    using namespace mvrvlan_view;
    GroupIPComboBox = AddCombo("GroupIPComboBox", {}, [this] { GroupIPComboBoxChange(); });
    GroupIPComboBox->setMaxVisibleItems(26);
    GroupIPComboBox->setMinimumContentsLength(15);
    VLANIDEdit = screen::NewEdit(this, "VLANIDEdit", true);
    MVRVLANViewListView = screen::NewListView(this, "MVRVLANViewListView",
                                              {{" Port(vpi/vci)", StatusColumnX}, {" Member/Non-member", 150}});
    MVRVLANViewListView->setMinimumSize(270, 300);
    screen::OnSelectItem(*MVRVLANViewListView, this,
                         [this](QTreeWidgetItem*, bool selected) { MVRVLANViewListViewSelectItem(selected); });
    // A click runs the selection, pointer and click steps in that order: the status column becomes
    // x = StatusColumnX + 1, any other column x = 0, and the toggle then sees both.
    connect(MVRVLANViewListView, &QTreeWidget::itemClicked, this,
            platform::ui::Guarded([this](QTreeWidgetItem* item, int column) {
                MVRVLANViewListViewSelectItem(item != nullptr && item->isSelected());
                MVRVLANViewListViewMouseMove(column == StatusColumn ? StatusColumnX + 1 : 0);
                MVRVLANViewListViewClick();
            }));
    Button1 = AddButton("Button1", "&Clear", [this] { Button1Click(); });
    ApplyButton = AddButton("ApplyButton", "&Apply", [this] { ApplyButtonClick(); });
    RefreshButton = AddButton("RefreshButton", "&Refresh", [this] { RefreshButtonClick(); });
    CancelBtn = AddExitButton();
    auto* fields = new QFormLayout;
    fields->addRow(screen::BuddyLabel(this, "Group IP: ", GroupIPComboBox, "Label1"), GroupIPComboBox);
    fields->addRow(screen::BuddyLabel(this, "Multicast VLAN ID: ", VLANIDEdit, "Label2"), VLANIDEdit);
    auto* content = new QVBoxLayout;
    content->addLayout(fields);
    content->addWidget(MVRVLANViewListView);
    LayOutAboveButtons(content, {Button1, ApplyButton, RefreshButton}, CancelBtn);
}

void TMVRVLANViewDialog::FormShow()
{
    GroupIPComboBox->clear();
    int chosen = 0;
    // Without the channel configuration dialog no group is offered. chosen stays 0 when no group
    // matches, so the first one shows; when a group is listed twice, its last position wins.
    if (const MvrChannelList* channels = platform::ui::LiveInstance<MvrChannelList>::Get())
        for (int k = 0; k < channels->ChannelCount(); ++k) {
            const std::string& group = channels->ChannelGroupIp(k);
            GroupIPComboBox->addItem(screen::FromDevice(group));
            if (group == SelectedMvrGroupIp)
                chosen = k;
        }
    // An empty combo gets -1, its text is then empty, and Refresh finds no channel row for it.
    GroupIPComboBox->setCurrentIndex(GroupIPComboBox->count() > 0 ? chosen : -1);
    RefreshButtonClick();
}

void TMVRVLANViewDialog::GroupIPComboBoxChange() { RefreshButtonClick(); }

void TMVRVLANViewDialog::RefreshButtonClick()
{
    screen::BeginDeviceHandler();
    rowsRead_.Begin();
    // Without a readable cache the rows, the VLAN field and shownVlan_ are left as the last read
    // set them.
    if (!PreparePortPvcCacheForReading(PortPvcCache))
        return;
    MVRVLANViewListView->clear();
    // Cleared here, so Apply does nothing unless this read finds the chosen group's row.
    shownVlan_.clear();
    const std::string group = screen::ToDevice(GroupIPComboBox->currentText());
    SNMPTable table(MvrChannelEntryOid, {2, 5, 6}, tablemax::MvrChannels);
    const std::string firstColumn = MvrChannelEntryOid + "5.";
    while (table.Next() == SnmpResultOk) {
        // Every single-digit column prefix has the length of firstColumn, so cutting that length
        // from the OID leaves the row index.
        const std::string index = table.Oid(0).substr(firstColumn.size());
        if (screen::SplitIndex(index, 4).head != group)
            continue;
        const std::string vlan = table.Value(0);
        screen::ShowValue(*VLANIDEdit, vlan);
        shownVlan_ = vlan;
        const std::string* raw = table.RawValue(1);
        // A missing member value counts as an empty list, so every row then reads Non-Member.
        const std::string members = raw != nullptr ? *raw : std::string();
        SNMPGet get;
        // Example: Uplink1BridgePort must answer "1". A get that fails is noted in rowsRead_, so
        // the read is not whole; a get that answers another ifIndex only leaves the uplink out.
        for (const mvrvlan_view::Uplink& uplink : mvrvlan_view::Uplinks) {
            // The one get object is reused, so its OIDs are cleared before each uplink.
            get.Clear();
            get.AddOid(Dot1dBasePortIfIndexOid + std::to_string(uplink.bridgePort));
            const SnmpResult checked = get.Get();
            rowsRead_.NoteGet(checked);
            if (checked == SnmpResultOk && get.Value(0) == uplink.ifIndex)
                screen::AddListItem(*MVRVLANViewListView, uplink.caption,
                                    {PortListHas(members, uplink.bridgePort) ? "Member" : "Non-Member"});
        }
        // Each cached PVC is a member exactly when its bridge port's bit is set in the channel's
        // member list.
        for (const CachedPvc& pvc : CachedPvcs(PortPvcCache))
            screen::AddListItem(*MVRVLANViewListView, pvc.label,
                                {PortListHas(members, pvc.entry.BridgePort) ? "Member" : "Non-Member"});
        rowsRead_.Ended({});
        // An uplink whose check told nothing is missing from the rows: say so.
        if (!rowsRead_.Whole())
            platform::ui::ShowMessage(screen::TableReadFailedText());
        // Only the first row of the chosen group is shown; the rest of the table is not read.
        break;
    }
    screen::EndedPastBound(table);
}

// Unlike the channel dialog, no selection is 0 here, which is what the click step tests.
void TMVRVLANViewDialog::MVRVLANViewListViewSelectItem(bool selected) { RowSelected = selected ? 1 : 0; }

// Example: x = 101 gives 1 and x = 0 gives 0, with StatusColumnX at 100.
void TMVRVLANViewDialog::MVRVLANViewListViewMouseMove(int x) { PointerInValueColumn = x > mvrvlan_view::StatusColumnX ? 1 : 0; }

void TMVRVLANViewDialog::MVRVLANViewListViewClick()
{
    using namespace mvrvlan_view;
    // Only a click on a selected row inside the status column changes a row's status.
    if (RowSelected == 0 || PointerInValueColumn != 1)
        return;
    const QList<QTreeWidgetItem*> selected = MVRVLANViewListView->selectedItems();
    if (selected.isEmpty())
        return;
    screen::ToggleCell(*selected.front(), StatusColumn, Member, NonMember);
}

void TMVRVLANViewDialog::Button1Click()
{
    // Only the shown text changes; the device sees it when Apply is pressed.
    for (int i = 0; i < MVRVLANViewListView->topLevelItemCount(); ++i)
        MVRVLANViewListView->topLevelItem(i)->setText(mvrvlan_view::StatusColumn, mvrvlan_view::NonMember);
}

void TMVRVLANViewDialog::ApplyButtonClick()
{
    using namespace mvrvlan_view;
    screen::BeginDeviceHandler();
    // With no channel found by the last read there is no VLAN whose members the list shows.
    if (shownVlan_.empty() || platform::ui::LiveInstance<MvrChannelList>::Get() == nullptr)
        return;
    rowsRead_.StandOn();
    std::string egress = EmptyPortList();
    std::string untagged = EmptyPortList();
    std::vector<int32_t> listed;
    // Example: eth-1 Member, a PVC on bridge port 12 Member, eth-2 Non-Member give egress
    // {Uplink1BridgePort, 12}, untagged {12} and listed {Uplink1BridgePort, 12,
    // Uplink2BridgePort}.
    for (int i = 0; i < MVRVLANViewListView->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* row = MVRVLANViewListView->topLevelItem(i);
        const int32_t bridgePort = BridgePortOfRow(row->text(0));
        // A row whose label names no bridge port is left out of listed, so the VLAN keeps whatever
        // bit it had for that port.
        if (bridgePort == 0)
            continue;
        listed.push_back(bridgePort);
        // Non-members are still in listed, so their bits are cleared from the VLAN's lists below.
        if (row->text(StatusColumn) != Member)
            continue;
        PortListSet(egress, bridgePort);
        // The uplinks carry the VLAN tagged, the PVCs untagged.
        if (bridgePort != Uplink1BridgePort && bridgePort != Uplink2BridgePort)
            PortListSet(untagged, bridgePort);
    }
    const std::string& vlan = shownVlan_;

    // The VLAN may have members this view does not list: they keep their membership, only the
    // listed ports take the view's.
    screen::ScreenRead held({VlanEntryOid + "3." + vlan, VlanEntryOid + "5." + vlan});
    // Both VLAN lists must be read before anything is written; a missing value stops Apply with no
    // write made.
    if (!held.Run() || held.Raw(0) == nullptr || held.Raw(1) == nullptr) {
        platform::ui::ShowMessage(screen::FromDevice("Get member of VLAN " + vlan + " failed."));
        return;
    }
    std::string vlanEgress = Written(*held.Raw(0));
    std::string vlanUntagged = Written(*held.Raw(1));
    // Example: VLAN egress {5, Uplink1BridgePort}, listed {Uplink1BridgePort, 12,
    // Uplink2BridgePort} and view egress {Uplink1BridgePort, 12} give {5, Uplink1BridgePort, 12};
    // port 5 is not listed and keeps its bit.
    for (const int32_t bridgePort : listed) {
        PortListClear(vlanEgress, bridgePort);
        PortListClear(vlanUntagged, bridgePort);
        if (PortListHas(egress, bridgePort))
            PortListSet(vlanEgress, bridgePort);
        if (PortListHas(untagged, bridgePort))
            PortListSet(vlanUntagged, bridgePort);
    }

    // Every channel of the VLAN takes the view's members, also those the channel list had no
    // room for or did not reach: the table is read whole here, and a read that stops inside it
    // writes nothing.
    std::vector<std::string> groups;
    // Column 5 holds each channel's VLAN; every group whose VLAN equals the shown one is
    // collected.
    const screen::WalkResult walk = screen::WalkTable(MvrChannelEntryOid, {5}, tablemax::MvrChannels,
                                                      [&](const screen::TableRow& row) {
                                                          if (row.Value(0) == vlan)
                                                              groups.push_back(screen::SplitIndex(row.index, 4).head);
                                                      });
    // After "Connection lost!" a walk without an answer found no channel: no "Apply ok." for it.
    if (screen::StoppedInsideTable(walk))
        return;
    // A channel's member list takes the view's egress list as it is, not merged; the VLAN's two
    // lists are written again with the same values for each group. The first failure stops Apply,
    // and groups written before it keep their new values.
    for (const std::string& group : groups) {
        const SSnmpOidTypeValue members =
            screen::RawOctetsItem(MvrChannelMemberPortsOid + MvrChannelIndex(group), egress);
        const std::vector<SSnmpOidTypeValue> ports = {screen::RawOctetsItem(VlanEntryOid + "3." + vlan, vlanEgress),
                                                      screen::RawOctetsItem(VlanEntryOid + "5." + vlan, vlanUntagged)};
        if (SnmpSetList(std::span(&members, 1)) != SnmpResultOk || SnmpSetList(ports) != SnmpResultOk) {
            platform::ui::ShowMessage(screen::FromDevice("Set member in VLAN " + vlan + " with group IP " + group + " failed."));
            return;
        }
    }
    platform::ui::ShowMessage("Apply ok.");
    // Re-reads so the rows show what the device now holds.
    RefreshButtonClick();
}
