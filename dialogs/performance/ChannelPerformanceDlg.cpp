/*
 * Supplies the channel performance dialog's grids, object lists and cell hints to TAtucAturDialog,
 * which reads one page at a time and places the values in list order. A grid holds two leading
 * values, a spacer, the header row, and then counter rows of four values each. The near end has
 * eight counter rows and the far end seven, because the far end lacks the HEC row. PageOids first
 * resolves the port's channel index, so every object is indexed by channel. The two hidden
 * interface lists only trigger rereads.
 */
#include "dialogs/performance/ChannelPerformanceDlg.h"

#include <array>
#include <string>
#include <vector>

#include <QComboBox>
#include <QTableWidget>

#include "dialogs/performance/StatusGrid.h"
#include "snmp/ui/ScalarScreen.h"

TChannelPerformanceDialog* ChannelPerformanceDialog = nullptr;

namespace channel_performance {

const std::string AtucChanPerfDataOid = ".1.3.6.1.2.1.10.94.1.1.10.1.";
const std::string AturChanPerfDataOid = ".1.3.6.1.2.1.10.94.1.1.11.1.";
const std::string AtucChanPerfExtOid = screen::PrivateOid(".2.5.1.");
const std::string AtucChanPerfExtElapsedOid = screen::PrivateOid(".2.5.1.1.");
const std::string AturChanPerfExtOid = screen::PrivateOid(".2.14.1.");

// Placing order: the first two entries fill the leading value rows, and the next three fill the
// elapsed row after the inserted total. After that, each group of four fills one counter row, e.g.
// 1, 8, 13, 18.
constexpr int AtucChanPerfColumns[] = {5, 6, 7, 12, 17, 1, 8, 13, 18, 2, 9, 14, 19, 3, 10, 15, 20, 4, 11, 16, 21};
// Three more near-end rows of four, placed after the standard rows; 2, 5, 8, 11 fills the first of
// them.
constexpr int AtucChanPerfExtColumns[] = {2, 5, 8, 11, 3, 6, 9, 12, 4, 7, 10, 13};
constexpr int AturChanPerfColumns[] = {5, 6, 7, 12, 17, 1, 8, 13, 18, 2, 9, 14, 19, 3, 10, 15, 20, 4, 11, 16, 21};
// Two far-end rows of four. The far end's standard list is ordered like the near end's, but no
// total is inserted, so its elapsed row gets three values beside its -- cell.
constexpr int AturChanPerfExtColumns[] = {1, 3, 5, 7, 2, 4, 6, 8};

// Two single values (rows 0 and 1), a spacer, the header row, then the counter rows.
constexpr int LeadingValues = 2;
// Row 2 is the spacer, which the grid draws 10 high.
constexpr int HeaderRow = 3;
// The first counter row; ShowCellHint uses it to find the far end's -- cell.
constexpr int ElapsedRow = 4;

// Indexed by grid row. Rows 2 and 3 (spacer and header) have no text. A four-text entry gives one
// text per value column, and a one-text entry serves a leading value row. The far end uses only
// the first 11 entries, which drops HEC.
const std::array<perf::Descriptions, 12> AtucDescriptions = {{
    {"Count of previous 15-minute intervals in the interval table for which data was collected"},
    {"Count of intervals in the range from 0 to the value of 'valid Intervals' for which no data is available"},
    {},
    {},
    {"Total elapsed seconds in this interval in seconds",
     "Count of elapsed seconds in the current 15 Minutes interval(sec)",
     "Count of elapsed seconds in the current 1 Day interval(sec)",
     "Amount of time in the previous 1-day interval over which the performance monitoring information is actually "
     "counted"},
    {"Received Blocks", "Current 15 Minutes Received Blocks", "Current 1 Day Received Blocks",
     "previous 1 Day Received Blocks"},
    {"Transmitted Blocks", "Current 15 Minutes Transmitted Blocks", "Current 1 Day Transmitted Blocks",
     "previous 1 Day Transmitted Blocks"},
    {"Corrected Blocks", "Current 15 Minutes Corrected Blocks", "Current 1 Day Corrected Blocks",
     "previous 1 Day Corrected Blocks"},
    {"Uncorrect Blocks", "Current 15 Minutes Uncorrect Blocks", "Current 1 Day Uncorrect Blocks",
     "previous 1 Day Uncorrect Blocks"},
    {"Count of No cell delineation(Ncd)", "Current 15 Minutes Ncd Count", "Current 1 Day Ncd Count",
     "previous 1 Day Ncd Count"},
    {"Count of Out of cell delineation(Ocd)", "Current 15 Minutes Ocd Count", "Current 1 Day Ocd Count",
     "previous 1 Day Ocd Count"},
    {"Count of Header error check(Hec)", "Current 15 Minutes Hec Count", "Current 1 Day Hec Count",
     "previous 1 Day Hec Count"},
}};

// Two leading labels, then one label per counter row. The near end takes all 10 and the far end
// the first 9, which is rows minus 2 in both cases (12 - 2 and 11 - 2), because the spacer and
// header rows take no label.
const char* const Labels[] = {"Performance Valid Intervals",
                              "Performance Invalid Intervals",
                              "Time Elapsed/Monitored(sec)",
                              "Received Blocks",
                              "Transmitted Blocks",
                              "Corrected Blocks",
                              "Uncorrected Blocks",
                              "NCD Count",
                              "OCD Count",
                              "HEC Count"};

// The far end counts no header errors: its grid has no HEC row.
int Rows(bool farEnd) { return farEnd ? 11 : 12; }

QTableWidget* NewCounterGrid(QWidget* page, const char* name, bool farEnd)
{
    const int rows = Rows(farEnd);
    auto* grid = perf::NewGrid(
        page, name, {.rows = rows, .columnWidths = {27, 214, 95, 94, 88, farEnd ? 88 : 86}, .rowHeights = {{2, 10}}});
    // rows - 2 leaves out the spacer and header rows: 10 labels for the near end, 9 for the far
    // end.
    perf::WriteLabels(*grid, std::span(Labels).first(static_cast<size_t>(rows - 2)), LeadingValues);
    perf::WriteHeaders(*grid, HeaderRow,
                       {" Performance Data", "   Current 15 Min", "   Current 1 Day", " Previous 1 Day"});
    perf::FitColumns(*grid);
    return grid;
}

}  // namespace channel_performance

TChannelPerformanceDialog::TChannelPerformanceDialog(QWidget* parent)
    : TAtucAturDialog(parent, "ChannelPerformanceDialog", "Channel Performance data Dialog",
                      {.leadingValues = channel_performance::LeadingValues,
                       .atucReadFailed = AtucChannelPerformanceReadFailed,
                       .aturReadFailed = AturChannelPerformanceReadFailed},
                      channel_performance::NewCounterGrid)
{
    SelectInterfaceComboBox =
        AddCombo("SelectInterfaceComboBox", {"interleaved", "fast"}, [this] { SelectInterfaceComboBoxChange(); });
    SelectInterfaceComboBox2 =
        AddCombo("SelectInterfaceComboBox2", {"interleaved", "fast"}, [this] { SelectInterfaceComboBox2Change(); });
    // Hidden, because PageOids takes the channel from the line type; their change handlers only
    // reread a page.
    SelectInterfaceComboBox->hide();
    SelectInterfaceComboBox2->hide();
}

std::optional<std::vector<std::string>> TChannelPerformanceDialog::PageOids(bool farEnd, int port)
{
    using namespace channel_performance;
    const std::optional<int32_t> channel = perf::ReadChannelIfIndex(port, ChannelLineTypeReadFailed);
    // Having no channel means the line type could not be read; returning none tells the base page
    // there is nothing to read.
    if (!channel)
        return std::nullopt;
    std::vector<std::string> oids;
    if (!farEnd) {
        for (size_t i = 0; i < std::size(AtucChanPerfColumns); ++i) {
            // The near end's total elapsed object goes before the third standard entry, which
            // gives the elapsed row four values. It is built by appending the channel directly,
            // not through ObjectOid.
            if (i == 2)
                oids.push_back(AtucChanPerfExtElapsedOid + std::to_string(*channel) + ".");
            oids.push_back(perf::ObjectOid(AtucChanPerfDataOid, AtucChanPerfColumns[i], *channel));
        }
        // The extension counters come after all standard ones and fill three more counter rows.
        for (const int column : AtucChanPerfExtColumns)
            oids.push_back(perf::ObjectOid(AtucChanPerfExtOid, column, *channel));
        return oids;
    }
    // The far end inserts nothing, so its elapsed row gets three values beside the -- cell that
    // the base page writes.
    for (const int column : AturChanPerfColumns)
        oids.push_back(perf::ObjectOid(AturChanPerfDataOid, column, *channel));
    for (const int column : AturChanPerfExtColumns)
        oids.push_back(perf::ObjectOid(AturChanPerfExtOid, column, *channel));
    return oids;
}

void TChannelPerformanceDialog::ShowCellHint(bool farEnd, int column, int row)
{
    using namespace channel_performance;
    // The far end's total elapsed time cell says "--": it has no description.
    if (farEnd && row == ElapsedRow && column == 2)
        row = -1;
    // Both ends share the near-end descriptions; the far end's first 11 entries stop before the
    // HEC row.
    perf::ShowDescription(farEnd ? *StringGrid2 : *StringGrid1,
                          std::span(AtucDescriptions).first(static_cast<size_t>(Rows(farEnd))), column, row);
}
