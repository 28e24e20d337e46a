#include "dialogs/system/RemoteDSLAMDlg.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "dialogs/common/ButtonRowLayout.h"
#include "platform/ui/HandlerGuard.h"
#include "platform/ui/UserDialogs.h"
#include "snmp/ui/ScalarScreen.h"
#include "snmp/ui/ScreenWidgets.h"

TRemoteDSLAMDialog* RemoteDSLAMDialog = nullptr;

namespace {

const std::string RemoteDslamStatusOid = screen::PrivateOid2(".6.1.1.0");
const std::string RemoteDslamEntryOid = screen::PrivateOid2(".6.2.1.");

}  // namespace

TRemoteDSLAMDialog::TRemoteDSLAMDialog(QWidget* parent) : QDialog(parent)
{
    setObjectName("RemoteDSLAMDialog");
    setWindowTitle("Remote DSLAM");

    rbEnable = new QRadioButton("Enable", this);
    rbEnable->setObjectName("rbEnable");
    rbDisable = new QRadioButton("Disable", this);
    rbDisable->setObjectName("rbDisable");
    Label1 = screen::BuddyLabel(this, "Remote DSLAM status:", rbEnable, "Label1");
    btnApply = screen::NewButton(this, "btnApply", "A&pply");

    DSLAMListView = new QTreeWidget(this);
    DSLAMListView->setObjectName("DSLAMListView");
    DSLAMListView->setRootIsDecorated(false);
    DSLAMListView->setSelectionBehavior(QAbstractItemView::SelectRows);
    DSLAMListView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DSLAMListView->setAllColumnsShowFocus(true);
    DSLAMListView->setHeaderLabels({" IP Address", " UDP Port", " Proxy Port"});
    DSLAMListView->setColumnWidth(0, 150);
    DSLAMListView->setColumnWidth(1, 80);
    DSLAMListView->setColumnWidth(2, 80);

    RefreshButton = screen::NewButton(this, "RefreshButton", "&Refresh");
    AddBtn = screen::NewButton(this, "AddBtn", "&Add");
    AddBtn->setEnabled(false);
    DeleteBtn = screen::NewButton(this, "DeleteBtn", "&Delete");
    DeleteBtn->setEnabled(false);
    CancelBtn = screen::NewButton(this, "CancelBtn", "&Exit");

    auto* status = new QHBoxLayout;
    status->addWidget(Label1);
    status->addWidget(rbEnable);
    status->addWidget(rbDisable);
    status->addStretch();
    status->addWidget(btnApply);
    auto* content = new QVBoxLayout;
    content->addLayout(status);
    content->addWidget(DSLAMListView);
    LayOutAboveButtons(*this, content, {RefreshButton, AddBtn, DeleteBtn}, CancelBtn);

    using platform::ui::Guarded;
    connect(btnApply, &QPushButton::clicked, this, Guarded([this] { btnApplyClick(); }));
    connect(RefreshButton, &QPushButton::clicked, this, Guarded([this] { RefreshButtonClick(); }));
}

void TRemoteDSLAMDialog::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    platform::ui::RunHandler([this] { RefreshButtonClick(); });
}

void TRemoteDSLAMDialog::ClearStatusButtons()
{
    // Exclusive radio buttons refuse to be cleared one by one.
    for (QRadioButton* button : {rbEnable, rbDisable}) {
        button->setAutoExclusive(false);
        button->setChecked(false);
        button->setAutoExclusive(true);
    }
}

void TRemoteDSLAMDialog::RefreshButtonClick()
{
    screen::BeginDeviceHandler();
    {
        // Index: the UDP port, then more; column 2 the address, column 3 the proxy port.
        SNMPTable table(RemoteDslamEntryOid, {2, 2, 3});
        DSLAMListView->clear();
        const size_t indexStart = RemoteDslamEntryOid.size() + 2;
        while (table.Next() == SnmpResultOk) {
            const std::string oid = table.Oid(0);
            const std::string indexText = oid.size() > indexStart ? oid.substr(indexStart) : std::string();
            const size_t dot = indexText.find('.');
            const std::string port = dot == std::string::npos ? std::string() : indexText.substr(0, dot);
            auto* item = new QTreeWidgetItem(DSLAMListView);
            item->setText(0, screen::FromDevice(table.Value(0)));
            item->setText(1, screen::FromDevice(port));
            item->setText(2, screen::FromDevice(table.Value(1)));
        }
    }

    ClearStatusButtons();
    screen::ScreenRead read({RemoteDslamStatusOid});
    if (!read.Run()) {
        platform::ui::ShowMessage("Get Status failed!");
        return;
    }
    (read.Value(0) == "0" ? rbDisable : rbEnable)->setChecked(true);
}

void TRemoteDSLAMDialog::btnApplyClick()
{
    screen::BeginDeviceHandler();
    const SSnmpOidTypeValue status[] = {
        screen::IntegerItem(RemoteDslamStatusOid, rbEnable->isChecked() ? "1" : "0")};
    screen::SetAndReport(status, "Set success.", "Set failed!");
    (RemoteDSLAMDialog != nullptr ? RemoteDSLAMDialog : this)->RefreshButtonClick();
}
