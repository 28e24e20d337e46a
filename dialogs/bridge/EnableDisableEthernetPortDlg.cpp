/*
 * Shows and switches the admin status of one uplink Ethernet port, whose interface index is its
 * list position plus one. On show the list is refilled for the device model. It preselects the
 * port chosen in a popup the dialog was opened from, or else the first item. A selection change,
 * Enable and Disable each end in the status read, so the field shows the device's value
 * afterwards.
 */
#include "dialogs/bridge/EnableDisableEthernetPortDlg.h"

#include <string>

#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "dialogs/bridge/FieldPaint.h"
#include "dialogs/common/PortChoice.h"
#include "dialogs/common/UplinkChoice.h"
#include "platform/ui/UserDialogs.h"
#include "snmp/AgentState.h"
#include "snmp/SharedOids.h"
#include "snmp/ui/ScalarScreen.h"
#include "snmp/ui/ScreenWidgets.h"

TEnableDisableEthernetPortDialog* EnableDisableEthernetPortDialog = nullptr;

TEnableDisableEthernetPortDialog::TEnableDisableEthernetPortDialog(QWidget* parent)
    : TDeviceDialog(parent, "EnableDisableEthernetPortDialog", "Enable/disable ethernet port Dialog")
{
    EthernetPortComboBox = AddCombo("EthernetPortComboBox", {}, [this] { EthernetPortComboBoxChange(); });
    EnableDisablePortEdit = screen::NewEdit(this, "EnableDisablePortEdit", true);
    bridge::PaintField(*EnableDisablePortEdit, false);
    FitWidth(*EnableDisablePortEdit, 10);
    auto* fields = new QFormLayout;
    fields->addRow(EthernetPortComboBox);
    fields->addRow(screen::BuddyLabel(this, "Ethernet port status: ", EnableDisablePortEdit), EnableDisablePortEdit);
    EnableButton = AddButton("EnableButton", "E&nable", [this] { EnableButtonClick(); });
    DisableButton = AddButton("DisableButton", "&Disable", [this] { DisableButtonClick(); });
    RefreshButton = AddButton("RefreshButton", "&Refresh", [this] { RefreshButtonClick(); });
    CancelBtn = AddExitButton();
    LayOutAboveButtons(fields, {EnableButton, DisableButton, RefreshButton}, CancelBtn);
}

void TEnableDisableEthernetPortDialog::FormShow()
{
    // Refilled on every show for the current model; opened from a popup it preselects the item for
    // the chosen port, otherwise the first item.
    RefillUplinkList(*EthernetPortComboBox, CurrentDeviceModel());
    const PortOpener opener = CurrentPortOpener();
    SelectUplink(*EthernetPortComboBox, opener.fromPopup
                                            ? PickedUplinkItem(opener.selectedPort, PortCount(), EthernetPortComboBox->count())
                                            : 0);
    RefreshButtonClick();
}

void TEnableDisableEthernetPortDialog::RefreshButtonClick()
{
    screen::BeginDeviceHandler();
    // No uplink chosen asks for interface 0, which the device refuses: the status text stays.
    const int uplink = EthernetPortComboBox->currentIndex() + 1;
    std::string status;
    // Any failed GET returns without touching the text.
    if (SnmpGetValue(IfAdminStatusOid + std::to_string(uplink), status) != SnmpResultOk)
        return;
    // Only 1 and 2 have words; any other status leaves the previous text, which can then belong to
    // the port chosen before.
    if (status == "1")
        EnableDisablePortEdit->setText("Enable");
    else if (status == "2")
        EnableDisablePortEdit->setText("Disable");
}

// status is written as given; Enable with the second item, for example, writes AdminStatusUp to
// interface 2 and reports "Ethernet port-2 status is enable now.".
void TEnableDisableEthernetPortDialog::SetStatus(int status)
{
    screen::BeginDeviceHandler();
    // No uplink chosen writes interface 0, which the device refuses: the operator reads the failure.
    const int uplink = EthernetPortComboBox->currentIndex() + 1;
    const QString n = QString::number(uplink);
    const QString word = status == AdminStatusUp ? "enable" : "disable";
    const SSnmpOidTypeValue item[] = {
        screen::IntegerItem(IfAdminStatusOid + std::to_string(uplink), std::to_string(status))};
    screen::SetAndReport(item, "Ethernet port-" + n + " status is " + word + " now.",
                         "Set Ethernet port-" + n + "'status to " + word + " failed! Maybe it's " + word + " originally.");
    // Reread after success or failure alike, so the field shows the device's status either way.
    RefreshButtonClick();
}

void TEnableDisableEthernetPortDialog::EnableButtonClick() { SetStatus(AdminStatusUp); }

void TEnableDisableEthernetPortDialog::DisableButtonClick() { SetStatus(AdminStatusDown); }

void TEnableDisableEthernetPortDialog::EthernetPortComboBoxChange() { RefreshButtonClick(); }
