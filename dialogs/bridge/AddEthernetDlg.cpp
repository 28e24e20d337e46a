/*
 * Collects the uplink number, network type and addressing mode, checks any typed address pair, and
 * then works on the device in steps. It first creates the Ethernet interface row in one SET. It
 * then brings that interface up if it is not, and creates and enables the bridge port mapped to
 * it. The network type drives the radio buttons: DownLink greys out DHCP and picks Non IP, while
 * UpLink restores DHCP and picks IP Address. The address fields are live only under IP Address,
 * and each device step stops at its first refusal with its own message.
 */
#include "dialogs/bridge/AddEthernetDlg.h"

#include <optional>
#include <string>
#include <vector>

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "dialogs/bridge/FieldPaint.h"
#include "dialogs/common/DottedAddress.h"
#include "platform/ClassLibrary.h"
#include "platform/ui/UserDialogs.h"
#include "snmp/PortList.h"
#include "snmp/RowStatus.h"
#include "snmp/SharedOids.h"
#include "snmp/ui/ScalarScreen.h"
#include "snmp/ui/ScreenWidgets.h"

TAddEthernetDialog* AddEthernetDialog = nullptr;

namespace add_ethernet {

// The interface type column of the Ethernet interface table.
const std::string EthernetIfTypeOid = EthernetIntfEntryOid + "6.";
// Cap on what the operator may type into each address field; the same count sets each field's
// width.
constexpr int MaxAddressLengthTyped = 17;

// A dotted address as the dialog checks it: every way of failing shows `wrong`, but an empty
// part, which raises the conversion error.
std::optional<platform::net::Ipv4Address> CheckedAddress(const std::string& text, const QString& wrong)
{
    return CheckDottedAddress(QString::fromStdString(text), {wrong, wrong, "", wrong, wrong});
}

}  // namespace add_ethernet

TAddEthernetDialog::TAddEthernetDialog(QWidget* parent) : TDeviceDialog(parent, "AddEthernetDialog", "Add ethernet dialog")
{
    using namespace add_ethernet;
    using screen::BuddyLabel;
    AddEthernetComboBox = AddCombo("AddEthernetComboBox", {"Ethernet-1", "Ethernet-2"});
    AddEthernetComboBox->setCurrentIndex(0);
    NetworkTypeComboBox = AddCombo("NetworkTypeComboBox", {"DownLink", "UpLink"}, [this] { NetworkTypeComboBoxChange(); });
    // Starts on UpLink, the type under which DHCP is allowed and IP Address is the mode chosen.
    NetworkTypeComboBox->setCurrentIndex(1);
    RadioButton3 = new QRadioButton("DHCP", this);
    RadioButton2 = new QRadioButton("Non IP", this);
    RadioButton1 = new QRadioButton("IP Address", this);
    RadioButton3->setObjectName("RadioButton3");
    RadioButton2->setObjectName("RadioButton2");
    RadioButton1->setObjectName("RadioButton1");
    // IP Address is the starting mode, so both address fields begin enabled.
    RadioButton1->setChecked(true);
    // Wired to clicked rather than toggled: a handler runs for the button the operator presses,
    // and NetworkTypeComboBoxChange calls them itself when it checks one.
    connect(RadioButton1, &QRadioButton::clicked, this, [this] { RadioButton1Click(); });
    connect(RadioButton2, &QRadioButton::clicked, this, [this] { RadioButton2Click(); });
    connect(RadioButton3, &QRadioButton::clicked, this, [this] { RadioButton3Click(); });
    AddEthernetEdit1 = screen::NewEdit(this, "AddEthernetEdit1", false);
    AddEthernetEdit2 = screen::NewEdit(this, "AddEthernetEdit2", false);
    AddEthernetEdit1->setMaxLength(MaxAddressLengthTyped);
    AddEthernetEdit2->setMaxLength(MaxAddressLengthTyped);
    FitWidth(*AddEthernetEdit1, MaxAddressLengthTyped);
    FitWidth(*AddEthernetEdit2, MaxAddressLengthTyped);

    auto* fields = new QFormLayout;
    fields->addRow(BuddyLabel(this, "Add : ", AddEthernetComboBox), AddEthernetComboBox);
    fields->addRow(BuddyLabel(this, "Network Type :", NetworkTypeComboBox), NetworkTypeComboBox);
    auto* kinds = new QHBoxLayout;
    for (QRadioButton* button : {RadioButton3, RadioButton2, RadioButton1})
        kinds->addWidget(button);
    fields->addRow(kinds);
    fields->addRow(BuddyLabel(this, "IP Address : ", AddEthernetEdit1), AddEthernetEdit1);
    fields->addRow(BuddyLabel(this, "Net Mask : ", AddEthernetEdit2), AddEthernetEdit2);
    AddBtn = AddButton("AddBtn", "&Add", [this] { AddBtnClick(); });
    CancelBtn = AddExitButton();
    LayOutAboveButtons(fields, {AddBtn}, CancelBtn);
}

void TAddEthernetDialog::NetworkTypeComboBoxChange()
{
    // A button the program checks runs its click handler, unless it was checked already.
    auto check = [this](QRadioButton* button) {
        if (button->isChecked())
            return;
        button->setChecked(true);
        if (button == RadioButton1)
            RadioButton1Click();
        else
            RadioButton2Click();
    };
    // DownLink allows no DHCP: the button is disabled and greyed, and the mode falls to Non IP,
    // which disables and clears the address fields; radio buttons sharing this parent are
    // exclusive, so checking Non IP drops a DHCP choice.
    if (NetworkTypeComboBox->currentText() == "DownLink") {
        RadioButton3->setEnabled(false);
        bridge::PaintField(*RadioButton3, false);
        check(RadioButton2);
    } else if (NetworkTypeComboBox->currentText() == "UpLink") {
        RadioButton3->setEnabled(true);
        RadioButton3->setPalette(palette());
        check(RadioButton1);
    }
}

void TAddEthernetDialog::RadioButton1Click()
{
    // Both fields become editable and painted as active; their text is kept.
    for (QLineEdit* edit : {AddEthernetEdit1, AddEthernetEdit2}) {
        edit->setEnabled(true);
        bridge::PaintField(*edit, true);
    }
}

void TAddEthernetDialog::RadioButton2Click()
{
    for (QLineEdit* edit : {AddEthernetEdit1, AddEthernetEdit2}) {
        edit->setEnabled(false);
        bridge::PaintField(*edit, false);
        // Cleared so that switching back to IP Address starts from empty fields.
        edit->clear();
    }
}

// DHCP takes no typed address, so its fields behave exactly as under Non IP.
void TAddEthernetDialog::RadioButton3Click() { RadioButton2Click(); }

void TAddEthernetDialog::AddBtnClick()
{
    using namespace add_ethernet;
    const std::string address = screen::FieldBytes(*AddEthernetEdit1);
    const std::string mask = screen::FieldBytes(*AddEthernetEdit2);
    // Only the IP Address mode reads the fields; under DHCP or Non IP they were cleared and are
    // not sent.
    const bool withAddress = RadioButton1->isChecked();
    std::optional<platform::net::Ipv4Address> checkedAddress;
    std::optional<platform::net::Ipv4Address> checkedMask;
    if (withAddress) {
        // A half-filled pair gets its own message; both filled, or both empty, go on to the
        // dotted-address check, address first, so a wrong address is reported before the mask is
        // looked at.
        if (address.empty() && !mask.empty()) {
            platform::ui::ShowMessage("IP Address is empty");
            return;
        }
        if (!address.empty() && mask.empty()) {
            platform::ui::ShowMessage("Net Mask is empty");
            return;
        }
        checkedAddress = CheckedAddress(address, "IP Address is wrong");
        if (!checkedAddress)
            return;
        checkedMask = CheckedAddress(mask, "Net Mask is wrong");
        if (!checkedMask)
            return;
    }
    screen::BeginDeviceHandler();
    // Item position 0 or 1 becomes interface row 1 or 2, so Ethernet-2 is row "2" and "Ethernet
    // port-2" in messages.
    const int n = AddEthernetComboBox->currentIndex() + 1;
    const std::string row = std::to_string(n);
    const QString name = QString("Ethernet port-%1").arg(n);
    // The row status column doubles as an existence test: any successful GET of it means the row
    // is already there, and nothing is written.
    const std::string rowStatus = EthernetIntfEntryOid + "20." + row;
    std::string status;
    if (SnmpGetValue(rowStatus, status) == SnmpResultOk) {
        platform::ui::ShowMessage(name + " is existed");
        return;
    }

    // A later step refused leaves what the earlier ones made: the operator removes a half-made
    // interface with the Ethernet interface dialog's Delete.
    std::vector<SSnmpOidTypeValue> items = {screen::IntegerItem(rowStatus, std::to_string(RowStatusCreateAndGo))};
    const bool dhcp = RadioButton3->isChecked();
    const bool upLink = NetworkTypeComboBox->currentText() == "UpLink";
    // The whole row goes in one SET with CreateAndGo: DHCP sets only column 5 to 1; otherwise
    // column 6 takes 1 for UpLink or 2 for DownLink, and IP Address mode adds the checked address
    // and mask in columns 2 and 3, so Non IP sends just the status and the type.
    if (dhcp) {
        items.push_back(screen::IntegerItem(EthernetIntfEntryOid + "5." + row, "1"));
    } else {
        items.push_back(screen::IntegerItem(EthernetIfTypeOid + row, upLink ? "1" : "2"));
        if (withAddress) {
            items.push_back(screen::IpAddressItem(EthernetIntfEntryOid + "2." + row, *checkedAddress));
            items.push_back(screen::IpAddressItem(EthernetIntfEntryOid + "3." + row, *checkedMask));
        }
    }
    if (SnmpSetList(items) != SnmpResultOk) {
        // The message follows the mode, the UpLink one naming a second uplink or a wrong mask as
        // possible causes.
        platform::ui::ShowMessage(dhcp     ? "Create an ethernet port use DHCP failed"
                                  : upLink ? "Create an ethernet port failed. Maybe you created an uplink ethernet "
                                             "port already or net mask is wrong."
                                           : "Create an ethernet port without use DHCP failed!");
        return;
    }

    std::string admin;
    // The new interface is switched up only when its admin status reads as something other than 1;
    // an unreadable status skips this, and a refused write is not reported.
    if (SnmpGetValue(IfAdminStatusOid + row, admin) == SnmpResultOk && admin != "1") {
        const SSnmpOidTypeValue up[] = {screen::IntegerItem(IfAdminStatusOid + row, "1")};
        SnmpSetList(up);
    }

    // The two uplinks' bridge ports sit side by side from Uplink1BridgePort: Ethernet-1 gets
    // Uplink1BridgePort itself and Ethernet-2 the next number.
    const std::string bridgePort = std::to_string(Uplink1BridgePort - 1 + n);
    // The mapping to interface n and the creation of the bridge port row go together in one SET.
    const SSnmpOidTypeValue bridgeItems[] = {
        screen::IntegerItem(Dot1dBasePortIfIndexOid + bridgePort, row),
        screen::IntegerItem(BridgePortRowStatusOid + bridgePort, std::to_string(RowStatusCreateAndGo)),
    };
    if (SnmpSetList(bridgeItems) != SnmpResultOk) {
        platform::ui::ShowMessage(QString("Create bridge port mapping to ethernet port failed!\n\n") +
                                  "Maybe your mask is wrong lead to IP address invalid because host Id is null" +
                                  (dhcp ? "!" : ""));
        return;
    }
    // Enabling is a separate SET, sent only once the bridge port row exists.
    const SSnmpOidTypeValue enable[] = {screen::IntegerItem(BridgePortAdminStatusOid + bridgePort, "1")};
    if (SnmpSetList(enable) != SnmpResultOk) {
        platform::ui::ShowMessage("Enable bridge port failed!");
        return;
    }
    platform::ui::ShowMessage("Add Ethernet port success!");
    // Only a run through every step closes the dialog as accepted; every earlier stop leaves it
    // open for another try.
    accept();
}
