/*
 * Shows the fourteen interface counters of one uplink and lets the user reset them on the device.
 * The combo's index plus one is the interface number, and every counter for it is read in a single
 * request whose values fill the third grid column in the order of Rows. The first value is shown
 * as a physical address built from its raw bytes, and the rest are shown as device text. A reset
 * writes 1 to a private object and then reads again. The two openers fill the uplink list and read
 * before showing the dialog modally.
 */
#include "dialogs/performance/NetworkUplinkStatusDlg.h"

#include <array>
#include <vector>

#include <QComboBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "dialogs/common/UplinkChoice.h"
#include "dialogs/performance/StatusGrid.h"
#include "platform/ui/UserDialogs.h"
#include "snmp/SharedOids.h"
#include "snmp/ui/AgentConnection.h"
#include "snmp/ui/ScalarScreen.h"

TNetworkUplinkStatusDialog* NetworkUplinkStatusDialog = nullptr;

namespace network_uplink_status {

// The uplink number and a dot are appended to this prefix: uplink 2 sets the prefix followed by
// "2.".
const std::string EthernetStatisticsResetOid = screen::PrivateOid(".6.5.1.2.");

// Holds one grid row: the table the counter lives in, its column in that table, and the text shown
// as the tooltip of its value cell.
struct CounterRow {
    const char* label;
    const std::string* table;
    int column;
    const char* description;
};

// The order here is both the grid's row order and the order of the read's values. Row 0 must stay
// the physical address, because RefreshBtnClick formats value 0 from raw bytes and every other
// value as text.
const std::array<CounterRow, 14> Rows = {{
    {"Physical Address", &IfEntryOid, 6, "Interface's physical address at its protocol sub-layer"},
    {"Unknown Protocol Packets", &IfEntryOid, 15,
     "Number of packets received via the interface which were discarded because of an unknown or unsupported "
     "protocol"},
    {"In Octets", &IfEntryOid, 10, "Number of octets received on the interface including framing characters"},
    {"In Discards", &IfEntryOid, 13,
     "Number of inbound packets which were chosen to be discarded to prevent their being deliverable to a "
     "higher-layer protocol"},
    {"In Errors", &IfEntryOid, 14,
     "Number of inbound packets that contained errors preventing them from being deliverable to a higher-layer "
     "protocol"},
    {"In Unicast Packets", &IfEntryOid, 11, "Number of packets, delivered by this sub-layer to a higher (sub-)layer"},
    {"In Multicast Packets", &IfXEntryOid, 2,
     "Number of packets, delivered by this sub-layer to a higher (sub-)layer, which were addressed to a multicast "
     "address"},
    {"In Broadcast Packets", &IfXEntryOid, 3,
     "Number of packets, delivered by this sub-layer to a higher (sub-)layer, which were addressed to a broadcast "
     "address"},
    {"Out Octets", &IfEntryOid, 16, "Number of octets transmitted out of the interface, including framing characters"},
    {"Out Discards", &IfEntryOid, 19,
     "Number of outbound packets which were chosen to be discarded to prevent their being transmitted"},
    {"Out Errors", &IfEntryOid, 20, "Number of outbound packets that could not be transmitted because of errors"},
    {"Out Unicast Packets", &IfEntryOid, 17, "Number of packets that higher-level protocols requested be transmitted"},
    {"Out Multicast Packets", &IfXEntryOid, 4,
     "Number of packets that higher-level protocols requested be transmitted, which were addressed to a multicast "
     "address"},
    {"Out Broadcast Packets", &IfXEntryOid, 5,
     "Number of packets that higher-level protocols requested be transmitted, which were addressed to a broadcast "
     "address"},
}};

constexpr size_t PhysicalAddressOctets = 6;

}  // namespace network_uplink_status

// Each byte is cast to unsigned char so that bytes from 0x80 up don't print as negative numbers.
// For example, bytes 0x00 0x1A 0xFF give "00:1a:ff". A null pointer or an empty value both give an
// empty string.
QString PhysicalAddressText(const std::string* raw)
{
    if (raw == nullptr)
        return QString();
    QStringList pairs;
    for (size_t octet = 0; octet < raw->size() && octet < network_uplink_status::PhysicalAddressOctets; ++octet)
        pairs << QString("%1").arg(static_cast<unsigned char>((*raw)[octet]), 2, 16, QChar('0'));
    return pairs.join(':');
}

TNetworkUplinkStatusDialog::TNetworkUplinkStatusDialog(QWidget* parent)
    : TDeviceDialog(parent, "NetworkUplinkStatusDialog", "Ethernet Statistics Dialog")
{
    // The literal 14 rows must match Rows.size(). The loop below labels only that many rows.
    SystemStatisticsInfoStringGrid = perf::NewGrid(
        this, "SystemStatisticsInfoStringGrid", {.rows = 14, .columnWidths = {30, 218, 166}, .wholeRows = true});
    // Column 0 numbers the rows from 1, and column 1 holds the label.
    for (int row = 0; row < static_cast<int>(network_uplink_status::Rows.size()); ++row) {
        perf::SetCell(*SystemStatisticsInfoStringGrid, row, 0, QString::number(row + 1));
        perf::SetCell(*SystemStatisticsInfoStringGrid, row, 1, QString::fromLatin1(network_uplink_status::Rows[static_cast<size_t>(row)].label));
    }
    perf::FitColumns(*SystemStatisticsInfoStringGrid);
    perf::OnSelectCell(*SystemStatisticsInfoStringGrid, this,
                       &TNetworkUplinkStatusDialog::SystemStatisticsInfoStringGridSelectCell);
    NetworkUplinkStatusCombo = AddCombo("NetworkUplinkStatusCombo", {}, [this] { NetworkUplinkStatusComboChange(); });
    RefreshBtn = AddButton("RefreshBtn", "&Refresh", [this] { RefreshBtnClick(); });
    ResetBtn = AddButton("ResetBtn", "&Reset", [this] { ResetBtnClick(); });
    CancelBtn = AddExitButton();

    auto* content = new QVBoxLayout;
    content->addWidget(NetworkUplinkStatusCombo, 0, Qt::AlignLeft);
    content->addWidget(SystemStatisticsInfoStringGrid);
    LayOutAboveButtons(content, {RefreshBtn, ResetBtn}, CancelBtn);
}

void TNetworkUplinkStatusDialog::RefreshBtnClick()
{
    using namespace network_uplink_status;
    perf::BeginReading();
    // The first combo item is interface 1.
    const int uplink = NetworkUplinkStatusCombo->currentIndex() + 1;
    std::vector<std::string> oids;
    for (const CounterRow& row : Rows)
        oids.push_back(perf::ObjectOid(*row.table, row.column, uplink));
    screen::ScreenRead read(oids);
    QTableWidget& grid = *SystemStatisticsInfoStringGrid;
    // The values are cleared so that the previous uplink's numbers don't stay on screen after a
    // failed read.
    if (!read.Run()) {
        perf::ClearValues(grid);
        CheckAgentConnection();
        return;
    }
    // This value is read as raw bytes, because a physical address is not readable text.
    perf::SetCell(grid, 0, 2, PhysicalAddressText(read.Raw(0)));
    for (int row = 1; row < static_cast<int>(Rows.size()); ++row)
        perf::SetCell(grid, row, 2, screen::FromDevice(read.Value(row)));
}

void TNetworkUplinkStatusDialog::ResetBtnClick()
{
    // Uses the same index-plus-one mapping as RefreshBtnClick, so the reset hits the uplink that
    // is shown.
    const int uplink = NetworkUplinkStatusCombo->currentIndex() + 1;
    const SSnmpOidTypeValue reset[] = {
        screen::IntegerItem(network_uplink_status::EthernetStatisticsResetOid + std::to_string(uplink) + ".", "1")};
    // On failure nothing is re-read. On success the grid is refreshed to show the counters after
    // the reset.
    if (SnmpSetList(reset) != SnmpResultOk) {
        platform::ui::ShowMessage(EthernetResetFailed);
        return;
    }
    platform::ui::ShowMessage(EthernetResetSucceeded);
    RefreshBtnClick();
}

void TNetworkUplinkStatusDialog::SystemStatisticsInfoStringGridSelectCell(int column, int row, bool& canSelect)
{
    // Only a value cell within the table's rows gets a description. Any other cell clears the
    // tooltip. Selection is never refused.
    const bool described = column == 2 && row >= 0 && row < static_cast<int>(network_uplink_status::Rows.size());
    SystemStatisticsInfoStringGrid->setToolTip(
        described ? QString::fromLatin1(network_uplink_status::Rows[static_cast<size_t>(row)].description) : QString());
    canSelect = true;
}

void OpenEthernetStatistics(const std::string& model, int selectedPort)
{
    TNetworkUplinkStatusDialog& dialog = *NetworkUplinkStatusDialog;
    // The main menu's list has the first two uplinks only, one of them always chosen.
    const int base = RefillModelUplinks(*dialog.NetworkUplinkStatusCombo, model, 2);
    // When the base is negative the list's selection is left as the refill set it.
    if (base >= 0) {
        const int picked = PickedUplinkItem(selectedPort, base, dialog.NetworkUplinkStatusCombo->count());
        // If the selected port is not one of the listed uplinks, the first item is chosen, so the
        // read below has an uplink.
        SelectUplink(*dialog.NetworkUplinkStatusCombo, picked >= 0 ? picked : 0);
    }
    // The dialog reads even when the base was negative.
    dialog.RefreshBtnClick();
    platform::ui::ShowModal(dialog);
}

void OpenEthernetStatisticsFromPopup(const std::string& model, int selectedPort)
{
    TNetworkUplinkStatusDialog& dialog = *NetworkUplinkStatusDialog;
    // No limit is passed here, unlike the main window's opener.
    const int base = RefillModelUplinks(*dialog.NetworkUplinkStatusCombo, model);
    if (base >= 0)
        SelectUplink(*dialog.NetworkUplinkStatusCombo,
                     PickedUplinkItem(selectedPort, base, dialog.NetworkUplinkStatusCombo->count()));
    // No uplink picked: there is nothing to read (interface 0 is no uplink).
    if (dialog.NetworkUplinkStatusCombo->currentIndex() >= 0)
        dialog.RefreshBtnClick();
    // The dialog is shown even when nothing was read.
    platform::ui::ShowModal(dialog);
}
