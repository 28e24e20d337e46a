// SNMPTable walks over a small table served by the simulated device.

#include <gtest/gtest.h>

#include "AgentFixture.h"
#include "BrokenWalk.h"

using snmp::AsnValue;

// Each case serves its own table under the private ".96" subtree, and Walk reads it back row by
// row.
class TableTest : public AgentTest {
protected:
    // Rows 1..rows of columns 2, 4 and 5 under `entry` (its text ends with a dot); the value of
    // column c in row r is c * 100 + r.
    void ServeTable(const std::string& entry, int rows)
    {
        for (int row = 1; row <= rows; ++row)
            for (const int column : {2, 4, 5})
                Serve(entry + std::to_string(column) + "." + std::to_string(row),
                      AsnValue::MakeInteger(column * 100 + row));
    }

    // The result codes of Next() until the first non-zero one.
    std::vector<int> Walk(SNMPTable& table, std::vector<std::string>* rows = nullptr)
    {
        std::vector<int> results;
        // The walk is capped at 10 steps, so a table that never ends still stops the test. Each
        // row is recorded as "Value(0)/Value(1)".
        for (int step = 0; step < 10; ++step) {
            results.push_back(table.Next());
            if (results.back() != SnmpResultOk)
                break;
            if (rows)
                rows->push_back(table.Value(0) + "/" + table.Value(1));
        }
        return results;
    }

    // The base keeps its trailing dot; BaseWithoutTheTrailingDotGivesNoRows shows that without it
    // no row is found.
    const std::string Entry = PrivateOid(".96.1.");
};

// Each row gives a 0 result, and the final 1 marks the step that left the table. An empty table
// leaves at the first step with no rows recorded.
TEST_F(TableTest, WalksEveryRowThenLeavesTheTable)
{
    const struct {
        int rows;
        std::vector<int> results;
        std::vector<std::string> values;
    } cases[] = {
        {3, {0, 0, 0, 1}, {"401/501", "402/502", "403/503"}},
        {1, {0, 1}, {"401/501"}},
        {0, {1}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rows);
        // The subtree is removed before each case, so rows served by an earlier case cannot
        // lengthen this one.
        agent.Mib().RemoveSubtree(devicesim::ParseOid(PrivateOid(".96")));
        ServeTable(Entry, c.rows);
        // The object at ".96.2.0" gives the last GET-NEXT somewhere outside the table to land.
        // Without it, the walk runs off the device's view and ends in an agent error, as
        // TableAtTheEndOfTheViewEndsWithNoSuchName shows.
        Serve(PrivateOid(".96.2.0"), AsnValue::MakeInteger(9));  // what follows the table

        // The first element of the column list is the column count, so {2, 4, 5} asks for two
        // columns, 4 and 5, with at most 100 rows. That is why each row reads "40r/50r".
        SNMPTable table(Entry, {2, 4, 5}, 100);
        std::vector<std::string> values;
        EXPECT_EQ(Walk(table, &values), c.results);
        EXPECT_EQ(values, c.values);
    }
}

TEST_F(TableTest, AnAgentThatRepeatsOrGoesBackEndsTheWalkAsAFailureNotAsTheTableEnd)
{
    const struct {
        const char* name;
        std::string asked;
        std::string answer;
        std::vector<std::string> rows;
    } cases[] = {
        {"repeats row 2", Entry + "4.2", Entry + "4.2", {"401/501", "402/502"}},
        {"goes back from row 3 to row 1", Entry + "4.3", Entry + "4.1", {"401/501", "402/502", "403/503"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        agent.Mib().RemoveSubtree(devicesim::ParseOid(PrivateOid(".96")));
        ServeTable(Entry, 4);
        // The step that asks from `asked` gets `answer` back. With "repeats row 2", rows 1 and 2
        // are read and the third step fails. With "goes back from row 3 to row 1", three rows are
        // read before the failure. Both count as overrun, not as the table's end.
        BreakWalk(agent, c.asked, c.answer);

        SNMPTable table(Entry, {2, 4, 5}, 100);
        std::vector<std::string> rows;
        std::vector<int> results = Walk(table, &rows);
        EXPECT_EQ(results.back(), SnmpResultFailed);
        EXPECT_TRUE(table.Overran());
        EXPECT_EQ(rows, c.rows);
    }
}

TEST_F(TableTest, RowIndexIsTheRestOfTheReturnedOid)
{
    ServeTable(Entry, 2);
    // Here the list {1, 5} means a single column, 5. After two steps, position 0 holds row 2's
    // OID, and position 1 lies outside the row, so it gives empty text.
    SNMPTable table(Entry, {1, 5}, 100);
    ASSERT_EQ(table.Next(), SnmpResultOk);
    ASSERT_EQ(table.Next(), SnmpResultOk);
    EXPECT_EQ(table.Oid(0), Entry + "5.2");
    EXPECT_EQ(table.Oid(1), "");
    EXPECT_EQ(table.Value(1), "");
    EXPECT_NE(table.RawValue(0), nullptr);
    EXPECT_EQ(table.RawValue(64), nullptr);
}

TEST_F(TableTest, BaseWithoutTheTrailingDotGivesNoRows)
{
    ServeTable(Entry, 3);
    SNMPTable table(Entry.substr(0, Entry.size() - 1), {2, 4, 5}, 100);
    // The very first step already reports the end of the table, without any row.
    EXPECT_EQ(table.Next(), SnmpResultEndOfTable);
}

TEST_F(TableTest, TableAtTheEndOfTheViewEndsWithNoSuchName)
{
    // Nothing of the device follows this base, so the GET-NEXT after row 2 is answered with
    // noSuchName. That ends the walk as an agent error, with no values left.
    const std::string last = ".1.3.6.1.9.99.1.";  // nothing of the device follows it
    ServeTable(last, 2);
    SnmpLastErrorStatus = 0;
    SNMPTable table(last, {2, 4, 5}, 100);
    EXPECT_EQ(Walk(table), (std::vector<int>{0, 0, SnmpResultAgentError}));
    EXPECT_EQ(SnmpLastErrorStatus.load(), snmp::error::NoSuchName);
    EXPECT_TRUE(table.ValueList.empty());
}

TEST_F(TableTest, StepThatTimesOutCanBeRepeated)
{
    ServeTable(Entry, 3);
    SNMPTable table(Entry, {2, 4, 5}, 100);
    ASSERT_EQ(table.Next(), SnmpResultOk);
    const TextList afterFirstRow = table.OidList;

    Silence(true);
    // A time-out keeps the OID list at the first row, so the step can be sent again, but it clears
    // the values and raw copies. The repeated step then reads row 2, which is 402 in column 4.
    EXPECT_EQ(table.Next(), SnmpResultFailed);
    EXPECT_EQ(table.OidList, afterFirstRow);
    EXPECT_TRUE(table.ValueList.empty());
    EXPECT_EQ(table.RawValue(0), nullptr);

    Silence(false);
    ASSERT_EQ(table.Next(), SnmpResultOk);
    EXPECT_EQ(table.Value(0), "402");
}

// A time-out stops the walk inside the table while it stands, at the first step as at the second
// and later ones; only the first step's says that the agent never answered the walk. A step
// taken again that gets its answer goes on with the walk.
TEST_F(TableTest, ATimeOutAtAnyStepStopsTheWalkInsideTheTableWhileItStands)
{
    ServeTable(Entry, 3);
    // A time-out after 0, 1 or 2 rows counts as overrun each time, but only before any row does it
    // count as unanswered. The step taken again reads row rowsBefore + 1, for example 402 after
    // one row, and clears both flags.
    for (int rowsBefore : {0, 1, 2}) {
        SCOPED_TRACE(rowsBefore);
        SNMPTable table(Entry, {2, 4, 5}, 100);
        for (int row = 0; row < rowsBefore; ++row)
            ASSERT_EQ(table.Next(), SnmpResultOk);
        Silence(true);
        EXPECT_EQ(table.Next(), SnmpResultFailed);
        EXPECT_TRUE(table.Overran());
        EXPECT_EQ(table.Unanswered(), rowsBefore == 0);
        Silence(false);
        ASSERT_EQ(table.Next(), SnmpResultOk);
        EXPECT_EQ(table.Value(0), std::to_string(401 + rowsBefore));
        EXPECT_FALSE(table.Overran());
        EXPECT_FALSE(table.Unanswered());
    }
}

TEST_F(TableTest, MoreColumnsThanRawSlotsAreRefusedUnsent)
{
    // The count RawSlotCount + 1 is followed by that many columns, all of them 4. This is more
    // than the raw slots hold, so the step is refused before sending.
    std::vector<int32_t> columns{static_cast<int32_t>(RawSlotCount + 1)};
    for (size_t i = 0; i <= RawSlotCount; ++i)
        columns.push_back(4);
    SNMPTable table(Entry, columns, 100);
    EXPECT_EQ(table.Next(), SnmpResultFailed);
    EXPECT_TRUE(Received().empty());
}

TEST_F(TableTest, ColumnListIsReadNoFurtherThanItGoes)
{
    const struct {
        std::vector<int32_t> list;
        std::vector<int32_t> columns;
    } cases[] = {
        {{3, 2, 5, 15}, {2, 5, 15}},
        {{5, 2}, {2}},
        {{1, 2, 5}, {2}},
        {{-1, 2}, {}},
        {{}, {}},
    };
    for (const auto& c : cases) {
        SNMPTable table(Entry, c.list, 100);
        EXPECT_EQ(table.Columns, c.columns);
        EXPECT_EQ(table.ColumnCount, static_cast<int32_t>(c.columns.size()));
        EXPECT_EQ(table.OidList.size(), c.columns.size());
    }
}

TEST_F(TableTest, AHoleLeavesItsCellEmptyAndTheRowsAfterItWhole)
{
    ServeTable(Entry, 3);
    // Row 2 lacks its column-4 cell, so that row reads "/502". Rows 1 and 3 stay whole, and the
    // walk still ends normally.
    agent.Mib().RemoveSubtree(devicesim::ParseOid(Entry + "4.2"));
    SNMPTable table(Entry, {2, 4, 5}, 100);
    std::vector<std::string> rows;
    EXPECT_EQ(Walk(table, &rows), (std::vector<int>{0, 0, 0, 1}));
    EXPECT_EQ(rows, (std::vector<std::string>{"401/501", "/502", "403/503"}));
}

TEST_F(TableTest, AWalkPastTheTablesMaximumFailsAndSaysSo)
{
    ServeTable(Entry, 4);
    // With a maximum of 3 rows and 4 served, the fourth step fails and counts as overrun. With a
    // maximum of 4, the fifth step reports the table's end and is not an overrun.
    SNMPTable table(Entry, {2, 4, 5}, 3);
    EXPECT_EQ(Walk(table), (std::vector<int>{0, 0, 0, SnmpResultFailed}));
    EXPECT_TRUE(table.Overran());
    // A table as full as it can be ends as a table does.
    SNMPTable full(Entry, {2, 4, 5}, 4);
    EXPECT_EQ(Walk(full), (std::vector<int>{0, 0, 0, 0, SnmpResultEndOfTable}));
    EXPECT_FALSE(full.Overran());
}
