/*
 * Shows the device's SNTP client status and its server table, writes the status, deletes a server
 * or opens the add dialog. A refresh first reads the status through the FieldScreen. Only when
 * that read succeeds does it walk the server table, counting servers into SntpServerCount and
 * tracking the walk in SntpServerListRead. A delete checks that read before it destroys the
 * selected server. While the dialog exists it is registered as the live SntpServerList.
 */
#include "dialogs/system/SNTPProtocolConfigurationDlg.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "dialogs/system/AddSNTPServerIPDlg.h"
#include "platform/ui/UserDialogs.h"
#include "snmp/ui/ScreenWidgets.h"
#include "snmp/ui/TableScreen.h"

TSNTPProtocolConfigurationDialog* SNTPProtocolConfigurationDialog = nullptr;

namespace sntp_protocol_configuration {

// Device value 1 is shown as Enable and 2 as Disable, and the combo's entries follow this order.
constexpr screen::NumberCaption SntpStates[] = {{1, "Enable"}, {2, "Disable"}};

// Apply writes the status as it stands, changed or not.
const screen::Field Fields[] = {
    {.control = "SNTPStatusComboBox", .oid = SntpStatusOid, .codec = screen::Codec::ItemIndex, .write = true,
     .values = SntpStates},
};

}  // namespace sntp_protocol_configuration

TSNTPProtocolConfigurationDialog::TSNTPProtocolConfigurationDialog(QWidget* parent)
    : TDeviceDialog(parent, "SNTPProtocolConfigurationDialog", "SNTP Protocol Configuration Dialog")
{
    // Registered for the dialog's lifetime; the destructor clears the registration.
    platform::ui::LiveInstance<SntpServerList>::Set(this);
    SNTPStatusComboBox = AddCombo("SNTPStatusComboBox", {"Enable", "Disable"});
    Label1 = screen::BuddyLabel(this, "DSLAM SNTP status", SNTPStatusComboBox, "Label1");
    ApplyButton = TDeviceDialog::AddButton("ApplyButton", "A&pply", [this] { ApplyButtonClick(); });
    SNTPProtocolConfigurationListView = screen::NewListView(this, SntpServerTable().list,
                                                            {{" Server IP address", 129}, {" Server status", 89}});
    AddButton = TDeviceDialog::AddButton("AddButton", "&Add", [this] { AddButtonClick(); });
    DeleteButton = TDeviceDialog::AddButton("DeleteButton", "&Delete", [this] { DeleteButtonClick(); });
    RefreshButton = TDeviceDialog::AddButton("RefreshButton", "&Refresh", [this] { RefreshButtonClick(); });
    CancelBtn = AddExitButton();

    // The buttons stand under the list from left to right, Exit last.
    auto* status = new QHBoxLayout;
    status->addWidget(Label1);
    status->addWidget(SNTPStatusComboBox);
    status->addWidget(ApplyButton);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* button : {AddButton, DeleteButton, RefreshButton, CancelBtn})
        buttons->addWidget(button);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(status);
    layout->addWidget(SNTPProtocolConfigurationListView);
    layout->addLayout(buttons);
    // The fixed-size constraint makes the dialog take the size its layout asks for and keeps it
    // from being resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);

    screen::OnSelectItem(*SNTPProtocolConfigurationListView, this,
                         [this](QTreeWidgetItem*, bool selected) { RowSelected = selected ? 1 : -1; });

    screen_ = std::make_unique<screen::FieldScreen>(*this, sntp_protocol_configuration::Fields);
    screen_->SendEveryField();
}

TSNTPProtocolConfigurationDialog::~TSNTPProtocolConfigurationDialog()
{
    platform::ui::LiveInstance<SntpServerList>::Clear(this);
}

void TSNTPProtocolConfigurationDialog::FormShow()
{
    // A showing whose status read fails lists nothing again: the rows an earlier showing listed
    // are no ground for a delete.
    SntpServerListRead.Begin();
    RefreshButtonClick();
}

void TSNTPProtocolConfigurationDialog::RefreshButtonClick()
{
    // A failed status read leaves the list and the count as they were.
    if (screen::RefreshScreen(*screen_, SntpStatusReadFailed))
        ListServers();
}

void TSNTPProtocolConfigurationDialog::ListServers()
{
    // Selection, list, count and read state are all reset before the walk, so every listing starts
    // from nothing.
    RowSelected = -1;
    SNTPProtocolConfigurationListView->clear();
    SntpServerCount = 0;
    SntpServerListRead.Begin();
    // Each row adds one to the count. The row index is shown as the server address, and a status
    // other than 1 or 2 leaves the status column empty.
    const screen::WalkResult walk = screen::WalkTable(SntpServerTable().entryOid, SntpServerTable().columns, SntpServerTable().maxRows, [this](const screen::TableRow& row) {
        ++SntpServerCount;
        auto* item = screen::AddListItem(*SNTPProtocolConfigurationListView, row.index);
        if (auto caption = screen::CaptionOf(row.Value(0), sntp_protocol_configuration::SntpStates))
            item->setText(1, *caption);
    });
    SntpServerListRead.Ended(walk);
    screen::EndedPastBound(walk);
}

void TSNTPProtocolConfigurationDialog::ApplyButtonClick()
{
    screen::BeginDeviceHandler();
    // Success says nothing; the refresh shows what the device holds.
    if (SnmpSetList(screen_->ApplyItems()) != SnmpResultOk)
        platform::ui::ShowMessage("Set DSLAM SNTP status failed maybe because no server has been configured!");
    RefreshButtonClick();
}

void TSNTPProtocolConfigurationDialog::AddButtonClick()
{
    // No walk follows the add dialog here; the list changes on the next refresh or showing.
    if (AddSNTPServerIPDialog != nullptr)
        platform::ui::ShowModal(*AddSNTPServerIPDialog);
}

void TSNTPProtocolConfigurationDialog::DeleteButtonClick()
{
    screen::BeginDeviceHandler();
    SntpServerListRead.StandOnListedRow();
    if (RowSelected != 1) {
        platform::ui::ShowMessage("Please select a SNTP server first.");
        return;
    }
    // The selected address text is appended to the row status OID as the row's index.
    screen::DestroyRow(SntpServerRowStatusOid + screen::SelectedText(*SNTPProtocolConfigurationListView, 0),
                       "Delete SNTP server failed!");
    // The count is zeroed before the refresh, so if the status read fails it stays zero instead of
    // keeping the count from before the delete.
    SntpServerCount = 0;
    RefreshButtonClick();
}
