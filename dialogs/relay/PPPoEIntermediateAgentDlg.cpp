/*
 * Drives the device's PPPoE intermediate agent: a global status scalar, its control rule, and a
 * port list. The list holds the two uplink rows, read from the DHCP relay agent's port table, and
 * PVC rows from the agent's own table. Refresh reads the status, then hands ListPortRows to
 * ReadPortRows to fill the list. Apply writes the chosen uplink or PVC row, creating it with
 * createAndGo when the list did not see it, and then refreshes. The status Apply finds the control
 * rule by its description before setting the status.
 */
#include "dialogs/relay/PPPoEIntermediateAgentDlg.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>

#include "dialogs/relay/RelayControlRules.h"
#include "platform/ui/UserDialogs.h"
#include "snmp/Snmpunit.h"
#include "snmp/ui/ScalarScreen.h"
#include "snmp/ui/ScreenWidgets.h"
#include "snmp/ui/TableScreen.h"
#include "snmp/TableBounds.h"

const std::string PiaStatusOid = screen::PrivateOid(".29.4.1.0");

TPPPoEIntermediateAgentDialog* PPPoEIntermediateAgentDialog = nullptr;

const screen::TableSpec& PiaPortTable()
{
    // Status, VSA option, remote ID, VCI, VPI; the index is the bridge port and the suffix.
    static const screen::TableSpec table{"PIAListView", PiaPortEntryOid, {4, 5, 8, 13, 14}, tablemax::Interfaces};
    return table;
}

namespace pp_po_e_intermediate_agent {

// Values of the PVC status column; the constructor also passes them to the base dialog's spec.
constexpr int32_t PiaPvcClient = 1;
constexpr int32_t PiaPvcDisable = 2;

const screen::FilledBy Reads[] = {
    {.read = "status", .controls = {"PIAStatusComboBox"}, .failure = PiaStatusReadFailed},
    {.read = "ports", .controls = {"PIAListView"}, .failure = screen::TableReadFailedText()},
};

}  // namespace pp_po_e_intermediate_agent

TPPPoEIntermediateAgentDialog::TPPPoEIntermediateAgentDialog(QWidget* parent)
    : TRelayPortDialog(parent, "PPPoEIntermediateAgentDialog", "PPPoE Intermediate Agent Dialog",
                       {"PIAListView", "VSAOptionComboBox", " VSA option", pp_po_e_intermediate_agent::PiaPvcDisable, pp_po_e_intermediate_agent::PiaPvcClient, "Circuit ID format: "})
{
    PIAListView = List;
    VSAOptionComboBox = Option;
    PIAStatusComboBox = AddCombo("PIAStatusComboBox", {"Enable", "Disable"});
    ApplyPIAStatusButton = AddButton("ApplyPIAStatusButton", "A&pply", [this] { ApplyPIAStatusButtonClick(); });
    auto* top = new QHBoxLayout;
    top->addWidget(screen::BuddyLabel(this, "PPPoE intermediate agent status: ", PIAStatusComboBox));
    top->addWidget(PIAStatusComboBox);
    top->addStretch();
    LayOut(top, ApplyPIAStatusButton);
    fills_ = std::make_unique<screen::ReadFills>(*this, pp_po_e_intermediate_agent::Reads);
}

void TPPPoEIntermediateAgentDialog::RefreshButtonClick()
{
    screen::BeginDeviceHandler();
    std::string status;
    if (SnmpGetValue(PiaStatusOid, status) != SnmpResultOk) {
        platform::ui::ShowMessage(PiaStatusReadFailed);
        fills_->Failed("status");
        return;
    }
    // Only "1" and "2" move the combo, to index 0 and 1. Any other value leaves the combo as it
    // was, yet the status still counts as filled.
    if (status == "1" || status == "2")
        PIAStatusComboBox->setCurrentIndex(status == "1" ? 0 : 1);
    fills_->Filled("status");
    ReadPortRows([this] { ListPortRows(); });
}

void TPPPoEIntermediateAgentDialog::ListPortRows()
{
    PIAListView->clear();
    BeginPortRead();
    // The uplinks' rows live in the DHCP relay agent's table.
    const bool pastBound = WalkPortTable(DraPortEntryOid, [this](int64_t bridgePort, const screen::TableRow& row) {
        // Only the two uplink bridge ports are taken from the DRA table; every other row it
        // returns is skipped.
        if (bridgePort == FirstUplinkRelayPort || bridgePort == LastUplinkRelayPort)
            ListUplinkRow(bridgePort, row);
    });
    // When the uplink walk reports it ended past its bound, the PIA table is not walked and the
    // list holds only the uplinks.
    if (!pastBound)
        ListPvcRows();
}

void TPPPoEIntermediateAgentDialog::ListPvcRows()
{
    WalkPortTable(PiaPortEntryOid, [this](int64_t bridgePort, const screen::TableRow& row) { ListPvcRow(bridgePort, row); });
}

void TPPPoEIntermediateAgentDialog::ApplyButtonClick()
{
    screen::BeginDeviceHandler();
    // Whether the row is made (createAndGo) is decided from the rows the list read.
    StandOnPortRows();
    const QString status = StatusComboBox->currentText();
    std::vector<SSnmpOidTypeValue> items;
    // Combo indices 0 and 1 are the uplinks: index 1 gives FirstUplinkRelayPort + 1, and no
    // selection (-1) is treated as index 0.
    if (PortComboBox->currentIndex() <= 1) {
        const int64_t bridgePort = FirstUplinkRelayPort + std::max(PortComboBox->currentIndex(), 0);
        const std::string index = PortIndex(bridgePort);
        items.push_back(screen::IntegerItem(DraPortProfileOid + index, 1));
        // Uplink status texts map to DRA values, "Disable" to 1 and "Server" to 3; any other text
        // sends no status item.
        if (status == "Disable" || status == "Server")
            items.push_back(screen::IntegerItem(DraPortStatusOid + index, status == "Disable" ? 1 : 3));
        if (!RowSeen.Seen(bridgePort))
            items.push_back(screen::IntegerItem(DraPortRowStatusOid + index, 4));
    } else {
        const ChosenPvc pvc = Chosen();
        const std::string index = PortIndex(pvc.bridgePort);
        const bool seen = RowSeen.Seen(pvc.bridgePort);
        const std::string remoteId = RemoteIdBytes();
        items.push_back(screen::IntegerItem(PiaPortProfileOid + index, 1));
        if (status == "Disable") {
            items.push_back(screen::IntegerItem(PiaPortStatusOid + index, pp_po_e_intermediate_agent::PiaPvcDisable));
            items.push_back(screen::IntegerItem(PiaPortVsaOptionOid + index, 1));
            items.push_back(screen::OctetStringItem(PiaPortRemoteIdOid + index, ""));
        } else {
            items.push_back(screen::IntegerItem(PiaPortStatusOid + index, pp_po_e_intermediate_agent::PiaPvcClient));
            // The VSA option sent is the combo index plus one; for example, the second entry sends
            // 2.
            items.push_back(screen::IntegerItem(PiaPortVsaOptionOid + index, VSAOptionComboBox->currentIndex() + 1));
            // An existing row must carry a remote ID, while a new row gets the default instead.
            if (seen && remoteId.empty()) {
                platform::ui::ShowMessage("Mandatory parameter not specified: Remote ID");
                return;
            }
        }
        // Then the remote ID (after the empty one of "Disable"): the edit's text on a row that
        // exists (the default when empty), the default on a new row.
        const std::string defaultId = DefaultRemoteId(pvc.port, pvc.vpi, pvc.vci);
        items.push_back(screen::OctetStringItem(PiaPortRemoteIdOid + index, seen && !remoteId.empty() ? remoteId : defaultId));
        if (!seen)
            items.push_back(screen::IntegerItem(PiaPortRowStatusOid + index, 4));
    }
    // The list is re-read after the SET, whatever its result.
    screen::SetAndReport(items, "Set PIA configuration success.", "Set PIA configuration failed.");
    RefreshButtonClick();
}

void TPPPoEIntermediateAgentDialog::ApplyPIAStatusButtonClick()
{
    screen::BeginDeviceHandler();
    fills_->StandOn({"PIAStatusComboBox"});
    // Looks for one rule carrying the PPPoE description.
    const FoundRelayRules rules = FindRelayControlRules(PppoeRuleDescription, 1);
    // A rule read that stopped inside the table writes nothing: neither the rules nor the status
    // they go with.
    if (screen::EndedPastBound(rules.walk, RuleTableReadFailed))
        return;
    // A walk that stopped short without passing its bound is reported, but the Apply still goes on
    // with the ids it found.
    if (!rules.wholeTable && !rules.walk.PastBound())
        platform::ui::ShowMessage(RuleTableReadFailed);
    ControlRuleId = rules.ids[0];
    // Enable makes the rule before the status SET and keeps it even when that SET fails; an id of
    // 0 makes no rule.
    if (PIAStatusComboBox->currentIndex() == 0) {
        if (ControlRuleId != 0)
            CreateRelayControlRule(RelayControlRuleKind::Pppoe, ControlRuleId);
        screen::SetAndReport(std::vector<SSnmpOidTypeValue>{screen::IntegerItem(PiaStatusOid, 1)}, "Set DSLAM PIA status success.",
                             "Set DSLAM PIA status failed.");
        return;
    }
    // Disable sets the status first and removes the rule only after that SET has succeeded.
    if (!screen::SetAndReport(std::vector<SSnmpOidTypeValue>{screen::IntegerItem(PiaStatusOid, 2)}, "Set DSLAM PIA status success.",
                              "Set DSLAM PIA status failed."))
        return;
    if (ControlRuleId != 0)
        RemoveRelayControlRule(RelayControlRuleKind::Pppoe, ControlRuleId);
}
