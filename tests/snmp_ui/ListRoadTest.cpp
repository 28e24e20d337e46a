// The list road: texts compared as numbers, a stable sort by a dialog's own order that keeps
// the selection, column heading clicks, long lists filled in batches, and lists filled once a
// frame on the program's clock.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <QHeaderView>
#include <QTest>
#include <QTreeWidget>

#include "snmp/ui/ListRoad.h"
#include "snmp/ui/TableScreen.h"
#include "tests/platform_ui/DialogTestHarness.h"
#include "tests/snmp_ui/PaintCounter.h"

namespace {

class ListRoadTest : public DialogTest {
protected:
    // Each case gets a fresh three-column list with no parent, which the fixture deletes at the
    // end, so a case must not reparent or delete it.
    ListRoadTest() { list = screen::NewListView(nullptr, "List", {{" Port", 80}, {" VLAN ID", 60}, {" Status", 60}}); }
    ~ListRoadTest() override { delete list; }

    // Each pair fills the port and VLAN columns; the status column stays empty.
    void Fill(const std::vector<std::pair<std::string, std::string>>& rows)
    {
        for (const auto& [port, vlan] : rows)
            screen::AddListItem(*list, port, {vlan});
    }
    // Each row reads as "column 0|column 1", so expectations are written as "port|vlan" and the
    // status column is ignored.
    std::vector<std::string> Rows() const
    {
        std::vector<std::string> rows;
        for (int i = 0; i < list->topLevelItemCount(); ++i)
            rows.push_back((list->topLevelItem(i)->text(0) + "|" + list->topLevelItem(i)->text(1)).toStdString());
        return rows;
    }

    QTreeWidget* list;
};

// Only the sign of a comparison is checked, so any negative or positive result of
// CompareNumberTexts passes.
int Sign(int n) { return n < 0 ? -1 : n > 0 ? 1 : 0; }

TEST_F(ListRoadTest, NumbersCompareAsNumbersAndTextsAsTexts)
{
    const struct {
        const char* a;
        const char* b;
        int order;
    } cases[] = {
        {"9", "10", -1},   {"10", "9", 1},      {"-5", "3", -1},   {"-10", "-9", -1},  {"007", "7", 0},
        {"+4", "4", 0},    {"0", "-0", 0},      {"99", "123456789012345678901234", -1},
        {"4095", "abc", -1}, {"abc", "ABC", 0}, {"eth-1", "eth-2", -1}, {"", "1", 1},   {"1a", "1", 1},
    };
    // Each pair is checked both ways round, so the comparison must be antisymmetric: "9" vs "10"
    // must give -1 and "10" vs "9" must give 1. The cases also require "007" to equal "7", a
    // 24-digit number to order above 99, an empty text to order after "1", and "1a" to order after
    // "1".
    for (const auto& c : cases) {
        EXPECT_EQ(Sign(screen::CompareNumberTexts(c.a, c.b)), c.order) << c.a << " vs " << c.b;
        EXPECT_EQ(Sign(screen::CompareNumberTexts(c.b, c.a)), -c.order) << c.b << " vs " << c.a;
    }
}

TEST_F(ListRoadTest, SortingByAColumnKeepsTheOrderOfEqualRowsAndTheSelection)
{
    // Column 1 holds 10, 9, 10, 100, 9. Compared as numbers these sort to 9, 9, 10, 10, 100;
    // compared as text, "100" would come before "9". Equal values keep their input order, so b
    // stays before e and a before c.
    Fill({{"a", "10"}, {"b", "9"}, {"c", "10"}, {"d", "100"}, {"e", "9"}});
    list->topLevelItem(2)->setSelected(true);
    // NoUpdate makes row c current without touching the selection, so both the selection and the
    // current item are separately shown to follow c to its new place.
    list->setCurrentItem(list->topLevelItem(2), 0, QItemSelectionModel::NoUpdate);

    screen::SortList(*list, screen::ByColumn(1));

    EXPECT_EQ(Rows(), (std::vector<std::string>{"b|9", "e|9", "a|10", "c|10", "d|100"}));
    ASSERT_EQ(list->selectedItems().size(), 1);
    EXPECT_EQ(list->selectedItems().first()->text(0), "c");
    EXPECT_EQ(list->currentItem()->text(0), "c");
}

TEST_F(ListRoadTest, AColumnHeadingClickNamesItsColumn)
{
    std::vector<int> clicked;
    screen::OnColumnClick(*list, list, [&clicked](int column) { clicked.push_back(column); });
    QHeaderView& header = *list->header();
    EXPECT_TRUE(header.sectionsClickable());
    // The header's own click signal, as a click on a heading raises it.
    for (int column : {2, 0})
        emit header.sectionClicked(column);

    EXPECT_EQ(clicked, (std::vector<int>{2, 0}));
}

TEST_F(ListRoadTest, AFillAddsEveryRowInOrderAndEmptiesTheListFirst)
{
    Fill({{"old", "1"}});
    // This gives two full batches plus a remainder of three rows.
    constexpr int Count = 2 * screen::ListFill::BatchRows + 3;
    {
        screen::ListFill fill(*list);
        // Constructing the fill empties the list at once, before any row is added.
        EXPECT_EQ(list->topLevelItemCount(), 0);
        for (int i = 0; i < Count; ++i)
            fill.Add(std::to_string(i), {std::to_string(i % 7), ""}).setText(2, "s");
        // Whole batches are in the list while the rest is still being read.
        EXPECT_EQ(list->topLevelItemCount(), 2 * screen::ListFill::BatchRows);
        EXPECT_EQ(fill.Count(), Count);
    }
    // The scope has ended without Finish; the partial batch is on the list after all.
    ASSERT_EQ(list->topLevelItemCount(), Count);
    // These indices are the first row, the first row of the second batch, and the last row.
    for (int i : {0, screen::ListFill::BatchRows, Count - 1}) {
        EXPECT_EQ(list->topLevelItem(i)->text(0).toStdString(), std::to_string(i));
        EXPECT_EQ(list->topLevelItem(i)->text(1).toStdString(), std::to_string(i % 7));
        EXPECT_EQ(list->topLevelItem(i)->text(2), "s");
    }
}

// A paced fill on the program's clock, which stands still unless a case moves it.
class PacedFillTest : public ListRoadTest {
protected:
    PacedFillTest()
    {
        // The list is shown and exposed so that its paint events can be counted.
        list->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(list));
    }

    HeldClock clock;
};

TEST_F(PacedFillTest, AFillWithinOneFrameGoesOnTheListAtItsEndAndIsPaintedOnce)
{
    Fill({{"old", "1"}});
    PaintCounter painted(*list);
    int arranged = 0;
    {
        screen::ListFill fill(*list, screen::FramePaced{[&arranged] { ++arranged; }});
        EXPECT_EQ(list->topLevelItemCount(), 0);
        for (int i = 0; i < 300; ++i)
            fill.Add(std::to_string(i), {"v" + std::to_string(i)});
        // Within one frame, no row goes on the list and nothing is painted until Finish.
        EXPECT_EQ(list->topLevelItemCount(), 0);
        EXPECT_EQ(painted.paints, 0);
        fill.Finish();
        EXPECT_EQ(painted.paints, 1);
    }
    // Leaving the scope after Finish paints no more.
    EXPECT_EQ(painted.paints, 1);
    // The FramePaced callback ran once, at Finish.
    EXPECT_EQ(arranged, 1);
    ASSERT_EQ(list->topLevelItemCount(), 300);
    EXPECT_EQ(Rows().front(), "0|v0");
    EXPECT_EQ(Rows().back(), "299|v299");
}

TEST_F(PacedFillTest, ALongFillShowsTheRowsReadSoFarOnceAFrame)
{
    PaintCounter painted(*list);
    std::vector<std::string> seen;
    screen::ListFill fill(*list, screen::FramePaced{[&] { seen.push_back(std::to_string(list->topLevelItemCount())); }});
    fill.Add("1", {"a"});
    // At 39 ms the frame has not yet elapsed, so the second row does not flush the first.
    clock.Advance(std::chrono::milliseconds(39));
    fill.Add("2", {"b"});
    EXPECT_EQ(list->topLevelItemCount(), 0);
    clock.Advance(std::chrono::milliseconds(1));  // 40 ms: 25 frames a second
    // The rows before this one are complete; they go on and are painted before it is read.
    QTreeWidgetItem& third = fill.Add("3");
    third.setText(1, "c");
    EXPECT_EQ(Rows(), (std::vector<std::string>{"1|a", "2|b"}));
    EXPECT_EQ(painted.paints, 1);
    fill.Add("4", {"d"});
    // Row 4 is still held back, since no new frame has passed.
    EXPECT_EQ(list->topLevelItemCount(), 2);
    fill.Finish();
    EXPECT_EQ(Rows(), (std::vector<std::string>{"1|a", "2|b", "3|c", "4|d"}));
    EXPECT_EQ(painted.paints, 2);
    // The callback ran once per flush, seeing 2 rows and then 4.
    EXPECT_EQ(seen, (std::vector<std::string>{"2", "4"}));
}

TEST_F(PacedFillTest, AnEmptyFillShowsTheEmptiedList)
{
    Fill({{"old", "1"}});
    PaintCounter painted(*list);
    // A temporary fill finished with no rows still paints the emptied list once.
    screen::ListFill(*list, screen::FramePaced{}).Finish();
    EXPECT_EQ(list->topLevelItemCount(), 0);
    EXPECT_EQ(painted.paints, 1);
}

TEST_F(PacedFillTest, AnErrorThatEndsTheFillLeavesTheRowsReadBeforeIt)
{
    try {
        // The fill is destroyed during exception unwinding, and the rows read before the throw
        // still go on the list.
        screen::ListFill fill(*list, screen::FramePaced{});
        fill.Add("1", {"a"});
        fill.Add("2", {"b"});
        throw std::runtime_error("walk failed");
    } catch (const std::runtime_error&) {
    }
    EXPECT_EQ(Rows(), (std::vector<std::string>{"1|a", "2|b"}));
}

}  // namespace
