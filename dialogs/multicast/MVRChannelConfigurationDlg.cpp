/*
 * Lists the device's MVR channels (multicast VLAN ID and group IP) from one table walk and keeps
 * them in parallel arrays, which the VLAN view reads through the live MvrChannelList registered in
 * the constructor. Refresh rebuilds the list and the arrays and records whether the walk held the
 * whole table and whether it reached the table's end. Delete stands on both records before
 * removing a channel row and, in one case, its VLAN's static row. Add and View open other dialogs
 * modally; View hands over the selected group through SelectedMvrGroupIp.
 */
#include "dialogs/multicast/MVRChannelConfigurationDlg.h"

#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "dialogs/multicast/AddMVRChannelDlg.h"
#include "dialogs/multicast/MVRVLANViewDlg.h"
#include "platform/ui/UserDialogs.h"
#include "snmp/SharedOids.h"
#include "snmp/Snmpunit.h"
#include "snmp/ui/ScalarScreen.h"
#include "snmp/ui/TableScreen.h"

TMVRChannelConfigurationDialog* MVRChannelConfigurationDialog = nullptr;

namespace mvr_channel_configuration {

// Column 0 holds the VLAN ID as the row's caption; the group IP is the one extra text AddListItem
// is given.
constexpr int GroupColumn = 1;

}  // namespace mvr_channel_configuration

TMVRChannelConfigurationDialog::~TMVRChannelConfigurationDialog()
{
    // Drops the registration made in the constructor; the VLAN view gets the channel list through
    // it and checks it for null.
    platform::ui::LiveInstance<MvrChannelList>::Clear(this);
}

TMVRChannelConfigurationDialog::TMVRChannelConfigurationDialog(QWidget* parent)
    : TDeviceDialog(parent, "MVRChannelConfigurationDialog", "MVR Channel Configuration Dialog")
{
    platform::ui::LiveInstance<MvrChannelList>::Set(this);
    MVRChannelListView =
        screen::NewListView(this, "MVRChannelListView", {{" Multicast VLAN ID", 130}, {" Group IP", 110}});
    MVRChannelListView->setMinimumSize(230, 260);
    screen::OnSelectItem(*MVRChannelListView, this,
                         [this](QTreeWidgetItem*, bool selected) { MVRChannelListViewSelectItem(selected); });
    AddButton = TDeviceDialog::AddButton("AddButton", "&Add", [this] { AddButtonClick(); });
    DeleteButton = TDeviceDialog::AddButton("DeleteButton", "&Delete", [this] { DeleteButtonClick(); });
    ViewButton = TDeviceDialog::AddButton("ViewButton", "&View", [this] { ViewButtonClick(); });
    RefreshButton = TDeviceDialog::AddButton("RefreshButton", "&Refresh", [this] { RefreshButtonClick(); });
    CancelBtn = AddExitButton();
    auto* content = new QVBoxLayout;
    content->addWidget(MVRChannelListView);
    LayOutAboveButtons(content, {AddButton, DeleteButton, ViewButton, RefreshButton}, CancelBtn);
}

void TMVRChannelConfigurationDialog::FormShow()
{
    // A new showing starts with no row selected; Refresh itself keeps whatever RowSelected holds.
    RowSelected = -1;
    RefreshButtonClick();
}

void TMVRChannelConfigurationDialog::MVRChannelListViewSelectItem(bool selected) { RowSelected = selected ? 1 : -1; }

void TMVRChannelConfigurationDialog::RefreshButtonClick()
{
    screen::BeginDeviceHandler();
    // The selection handler may run while the list is cleared; the value held before the clear is
    // put back after it.
    const int32_t selected = RowSelected;
    MVRChannelListView->clear();
    RowSelected = selected;
    MvrChannelCount = 0;
    MvrListWhole = false;
    MvrListRead = false;
    // The arrays hold MaxListedMvrChannels rows; a device with more is told as a list that is
    // not whole.
    const screen::WalkResult walk = screen::WalkTable(
        MvrChannelTable().entryOid, MvrChannelTable().columns, MvrChannelTable().maxRows,
        [this](const screen::TableRow& row) {
            // The row index begins with the group address in its first four components, and that
            // head is taken as the group text.
            const std::string group = screen::SplitIndex(row.index, 4).head;
            const std::string vlan = row.Value(0);
            screen::AddListItem(*MVRChannelListView, vlan, {group});
            MvrGroupIps[static_cast<size_t>(MvrChannelCount)] = group;
            MvrVlanIds[static_cast<size_t>(MvrChannelCount)] = vlan;
            ++MvrChannelCount;
        },
        {}, screen::ListRoom(static_cast<int>(MaxListedMvrChannels)));
    // Each of these records is reset to false above, so a walk that throws nothing leaves them as
    // this walk found them.
    MvrListWhole = walk.Whole();
    MvrListRead = !walk.PastBound();
    screen::EndedPastBound(walk);
}

void TMVRChannelConfigurationDialog::DeleteButtonClick()
{
    screen::BeginDeviceHandler();
    // A row of a read that stopped inside the table is no ground for deleting it, nor its VLAN;
    // nor is a list that such a read left empty ground for asking for a row.
    if (!MvrListRead) {
        platform::ui::ShowMessage(screen::TableReadFailedText());
        return;
    }
    // RowSelected alone can outlast the rows it spoke of, so the list's own selection is checked
    // as well.
    if (RowSelected != 1 || MVRChannelListView->selectedItems().isEmpty()) {
        platform::ui::ShowMessage("Please select a VLAN group first.");
        return;
    }
    const std::string group = screen::SelectedText(*MVRChannelListView, mvr_channel_configuration::GroupColumn);
    // Only a channel row that was destroyed leads on to the question of its VLAN.
    if (screen::DestroyRow(MvrChannelRowStatusOid + MvrChannelIndex(group), "Delete a VLAN group failed!")) {
        // The last array row with the deleted group gives the VLAN. Example: groups [A, B] on
        // VLANs [10, 10]; deleting A gives VLAN 10 with 2 users, so VLAN 10 stays.
        int last = -1;
        for (int k = 0; k < MvrChannelCount; ++k)
            if (MvrGroupIps[static_cast<size_t>(k)] == group)
                last = k;
        if (last >= 0) {
            const std::string vlan = MvrVlanIds[static_cast<size_t>(last)];
            int users = 0;
            for (int k = 0; k < MvrChannelCount; ++k)
                users += MvrVlanIds[static_cast<size_t>(k)] == vlan;
            // The deleted channel was the only one of its VLAN: the VLAN goes with it. A list that
            // is not the whole table may not show the VLAN's other channels: the VLAN stays.
            if (users == 1 && MvrListWhole)
                screen::DestroyRow(VlanRowStatusOid + vlan, "Delete VLAN static failed!");
        }
    }
    // Runs after a failed delete too, so the list and the arrays again match what the device
    // answers.
    RefreshButtonClick();
}

void TMVRChannelConfigurationDialog::AddButtonClick()
{
    if (AddMVRChannelDialog != nullptr)
        platform::ui::ShowModal(*AddMVRChannelDialog);
    // FormShow rather than Refresh alone, so the selection is reset to -1 with the new rows.
    FormShow();
}

void TMVRChannelConfigurationDialog::ViewButtonClick()
{
    screen::BeginDeviceHandler();
    // The same double check as Delete: a stale RowSelected with nothing selected asks for a row.
    if (RowSelected != 1 || MVRChannelListView->selectedItems().isEmpty()) {
        platform::ui::ShowMessage("Please select a VLAN first.");
        return;
    }
    // The view dialog's FormShow matches this text against the channel list to choose its group.
    SelectedMvrGroupIp = screen::SelectedText(*MVRChannelListView, mvr_channel_configuration::GroupColumn);
    if (MVRVLANViewDialog != nullptr)
        platform::ui::ShowModal(*MVRVLANViewDialog);
}
