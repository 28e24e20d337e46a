/*
 * Supplies the line performance dialog's grids, object lists and cell hints to TAtucAturDialog. A
 * grid holds three leading values, a spacer at row 3, the header at row 4, and then counter rows
 * of four values. The near end has 13 counter rows (18 rows in all) and the far end 8 (13 rows).
 * PageOids indexes every object by the port's line interface index without reading the line type,
 * so it never returns none. Labels and headers are written on every FormShow, before the base
 * class refills the port lists and reads.
 */
#include "dialogs/performance/LinePerformanceDlg.h"

#include <array>
#include <string>
#include <vector>

#include <QTableWidget>

#include "dialogs/performance/StatusGrid.h"
#include "snmp/PortIndex.h"
#include "snmp/ui/ScalarScreen.h"

TLinePerformanceDialog* LinePerformanceDialog = nullptr;

namespace line_performance {

const std::string AtucPerfDataEntryOid = ".1.3.6.1.2.1.10.94.1.1.6.1.";
const std::string AturPerfDataEntryOid = ".1.3.6.1.2.1.10.94.1.1.7.1.";
const std::string AturPerfDataExtEntryOid = ".1.3.6.1.2.1.10.94.3.1.20.1.";
const std::string AtucPrivatePerfEntryOid = screen::PrivateOid(".2.8.1.");
const std::string AturPrivatePerfEntryOid = screen::PrivateOid(".2.19.1.");

// Near-end placing order: 7 and 8 fill leading rows 0 and 1. After two inserted private objects,
// 9, 16 and 23 complete the elapsed row. Each following group of four fills one counter row, e.g.
// 1, 10, 17, 24 fills the LOFS row, six rows in all.
constexpr int AtucStandardColumns[] = {7,  8,  9, 16, 23, 1,  10, 17, 24, 2, 11, 18, 25, 3, 12,
                                       19, 26, 4, 13, 20, 27, 5, 14, 21, 28, 6, 15, 22, 29};
// Six more near-end rows of four, placed after the standard rows: 1, 5, 9, 13 fills the FastR row,
// and the last group, 23 to 26, fills the Inits Failed row.
constexpr int AtucPrivateColumns[] = {1, 5, 9, 13, 2, 6, 10, 14, 3, 7, 11, 15, 4, 8, 12, 16, 18, 19, 20, 21, 23, 24, 25, 26};
// Far end: 5 and 6 fill leading rows 0 and 1, and 7, 12, 17 fill the elapsed row beside its --
// cell. Four rows of four follow, LOFS to ES.
constexpr int AturStandardColumns[] = {5, 6, 7, 12, 17, 1, 8, 13, 18, 2, 9, 14, 19, 3, 10, 15, 20, 4, 11, 16, 21};
// Two far-end rows of four: SESL and UASL.
constexpr int AturExtensionColumns[] = {1, 3, 5, 7, 2, 4, 6, 8};
// One far-end row of four, FecsL; private object 2 is placed separately, in leading row 2.
constexpr int AturPrivateColumns[] = {1, 3, 4, 5};

// Three single values (rows 0 to 2), a spacer, the header row, then the counter rows.
constexpr int LeadingValues = 3;
// Row 3 is the spacer, drawn 10 high.
constexpr int HeaderRow = 4;

using perf::Descriptions;

// Shared by both description tables wherever the two ends use the same texts.
const Descriptions ValidIntervals = {
    "Count of previous 15-minute intervals in the interval table for which data was collected"};
const Descriptions InvalidIntervals = {
    "Count of intervals in the range from 0 to the value of 'valid Intervals' for which no data is available"};
const Descriptions Lofs = {"Count of number of Loss Of Framing failures since agent reset(LOFs)",
                           "Count of seconds in the current 15 minutes interval when there was Loss of Framing",
                           "Count of seconds in the current 1 Day interval when there was Loss of Framing",
                           "Count of seconds in the previous 1 Day interval when there was Loss of Framing"};
const Descriptions Loss = {"Count of number of Loss Of Signal failures since agent reset(LOSs)",
                           "Count of seconds in the current 15 minutes interval when there was Loss of Signal",
                           "Count of seconds in the current 1 Day interval when there was Loss of Signal",
                           "Count of seconds in the previous 1 Day interval when there was Loss of Signal"};
const Descriptions Lpr = {"Count of number of Loss Of Power failures since agent reset(LPRs)",
                          "Count of seconds in the current 15 minutes interval when there was Loss of Power",
                          "Count of seconds in the current 1 Day interval when there was Loss of Power",
                          "Count of seconds in the previous 1 Day interval when there was Loss of Power"};
const Descriptions Es = {"Count of number of Errored Seconds since agent reset(ESs)",
                         "Count of Errored Seconds in the current 15 minutes interval",
                         "Count of Errored Seconds in the current 1 Day interval",
                         "Count of Errored Seconds in the previous 1 Day interval"};

// By row; rows without descriptions are empty.
const std::array<Descriptions, 18> AtucDescriptions = {{
    ValidIntervals,
    InvalidIntervals,
    {"Count of 1-second intervals containing loss of signal(LOS)"},
    {},
    {},
    {"Total elapsed seconds in this interval in seconds",
     "Count of elapsed seconds in the current 15 Minutes interval(sec)",
     "Count of elapsed seconds in the current 1 Day interval(sec)",
     "Amount of time in the previous 1-day interval over which the performance monitoring information is actually "
     "counted"},
    Lofs,
    Loss,
    {"Count of number of Loss Of Link failures since agent reset(LOLs)",
     "Count of seconds in the current 15 minutes interval when there was Loss of Link",
     "Count of seconds in the current 1 Day interval when there was Loss of Link",
     "Count of seconds in the previous 1 Day interval when there was Loss of Link"},
    Lpr,
    Es,
    {"Count of line initialization successful and failed attempts since agent reset",
     "Count of line initialization successful and failed attempts in the current 15 minutes interval",
     "Count of line initialization successful and failed attempts in the current 1 Day interval",
     "Count of line initialization successful and failed attempts in the previous 1 Day interval"},
    {"Count of fast retrains", "Count of seconds in current 15 minutes interval of fast retrains",
     "Count of seconds in current 1 Day interval of fast retrains",
     "Count of seconds in previous 1 Day interval of fast retrains"},
    {"Count of failed fast retrains", "Count of seconds in current 15 minutes interval of failed fast retrains",
     "Count of seconds in current 1 Day interval of failed fast retrains",
     "Count of seconds in previous 1 Day interval of failed fast retrains"},
    {"Count of severely errored second line",
     "Count of seconds in current 15 minutes interval of severely errored second line",
     "Count of seconds in current 1 Day interval of severely errored second line",
     "Count of seconds in previous 1 Day interval of severely errored second line"},
    {"Count of unavailable errored seconds",
     "Count of seconds in current 15 minutes interval of unavailable errored seconds",
     "Count of seconds in current 1 Day interval of unavailable errored seconds",
     "Count of seconds in previous 1 Day interval of unavailable errored seconds"},
    {"Count of 1-second intervals with forward error correction(FEC)",
     "Count of 1-second intervals,current 15 minutes interval with FEC",
     "Count of 1-second intervals, during the current day with FEC",
     "Count of 1-second intervals,within previous 1 day period with FEC"},
    {"Count of the failed full initialization attempts since agent reset.",
     "Count of the failed line initialization attempts in the 15 minutes interval as measured by "
     "Curr15Min-TimeElapsed.",
     "Count of the failed line initialization attempts in the day as measured by Curr1Day-TimeElapsed.",
     "Count of the failed line initialization attempts in the most recent previous 1-day period."},
}};

// Far-end descriptions by grid row, 13 entries for 13 rows. The elapsed row's first text is null
// because its total cell shows --.
const std::array<Descriptions, 13> AturDescriptions = {{
    ValidIntervals,
    InvalidIntervals,
    {"Count of 1-second intervals containing one or more far end loss of signal (LOS) defects (Not available for "
     "ADSL)"},
    {},
    {},
    {nullptr, "Count of elapsed seconds in the current 15 Minutes interval(sec)",
     "Count of elapsed seconds in the current 1 Day interval(sec)",
     "Amount of time in the previous 1 day interval over which the performance monitoring information is actually "
     "counted"},
    Lofs,
    Loss,
    Lpr,
    Es,
    {"The count of severely errored second-line since the last agent reset",
     "For the current 15-minute interval,the current number of seconds during which there have been severely "
     "errored seconds-line",
     "For the current day,the number of seconds during which there have been severely errored seconds-line",
     "For the previous day,the number of seconds during which there were severely errored seconds-line"},
    {"The count of unavailable seconds-line since the last agent reset",
     "For the current 15-minute interval,the current number of seconds during which there have been available "
     "seconds-line",
     "For the current day,the number of seconds during which there have been unavailable seconds-line",
     "For the previous day,the number of seconds during which there were unavailable seconds-line"},
    {"Count of 1-second intervals with far end forward error correction(FFEC)(Not available for ADSL)",
     "Count of 1-second intervals,during the current 15 minutes with FFEC(Not available for ADSL)",
     "Count of 1-second intervals,during the current day with FFEC(Not available for ADSL)",
     "Count of 1-second intervals,within previous 1-day period with FFEC(Not available for ADSL)"},
}};

// Three leading labels, then one label per counter row: 16 = 3 + 13, covering rows 0 to 2 and 5 to
// 17.
const char* const AtucLabels[] = {"Performance Valid Intervals",
                                  "Performance Invalid Intervals",
                                  "Atuc Performance Statistics LOSS",
                                  "Time Elapsed/Monitored(sec)",
                                  "LOFS (sec)",
                                  "LOSS (sec)",
                                  "LOLS (sec)",
                                  "LPRS (sec)",
                                  "ES (sec)",
                                  "INITS",
                                  "Performance Statistics FastR",
                                  "Performance Statistics Failed FastR",
                                  "Performance Statistics SESL",
                                  "Performance Statistics UASL",
                                  "Performance Statistics FecsL",
                                  "Performance Statistics Inits Failed"};
// 11 = 3 + 8; the far end has no LOLS, INITS, FastR, Failed FastR or Inits Failed rows.
const char* const AturLabels[] = {"Performance Valid Intervals",
                                  "Performance Invalid Intervals",
                                  "Atur Performance Statistics LOSS",
                                  "Time Elapsed/Monitored(sec)",
                                  "LOFS (sec)",
                                  "LOSS (sec)",
                                  "LPRS (sec)",
                                  "ES (sec)",
                                  "Performance Statistics SESL",
                                  "Performance Statistics UASL",
                                  "Performance Statistics FecsL"};

// The label counts, 16 and 11, are the row counts minus the spacer and header. Given three leading
// values, the remaining labels fall on the rows from 5 onward.
void WriteFixedTexts(QTableWidget& grid, std::span<const char* const> labels, const char* firstHeader)
{
    perf::WriteLabels(grid, labels, LeadingValues);
    perf::WriteHeaders(grid, HeaderRow,
                       {QString::fromLatin1(firstHeader), "     Current 15 Min", "     Current 1 Day",
                        "    Previous 1 Day"});
    perf::FitColumns(grid);
}

// Only builds the grid; its texts come from WriteFixedTexts on each FormShow. Row 3 is the 10-high
// spacer.
QTableWidget* NewCounterGrid(QWidget* page, const char* name, bool farEnd)
{
    return perf::NewGrid(page, name,
                         {.rows = farEnd ? 13 : 18,
                          .columnWidths = {26, farEnd ? 216 : 215, 107, 106, 106, 102},
                          .rowHeights = {{3, 10}}});
}

}  // namespace line_performance

TLinePerformanceDialog::TLinePerformanceDialog(QWidget* parent)
    : TAtucAturDialog(parent, "LinePerformanceDialog", "Line Performance data Dialog",
                      {.leadingValues = line_performance::LeadingValues,
                       .atucReadFailed = AtucPerformanceReadFailed,
                       .aturReadFailed = AturPerformanceReadFailed},
                      line_performance::NewCounterGrid)
{
}

void TLinePerformanceDialog::FormShow()
{
    using namespace line_performance;
    // The texts are rewritten on each show before the base FormShow reads, so the labels are in
    // place when the values arrive.
    WriteFixedTexts(*StringGrid1, AtucLabels, "   Performance Data");
    WriteFixedTexts(*StringGrid2, AturLabels, "  Performance Data");
    TAtucAturDialog::FormShow();
}

std::optional<std::vector<std::string>> TLinePerformanceDialog::PageOids(bool farEnd, int port)
{
    using namespace line_performance;
    // The line interface index is the port plus the DSL line base, so port 0 gives the base
    // itself. No line-type read is needed, which is why this branch never returns none.
    const int64_t line = port + IfIndexBaseTable[DslLineIfIndexBase];
    std::vector<std::string> oids;
    if (!farEnd) {
        for (size_t i = 0; i < std::size(AtucStandardColumns); ++i) {
            // Private objects 22 and 17 go before the third standard entry. 22 fills leading row 2
            // and 17 the elapsed row's total, giving 2 + 1 leading values and 1 + 3 elapsed
            // values.
            if (i == 2) {
                oids.push_back(perf::ObjectOid(AtucPrivatePerfEntryOid, 22, line));
                oids.push_back(perf::ObjectOid(AtucPrivatePerfEntryOid, 17, line));
            }
            oids.push_back(perf::ObjectOid(AtucPerfDataEntryOid, AtucStandardColumns[i], line));
        }
        // The private counters follow all standard ones and fill rows 12 to 17.
        for (const int column : AtucPrivateColumns)
            oids.push_back(perf::ObjectOid(AtucPrivatePerfEntryOid, column, line));
        return oids;
    }
    for (size_t i = 0; i < std::size(AturStandardColumns); ++i) {
        // Private object 2 fills far-end leading row 2. No total is inserted, so the elapsed row
        // holds three values beside its -- cell.
        if (i == 2)
            oids.push_back(perf::ObjectOid(AturPrivatePerfEntryOid, 2, line));
        oids.push_back(perf::ObjectOid(AturPerfDataEntryOid, AturStandardColumns[i], line));
    }
    // The extension objects fill rows 10 and 11; the private objects then fill row 12.
    for (const int column : AturExtensionColumns)
        oids.push_back(perf::ObjectOid(AturPerfDataExtEntryOid, column, line));
    for (const int column : AturPrivateColumns)
        oids.push_back(perf::ObjectOid(AturPrivatePerfEntryOid, column, line));
    return oids;
}

void TLinePerformanceDialog::ShowCellHint(bool farEnd, int column, int row)
{
    // The far end's -- cell needs no row adjustment here, because AturDescriptions has a null
    // first text in that row.
    if (farEnd)
        perf::ShowDescription(*StringGrid2, line_performance::AturDescriptions, column, row);
    else
        perf::ShowDescription(*StringGrid1, line_performance::AtucDescriptions, column, row);
}
