// The counter grids: each object of each request lands in its own cell, read for the port the
// dialog was opened for, and each cell describes its counter.

#include <gtest/gtest.h>

#include <QComboBox>

#include "dialogs/common/PortChoice.h"
#include "dialogs/performance/ChannelPerformanceDlg.h"
#include "dialogs/performance/LinePerformanceDlg.h"
#include "tests/performance/PerformanceTest.h"
#include "tests/snmp_ui/GlobalDialog.h"

namespace {

using devicesim::PerfTable;

// A cell and the object whose value it shows: a table and its column, or a fixed text.
struct Placed {
    int row;
    int column;
    PerfTable table;
    uint32_t object;
    // When set, the cell must show this fixed text instead of a counter, and table and object are
    // not used; the "--" cells use this.
    const char* text = nullptr;
};

// Short aliases for the tables that the cell lists below draw from.
constexpr PerfTable AtucStd = PerfTable::AtucPerf;
constexpr PerfTable AtucPriv = PerfTable::AtucPrivatePerf;
constexpr PerfTable AturStd = PerfTable::AturPerf;
constexpr PerfTable AturExt = PerfTable::AturPerfExt;
constexpr PerfTable AturPriv = PerfTable::AturPrivatePerf;

// Four cells of one row, columns 2 to 5, from one table.
std::vector<Placed> Row(int row, PerfTable table, std::initializer_list<uint32_t> objects)
{
    // The column starts at 2 and goes up by one per object. For example, Row(6, AtucStd, {1, 10,
    // 17, 24}) gives (6,2)=1, (6,3)=10, (6,4)=17 and (6,5)=24.
    std::vector<Placed> cells;
    int column = 2;
    for (const uint32_t object : objects)
        cells.push_back({row, column++, table, object});
    return cells;
}

// Concatenates the parts in the order given, keeping duplicates.
std::vector<Placed> Join(std::initializer_list<std::vector<Placed>> parts)
{
    std::vector<Placed> all;
    for (const auto& part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

// There are 4 single cells, 3 more in row 5, and 12 full rows (6 to 17) of 4 cells each. That
// makes 4 + 3 + 48 = 55 cells, the 55 objects the line test expects in the first GET.
const std::vector<Placed> AtucLineCells = Join({
    {{0, 2, AtucStd, 7}, {1, 2, AtucStd, 8}, {2, 2, AtucPriv, 22}, {5, 2, AtucPriv, 17}},
    {{5, 3, AtucStd, 9}, {5, 4, AtucStd, 16}, {5, 5, AtucStd, 23}},
    Row(6, AtucStd, {1, 10, 17, 24}),  Row(7, AtucStd, {2, 11, 18, 25}),  Row(8, AtucStd, {3, 12, 19, 26}),
    Row(9, AtucStd, {4, 13, 20, 27}),  Row(10, AtucStd, {5, 14, 21, 28}), Row(11, AtucStd, {6, 15, 22, 29}),
    Row(12, AtucPriv, {1, 5, 9, 13}),  Row(13, AtucPriv, {2, 6, 10, 14}), Row(14, AtucPriv, {3, 7, 11, 15}),
    Row(15, AtucPriv, {4, 8, 12, 16}), Row(16, AtucPriv, {18, 19, 20, 21}), Row(17, AtucPriv, {23, 24, 25, 26}),
});

// There are 4 + 3 + 7 rows × 4 = 35 cells; one is the fixed "--". That leaves 34 counters, the 34
// objects of the second GET.
const std::vector<Placed> AturLineCells = Join({
    {{0, 2, AturStd, 5}, {1, 2, AturStd, 6}, {2, 2, AturPriv, 2}, {5, 2, AturStd, 0, "--"}},
    {{5, 3, AturStd, 7}, {5, 4, AturStd, 12}, {5, 5, AturStd, 17}},
    Row(6, AturStd, {1, 8, 13, 18}), Row(7, AturStd, {2, 9, 14, 19}), Row(8, AturStd, {3, 10, 15, 20}),
    Row(9, AturStd, {4, 11, 16, 21}), Row(10, AturExt, {1, 3, 5, 7}), Row(11, AturExt, {2, 4, 6, 8}),
    Row(12, AturPriv, {1, 3, 4, 5}),
});

// farEnd picks the far-end channel tables. Row 4, column 2 shows "--" at the far end but extension
// object 1 at the near end.
std::vector<Placed> ChannelCells(bool farEnd)
{
    const PerfTable std = farEnd ? PerfTable::AturChanPerf : PerfTable::AtucChanPerf;
    const PerfTable ext = farEnd ? PerfTable::AturChanPerfExt : PerfTable::AtucChanPerfExt;
    std::vector<Placed> cells = Join({
        {{0, 2, std, 5}, {1, 2, std, 6}, farEnd ? Placed{4, 2, std, 0, "--"} : Placed{4, 2, ext, 1}},
        {{4, 3, std, 7}, {4, 4, std, 12}, {4, 5, std, 17}},
        Row(5, std, {1, 8, 13, 18}), Row(6, std, {2, 9, 14, 19}), Row(7, std, {3, 10, 15, 20}),
        Row(8, std, {4, 11, 16, 21}),
    });
    // The near end has three extension rows whose objects step by three (up to 13); the far end
    // has two rows whose objects step by two (up to 8).
    const auto extension = farEnd ? Join({Row(9, ext, {1, 3, 5, 7}), Row(10, ext, {2, 4, 6, 8})})
                                  : Join({Row(9, ext, {2, 5, 8, 11}), Row(10, ext, {3, 6, 9, 12}),
                                          Row(11, ext, {4, 7, 10, 13})});
    // The extension rows go after the standard rows 0 to 8.
    cells.insert(cells.end(), extension.begin(), extension.end());
    return cells;
}

class CounterPlacementTest : public PerformanceTest {
protected:
    // Makes the next dialog shown open as if picked from the pop-up on this 0-based port.
    void OpenedFromPopupOf(int port)
    {
        InstallPortOpener([port] { return PortOpener{true, port}; });
    }
    void TearDown() override
    {
        InstallPortOpener({});
        PerformanceTest::TearDown();
    }
    // Each cell must equal its fixed text or the simulator's encoded counter for its table and
    // object. port is the 1-based number and fast tells whether the channel is fast.
    void ExpectCells(const QTableWidget* grid, const std::vector<Placed>& cells, int port, bool fast)
    {
        for (const Placed& cell : cells) {
            const QString expected = cell.text != nullptr
                                         ? QString(cell.text)
                                         : QString::number(devicesim::EncodedCounter(cell.table, cell.object, port, fast));
            EXPECT_EQ(CellText(grid, cell.row, cell.column), expected)
                << grid->objectName().toStdString() << " row " << cell.row << " column " << cell.column;
        }
    }
};

TEST_F(CounterPlacementTest, LineCountersLandInTheirCellsForThePortOpened)
{
    GlobalDialog<TLinePerformanceDialog> dialog{LinePerformanceDialog};
    // 0-based port 4 must select "port-5" in both combos and fill both grids with port 5's
    // counters.
    OpenedFromPopupOf(4);
    dialog->FormShow();
    EXPECT_TRUE(user.MessageTexts().isEmpty());
    EXPECT_EQ(dialog->SelectPortComboBox->currentText(), "port-5");
    EXPECT_EQ(dialog->SelectPortComboBox2->currentText(), "port-5");
    ExpectCells(dialog->StringGrid1, AtucLineCells, 5, false);
    ExpectCells(dialog->StringGrid2, AturLineCells, 5, false);
    const auto gets = Gets();
    // One GET per grid, each holding only that grid's counter cells; the "--" cell is not read.
    ASSERT_EQ(gets.size(), 2u);
    EXPECT_EQ(gets[0].size(), 55u);
    EXPECT_EQ(gets[1].size(), 34u);
}

TEST_F(CounterPlacementTest, ChannelCountersLandInTheirCellsForThePortOpened)
{
    GlobalDialog<TChannelPerformanceDialog> dialog{ChannelPerformanceDialog};
    OpenedFromPopupOf(5);  // port 6 carries the fast channel
    dialog->FormShow();
    EXPECT_TRUE(user.MessageTexts().isEmpty());
    // fast is true for both grids because port 6's line carries the fast channel.
    ExpectCells(dialog->StringGrid1, ChannelCells(false), 6, true);
    ExpectCells(dialog->StringGrid2, ChannelCells(true), 6, true);
}

TEST_F(CounterPlacementTest, SelectingACellShowsItsDescriptionOrNone)
{
    GlobalDialog<TLinePerformanceDialog> line{LinePerformanceDialog};
    GlobalDialog<TChannelPerformanceDialog> channel{ChannelPerformanceDialog};
    struct HintCase {
        QTableWidget* grid;
        int row;
        int column;
        const char* hint;
    };
    // The empty hints fall on cells with no counter description. Far-end line row 5, column 2 and
    // far-end channel row 4, column 2 are the "--" cells.
    const HintCase cases[] = {
        {line->StringGrid1, 0, 2, "Count of previous 15-minute intervals in the interval table for which data was collected"},
        {line->StringGrid1, 0, 3, ""},
        {line->StringGrid1, 17, 5, "Count of the failed line initialization attempts in the most recent previous 1-day period."},
        {line->StringGrid2, 5, 2, ""},
        {line->StringGrid2, 8, 3, "Count of seconds in the current 15 minutes interval when there was Loss of Power"},
        {line->StringGrid2, 11, 5, "For the previous day,the number of seconds during which there were unavailable seconds-line"},
        {channel->StringGrid1, 4, 2, "Total elapsed seconds in this interval in seconds"},
        {channel->StringGrid1, 11, 4, "Current 1 Day Hec Count"},
        {channel->StringGrid2, 4, 2, ""},
        {channel->StringGrid2, 10, 5, "previous 1 Day Ocd Count"},
        {channel->StringGrid2, 3, 3, ""},
    };
    for (const HintCase& c : cases) {
        // The tooltip is preset so that an expected empty hint proves the selection replaced it
        // rather than leaving it.
        c.grid->setToolTip("before");
        c.grid->setCurrentCell(c.row, c.column);
        EXPECT_EQ(c.grid->toolTip(), c.hint) << c.grid->objectName().toStdString() << " " << c.row << "," << c.column;
    }
}

}  // namespace
