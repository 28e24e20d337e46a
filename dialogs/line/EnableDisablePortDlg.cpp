/*
 * Shows and sets the administrative status of one DSL port. Each showing refills the port list
 * from PortCount. The chosen list position maps through PortIfIndexText to the row index that both
 * the FieldScreen read and the SET use. The Fields table shows the status as "Enable" or "Disable"
 * in the edit. Enable and Disable each send one integer SET of ifAdminStatus, report the outcome,
 * and then read the status again, so the edit shows what the device holds afterwards.
 */
#include "dialogs/line/EnableDisablePortDlg.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "dialogs/common/PortChoice.h"
#include "snmp/AgentState.h"
#include "snmp/PortIndex.h"
#include "snmp/SharedOids.h"
#include "snmp/ui/ScalarScreen.h"
#include "snmp/ui/ScreenWidgets.h"

// This stays null until assigned; nothing in this file sets it.
TEnableDisablePortDialog* EnableDisablePortDialog = nullptr;

namespace enable_disable_port {

using screen::Codec;

// The number of entries the port drop list shows before it scrolls.
constexpr int ListRows = 25;

// Any other status (testing) leaves the field as it was.
constexpr screen::NumberCaption AdminStates[] = {{AdminStatusUp, "Enable"}, {AdminStatusDown, "Disable"}};

// The control name must match the edit's object name given at construction, which is how the
// screen finds the edit. IndexKind::Row puts Row() after the OID.
const screen::Field Fields[] = {
    {.control = "EnableDisablePortEdit", .oid = IfAdminStatusOid, .index = screen::IndexKind::Row,
     .codec = Codec::Captions, .values = AdminStates},
};

}  // namespace enable_disable_port

TEnableDisablePortDialog::TEnableDisablePortDialog(QWidget* parent)
    : TDeviceDialog(parent, "EnableDisablePortDialog", "Enable/disable port Dialog")
{
    // PortCount is 0 at start-up: the list stays empty until the first showing.
    QStringList ports;
    for (int port = 1; port <= PortCount(); ++port)
        ports << QString("port-%1").arg(port);
    // Choosing another port reads that port's status straight away.
    SelectedPortComboBox = AddCombo("SelectedPortComboBox", ports, [this] { SelectedPortComboBoxChange(); });
    SelectedPortComboBox->setMaxVisibleItems(enable_disable_port::ListRows);
    EnableDisablePortEdit = screen::NewEdit(this, "EnableDisablePortEdit", true);
    FitWidth(*EnableDisablePortEdit, 10);
    Label1 = screen::BuddyLabel(this, "Port :", SelectedPortComboBox, "Label1");
    Label2 = screen::BuddyLabel(this, "Port status :", EnableDisablePortEdit, "Label2");

    auto* fields = new QFormLayout;
    fields->addRow(Label1, SelectedPortComboBox);
    fields->addRow(Label2, EnableDisablePortEdit);

    EnableBtn = AddButton("EnableBtn", "E&nable", [this] { EnableBtnClick(); });
    DisableBtn = AddButton("DisableBtn", "&Disable", [this] { DisableBtnClick(); });
    RefreshBtn = AddButton("RefreshBtn", "&Refresh", [this] { RefreshBtnClick(); });
    CancelBtn = AddExitButton();
    LayOutAboveButtons(fields, {EnableBtn, DisableBtn, RefreshBtn}, CancelBtn);

    // The screen is made last, after the edit it names exists.
    screen_ = std::make_unique<screen::FieldScreen>(*this, enable_disable_port::Fields);
}

TEnableDisablePortDialog::~TEnableDisablePortDialog() = default;

// currentIndex is 0-based and is -1 on an empty list. Every caller checks it before using the row.
std::string TEnableDisablePortDialog::Row() const { return PortIfIndexText(SelectedPortComboBox->currentIndex()); }

void TEnableDisablePortDialog::FormShow()
{
    // PortCount can change after construction, so the list is rebuilt on each showing before the
    // first read.
    RefillPortList(*SelectedPortComboBox, PortCount());
    RefreshBtnClick();
}

// With no port in the list (no model known) nothing is read or written: the position -1 would
// name another interface.
void TEnableDisablePortDialog::RefreshBtnClick()
{
    if (SelectedPortComboBox->currentIndex() >= 0)
        screen::RefreshScreen(*screen_, PortStatusReadFailed, Row());
}

// The guard comes first because position -1 would give an interface index for some other
// interface. After SetAndReport shows the success or failure text, the status is read again
// whether or not the SET worked.
void TEnableDisablePortDialog::SetStatus(int32_t status, const QString& success, const QString& failure)
{
    if (SelectedPortComboBox->currentIndex() < 0)
        return;
    screen::BeginDeviceHandler();
    const SSnmpOidTypeValue items[] = {screen::IntegerItem(IfAdminStatusOid + Row(), std::to_string(status))};
    screen::SetAndReport(items, success, failure);
    RefreshBtnClick();
}

void TEnableDisablePortDialog::EnableBtnClick()
{
    // The messages count ports from 1, so position 0 reads "Port-1". With an empty list n is 0,
    // but SetStatus returns before any message is shown.
    const int n = SelectedPortComboBox->currentIndex() + 1;
    SetStatus(AdminStatusUp, QString("Port-%1 status is enable now.").arg(n),
              QString("Set port-%1'status to enable failed! Maybe it's enable originally.").arg(n));
}

void TEnableDisablePortDialog::DisableBtnClick()
{
    const int n = SelectedPortComboBox->currentIndex() + 1;
    SetStatus(AdminStatusDown, QString("Port-%1 status is disable now.").arg(n),
              QString("Set port-%1'status to disable failed! Maybe it's disable originally.").arg(n));
}
