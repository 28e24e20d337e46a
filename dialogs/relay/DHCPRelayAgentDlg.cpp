/*
 * Configures the DHCP relay agent: its global settings, held in eight private scalars read with
 * one GET, and its per-port rows, which the TRelayPortDialog base lists and edits.
 * RefreshButtonClick reads the scalars, maps their codes onto the controls, then has the base read
 * the port table and lists uplink and PVC rows apart. ApplyDRAStatusButtonClick checks the entered
 * addresses and VLAN, finds the DHCP relay control rules, and writes the scalars, creating or
 * removing the rules with them. ApplyButtonClick writes one port row and adds a createAndGo when
 * the list read did not see it. fills_ records which controls each read filled.
 */
#include "dialogs/relay/DHCPRelayAgentDlg.h"

#include <cstdio>

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>

#include "dialogs/common/DottedAddress.h"
#include "dialogs/relay/RelayControlRules.h"
#include "platform/ClassLibrary.h"
#include "platform/ui/UserDialogs.h"
#include "snmp/Snmpunit.h"
#include "snmp/ui/ScalarScreen.h"
#include "snmp/ui/ScreenWidgets.h"
#include "snmp/ui/TableScreen.h"
#include "snmp/TableBounds.h"

// Scalars .1 to .8 under .29.8, each with instance 0; RefreshButtonClick reads them in this order,
// so read.Value(n) is scalar n + 1.
const std::string DraStatusOid = screen::PrivateOid(".29.8.1.0");
const std::string DraServerIpOid = screen::PrivateOid(".29.8.2.0");
const std::string DraServerPortOid = screen::PrivateOid(".29.8.3.0");
const std::string DraServerMacValidOid = screen::PrivateOid(".29.8.4.0");
const std::string DraServerMacOid = screen::PrivateOid(".29.8.5.0");
const std::string DraServerVlanOid = screen::PrivateOid(".29.8.6.0");
const std::string DraAgentIpOid = screen::PrivateOid(".29.8.7.0");
const std::string DraVlanTranslationOid = screen::PrivateOid(".29.8.8.0");

TDHCPRelayAgentDialog* DHCPRelayAgentDialog = nullptr;

// A function-local static, so the spec is built on first use and shared afterwards.
const screen::TableSpec& DraPortTable()
{
    // Status, option 82, remote ID, VCI, VPI; the index is the bridge port and the suffix.
    static const screen::TableSpec table{"DRAListView", DraPortEntryOid, {4, 5, 8, 13, 14}, tablemax::Interfaces};
    return table;
}

namespace dhcp_relay_agent {

// Port status codes for a PVC row; for an uplink set to Server, ApplyButtonClick writes status 3,
// which has no name here.
constexpr int32_t DraPvcDisable = 1;
constexpr int32_t DraPvcClient = 2;

// The scalars' one GET fills the agent's settings; the MAC address is only shown.
const screen::FilledBy Reads[] = {
    {.read = "status",
     .controls = {"DRAStatusComboBox", "ServerIPAddress", "EthernetPortComboBox", "VLANIDEdit1", "AgentIpAddress",
                  "VlanTranslationStatusComboBox"},
     .failure = DraStatusReadFailed},
    {.read = "ports", .controls = {"DRAListView"}, .failure = screen::TableReadFailedText()},
};

// An empty value shows as 0.0.0.0.
QString AddressShown(const std::string& value) { return value.empty() ? QString("0.0.0.0") : screen::FromDevice(value); }

QString MacShown(const std::string& valid, const std::string* raw)
{
    // A MAC object shorter than six octets shows as no MAC.
    if (valid != "1" || raw == nullptr || raw->size() < 6)
        return "00:00:00:00:00:00";
    // Seventeen characters plus the terminating null.
    char text[18];
    const auto octet = [raw](size_t n) { return static_cast<unsigned>(static_cast<uint8_t>((*raw)[n])); };
    std::snprintf(text, sizeof text, "%02x:%02x:%02x:%02x:%02x:%02x", octet(0), octet(1), octet(2), octet(3), octet(4),
                  octet(5));
    return text;
}

}  // namespace dhcp_relay_agent

TDHCPRelayAgentDialog::TDHCPRelayAgentDialog(QWidget* parent)
    : TRelayPortDialog(parent, "DHCPRelayAgentDialog", "DHCP Relay Agent Dialog",
                       {"DRAListView", "Option82ComboBox", " option82", dhcp_relay_agent::DraPvcDisable, dhcp_relay_agent::DraPvcClient, "Circuit ID Format: "})
{
    // The base class makes the list and option combo; these members point at them.
    DRAListView = List;
    Option82ComboBox = Option;
    DRAStatusComboBox = AddCombo("DRAStatusComboBox", {"Enable", "Disable"});
    ServerIPAddress = screen::NewEdit(this, "ServerIPAddress", false);
    ServerIPAddress->setMaxLength(15);
    ServerIPAddress->setToolTip("Deafult IP is 0.0.0.0");
    MACAddressRead = screen::NewEdit(this, "MACAddressRead", true);
    MACAddressRead->setToolTip("xx:xx:xx:xx:xx:xx");
    FitWidth(*MACAddressRead, 17);
    VLANIDEdit1 = screen::NewEdit(this, "VLANIDEdit1", false);
    VLANIDEdit1->setMaxLength(4);
    VLANIDEdit1->setToolTip("1~4094");
    AgentIpAddress = screen::NewEdit(this, "AgentIpAddress", false);
    AgentIpAddress->setMaxLength(15);
    AgentIpAddress->setToolTip("Deafult IP is 0.0.0.0");
    VlanTranslationStatusComboBox = AddCombo("VlanTranslationStatusComboBox", {"Enable", "Disable"});
    EthernetPortComboBox = AddCombo("EthernetPortComboBox", {"Ethernet port-1", "Ethernet port-2"});
    ApplyDRAStatusButton = AddButton("ApplyDRAStatusButton", "A&pply", [this] { ApplyDRAStatusButtonClick(); });

    auto* top = new QGridLayout;
    top->addWidget(screen::BuddyLabel(this, "DHCP Relay Agent Status: ", DRAStatusComboBox), 0, 0);
    top->addWidget(DRAStatusComboBox, 0, 1);
    top->addWidget(screen::BuddyLabel(this, "DHCP Server IP: ", ServerIPAddress), 1, 0);
    top->addWidget(ServerIPAddress, 1, 1);
    top->addWidget(screen::BuddyLabel(this, "DHCP Server MAC: ", MACAddressRead), 1, 2);
    top->addWidget(MACAddressRead, 1, 3);
    top->addWidget(screen::BuddyLabel(this, "DHCP Server VLAN ID :", VLANIDEdit1), 2, 0);
    top->addWidget(VLANIDEdit1, 2, 1);
    top->addWidget(screen::BuddyLabel(this, "DHCP Relay Agent IP :", AgentIpAddress), 2, 2);
    top->addWidget(AgentIpAddress, 2, 3);
    top->addWidget(screen::BuddyLabel(this, "DHCP Relay Vlan\nTranslation Status :", VlanTranslationStatusComboBox), 3, 0);
    top->addWidget(VlanTranslationStatusComboBox, 3, 1);
    top->addWidget(screen::BuddyLabel(this, "Ethernet Port: ", EthernetPortComboBox), 3, 2);
    top->addWidget(EthernetPortComboBox, 3, 3);
    LayOut(top, ApplyDRAStatusButton);
    fills_ = std::make_unique<screen::ReadFills>(*this, dhcp_relay_agent::Reads);
}

void TDHCPRelayAgentDialog::RefreshButtonClick()
{
    using namespace dhcp_relay_agent;
    screen::BeginDeviceHandler();
    screen::ScreenRead read({DraStatusOid, DraServerIpOid, DraServerPortOid, DraServerMacValidOid, DraServerMacOid,
                             DraServerVlanOid, DraAgentIpOid, DraVlanTranslationOid});
    if (!read.Run()) {
        platform::ui::ShowMessage(DraStatusReadFailed);
        fills_->Failed("status");
        return;
    }
    // Status 1 shows Enable and 2 shows Disable; any other value leaves the combo unchanged. Port
    // codes 1 and 2 are handled the same way below.
    if (read.Value(0) == "1" || read.Value(0) == "2")
        DRAStatusComboBox->setCurrentIndex(read.Value(0) == "1" ? 0 : 1);
    ServerIPAddress->setText(AddressShown(read.Value(1)));
    if (read.Value(2) == "1" || read.Value(2) == "2")
        EthernetPortComboBox->setCurrentIndex(read.Value(2) == "1" ? 0 : 1);
    MACAddressRead->setText(MacShown(read.Value(3), read.Raw(4)));
    // VLAN 0 shows N/A; Apply accepts only a parsed value of 1 to 4094.
    VLANIDEdit1->setText(read.Value(5) == "0" ? QString("N/A") : screen::FromDevice(read.Value(5)));
    AgentIpAddress->setText(AddressShown(read.Value(6)));
    // Translation uses 1 for Enable and 0 for Disable, unlike the status's 1 and 2; Apply writes
    // the same codes back.
    if (read.Value(7) == "1" || read.Value(7) == "0")
        VlanTranslationStatusComboBox->setCurrentIndex(read.Value(7) == "1" ? 0 : 1);
    fills_->Filled("status");

    // Port rows are read only after the scalars succeed, since a failed scalar read returns above.
    ReadPortRows([this] { ListPortRows(); });
}

void TDHCPRelayAgentDialog::ListPortRows()
{
    DRAListView->clear();
    BeginPortRead();
    // Rows for the two uplink relay bridge ports go to ListUplinkRow; every other bridge port goes
    // to ListPvcRow.
    WalkPortTable(DraPortEntryOid, [this](int64_t bridgePort, const screen::TableRow& row) {
        if (bridgePort == FirstUplinkRelayPort || bridgePort == LastUplinkRelayPort)
            ListUplinkRow(bridgePort, row);
        else
            ListPvcRow(bridgePort, row);
    });
}

void TDHCPRelayAgentDialog::ApplyButtonClick()
{
    screen::BeginDeviceHandler();
    // Whether the row is made (createAndGo) is decided from the rows the list read.
    StandOnPortRows();
    const bool disable = StatusComboBox->currentText() == "Disable";
    std::vector<SSnmpOidTypeValue> items;
    int64_t bridgePort = 0;
    // Combo items 0 and 1 are the uplinks, and an index of -1 (nothing chosen) counts as 0.
    // Example: index 1 gives bridge port FirstUplinkRelayPort + 1.
    if (PortComboBox->currentIndex() <= 1) {
        bridgePort = FirstUplinkRelayPort + std::max(PortComboBox->currentIndex(), 0);
        const std::string index = PortIndex(bridgePort);
        items.push_back(screen::IntegerItem(DraPortProfileOid + index, 1));
        // Uplink status is written only for Disable (1) or Server (3); any other choice writes the
        // profile alone.
        if (disable || StatusComboBox->currentText() == "Server")
            items.push_back(screen::IntegerItem(DraPortStatusOid + index, disable ? 1 : 3));
    } else {
        const ChosenPvc pvc = Chosen();
        bridgePort = pvc.bridgePort;
        const std::string index = PortIndex(bridgePort);
        items.push_back(screen::IntegerItem(DraPortProfileOid + index, 1));
        // Disable also resets option 82 to 1 and clears the remote ID. Client writes option 82 as
        // combo index + 1 and a remote ID, using DefaultRemoteId when none is entered. Other
        // choices write only the profile.
        if (disable) {
            items.push_back(screen::IntegerItem(DraPortStatusOid + index, dhcp_relay_agent::DraPvcDisable));
            items.push_back(screen::IntegerItem(DraPortOption82Oid + index, 1));
            items.push_back(screen::OctetStringItem(DraPortRemoteIdOid + index, ""));
        } else if (StatusComboBox->currentText() == "Client") {
            items.push_back(screen::IntegerItem(DraPortStatusOid + index, dhcp_relay_agent::DraPvcClient));
            items.push_back(screen::IntegerItem(DraPortOption82Oid + index, Option82ComboBox->currentIndex() + 1));
            std::string remoteId = RemoteIdBytes();
            if (remoteId.empty())
                remoteId = DefaultRemoteId(pvc.port, pvc.vpi, pvc.vci);
            items.push_back(screen::OctetStringItem(DraPortRemoteIdOid + index, remoteId));
        }
    }
    // When the list read did not see this bridge port, RowStatus 4 (createAndGo) is added last to
    // the same set.
    if (!RowSeen.Seen(bridgePort))
        items.push_back(screen::IntegerItem(DraPortRowStatusOid + PortIndex(bridgePort), 4));
    screen::SetAndReport(items, "Set DRA configuration success.", "Set DRA configuration failed.");
    // Rereads whatever the set's result.
    RefreshButtonClick();
}

void TDHCPRelayAgentDialog::ApplyDRAStatusButtonClick()
{
    screen::BeginDeviceHandler();
    fills_->StandOn({"DRAStatusComboBox", "ServerIPAddress", "EthernetPortComboBox", "VLANIDEdit1", "AgentIpAddress",
                     "VlanTranslationStatusComboBox"});
    const QString server = ServerIPAddress->text();
    const QString agent = AgentIpAddress->text();
    auto refuse = [](const char* message) { platform::ui::ShowMessage(message); };
    // Checks run in this order, and the first failure shows its message and writes nothing.
    if (server.isEmpty())
        return refuse("Failed! Server IP Address is empty");
    if (server.size() < 7 || server.size() > 15)
        return refuse("Failed! Server IP Address is wrong");
    const int32_t vlan = platform::StrToInt(VLANIDEdit1->text().toStdString());
    if (vlan < 1 || vlan > 4094)
        return refuse("Vlan ID's value isn't between the range : 1~4094.");
    if (agent.isEmpty())
        return refuse("Failed! Agent IP Address is empty");
    if (agent.size() < 7 || agent.size() > 15)
        return refuse("Failed! Agent IP Address is wrong");
    const auto serverAddress = CheckDottedAddress(server, {"", "", "Failed! Server IP Address is wrong",
                                                           "Failed. Server IP Address is wrong",
                                                           "Failed. Server IP Address is wrong"});
    // CheckDottedAddress gives an empty result on failure, and the handler then stops.
    if (!serverAddress)
        return;
    const auto agentAddress = CheckDottedAddress(agent, {"", "", "Failed! Agent IP Address is wrong",
                                                         "Failed. relay agent IP Address is wrong",
                                                         "Failed. relay agent IP Address is wrong"});
    if (!agentAddress)
        return;

    // ids[0] is taken as the client rule and ids[1] as the server rule; 0 means none was found.
    const FoundRelayRules rules = FindRelayControlRules(DhcpRelayRuleDescription, 2);
    // A rule read that stopped inside the table writes nothing: neither the rules nor the status
    // they go with.
    if (screen::EndedPastBound(rules.walk, RuleTableReadFailed))
        return;
    // Any other incomplete read warns but goes on with the ids it found.
    if (!rules.wholeTable && !rules.walk.PastBound())
        platform::ui::ShowMessage(RuleTableReadFailed);
    ClientRuleId = rules.ids[0];
    ServerRuleId = rules.ids[1];
    // Rules are created or removed only when both ids are nonzero.
    const bool bothRules = ClientRuleId != 0 && ServerRuleId != 0;
    const bool enable = DRAStatusComboBox->currentIndex() == 0;
    // Status 1 enable or 2 disable, server port 1 or 2, translation 1 enable or 0 disable: the
    // codes RefreshButtonClick maps back.
    const std::vector<SSnmpOidTypeValue> scalars{
        screen::IntegerItem(DraStatusOid, enable ? 1 : 2),
        screen::IpAddressItem(DraServerIpOid, *serverAddress),
        screen::IntegerItem(DraServerPortOid, EthernetPortComboBox->currentIndex() == 0 ? 1 : 2),
        screen::IntegerItem(DraServerVlanOid, vlan),
        screen::IpAddressItem(DraAgentIpOid, *agentAddress),
        screen::IntegerItem(DraVlanTranslationOid, VlanTranslationStatusComboBox->currentIndex() == 0 ? 1 : 0)};
    // Enabling creates the rules before the scalars are set; the scalar set reports its own
    // success or failure.
    if (enable) {
        if (bothRules) {
            CreateRelayControlRule(RelayControlRuleKind::DhcpClient, ClientRuleId);
            CreateRelayControlRule(RelayControlRuleKind::DhcpServer, ServerRuleId);
            screen::SetAndReport(scalars, "Set DSLAM DRA information success.", "Set DSLAM DRA information failed.");
        } else {
            screen::SetAndReport(scalars, "Set DSLAM DRA status success.", "Set DSLAM DRA status failed.");
        }
        return;
    }
    // Disabling sets the scalars first and removes the rules only when that set succeeds, so a
    // failed write leaves the rules in place.
    if (!screen::SetAndReport(scalars, "Set DSLAM DRA status success.", "Set DSLAM DRA status failed."))
        return;
    if (bothRules) {
        RemoveRelayControlRule(RelayControlRuleKind::DhcpClient, ClientRuleId);
        RemoveRelayControlRule(RelayControlRuleKind::DhcpServer, ServerRuleId);
    }
}
