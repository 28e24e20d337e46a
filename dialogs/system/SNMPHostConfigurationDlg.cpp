#include "dialogs/system/SNMPHostConfigurationDlg.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QShowEvent>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "dialogs/system/AddHostIPAddressDlg.h"
#include "platform/ui/HandlerGuard.h"
#include "platform/ui/UserDialogs.h"
#include "snmp/OidIndex.h"
#include "snmp/ui/ScalarScreen.h"
#include "snmp/ui/ScreenWidgets.h"
#include "snmp/ui/TableScreen.h"

const std::string SnmpHostEntryOid = screen::PrivateOid(".7.10.1.");
const std::string SnmpHostRowStatusOid = screen::PrivateOid(".7.10.1.3.");

TSNMPHostConfigurationDialog* SNMPHostConfigurationDialog = nullptr;

namespace {

constexpr int SecondWalkDelay = 100;

}  // namespace

TSNMPHostConfigurationDialog::TSNMPHostConfigurationDialog(QWidget* parent) : QDialog(parent)
{
    setObjectName("SNMPHostConfigurationDialog");
    setWindowTitle("SNMP Host Configuration Dialog");

    SNMPHostListView = screen::NewListView(this, "SNMPHostListView",
                                           {{"                      Host IP Address", 219},
                                            {"          Community", 119}});
    RefreshBtn = screen::NewButton(this, "RefreshBtn", "&Refresh");
    DeleteBtn = screen::NewButton(this, "DeleteBtn", "&Delete");
    AddBtn = screen::NewButton(this, "AddBtn", "&Add");
    CancelBtn = screen::NewButton(this, "CancelBtn", "&Exit");
    Timer1 = new QTimer(this);
    Timer1->setObjectName("Timer1");
    Timer1->setInterval(SecondWalkDelay);

    auto* buttons = new QHBoxLayout;
    for (QPushButton* button : {RefreshBtn, DeleteBtn, AddBtn, CancelBtn})
        buttons->addWidget(button);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(SNMPHostListView);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    using platform::ui::Guarded;
    connect(RefreshBtn, &QPushButton::clicked, this, Guarded([this] { RefreshBtnClick(); }));
    connect(DeleteBtn, &QPushButton::clicked, this, Guarded([this] { DeleteBtnClick(); }));
    connect(AddBtn, &QPushButton::clicked, this, Guarded([this] { AddBtnClick(); }));
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
    connect(Timer1, &QTimer::timeout, this, Guarded([this] { Timer1Timer(); }));
    screen::OnSelectItem(*SNMPHostListView, this,
                         [this](QTreeWidgetItem*, bool selected) { RowSelected = selected ? 1 : -1; });
}

void TSNMPHostConfigurationDialog::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (!event->spontaneous())
        platform::ui::RunHandler([this] { FormShow(); });
}

void TSNMPHostConfigurationDialog::FormShow()
{
    screen::BeginDeviceHandler();
    SNMPHostListView->clear();
    RowSelected = -1;
    screen::WalkTable(SnmpHostEntryOid, {3}, [this](const screen::TableRow& row) {
        // The address, then the community as a string index.
        const auto [address, community] = screen::SplitIndex(row.index, 4);
        screen::AddListItem(*SNMPHostListView, address, {community.empty() ? "" : OidIndexToText(community)});
    });
}

void TSNMPHostConfigurationDialog::RefreshBtnClick()
{
    FormShow();
    Timer1->start();
}

void TSNMPHostConfigurationDialog::Timer1Timer()
{
    RefreshBtnClick();
    Timer1->stop();
}

void TSNMPHostConfigurationDialog::AddBtnClick()
{
    if (AddHostIPAddressDialog != nullptr)
        platform::ui::ShowModal(*AddHostIPAddressDialog);
    RefreshBtnClick();
}

void TSNMPHostConfigurationDialog::DeleteBtnClick()
{
    screen::BeginDeviceHandler();
    if (RowSelected != 1) {
        platform::ui::ShowMessage("Please select an IP Address first.");
        return;
    }
    const std::string address = screen::SelectedText(*SNMPHostListView, 0);
    const std::string community = screen::SelectedText(*SNMPHostListView, 1);
    screen::DestroyRow(SnmpHostRowStatusOid + address + "." + NameToOidIndex(community),
                       "Delete host IP Address failed!");
    FormShow();
}
