/*
 * Builds the add-SNTP-server dialog and its add handler. The handler refuses an add when the table
 * is full by SntpServerCount, checks the address and reads the SNTP status. If SNTP was enabled it
 * disables it, then creates the server row indexed by the address and enables SNTP again. Finally
 * it asks the live server list, if there is one, to refresh and closes the dialog. Each failure it
 * detects returns before accept, so the dialog stays open.
 */
#include "dialogs/system/AddSNTPServerIPDlg.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "dialogs/system/AccessTables.h"
#include "dialogs/system/CheckIpAddressText.h"
#include "platform/ClassLibrary.h"
#include "platform/ui/UserDialogs.h"
#include "snmp/ui/ScalarScreen.h"
#include "snmp/ui/ScreenWidgets.h"
#include "snmp/ui/TableScreen.h"

TAddSNTPServerIPDialog* AddSNTPServerIPDialog = nullptr;

namespace add_sntp_server_ip {

constexpr int MaxAddressLength = 15;
// The status value read as enabled; 2 is the value written to disable SNTP during the add.
constexpr int32_t SntpEnabled = 1;

// Sets the SNTP status scalar with one SET and returns true only on SnmpResultOk.
bool SetSntpStatus(const char* value)
{
    const SSnmpOidTypeValue status[] = {screen::IntegerItem(SntpStatusOid, value)};
    return SnmpSetList(status) == SnmpResultOk;
}

}  // namespace add_sntp_server_ip

TAddSNTPServerIPDialog::TAddSNTPServerIPDialog(QWidget* parent)
    : TDeviceDialog(parent, "AddSNTPServerIPDialog", "Add SNTP Server IP Dialog")
{
    SNTPServerIPEdit = screen::NewEdit(this, "SNTPServerIPEdit", false);
    SNTPServerIPEdit->setMaxLength(add_sntp_server_ip::MaxAddressLength);
    FitWidth(*SNTPServerIPEdit, add_sntp_server_ip::MaxAddressLength);
    Label1 = screen::BuddyLabel(this, "SNTP server IP: ", SNTPServerIPEdit, "Label1");
    AddButton = TDeviceDialog::AddButton("AddButton", "&Add", [this] { AddButtonClick(); });
    CancelBtn = AddExitButton();

    auto* field = new QHBoxLayout;
    field->addWidget(Label1);
    field->addWidget(SNTPServerIPEdit);
    LayOutAboveButtons(field, {AddButton}, CancelBtn)->setSizeConstraint(QLayout::SetFixedSize);
}

void TAddSNTPServerIPDialog::AddButtonClick()
{
    using namespace add_sntp_server_ip;
    screen::BeginDeviceHandler();
    // The count, and room for one more, are known only from a list that read the whole table
    // in this showing: else nothing is sent, the status neither, and no "full" is said.
    SntpServerListRead.StandOn();
    // With five servers already listed there is no room, so a count of 5 or more stops here.
    if (SntpServerCount >= MaxSntpServers) {
        platform::ui::ShowMessage("SNTP Server IP Table is full.");
        return;
    }
    const std::string address = screen::FieldBytes(*SNTPServerIPEdit);
    // The false argument, unlike the host dialogs' true, is passed on to the address check.
    if (!CheckIpAddressText(address, "Server IP Address is wrong.", "Server IP Address is wrong", false))
        return;
    screen::ScreenRead status({SntpStatusOid});
    // A failed status read stops before anything changes, because the handler would not know
    // whether to switch SNTP back on.
    if (!status.Run()) {
        platform::ui::ShowMessage(SntpStatusReadFailed);
        return;
    }
    // A status that is not a number reads as 0, so it counts as not enabled and SNTP is left as it
    // is.
    const bool wasEnabled = platform::StrToIntDef(status.Value(0), 0) == SntpEnabled;
    if (wasEnabled && !SetSntpStatus("2")) {
        platform::ui::ShowMessage("Set DSLAM SNTP status to disabled failed!");
        return;
    }

    if (screen::CreateAndGo(SntpServerRowStatusOid + address, {}) != SnmpResultOk) {
        // The status stays as the disable left it; the operator sets it again with Apply.
        platform::ui::ShowMessage("Add SNTP server IP failed!");
        return;
    }
    platform::ui::ShowMessage("Add SNTP server IP success!");

    // If re-enabling fails, the handler returns before the refresh and accept, so the list is not
    // refreshed even though the row was created.
    if (wasEnabled && !SetSntpStatus("1")) {
        platform::ui::ShowMessage("Set DSLAM SNTP status to enabled failed!");
        return;
    }
    // When no SNTP dialog is live this is null and nothing is refreshed.
    if (SntpServerList* list = platform::ui::LiveInstance<SntpServerList>::Get())
        list->RefreshButtonClick();
    accept();
}
