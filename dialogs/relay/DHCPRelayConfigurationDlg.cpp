/*
 * Drives the device's DHCP relay from two tab pages. The relay page reads five scalars under
 * DhcpRelayScalarOid in one GET: status, option 82, server address, agent address and circuit ID.
 * It fills the radio pair, boxes and edits from them, and on Apply rereads them, then either turns
 * the relay off and drops rule 301, or creates rule 301 and sends the settings, removing the rule
 * when that send fails. The remote ID page lists PVCs from the shared port/PVC cache, maps the
 * chosen label to its bridge port, and reads or writes that PVC's remote ID. Two ReadFills objects
 * record which read filled each control, so writes can check the values they send.
 */
#include "dialogs/relay/DHCPRelayConfigurationDlg.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "dialogs/common/DottedAddress.h"
#include "platform/ClassLibrary.h"
#include "platform/ui/HandlerGuard.h"
#include "platform/ui/UserDialogs.h"
#include "snmp/AgentState.h"
#include "snmp/PortPvcCache.h"
#include "snmp/PvcLabel.h"
#include "snmp/RowStatus.h"
#include "snmp/Snmpunit.h"
#include "snmp/ui/AgentConnection.h"
#include "snmp/ui/CachedPvcs.h"
#include "snmp/ui/FilterTables.h"
#include "snmp/ui/PortPvcCacheRefresh.h"
#include "snmp/ui/ScalarScreen.h"
#include "snmp/ui/ScreenWidgets.h"
#include "snmp/ui/TableScreen.h"

const std::string DhcpRelayScalarOid = screen::PrivateOid2(".1.1.");
// The suffix appended by ChosenRemoteIdOid is a bridge port number, not the PVC label shown in the
// list.
const std::string DhcpRelayRemoteIdOid = screen::PrivateOid2(".1.2.1.2.");

TDHCPRelayConfigurationDialog* DHCPRelayConfigurationDialog = nullptr;

namespace dhcp_relay_configuration {

constexpr const char* SetFailed = "Set DHCP Relay configuration failed";
// The filter rule index used by both CreateDhcpRelayRule and RemoveDhcpRelayRule; it is also the
// last arc of RuleMapOid, so the two must change together.
constexpr int32_t DhcpRuleId = 301;

const std::string RuleMapOid = RuleInterfaceMapEntryOid + "5.4294967294.1.301";

// Sends the SET and drops its outcome, so each step of the rule sequences below is sent even after
// an earlier one fails, and neither sequence reports anything to the operator.
void SetIgnoringResult(std::vector<SSnmpOidTypeValue> items) { (void)SnmpSetList(items); }

std::string Scalar(const char* suffix) { return DhcpRelayScalarOid + suffix; }

// Messages for CheckDottedAddress with the field's name put in; for example, who "Server" gives
// "Failed! Server IP Address is empty". The third slot is left empty.
DottedAddressTexts AddressTexts(const QString& who)
{
    return {"Failed! " + who + " IP Address is empty", "Failed! " + who + " IP Address is wrong", QString(),
            "Failed. " + who + " IP Address is wrong", "Failed. " + who + " IP Address is wrong"};
}

void Enable(QWidget& control, bool enabled) { control.setEnabled(enabled); }

// The relay page's one GET fills the status (the pair of radio buttons) and the values.
const screen::FilledBy RelayReads[] = {
    {.read = "status", .controls = {"RadioButton1"}, .failure = DhcpRelayReadFailed, .partners = {"RadioButton2"}},
    {.read = "values",
     .controls = {"CheckBox1", "ServerIPAddress", "AgentIPAddress", "CircuitIDEdit"},
     .failure = DhcpRelayReadFailed},
};
// The remote ID page lists the PVCs from the port/PVC cache and reads the chosen one's remote ID.
const screen::FilledBy RemoteIdReads[] = {
    {.read = "pvcs", .controls = {"RemoteIDComboBox"}, .failure = screen::TableReadFailedText()},
    {.read = "remoteId", .controls = {"RemoteIDEdit"}, .failure = screen::TableReadFailedText()},
};

}  // namespace dhcp_relay_configuration

// Builds rule 301 in four separate SETs: the rule row created with createAndGo, then its UDP
// sub-rule 1 on port 67, then column 5 of the rule set to 1, and last the interface map row. The
// sub-rule and map rows carry the rule number in their index, so the rule row goes first.
void CreateDhcpRelayRule()
{
    using namespace dhcp_relay_configuration;
    screen::BeginDeviceHandler();
    const std::string rule = std::to_string(DhcpRuleId);
    SetIgnoringResult({screen::IntegerItem(FilterRuleEntryOid + "2." + rule, 4), screen::OctetStringItem(FilterRuleEntryOid + "3." + rule, "dhcp"),
                       screen::IntegerItem(FilterRuleEntryOid + "6." + rule, 1), screen::IntegerItem(FilterRuleEntryOid + "15." + rule, RowStatusCreateAndGo)});
    SetIgnoringResult({screen::IntegerItem(filter::UdpSubRuleEntryOid + "5." + rule + ".1", 67), screen::IntegerItem(filter::UdpSubRuleEntryOid + "8." + rule + ".1", 1),
                       screen::IntegerItem(filter::UdpSubRuleEntryOid + "11." + rule + ".1", RowStatusCreateAndGo)});
    SetIgnoringResult({screen::IntegerItem(FilterRuleEntryOid + "5." + rule, 1)});
    SetIgnoringResult({screen::IntegerItem(RuleMapOid, RowStatusCreateAndGo)});
}

// Undoes CreateDhcpRelayRule in reverse order: the map row, then column 5 set to 2, then the
// sub-rule, then the rule row. This way no row is destroyed while a row naming it still exists.
void RemoveDhcpRelayRule()
{
    using namespace dhcp_relay_configuration;
    screen::BeginDeviceHandler();
    const std::string rule = std::to_string(DhcpRuleId);
    SetIgnoringResult({screen::IntegerItem(RuleMapOid, RowStatusDestroy)});
    SetIgnoringResult({screen::IntegerItem(FilterRuleEntryOid + "5." + rule, 2)});
    SetIgnoringResult({screen::IntegerItem(filter::UdpSubRuleEntryOid + "11." + rule + ".1", RowStatusDestroy)});
    SetIgnoringResult({screen::IntegerItem(FilterRuleEntryOid + "15." + rule, RowStatusDestroy)});
}

TDHCPRelayConfigurationDialog::TDHCPRelayConfigurationDialog(QWidget* parent)
    : TDeviceDialog(parent, "DHCPRelayConfigurationDialog", "DHCP Relay Configuration Dialog")
{
    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName("PageControl1");
    TabSheet1 = new QWidget;
    TabSheet1->setObjectName("TabSheet1");
    TabSheet2 = new QWidget;
    TabSheet2->setObjectName("TabSheet2");
    PageControl1->addTab(TabSheet1, "DHCP Relay");
    PageControl1->addTab(TabSheet2, "Remote ID");

    RadioButton2 = new QRadioButton("DHCP Relay disable", TabSheet1);
    RadioButton2->setObjectName("RadioButton2");
    RadioButton1 = new QRadioButton("DHCP Relay enable", TabSheet1);
    RadioButton1->setObjectName("RadioButton1");
    CheckBox1 = new QCheckBox("Enable Option 82", TabSheet1);
    CheckBox1->setObjectName("CheckBox1");
    CheckBox2 = new QCheckBox("Server IP address ", TabSheet1);
    CheckBox2->setObjectName("CheckBox2");
    ServerIPAddress = screen::NewEdit(TabSheet1, "ServerIPAddress", false);
    ServerIPAddress->setMaxLength(15);
    ServerIPAddress->setToolTip("Deafult IP is 0.0.0.0");
    CheckBox3 = new QCheckBox("Agent IP address", TabSheet1);
    CheckBox3->setObjectName("CheckBox3");
    AgentIPAddress = screen::NewEdit(TabSheet1, "AgentIPAddress", false);
    AgentIPAddress->setMaxLength(15);
    AgentIPAddress->setToolTip("Deafult IP is 0.0.0.0");
    CircuitIDEdit = screen::NewEdit(TabSheet1, "CircuitIDEdit", false);
    CircuitIDEdit->setToolTip("Format : ipdslam-port-vpi-vci");
    FitWidth(*CircuitIDEdit, 24);
    RefreshBtn = AddButton("RefreshBtn", "&Refresh", [this] { RefreshBtnClick(); });
    ApplyBtn = AddButton("ApplyBtn", "&Apply", [this] { ApplyBtnClick(); });
    // A check set from code runs its handler as a click does; the read relies on it.
    connect(RadioButton1, &QRadioButton::toggled, this, platform::ui::Guarded([this](bool on) {
                // Only the button being checked acts; the one being unchecked emits toggled(false)
                // and is ignored, so each switch runs exactly one of the two handlers.
                if (on)
                    RadioButton1Click();
            }));
    connect(RadioButton2, &QRadioButton::toggled, this, platform::ui::Guarded([this](bool on) {
                if (on)
                    RadioButton2Click();
            }));
    // Unlike the radios, these handlers run on both check and uncheck, since each one reads the
    // box's current state itself.
    connect(CheckBox2, &QCheckBox::toggled, this, platform::ui::Guarded([this](bool) { CheckBox2Click(); }));
    connect(CheckBox3, &QCheckBox::toggled, this, platform::ui::Guarded([this](bool) { CheckBox3Click(); }));

    auto* grid = new QGridLayout(TabSheet1);
    grid->addWidget(RadioButton2, 0, 0);
    grid->addWidget(RadioButton1, 0, 1);
    grid->addWidget(CheckBox1, 1, 0, 1, 2);
    grid->addWidget(CheckBox2, 2, 0);
    grid->addWidget(ServerIPAddress, 2, 1);
    grid->addWidget(CheckBox3, 3, 0);
    grid->addWidget(AgentIPAddress, 3, 1);
    grid->addWidget(screen::BuddyLabel(TabSheet1, "Circuit ID :", CircuitIDEdit), 4, 0);
    grid->addWidget(CircuitIDEdit, 4, 1);
    auto* buttons1 = new QHBoxLayout;
    buttons1->addStretch();
    buttons1->addWidget(RefreshBtn);
    buttons1->addWidget(ApplyBtn);
    grid->addLayout(buttons1, 5, 0, 1, 2);

    RemoteIDComboBox = AddCombo("RemoteIDComboBox", {}, [this] { RemoteIDComboBoxChange(); });
    RemoteIDComboBox->setMaxVisibleItems(25);
    RemoteIDComboBox->setMinimumContentsLength(14);
    RemoteIDEdit = screen::NewEdit(TabSheet2, "RemoteIDEdit", false);
    FitWidth(*RemoteIDEdit, 24);
    RefreshBtn2 = AddButton("RefreshBtn2", "&Refresh", [this] { RefreshBtn2Click(); });
    ApplyBtn2 = AddButton("ApplyBtn2", "&Apply", [this] { ApplyBtn2Click(); });
    auto* grid2 = new QGridLayout(TabSheet2);
    grid2->addWidget(RemoteIDComboBox, 0, 0, 1, 2);
    grid2->addWidget(screen::BuddyLabel(TabSheet2, "Remote ID : ", RemoteIDEdit), 1, 0);
    grid2->addWidget(RemoteIDEdit, 1, 1);
    auto* buttons2 = new QHBoxLayout;
    buttons2->addStretch();
    buttons2->addWidget(RefreshBtn2);
    buttons2->addWidget(ApplyBtn2);
    grid2->addLayout(buttons2, 2, 0, 1, 2);
    // Index 1 is the Remote ID tab. Its PVC list and remote ID are read each time the tab is
    // chosen, not when the dialog opens.
    connect(PageControl1, &QTabWidget::currentChanged, this, platform::ui::Guarded([this](int page) {
                if (page == 1)
                    TabSheet2Show();
            }));

    CancelBtn = AddExitButton();
    auto* content = new QVBoxLayout;
    content->addWidget(PageControl1);
    LayOutAboveButtons(content, {}, CancelBtn)->setSizeConstraint(QLayout::SetFixedSize);
    relayFills_ = std::make_unique<screen::ReadFills>(*this, dhcp_relay_configuration::RelayReads);
    remoteIdFills_ = std::make_unique<screen::ReadFills>(*this, dhcp_relay_configuration::RemoteIdReads);
}

// Relay off only disables the option controls; their values stay in place, so switching back to on
// shows them again.
void TDHCPRelayConfigurationDialog::RadioButton2Click()
{
    for (QWidget* control : std::initializer_list<QWidget*>{CheckBox1, CheckBox2, CheckBox3, ServerIPAddress,
                                                            AgentIPAddress, CircuitIDEdit})
        dhcp_relay_configuration::Enable(*control, false);
}

void TDHCPRelayConfigurationDialog::RadioButton1Click()
{
    for (QWidget* control : std::initializer_list<QWidget*>{CheckBox1, CheckBox2, CheckBox3, ServerIPAddress,
                                                            AgentIPAddress, CircuitIDEdit})
        dhcp_relay_configuration::Enable(*control, true);
}

// Unchecking empties the server edit as well as disabling it, so Apply's both-or-none address test
// then sees it blank.
void TDHCPRelayConfigurationDialog::CheckBox2Click()
{
    if (!CheckBox2->isChecked())
        ServerIPAddress->clear();
    dhcp_relay_configuration::Enable(*ServerIPAddress, CheckBox2->isChecked());
}

void TDHCPRelayConfigurationDialog::CheckBox3Click()
{
    if (!CheckBox3->isChecked())
        AgentIPAddress->clear();
    dhcp_relay_configuration::Enable(*AgentIPAddress, CheckBox3->isChecked());
}

void TDHCPRelayConfigurationDialog::FormShow()
{
    using namespace dhcp_relay_configuration;
    // Starts a new showing. Until Filled below, the controls hold what the last showing left, and
    // Apply's StandOn checks against that.
    relayFills_->Showing();
    // No connection check: the read goes to the SNMP layer's default agent as it stands.
    screen::ScreenRead read({Scalar("1.0"), Scalar("2.0"), Scalar("3.0"), Scalar("4.0"), Scalar("5.0")});
    if (!read.Run()) {
        platform::ui::ShowMessage(DhcpRelayReadFailed);
        // A failed read disables the relay controls as if the relay were off, without checking
        // RadioButton2.
        RadioButton2Click();
        relayFills_->Failed("status");
        relayFills_->Failed("values");
        return;
    }
    // A status of neither value shows nothing of the device: the controls stay as they were,
    // none of them filled.
    const std::string status = read.Value(0);
    if (status != "0" && status != "1")
        return;
    // Relay off: checking RadioButton2 runs RadioButton2Click only when it was not already
    // checked, so each box is disabled here explicitly.
    if (status == "0") {
        RadioButton2->setChecked(true);
        CheckBox1->setChecked(read.Value(1) == "1");
        Enable(*CheckBox1, false);
        CheckBox2->setChecked(true);
        Enable(*CheckBox2, false);
        CheckBox3->setChecked(true);
        Enable(*CheckBox3, false);
        screen::ShowValue(*ServerIPAddress, read.Value(2));
        screen::ShowValue(*AgentIPAddress, read.Value(3));
        screen::ShowValue(*CircuitIDEdit, read.Value(4));
        // Checking CheckBox2 and CheckBox3 above ran their handlers, which enabled the two address
        // edits; this loop disables them again after the values are shown.
        for (QWidget* edit : std::initializer_list<QWidget*>{ServerIPAddress, AgentIPAddress, CircuitIDEdit})
            Enable(*edit, false);
        relayFills_->Filled("status");
        relayFills_->Filled("values");
        return;
    }
    // Relay on: RadioButton1Click enables the controls only when the radio actually changes.
    // CheckBox2 and CheckBox3 are enabled explicitly because setChecked(true) on an already
    // checked box fires no handler.
    RadioButton1->setChecked(true);
    Enable(*CheckBox2, true);
    Enable(*CheckBox3, true);
    CheckBox1->setChecked(read.Value(1) == "1");
    CheckBox2->setChecked(true);
    screen::ShowValue(*ServerIPAddress, read.Value(2));
    CheckBox3->setChecked(true);
    screen::ShowValue(*AgentIPAddress, read.Value(3));
    screen::ShowValue(*CircuitIDEdit, read.Value(4));
    relayFills_->Filled("status");
    relayFills_->Filled("values");
}

void TDHCPRelayConfigurationDialog::ApplyBtnClick()
{
    using namespace dhcp_relay_configuration;
    // What the write sends stands on the page's read, or on the operator: the status, and when
    // switching on the circuit ID and the addresses whose boxes are checked (option 82 below).
    if (RadioButton2->isChecked()) {
        relayFills_->StandOn({"RadioButton1"});
    } else if (RadioButton1->isChecked()) {
        relayFills_->StandOn({"RadioButton1", "CircuitIDEdit"});
        if (CheckBox2->isChecked())
            relayFills_->StandOn({"ServerIPAddress"});
        if (CheckBox3->isChecked())
            relayFills_->StandOn({"AgentIPAddress"});
    }
    // Each address is validated only while its box is checked. An unchecked box leaves its
    // optional empty, so no address item is added for it below.
    std::optional<platform::net::Ipv4Address> server;
    if (CheckBox2->isChecked() && !(server = CheckDottedAddress(ServerIPAddress->text(), AddressTexts("Server"))))
        return;
    std::optional<platform::net::Ipv4Address> agent;
    if (CheckBox3->isChecked() && !(agent = CheckDottedAddress(AgentIPAddress->text(), AddressTexts("Agent"))))
        return;
    if (ServerIPAddress->text().isEmpty() != AgentIPAddress->text().isEmpty()) {
        platform::ui::ShowMessage("Server IP and agent IP must be set to [0.0.0.0] both or none of them.");
        return;
    }
    if (CircuitIDEdit->text().isEmpty()) {
        // Empty as a failed read left it (a first showing's blank), it is that read's failure.
        relayFills_->StandOn({"CircuitIDEdit"});
        platform::ui::ShowMessage("Circuit ID can't be empty.");
        return;
    }
    // A fresh read of the device, not of the page. Only Value(1), the device's option 82, is used
    // below, and a failed read stops the Apply before anything is written.
    screen::ScreenRead read({Scalar("1.0"), Scalar("2.0"), Scalar("3.0"), Scalar("4.0"), Scalar("5.0")});
    if (!read.Run()) {
        platform::ui::ShowMessage(DhcpRelayReadFailed);
        return;
    }
    screen::BeginDeviceHandler();

    if (RadioButton2->isChecked()) {
        // Turning the relay off sends only the status; option 82, the addresses and the circuit ID
        // stay as the device has them.
        const std::vector<SSnmpOidTypeValue> off{screen::IntegerItem(Scalar("1.0"), 0)};
        // The rule goes only when the relay did go off: a relay left on keeps its rule.
        if (screen::SetAndReport(off, "Apply success.", SetFailed))
            RemoveDhcpRelayRule();
        return;
    }
    // With neither radio checked, nothing is written.
    if (!RadioButton1->isChecked())
        return;
    const std::string option82 = read.Value(1);
    // For example, the device reports "0" and the box is checked, so 2.0 is sent as 1. A device
    // value other than "0" or "1" never counts as a change.
    const bool option82Changes = (option82 == "0" && CheckBox1->isChecked()) || (option82 == "1" && !CheckBox1->isChecked());
    // Option 82 goes when it differs from the device's: then it is sent, before the rule's SETs.
    if (option82Changes)
        relayFills_->StandOn({"CheckBox1"});
    // The rule is created before the relay is switched on, and it is removed again below when that
    // SET fails.
    CreateDhcpRelayRule();
    std::vector<SSnmpOidTypeValue> items{screen::IntegerItem(Scalar("1.0"), 1)};
    if (option82Changes)
        items.push_back(screen::IntegerItem(Scalar("2.0"), CheckBox1->isChecked() ? 1 : 0));
    if (server)
        items.push_back(screen::IpAddressItem(Scalar("3.0"), *server));
    if (agent)
        items.push_back(screen::IpAddressItem(Scalar("4.0"), *agent));
    // The circuit ID is always sent when switching on; it was checked non-empty above.
    items.push_back(screen::OctetStringItem(Scalar("5.0"), screen::FieldBytes(*CircuitIDEdit)));
    if (!screen::SetAndReport(items, "Apply success.", SetFailed))
        RemoveDhcpRelayRule();
}

// A PVC list that cannot be read ends the showing here, with no remote ID read.
void TDHCPRelayConfigurationDialog::TabSheet2Show()
{
    screen::BeginDeviceHandler();
    remoteIdFills_->Showing();
    if (!ListRemoteIdPvcs())
        return;
    RefreshBtn2Click();
}

bool TDHCPRelayConfigurationDialog::ListRemoteIdPvcs()
{
    if (!PreparePortPvcCacheForReading(PortPvcCache)) {
        remoteIdFills_->Failed("pvcs");
        return false;
    }
    RemoteIDComboBox->clear();
    RemoteIDComboBox->addItems(CachedPvcLabels(PortPvcCache));
    // Selects the first PVC, or none (-1) on an empty list; with no selection, ChosenRemoteIdOid
    // returns an empty OID.
    RemoteIDComboBox->setCurrentIndex(RemoteIDComboBox->count() > 0 ? 0 : -1);
    remoteIdFills_->Filled("pvcs");
    return true;
}

std::string TDHCPRelayConfigurationDialog::ChosenRemoteIdOid() const
{
    const std::string label = RemoteIDComboBox->currentText().toStdString();
    if (label.empty())
        return {};
    const int32_t port = platform::StrToInt(PvcLabelPort(label));
    const int32_t vpi = platform::StrToInt(PvcLabelVpi(label));
    const int32_t vci = platform::StrToInt(PvcLabelVci(label));
    // Labels count ports from 1 and slots from 0, so a label with port 3 looks in slot 2. The
    // bridge port found there for the VPI/VCI becomes the suffix; a port with no slot gives bridge
    // port 0, which still yields a non-empty OID.
    const PortPvcSlot* slot = PortPvcSlotAt(PortPvcCache, port - 1);
    const int32_t bridgePort = slot != nullptr ? PvcBridgePort(*slot, vpi, vci) : 0;
    return DhcpRelayRemoteIdOid + std::to_string(bridgePort);
}

void TDHCPRelayConfigurationDialog::RefreshBtn2Click()
{
    screen::BeginDeviceHandler();
    // The PVCs listed from a cache that a failed refresh left in part are read again, as the
    // page's showing reads them; while that fails none is offered.
    if (!PortPvcCacheWhole(PortPvcCache) && !ListRemoteIdPvcs()) {
        RemoteIDComboBox->clear();
        RemoteIDEdit->clear();
        remoteIdFills_->Failed("pvcs");  // emptied by the failed read, not by the operator
        remoteIdFills_->Failed("remoteId");
        return;
    }
    // Without a PVC there is nothing to read.
    const std::string oid = ChosenRemoteIdOid();
    if (oid.empty()) {
        RemoteIDEdit->clear();
        return;
    }
    std::string value;
    if (SnmpGetValue(oid, value) == SnmpResultOk) {
        screen::ShowValue(*RemoteIDEdit, value);
        remoteIdFills_->Filled("remoteId");
        return;
    }
    // The failure text names the PVC's label and is stored with the remote ID's fill state,
    // alongside the message shown to the operator.
    const QString failure = "Get " + RemoteIDComboBox->currentText() + "'s remote ID failed!";
    platform::ui::ShowMessage(failure);
    RemoteIDEdit->clear();
    remoteIdFills_->Failed("remoteId", failure);
}

void TDHCPRelayConfigurationDialog::ApplyBtn2Click()
{
    screen::BeginDeviceHandler();
    const std::string oid = ChosenRemoteIdOid();
    if (oid.empty()) {
        // No PVC listed: a device without one, or a cache read that failed, which says so.
        remoteIdFills_->StandOn({"RemoteIDComboBox"});
        return;
    }
    // Before its bytes are sent, the edit must stand on the last read or on the operator's own
    // typing.
    remoteIdFills_->StandOn({"RemoteIDEdit"});
    const std::vector<SSnmpOidTypeValue> items{screen::OctetStringItem(oid, screen::FieldBytes(*RemoteIDEdit))};
    screen::SetAndReport(items, "Set success.", "Set failed!");
    // Re-reads after the SET, whatever its result, so the edit shows what the device now holds.
    RefreshBtn2Click();
}
