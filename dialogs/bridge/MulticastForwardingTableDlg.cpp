/*
 * Lists the device's multicast forwarding entries in one list view, in two passes. The first walks
 * the static dot1q multicast table and adds one row for each bridge port set in an entry's egress
 * list. The second walks a private table of learned entries whose index carries the bridge port.
 * Both walks use screen::WalkTable with the MAC-address bound and add rows to one ListFill, which
 * is finished once. The port/PVC cache is prepared first because BridgePortCaption looks up PVC
 * bridge ports in it.
 */
#include "dialogs/bridge/MulticastForwardingTableDlg.h"

#include <algorithm>

#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "dialogs/bridge/ForwardingRows.h"
#include "snmp/AgentState.h"
#include "snmp/PortList.h"
#include "snmp/PortPvcCache.h"
#include "snmp/ui/ListRoad.h"
#include "snmp/ui/PortPvcCacheRefresh.h"
#include "snmp/ui/ScalarScreen.h"
#include "snmp/TableBounds.h"

const std::string Dot1qStaticMulticastEntryOid = ".1.3.6.1.2.1.17.7.1.3.2.1.";
const std::string MulticastForwardingEntryOid = screen::PrivateOid(".8.4.1.");

TMulticastForwardingTableDialog* MulticastForwardingTableDialog = nullptr;

namespace multicast_forwarding_table {

// The uplinks' bridge port numbers, matched by position to the two uplink bits of octet 48.
constexpr int32_t UplinkBridgePorts[] = {385, 386};
// The uplinks' positions in an egress list: bit values 1 and 2 of octet 48.
constexpr int32_t UplinkOctet = 48;
constexpr int MacParts = 6;

// Only "1" reads as Static; any other value, an empty one included, reads as Learned.
std::string StatusWord(const std::string& value) { return value == "1" ? "Static" : "Learned"; }

}  // namespace multicast_forwarding_table

const screen::TableSpec& StaticMulticastTable()
{
    // With columns {3, 5}, row.Raw(0) is column 3, the egress port list, and row.Value(1) is
    // column 5, the status.
    static const screen::TableSpec table{"MulticastForwardingTableListView", Dot1qStaticMulticastEntryOid, {3, 5}, tablemax::MacAddresses};
    return table;
}

TMulticastForwardingTableDialog::TMulticastForwardingTableDialog(QWidget* parent)
    : TDeviceDialog(parent, "MulticastForwardingTableDialog", "Multicast Forwarding Table Dialog")
{
    const auto& c = ForwardingColumns;
    MulticastForwardingTableListView = screen::NewListView(this, StaticMulticastTable().list, {c[0], c[1], c[2], c[3]});
    MulticastForwardingTableListView->setMinimumSize(450, 300);
    RefreshButton = AddButton("RefreshButton", "&Refresh", [this] { RefreshButtonClick(); });
    CancelBtn = AddExitButton();
    auto* content = new QVBoxLayout;
    content->addWidget(MulticastForwardingTableListView);
    LayOutAboveButtons(content, {RefreshButton}, CancelBtn);
}

// Forwards to the free function of the same name in ForwardingRows.
std::string TMulticastForwardingTableDialog::MacIndexToText(const std::string& index) { return ::MacIndexToText(index); }

void TMulticastForwardingTableDialog::FormShow() { RefreshButtonClick(); }

void TMulticastForwardingTableDialog::RefreshButtonClick()
{
    using namespace multicast_forwarding_table;
    screen::BeginDeviceHandler();
    // Without a prepared cache no table is walked.
    if (!PreparePortPvcCacheForReading(PortPvcCache))
        return;
    screen::ListFill fill(*MulticastForwardingTableListView);

    // The DSL ports' octets of an egress list, then the uplinks' octet; what the device's list
    // does not hold counts as not set.
    const int32_t pvcPorts = 8 * std::clamp(PortCount(), 0, UplinkOctet);
    // A table that passes its maximum ends the refresh with the failure, below the rows read.
    const screen::WalkResult statics = screen::WalkTable(StaticMulticastTable().entryOid, StaticMulticastTable().columns, StaticMulticastTable().maxRows,
                      [&fill, pvcPorts](const screen::TableRow& row) {
                          // A static entry's index is the VLAN then the six MAC parts:
                          // "10.1.0.94.0.0.1" gives VLAN "10" and MAC "01:00:5E:00:00:01".
                          const screen::IndexParts vlan = screen::SplitIndex(row.index, 1);
                          const std::string mac = MacIndexToText(vlan.rest);
                          const std::string status = StatusWord(row.Value(1));
                          // A row with no egress value is read as an empty list, in which no port
                          // is set.
                          static const std::string none;
                          const std::string& egress = row.Raw(0) != nullptr ? *row.Raw(0) : none;
                          int added = 0;
                          // With 24 DSL ports, pvcPorts is 192, so bridge ports 1 to 192 are
                          // tested. The clamp keeps the count within the 48 octets before the
                          // uplinks'.
                          for (int32_t bridgePort = 1; bridgePort <= pvcPorts; ++bridgePort)
                              if (PortListHas(egress, bridgePort)) {
                                  fill.Add(mac, {BridgePortCaption(std::to_string(bridgePort)), vlan.head, status});
                                  ++added;
                              }
                          for (int uplink = 0; uplink < 2; ++uplink)
                              if (PortListHas(egress, 8 * UplinkOctet + 1 + uplink)) {
                                  fill.Add(mac, {BridgePortCaption(std::to_string(UplinkBridgePorts[uplink])),
                                                 vlan.head, status});
                                  ++added;
                              }
                          // An entry with no egress port still shows as one row with port "None".
                          if (added == 0)
                              fill.Add(mac, {"None", vlan.head, status});
                      });
    // A static table past its bound skips the learned table altogether.
    if (statics.PastBound()) {
        fill.Finish();
        screen::EndedPastBound(statics);
        return;
    }

    const screen::WalkResult learned = screen::WalkTable(MulticastForwardingEntryOid, {9}, tablemax::MacAddresses, [&fill](const screen::TableRow& row) {
        const screen::IndexParts vlan = screen::SplitIndex(row.index, 1);
        // A learned entry's index is the VLAN, six MAC parts, then the bridge port, which is left
        // in mac.rest and captioned from there.
        const screen::IndexParts mac = screen::SplitIndex(vlan.rest, MacParts);
        fill.Add(MacIndexToText(mac.head), {BridgePortCaption(mac.rest), vlan.head, StatusWord(row.Value(0))});
    });
    // As in the static branch, the rows are finished before a bound overrun is reported.
    fill.Finish();
    screen::EndedPastBound(learned);
}
