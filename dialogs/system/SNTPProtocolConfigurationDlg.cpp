#include "dialogs/system/SNTPProtocolConfigurationDlg.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "dialogs/system/AddSNTPServerIPDlg.h"
#include "platform/ui/HandlerGuard.h"
#include "platform/ui/UserDialogs.h"
#include "snmp/ui/ScalarScreen.h"
#include "snmp/ui/ScreenWidgets.h"
#include "snmp/ui/TableScreen.h"

const std::string SntpStatusOid = screen::PrivateOid(".11.1.1.0");
const std::string SntpServerEntryOid = screen::PrivateOid(".11.3.1.");
const std::string SntpServerRowStatusOid = screen::PrivateOid(".11.3.1.4.");

int32_t SntpServerCount = 0;

TSNTPProtocolConfigurationDialog* SNTPProtocolConfigurationDialog = nullptr;

TSNTPProtocolConfigurationDialog::TSNTPProtocolConfigurationDialog(QWidget* parent) : QDialog(parent)
{
    setObjectName("SNTPProtocolConfigurationDialog");
    setWindowTitle("SNTP Protocol Configuration Dialog");

    SNTPStatusComboBox = new QComboBox(this);
    SNTPStatusComboBox->setObjectName("SNTPStatusComboBox");
    SNTPStatusComboBox->setEditable(false);
    SNTPStatusComboBox->addItems({"Enable", "Disable"});
    SNTPStatusComboBox->setCurrentIndex(0);
    Label1 = screen::BuddyLabel(this, "DSLAM SNTP status", SNTPStatusComboBox, "Label1");
    ApplyButton = screen::NewButton(this, "ApplyButton", "A&pply");
    SNTPProtocolConfigurationListView = screen::NewListView(this, "SNTPProtocolConfigurationListView",
                                                            {{" Server IP address", 129}, {" Server status", 89}});
    AddButton = screen::NewButton(this, "AddButton", "&Add");
    DeleteButton = screen::NewButton(this, "DeleteButton", "&Delete");
    RefreshButton = screen::NewButton(this, "RefreshButton", "&Refresh");
    CancelBtn = screen::NewButton(this, "CancelBtn", "&Exit");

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
    layout->setSizeConstraint(QLayout::SetFixedSize);

    using platform::ui::Guarded;
    connect(ApplyButton, &QPushButton::clicked, this, Guarded([this] { ApplyButtonClick(); }));
    connect(AddButton, &QPushButton::clicked, this, Guarded([this] { AddButtonClick(); }));
    connect(DeleteButton, &QPushButton::clicked, this, Guarded([this] { DeleteButtonClick(); }));
    connect(RefreshButton, &QPushButton::clicked, this, Guarded([this] { RefreshButtonClick(); }));
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
    screen::OnSelectItem(*SNTPProtocolConfigurationListView, this,
                         [this](QTreeWidgetItem*, bool selected) { RowSelected = selected ? 1 : -1; });
}

void TSNTPProtocolConfigurationDialog::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (!event->spontaneous())
        platform::ui::RunHandler([this] { FormShow(); });
}

void TSNTPProtocolConfigurationDialog::FormShow() { RefreshButtonClick(); }

void TSNTPProtocolConfigurationDialog::RefreshButtonClick()
{
    screen::BeginDeviceHandler();
    screen::ScreenRead status({SntpStatusOid});
    if (!status.Run()) {
        platform::ui::ShowMessage("Get SNTP protocol status failed.");
        return;
    }
    if (status.Value(0) == "1")
        SNTPStatusComboBox->setCurrentIndex(0);
    else if (status.Value(0) == "2")
        SNTPStatusComboBox->setCurrentIndex(1);

    RowSelected = -1;
    SNTPProtocolConfigurationListView->clear();
    SntpServerCount = 0;
    screen::WalkTable(SntpServerEntryOid, {3, 4}, [this](const screen::TableRow& row) {
        ++SntpServerCount;
        auto* item = screen::AddListItem(*SNTPProtocolConfigurationListView, row.index);
        if (row.Value(0) == "1")
            screen::SetDeviceText(*item, 1, "Enable");
        else if (row.Value(0) == "2")
            screen::SetDeviceText(*item, 1, "Disable");
    });
}

void TSNTPProtocolConfigurationDialog::ApplyButtonClick()
{
    screen::BeginDeviceHandler();
    const SSnmpOidTypeValue status[] = {
        screen::IntegerItem(SntpStatusOid, SNTPStatusComboBox->currentIndex() == 0 ? "1" : "2")};
    if (SnmpSetList(status) != SnmpResultOk)
        platform::ui::ShowMessage("Set DSLAM SNTP status failed maybe because no server has been configured!");
    RefreshButtonClick();
}

void TSNTPProtocolConfigurationDialog::AddButtonClick()
{
    if (AddSNTPServerIPDialog != nullptr)
        platform::ui::ShowModal(*AddSNTPServerIPDialog);
}

void TSNTPProtocolConfigurationDialog::DeleteButtonClick()
{
    screen::BeginDeviceHandler();
    if (RowSelected != 1) {
        platform::ui::ShowMessage("Please select a SNTP server first.");
        return;
    }
    screen::DestroyRow(SntpServerRowStatusOid + screen::SelectedText(*SNTPProtocolConfigurationListView, 0),
                       "Delete SNTP server failed!");
    SntpServerCount = 0;
    RefreshButtonClick();
}
