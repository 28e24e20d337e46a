/*
 * Builds and reads the channel information dialog: one port list above two pages, whose four-row
 * grids hold the near-end and far-end values. Each page is read through ReadEnd when it is shown,
 * on its Refresh button, or when the port changes. ReadEnd first asks for the port's channel
 * index, then reads four objects in one ScreenRead and writes them into the value column, with row
 * i taking value i. The two ends share the port list but each keeps its own last-shown port in
 * shown1_ and shown2_.
 */
#include "dialogs/performance/ChannelInformationDlg.h"

#include <string>

#include <QComboBox>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include "dialogs/common/PortChoice.h"
#include "dialogs/performance/AtucAturPages.h"
#include "dialogs/performance/StatusGrid.h"
#include "platform/ui/UserDialogs.h"
#include "snmp/AgentState.h"
#include "snmp/SharedOids.h"
#include "snmp/ui/ScalarScreen.h"

TChannelInformationDialog* ChannelInformationDialog = nullptr;

namespace channel_information {

const std::string AtucChanStatusOid = screen::PrivateOid(".2.6.1.");
const std::string AturChanStatusOid = screen::PrivateOid(".2.13.1.");

QTableWidget* NewInformationGrid(QWidget* page, const char* name)
{
    // Row i holds label i in the label column and, after a read, read value i in column 2.
    auto* grid = perf::NewGrid(page, name, {.rows = 4, .columnWidths = {25, 306, 106}});
    const char* const labels[] = {"Current ATM status", "Interleave delay(ms)", "Current TX rate(bps)",
                                  "Length of data-block on which the CRC operates(byte)"};
    perf::WriteLabels(*grid, labels, std::size(labels));
    perf::FitColumns(*grid);
    return grid;
}

}  // namespace channel_information

TChannelInformationDialog::TChannelInformationDialog(QWidget* parent)
    : TDeviceDialog(parent, "ChannelInformationDialog", "Channel Information Dialog")
{
    SelectPortComboBox = AddCombo("SelectPortComboBox", {}, [this] { SelectPortComboBoxChange(); });
    SelectPortComboBox->setMaxVisibleItems(25);
    // The list starts with 48 entries; FormShow refills it with PortCount() entries and keeps the
    // selection.
    RefillPortList(*SelectPortComboBox, 48);

    PageControl1 = perf::NewAtucAturPages(this, TabSheet1, TabSheet2, "   ");
    StringGrid1 = channel_information::NewInformationGrid(TabSheet1, "StringGrid1");
    StringGrid2 = channel_information::NewInformationGrid(TabSheet2, "StringGrid2");
    RefreshBtn1 = AddButton("RefreshBtn1", "&Refresh", [this] { RefreshBtn1Click(); });
    RefreshBtn2 = AddButton("RefreshBtn2", "&Refresh", [this] { RefreshBtn2Click(); });
    perf::LayOutPage(*TabSheet1, nullptr, StringGrid1, RefreshBtn1);
    perf::LayOutPage(*TabSheet2, nullptr, StringGrid2, RefreshBtn2);
    // Opening a page reads that end, so FormShow only has to read the current page; the other page
    // is read when it is opened.
    perf::OnPageShown(*PageControl1, this, &TChannelInformationDialog::TabSheet1Show,
                      &TChannelInformationDialog::TabSheet2Show);

    CancelBtn = AddExitButton();
    auto* content = new QVBoxLayout;
    content->addWidget(SelectPortComboBox, 0, Qt::AlignLeft);
    content->addWidget(PageControl1);
    LayOutAboveButtons(content, {}, CancelBtn);
}

void TChannelInformationDialog::FormShow()
{
    RefillPortList(*SelectPortComboBox, PortCount(), PortSelection::KeepSelected);
    if (PageControl1->currentIndex() == 0)
        TabSheet1Show();
    else
        TabSheet2Show();
}

void TChannelInformationDialog::SelectPortComboBoxChange()
{
    // One port list serves both ends, so a port change rereads both pages, not only the visible
    // one.
    TabSheet1Show();
    TabSheet2Show();
}

void TChannelInformationDialog::TabSheet1Show() { ReadEnd(false); }
void TChannelInformationDialog::TabSheet2Show() { ReadEnd(true); }

void TChannelInformationDialog::ReadEnd(bool farEnd)
{
    QTableWidget& grid = farEnd ? *StringGrid2 : *StringGrid1;
    // The page's own last-shown port goes in with its grid; a negative result means there is
    // nothing to read.
    const int port = perf::BeginPortReading(*SelectPortComboBox, grid, farEnd ? shown2_ : shown1_);
    if (port < 0)
        return;
    // The channel index is derived from the port's line type; the line-type failure text is handed
    // to the helper, and without a channel nothing is written.
    const std::optional<int32_t> channel = perf::ReadChannelIfIndex(port, ChannelInfoLineTypeReadFailed);
    if (!channel)
        return;
    const std::string& status = farEnd ? channel_information::AturChanStatusOid : channel_information::AtucChanStatusOid;
    const std::string& entry = farEnd ? AdslAturChanEntryOid : AdslAtucChanEntryOid;
    // The value order matches the grid rows: status first, then entry objects 1, 2 and 4 for
    // interleave delay, transmit rate and CRC block length.
    screen::ScreenRead read({perf::ObjectOid(status, 1, *channel), perf::ObjectOid(entry, 1, *channel),
                             perf::ObjectOid(entry, 2, *channel), perf::ObjectOid(entry, 4, *channel)});
    // If the read fails, only the message is shown and no cell is written.
    if (!read.Run()) {
        platform::ui::ShowMessage(ChannelInfoReadFailed);
        return;
    }
    // Only status codes 0 to 2 have names; any other code, e.g. 3, shows unknown.
    perf::SetCell(grid, 0, 2,
                  perf::DecodeNumber(read.Value(0),
                                     {{0, "noAtmDefect"}, {1, "noCellDelineation"}, {2, "lossOfCellDelineation"}},
                                     "unknown"));
    // Rows 1 to 3 show the device text without conversion.
    for (int row = 1; row < 4; ++row)
        perf::SetCell(grid, row, 2, screen::FromDevice(read.Value(row)));
}
