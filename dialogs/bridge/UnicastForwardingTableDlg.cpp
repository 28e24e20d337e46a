/*
 * Lists the private unicast forwarding table. The refresh first prepares the port-PVC cache, then
 * walks the status column for up to tablemax::MacAddresses rows. Each row's index is split into
 * bridge port, VLAN and MAC address, giving one list row per entry. Showing the dialog always runs
 * a refresh.
 */
#include "dialogs/bridge/UnicastForwardingTableDlg.h"

#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "dialogs/bridge/ForwardingRows.h"
#include "snmp/PortPvcCache.h"
#include "snmp/ui/ListRoad.h"
#include "snmp/ui/PortPvcCacheRefresh.h"
#include "snmp/ui/ScalarScreen.h"
#include "snmp/TableBounds.h"

const std::string UnicastForwardingEntryOid = screen::PrivateOid(".3.13.1.");

TUnicastForwardingTableDialog* UnicastForwardingTableDialog = nullptr;

namespace unicast_forwarding_table {

constexpr int StatusColumn = 3;
// Status values without a caption here leave the status column blank, because it is only set when
// CaptionOf finds one.
const screen::NumberCaption StatusCaptions[] = {{1, "Other"}, {3, "Learned"}, {5, "Management"}};

}  // namespace unicast_forwarding_table

const screen::TableSpec& UnicastForwardingTable()
{
    static const screen::TableSpec table{"UnicastForwardingTableListView", UnicastForwardingEntryOid, {4}, tablemax::MacAddresses};
    return table;
}

TUnicastForwardingTableDialog::TUnicastForwardingTableDialog(QWidget* parent)
    : TDeviceDialog(parent, "UnicastForwardingTableDialog", "Unicast Forwarding Table Dialog")
{
    const auto& c = ForwardingColumns;
    UnicastForwardingTableListView =
        screen::NewListView(this, UnicastForwardingTable().list, {c[0], c[1], c[2], c[3]});
    UnicastForwardingTableListView->setMinimumSize(450, 300);
    RefreshButton = AddButton("RefreshButton", "&Refresh", [this] { RefreshButtonClick(); });
    CancelBtn = AddExitButton();
    auto* content = new QVBoxLayout;
    content->addWidget(UnicastForwardingTableListView);
    LayOutAboveButtons(content, {RefreshButton}, CancelBtn);
}

// The method is static because the walk's lambda captures only `fill`, not `this`, and still has
// to call it.
std::string TUnicastForwardingTableDialog::MacIndexToText(const std::string& index) { return ::MacIndexToText(index); }

void TUnicastForwardingTableDialog::FormShow() { RefreshButtonClick(); }

void TUnicastForwardingTableDialog::RefreshButtonClick()
{
    screen::BeginDeviceHandler();
    // When the cache cannot be prepared, the refresh stops before the list fill starts or the
    // table is walked.
    if (!PreparePortPvcCacheForReading(PortPvcCache))
        return;
    screen::ListFill fill(*UnicastForwardingTableListView);
    const screen::WalkResult walk = screen::WalkTable(UnicastForwardingTable().entryOid, UnicastForwardingTable().columns, UnicastForwardingTable().maxRows,
                      [&fill](const screen::TableRow& row) {
                          // The index is port.VLAN.MAC. For example, "385.1.0.26.43.60.77.94"
                          // yields port 385, then VLAN 1, and leaves the six MAC octets for
                          // MacIndexToText.
                          const screen::IndexParts port = screen::SplitIndex(row.index, 1);
                          const screen::IndexParts vlan = screen::SplitIndex(port.rest, 1);
                          // Columns 0–2 are the MAC, the port caption and the VLAN text. Column 3
                          // is filled just below, and only when it has a caption.
                          QTreeWidgetItem& item =
                              fill.Add(MacIndexToText(vlan.rest), {BridgePortCaption(port.head), vlan.head});
                          if (const auto status = screen::CaptionOf(row.Value(0), unicast_forwarding_table::StatusCaptions))
                              item.setText(unicast_forwarding_table::StatusColumn, *status);
                      });
    // Finish closes the fill only after the walk has delivered every row. The walk's result is
    // then handed to EndedPastBound.
    fill.Finish();
    screen::EndedPastBound(walk);
}
