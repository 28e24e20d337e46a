// The simulated device's interface states: which lines are up, down and in alarm on each model,
// the lines that change over time, and states fixed by a test.

#include <gtest/gtest.h>

#include <chrono>
#include <set>
#include <thread>

#include "tools/devicesim/DeviceSim.h"
#include "tools/devicesim/InterfacesModule.h"
#include "tools/devicesim/Models.h"

namespace {

using namespace devicesim;

// Reads one column of the ifTable row for `ifIndex` and returns its number. An absent object gives
// -1, so the checks below can tell a missing row apart from any status.
int64_t Status(const MibStore& mib, uint32_t column, uint32_t ifIndex)
{
    const auto value = mib.Get({1, 3, 6, 1, 2, 1, 2, 2, 1, column, ifIndex});
    return value ? value->number : -1;
}

TEST(InterfacesModule, LinesAndUplinksOfEachModel)
{
    for (const char* text : {"KWO_L_DC", "KWO_S_AC", "KWO_VOVE_M_DC"}) {
        const ModelInfo& model = *FindModel(text);
        MibStore mib;
        InstallInterfaces(mib, model);
        // On KWO_VOVE_ models the first line's ifIndex is 6, and on the others it is 5. The check
        // below shows that ifIndex 3 exists only on the KWO_VOVE_ models.
        const uint32_t base = model.text.starts_with("KWO_VOVE_") ? 6 : 5;
        EXPECT_EQ(LineIfIndex(model, 1), base) << text;
        EXPECT_EQ(Status(mib, 7, 3), model.text.starts_with("KWO_VOVE_") ? 1 : -1) << text;
        // Column 8 of ifIndex 1 reads 1 on every model, so the first interface is installed up.
        EXPECT_EQ(Status(mib, 8, 1), 1) << text;
        EXPECT_EQ(Status(mib, 7, LineIfIndex(model, 1)), 1) << text;
        EXPECT_EQ(Status(mib, 8, LineIfIndex(model, model.dslPorts)), 1) << text;
        EXPECT_EQ(Status(mib, 7, LineIfIndex(model, model.dslPorts + 1)), -1) << text;  // no such line
        // The alarm port stays administratively up (column 7 is 1) while column 8 reads 7, so both
        // columns are checked for it.
        EXPECT_EQ(Status(mib, 7, LineIfIndex(model, AlarmPort)), 1) << text;
        EXPECT_EQ(Status(mib, 8, LineIfIndex(model, AlarmPort)), 7) << text;
        EXPECT_EQ(Status(mib, 7, LineIfIndex(model, DownPorts[0])), 2) << text;
        // A manager may write the administrative column, but the operational column is read-only.
        EXPECT_EQ(mib.AccessOf({1, 3, 6, 1, 2, 1, 2, 2, 1, 7, 1}), Access::ReadWrite);
        EXPECT_EQ(mib.AccessOf({1, 3, 6, 1, 2, 1, 2, 2, 1, 8, 1}), Access::ReadOnly);
    }
}

TEST(InterfacesModule, ChangingLinesGoUpAndDownAndATestCanFixThem)
{
    const ModelInfo& model = *FindModel("KWO_M_AC");
    MibStore mib;
    InstallInterfaces(mib, model);
    // From here the MIB is changed every 20 ms while the test reads it, so each read can see
    // either state.
    StartChangingLines(mib, model, std::chrono::milliseconds(20));
    const uint32_t line = LineIfIndex(model, FlappingPorts[0]);
    std::set<int64_t> seen;
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    // Sampling stops once two different values are seen, or after 30 s so that a line that never
    // changes cannot hang the test.
    while (seen.size() < 2 && std::chrono::steady_clock::now() < end) {
        seen.insert(Status(mib, 8, line));
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_EQ(seen, (std::set<int64_t>{1, 2}));

    SetInterfaceStatus(mib, line, 1, 7);
    // The wait spans more than two 20 ms change periods, so the check below shows that the fixed
    // state outlasts the changer's ticks.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_EQ(Status(mib, 8, line), 7);
}

}  // namespace
