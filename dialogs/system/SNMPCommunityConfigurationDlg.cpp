/*
 * Lists the device's SNMP communities and deletes the selected one. Each showing starts a
 * ListedRead and clears the list and the selection, then walks the community table inside
 * ReadDeviceValues, adding one row per community named by its row index. The ListedRead records
 * how the walk ended. Before a delete destroys the row and relists, it checks against that read
 * that the list came from this showing.
 */
#include "dialogs/system/SNMPCommunityConfigurationDlg.h"

#include <QTreeWidget>

#include "dialogs/system/AccessTableControls.h"
#include "dialogs/system/AddCommunityDlg.h"
#include "dialogs/common/DeviceValueRead.h"
#include "platform/ui/UserDialogs.h"
#include "snmp/OidIndex.h"
#include "snmp/ui/ScalarScreen.h"
#include "snmp/ui/TableScreen.h"

TSNMPCommunityConfigurationDialog* SNMPCommunityConfigurationDialog = nullptr;

TSNMPCommunityConfigurationDialog::TSNMPCommunityConfigurationDialog(QWidget* parent)
    : TDeviceDialog(parent, "SNMPCommunityConfigurationDialog", "SNMP Community Configuration Dialog")
{
    SNMPCommunityListView = screen::NewListView(this, SnmpCommunityTable().list,
                                                {{"                      Community name", 219},
                                                 {"             Access", 119}});
    SetUpAccessTable(*this, SNMPCommunityListView);
}

void TSNMPCommunityConfigurationDialog::FormShow()
{
    CommunitiesRead.Begin();
    screen::BeginDeviceHandler();
    SNMPCommunityListView->clear();
    RowSelected = -1;
    // A row index that holds no whole name fails the read.
    ReadDeviceValues([this] {
        // Column 0 of the walk is the access value: only 1 and 2 get a text, and any other value
        // leaves the Access column empty.
        const screen::WalkResult walk = screen::WalkTable(SnmpCommunityTable().entryOid, SnmpCommunityTable().columns, SnmpCommunityTable().maxRows, [this](const screen::TableRow& row) {
            const std::string access = row.Value(0);
            auto* item = screen::AddListItem(*SNMPCommunityListView, OidIndexToText(row.index));
            if (access == "1" || access == "2")
                screen::SetDeviceText(*item, 1, CommunityAccessText(access == "1" ? 1 : 2));
        });
        CommunitiesRead.Ended(walk);
        screen::EndedPastBound(walk);
    });
}

void TSNMPCommunityConfigurationDialog::RefreshBtnClick() { FormShow(); }

void TSNMPCommunityConfigurationDialog::AddBtnClick()
{
    // The list is walked again after the add dialog closes, and also when no add dialog exists.
    if (AddCommunityDialog != nullptr)
        platform::ui::ShowModal(*AddCommunityDialog);
    FormShow();
}

void TSNMPCommunityConfigurationDialog::DeleteBtnClick()
{
    screen::BeginDeviceHandler();
    // The name comes from the list: only one this showing read whole names a community.
    CommunitiesRead.StandOnListedRow();
    if (RowSelected != 1) {
        platform::ui::ShowMessage("Please select a community first.");
        return;
    }
    const std::string name = screen::SelectedText(*SNMPCommunityListView, 0);
    // The row is addressed by the status OID followed by the name encoded back into an index, the
    // reverse of the walk's OidIndexToText.
    screen::DestroyRow(SnmpCommunityRowStatusOid + NameToOidIndex(name),
                       "Delete community failed!Maybe you seleced a used community.");
    FormShow();
}
