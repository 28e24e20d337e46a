// The table road's walk against a simulated device whose walk does not move forward, passes
// the table's maximum or breaks off inside the table.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "snmp/AgentState.h"
#include "snmp/ui/ScalarScreen.h"
#include "snmp/ui/TableScreen.h"
#include "tests/snmp/BrokenWalk.h"
#include "tests/snmp_ui/DeviceDialogTest.h"

namespace {

class TableScreenWalkTest : public DeviceDialogTest {
protected:
    // Rows 1 to 4 of columns 2 and 3; column c of row r holds c * 100 + r.
    void ServeTable()
    {
        for (int row = 1; row <= 4; ++row)
            for (int column : {2, 3})
                agent->Mib().Set(devicesim::ParseOid(Entry + std::to_string(column) + "." + std::to_string(row)),
                                 snmp::AsnValue::MakeInteger(column * 100 + row));
    }

    // A fresh device serving the table, as the SNMP layer's default agent.
    void FreshTable()
    {
        UseDevice("KWO_L_DC");
        UseCurrentAgentAsDefault();
        ServeTable();
    }

    // The table's entry as the simulated device names it.
    snmp::Oid EntryName() const { return devicesim::ParseOid(Entry.substr(0, Entry.size() - 1)); }

    const std::string Entry = ".1.3.6.1.4.1." + PrivateMibRoot + ".96.1.";
};

TEST_F(TableScreenWalkTest, AnAgentThatRepeatsOrGoesBackEndsTheWalk)
{
    const struct {
        const char* name;
        std::string asked;
        std::string answer;
        std::vector<std::string> rows;
    } cases[] = {
        {"as the device has it", "", "", {"1:201/301", "2:202/302", "3:203/303", "4:204/304"}},
        {"repeats row 2", Entry + "2.2", Entry + "2.2", {"1:201/301", "2:202/302"}},
        {"goes back from row 3 to row 1", Entry + "2.3", Entry + "2.1", {"1:201/301", "2:202/302", "3:203/303"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FreshTable();
        if (!c.asked.empty())
            BreakWalk(*agent, c.asked, c.answer);
        std::vector<std::string> rows;
        const int count = screen::WalkTable(Entry, {2, 3}, 100, [&](const screen::TableRow& row) {
            rows.push_back(row.index + ":" + row.Value(0) + "/" + row.Value(1));
        });
        EXPECT_EQ(rows, c.rows);
        EXPECT_EQ(count, static_cast<int>(c.rows.size()));
    }
}

TEST_F(TableScreenWalkTest, ATableThatNeverEndsIsWalkedNoFurtherThanItsMaximumAndFails)
{
    FreshTable();
    devicesim::Faults faults;
    faults.endlessEntry = EntryName();
    agent->SetFaults(faults);
    agent->ClearLog();
    int handed = 0;
    const screen::WalkResult walk = screen::WalkTable(Entry, {2, 3}, 8, [&](const screen::TableRow&) { ++handed; });
    EXPECT_EQ(handed, 8);
    EXPECT_TRUE(walk.overran);
    EXPECT_TRUE(walk.Failed());
    EXPECT_EQ(walk.result, SnmpResultFailed);
    // Eight rows and the one that passed the maximum: nine requests, then no more.
    EXPECT_EQ(agent->Log().size(), 9u);
}

// Each case runs the connection check first, as a handler does, then the walk, then the road's
// word on how the walk ended. The first and second steps are held as well as later ones.
TEST_F(TableScreenWalkTest, OnlyAWalkThatStopsInsideItsTableEndsWithTheFailureGiven)
{
    constexpr int32_t NoAnswer = snmp::error::NoError;
    const QString Failure = "Get IRL profile information failed.";
    const QString Lost = "Connection lost!";
    const struct {
        const char* name;
        int maxRows;
        bool silent;                        // the device never answers, the check included
        std::optional<int> rowsAnswered;    // the walk breaks off after this many rows ...
        int32_t status = snmp::error::GenErr;  // ... with this status, or no answer
        int rows;
        bool inside;                        // the walk read less than the table
        QStringList messages;               // the check's and the road's
    } cases[] = {
        {"the table's end", 4, false, {}, {}, 4, false, {}},
        {"past the maximum", 3, false, {}, {}, 3, true, {Failure}},
        {"a device that never answers: the check has said it", 4, true, {}, {}, 0, true, {Lost}},
        {"genErr at the first step", 4, false, 0, snmp::error::GenErr, 0, true, {Failure}},
        {"genErr at the second step", 4, false, 1, snmp::error::GenErr, 1, true, {Failure}},
        {"genErr after two rows", 4, false, 2, snmp::error::GenErr, 2, true, {Failure}},
        {"no answer at the first step of a device that answered the check", 4, false, 0, NoAnswer, 0, true,
         {Failure}},
        {"no answer after exactly one row", 4, false, 1, NoAnswer, 1, true, {Failure}},
        {"no answer after two rows", 4, false, 2, NoAnswer, 2, true, {Failure}},
        {"no answer after the last row: no end was seen", 4, false, 4, NoAnswer, 4, true, {Failure}},
        {"noSuchName at the first step: the agent's view holds none of it", 4, false, 0, snmp::error::NoSuchName,
         0, false, {}},
        {"noSuchName after two rows, the end of the agent's view", 4, false, 2, snmp::error::NoSuchName, 2, false,
         {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        UseDevice("KWO_L_DC");
        ServeTable();
        if (c.silent)
            SilenceDevice();
        if (c.rowsAnswered) {
            devicesim::Faults faults;
            faults.walkBreak = devicesim::WalkBreak{EntryName(),
                                                    *c.rowsAnswered, c.status};
            agent->SetFaults(faults);
            ExpectSilentAgent();
        }
        user.Clear();
        screen::BeginDeviceHandler();
        int handed = 0;
        const screen::WalkResult walk = screen::WalkTable(Entry, {2, 3}, c.maxRows, [&](const screen::TableRow&) { ++handed; });
        EXPECT_EQ(handed, c.rows);
        EXPECT_EQ(walk.PastBound(), c.inside);
        // The handler ends where the road said what went wrong; after "Connection lost!" it goes
        // on, as after any failed check.
        EXPECT_EQ(screen::EndedPastBound(walk, Failure), c.messages.contains(Failure));
        EXPECT_EQ(user.MessageTexts(), c.messages);
        user.Clear();
        EXPECT_EQ(screen::EndedPastBound(walk), c.messages.contains(Failure));
        EXPECT_EQ(user.MessageTexts(),
                  c.messages.contains(Failure) ? QStringList{"Get snmp information failed."} : QStringList{});
    }
}

// A walk run with no connection check of its own before it (a lookup, the first row of a
// table): a first step without an answer is a read that failed, never an empty table. It says
// so unless the last connection check found this very agent gone and said "Connection lost!".
TEST_F(TableScreenWalkTest, AFirstRowThatGotNoAnswerIsNoEmptyTable)
{
    const struct {
        const char* name;
        bool rows;  // the table has rows
        std::optional<int32_t> status;  // the first step is refused with this, or gets no answer (0)
        std::string foundGone;  // the agent the last connection check found gone
        int found;
        bool known;
        bool said;
    } cases[] = {
        {"a row", true, {}, "", 1, true, false},
        {"an empty table", false, {}, "", 0, true, false},
        {"no answer", true, snmp::error::NoError, "", 0, false, true},
        {"no answer, another agent found gone before", true, snmp::error::NoError, "10.9.9.9", 0, false, true},
        {"no answer, this agent found gone before", true, snmp::error::NoError, "127.0.0.1", 0, false, false},
        {"genErr", true, snmp::error::GenErr, "", 0, false, true},
        {"noSuchName: the agent's view holds none of it", true, snmp::error::NoSuchName, "", 0, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        UseDevice("KWO_L_DC");
        UseCurrentAgentAsDefault();
        SetAgentFoundGone(c.foundGone);
        if (c.rows)
            ServeTable();
        if (c.status) {
            devicesim::Faults faults;
            faults.walkBreak = devicesim::WalkBreak{EntryName(), 0, *c.status};
            agent->SetFaults(faults);
            ExpectSilentAgent();
        }
        user.Clear();
        const screen::WalkResult first = screen::AnyRow(Entry, 2);
        EXPECT_EQ(first.rows, c.found);
        EXPECT_EQ(first.PastBound(), !c.known);
        EXPECT_EQ(screen::EndedPastBound(first), c.said);
        EXPECT_EQ(user.MessageTexts(), c.said ? QStringList{"Get snmp information failed."} : QStringList{});
    }
}

// A list with room for fewer rows than its table can hold keeps the first rows and says that it
// is not whole; a caller that needs only the first rows asks for no more.
TEST_F(TableScreenWalkTest, AListWithRoomForFewerRowsSaysWhenItIsNotWhole)
{
    constexpr int32_t NoAnswer = snmp::error::NoError;
    const struct {
        const char* name;
        screen::RowsTaken taken;
        bool endless = false;
        std::optional<int> rowsAnswered = {};  // the walk gets no answer after this many rows
        std::vector<std::string> rows;
        size_t requests;
        QStringList messages;
        bool whole;
    } cases[] = {
        {"room for every row", screen::ListRoom(4), false, {}, {"1", "2", "3", "4"}, 5, {}, true},
        {"room for three of four", screen::ListRoom(3), false, {}, {"1", "2", "3"}, 5,
         {"Only 3 of the 4 entries on the device are listed."}, false},
        {"room for one of four", screen::ListRoom(1), false, {}, {"1"}, 5,
         {"Only 1 of the 4 entries on the device are listed."}, false},
        {"room for two, a table that never ends", screen::ListRoom(2), true, {}, {"1", "2"}, 9,
         {"Get snmp information failed."}, false},
        {"room for two, no answer after three rows", screen::ListRoom(2), false, 3, {"1", "2"}, 5,
         {"Get snmp information failed."}, false},
        {"the first two rows only", screen::FirstRows(2), false, {}, {"1", "2"}, 2, {}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FreshTable();
        devicesim::Faults faults;
        if (c.endless)
            faults.endlessEntry = EntryName();
        if (c.rowsAnswered) {
            faults.walkBreak = devicesim::WalkBreak{EntryName(),
                                                    *c.rowsAnswered, NoAnswer};
            ExpectSilentAgent();
        }
        agent->SetFaults(faults);
        agent->ClearLog();
        user.Clear();
        std::vector<std::string> rows;
        const screen::WalkResult walk = screen::WalkTable(Entry, {2}, 8, [&](const screen::TableRow& row) { rows.push_back(row.index); }, {}, c.taken);
        EXPECT_EQ(rows, c.rows);
        // The steps that got an answer, and the one that did not (sent twice, with its retry).
        EXPECT_EQ(agent->Log().size(), c.requests);
        EXPECT_EQ(walk.Whole(), c.whole);
        screen::EndedPastBound(walk);
        EXPECT_EQ(user.MessageTexts(), c.messages);
    }
}

TEST_F(TableScreenWalkTest, EachCellStaysOnTheRowItsOidNames)
{
    const struct {
        const char* name;
        std::vector<std::string> hidden;
        std::vector<std::string> rows;
    } cases[] = {
        {"a hole in the second column", {"3.2"}, {"1:201/301", "2:202/", "3:203/303", "4:204/304"}},
        {"a hole in the first column", {"2.1", "2.3"}, {"1:/301", "2:202/302", "3:/303", "4:204/304"}},
        {"the first column runs out early", {"2.3", "2.4"}, {"1:201/301", "2:202/302", "3:/303", "4:/304"}},
        {"the second column runs out early", {"3.2", "3.3", "3.4"}, {"1:201/301", "2:202/", "3:203/", "4:204/"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FreshTable();
        devicesim::Faults faults;
        for (const std::string& object : c.hidden)
            faults.hidden.insert(devicesim::ParseOid(Entry + object));
        agent->SetFaults(faults);
        agent->ClearLog();
        std::vector<std::string> rows;
        const screen::WalkResult walk = screen::WalkTable(Entry, {2, 3}, 100, [&](const screen::TableRow& row) {
            rows.push_back(row.index + ":" + row.Value(0) + "/" + row.Value(1));
            EXPECT_EQ(row.Raw(0) == nullptr, row.Value(0).empty());
        });
        EXPECT_EQ(rows, c.rows);
        EXPECT_FALSE(walk.Failed());
    }
}

TEST_F(TableScreenWalkTest, AWholeTableIsReadWithOneRequestPerRowAskingEveryColumn)
{
    FreshTable();
    agent->ClearLog();
    screen::WalkTable(Entry, {2, 3}, 100, [](const screen::TableRow&) {});
    const std::vector<devicesim::ReceivedRequest> log = agent->Log();
    ASSERT_EQ(log.size(), 5u);  // four rows, then the table's end
    for (const devicesim::ReceivedRequest& request : log) {
        EXPECT_EQ(request.pduType, snmp::pdu::GetNextRequest);
        EXPECT_EQ(request.bindings.size(), 2u);
    }
}

}  // namespace
