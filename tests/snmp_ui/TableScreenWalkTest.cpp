// The table road's walk against a simulated device whose walk does not move forward, passes
// the table's maximum or breaks off inside the table.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "snmp/AgentState.h"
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
        UseDevice("KWO_L_DC");
        UseCurrentAgentAsDefault();
        ServeTable();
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
    UseDevice("KWO_L_DC");
    UseCurrentAgentAsDefault();
    ServeTable();
    devicesim::Faults faults;
    faults.endlessEntry = devicesim::ParseOid(Entry.substr(0, Entry.size() - 1));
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

TEST_F(TableScreenWalkTest, OnlyAWalkThatStopsInsideItsTableEndsWithTheFailureGiven)
{
    constexpr int32_t NoAnswer = snmp::error::NoError;
    const struct {
        const char* name;
        int maxRows;
        bool silent;                        // the device never answers
        std::optional<int> rowsAnswered;    // the walk breaks off after this many rows ...
        int32_t status = snmp::error::GenErr;  // ... with this status, or no answer
        int rows;
        bool inside;
    } cases[] = {
        {"the table's end", 4, false, {}, {}, 4, false},
        {"past the maximum", 3, false, {}, {}, 3, true},
        {"a device that never answers", 4, true, {}, {}, 0, false},
        {"genErr after two rows", 4, false, 2, snmp::error::GenErr, 2, true},
        {"genErr at the first step", 4, false, 0, snmp::error::GenErr, 0, true},
        {"no answer after two rows", 4, false, 2, NoAnswer, 2, true},
        {"no answer from the first step on", 4, false, 0, NoAnswer, 0, false},
        {"noSuchName after two rows, the end of the agent's view", 4, false, 2, snmp::error::NoSuchName, 2, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        UseDevice("KWO_L_DC");
        UseCurrentAgentAsDefault();
        ServeTable();
        if (c.silent)
            SilenceDevice();
        if (c.rowsAnswered) {
            devicesim::Faults faults;
            faults.walkBreak = devicesim::WalkBreak{devicesim::ParseOid(Entry.substr(0, Entry.size() - 1)),
                                                    *c.rowsAnswered, c.status};
            agent->SetFaults(faults);
            ExpectSilentAgent();
        }
        user.Clear();
        int handed = 0;
        const screen::WalkResult walk = screen::WalkTable(Entry, {2, 3}, c.maxRows, [&](const screen::TableRow&) { ++handed; });
        EXPECT_EQ(handed, c.rows);
        EXPECT_EQ(walk.PastBound(), c.inside);
        EXPECT_EQ(screen::EndedPastBound(walk, "Get IRL profile information failed."), c.inside);
        EXPECT_EQ(user.MessageTexts(),
                  c.inside ? QStringList{"Get IRL profile information failed."} : QStringList{});
        user.Clear();
        EXPECT_EQ(screen::EndedPastBound(walk), c.inside);
        EXPECT_EQ(user.MessageTexts(), c.inside ? QStringList{"Get snmp information failed."} : QStringList{});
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
        UseDevice("KWO_L_DC");
        UseCurrentAgentAsDefault();
        ServeTable();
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
    UseDevice("KWO_L_DC");
    UseCurrentAgentAsDefault();
    ServeTable();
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
