// The table road's walk against a simulated device whose walk does not move forward.

#include <gtest/gtest.h>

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
        const int count = screen::WalkTable(Entry, {2, 3}, [&](const screen::TableRow& row) {
            rows.push_back(row.index + ":" + row.Value(0) + "/" + row.Value(1));
        });
        EXPECT_EQ(rows, c.rows);
        EXPECT_EQ(count, static_cast<int>(c.rows.size()));
    }
}

}  // namespace
