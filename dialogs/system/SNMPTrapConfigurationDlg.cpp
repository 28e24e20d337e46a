/*
 * Lists the device's SNMP trap receivers and deletes the selected one. Each walked row's index
 * holds the receiver's IPv4 address in its first four parts and its port after them. Column 0
 * gives the community, and column 1 gives the raw severity mask, which TrapSeverityText turns into
 * names. A delete addresses the row by the listed address and port, then relists.
 */
#include "dialogs/system/SNMPTrapConfigurationDlg.h"

#include <QTreeWidget>

#include "dialogs/system/AccessTableControls.h"
#include "dialogs/system/AddTrapHostIPAddressDlg.h"
#include "platform/ui/UserDialogs.h"
#include "snmp/ui/ScalarScreen.h"
#include "snmp/ui/TableScreen.h"

TSNMPTrapConfigurationDialog* SNMPTrapConfigurationDialog = nullptr;

namespace snmp_trap_configuration {

// All four bits are read from octet 0 of the mask, high bit first.
constexpr screen::BitCaption SeverityBits[] = {
    {0, 0x80, "critical , "},
    {0, 0x40, "major , "},
    {0, 0x20, "minor , "},
    {0, 0x10, "info , "},
};

}  // namespace snmp_trap_configuration

std::string TrapSeverityText(const std::string* mask)
{
    // For example, a first octet of 0xA0 gives "critical , minor , ", which the trim below
    // shortens to "critical , minor"; an empty text stays empty.
    std::string text = screen::BitCaptions(mask, snmp_trap_configuration::SeverityBits);
    // The separator after the last name goes.
    if (text.size() >= 3)
        text.resize(text.size() - 3);
    return text;
}

TSNMPTrapConfigurationDialog::TSNMPTrapConfigurationDialog(QWidget* parent)
    : TDeviceDialog(parent, "SNMPTrapConfigurationDialog", "SNMP Trap Host Configuration Dialog")
{
    SNMPTrapListView = screen::NewListView(this, SnmpTrapHostTable().list,
                                           {{"  Trap Host IP Address", 127},
                                            {"         Community", 119},
                                            {"     Port", 59},
                                            {"                                      Severity", 266}});
    SetUpAccessTable(*this, SNMPTrapListView);
}

void TSNMPTrapConfigurationDialog::FormShow()
{
    TrapHostsRead.Begin();
    screen::BeginDeviceHandler();
    SNMPTrapListView->clear();
    RowSelected = -1;
    const screen::WalkResult walk = screen::WalkTable(SnmpTrapHostTable().entryOid, SnmpTrapHostTable().columns, SnmpTrapHostTable().maxRows, [this](const screen::TableRow& row) {
        // The address, then the port.
        const auto [address, port] = screen::SplitIndex(row.index, 4);
        screen::AddListItem(*SNMPTrapListView, address, {row.Value(0), port, TrapSeverityText(row.Raw(1))});
    });
    TrapHostsRead.Ended(walk);
    screen::EndedPastBound(walk);
}

void TSNMPTrapConfigurationDialog::RefreshBtnClick() { FormShow(); }

void TSNMPTrapConfigurationDialog::AddBtnClick()
{
    // The list is walked again after the add dialog closes, or at once when there is none.
    if (AddTrapHostIPAddressDialog != nullptr)
        platform::ui::ShowModal(*AddTrapHostIPAddressDialog);
    RefreshBtnClick();
}

void TSNMPTrapConfigurationDialog::DeleteBtnClick()
{
    screen::BeginDeviceHandler();
    // The address and port come from the list: only one this showing read whole names a host.
    TrapHostsRead.StandOnListedRow();
    if (RowSelected != 1) {
        platform::ui::ShowMessage("Please select a trap host IP Address first.");
        return;
    }
    const std::string address = screen::SelectedText(*SNMPTrapListView, 0);
    // The port is read from the third column and joined to the address to form the row's index.
    const std::string port = screen::SelectedText(*SNMPTrapListView, 2);
    screen::DestroyRow(SnmpTrapHostRowStatusOid + address + "." + port, "Delete trap host IP Address failed!");
    FormShow();
}
