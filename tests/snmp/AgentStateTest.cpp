// The shared current-agent and device state, read by several threads while one writes.

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "snmp/AgentState.h"
#include "tests/snmp/SharedState.h"

namespace {

// Each test leaves the state as the program starts, for the next one in whatever order.
class AgentStateTest : public ::testing::Test {
protected:
    // Restoring the shared state after each test also lets the first test rely on the defaults,
    // whichever test ran before it.
    void TearDown() override { ResetSnmpSharedState(); }
};

// These defaults are the ones ResetSnmpSharedState must bring back: no agent address, the model
// "UNKNOWN", no ports and an unreachable agent.
TEST_F(AgentStateTest, StartsWithNoAgentAndAnUnknownModel)
{
    EXPECT_EQ(CurrentAgentIP(), "");
    EXPECT_EQ(CurrentDeviceModel(), "UNKNOWN");
    EXPECT_EQ(PortCount(), 0);
    EXPECT_EQ(AgentReachable.load(), 0);
}

TEST_F(AgentStateTest, ReadersSeeAModelWithItsOwnPortCountAndAnAgentWithItsCommunities)
{
    // A consistent pair is stored before the writer starts, so early reads never see the defaults,
    // which would count as torn ("UNKNOWN" expects 16 ports, and 0 is not 16).
    SetCurrentDevice("KWO_S_AC", 16);
    SetCurrentAgent({"10.0.0.22", "read-b", "write-b"});
    std::atomic<bool> stop{false};
    // The writer switches between two whole pairs as fast as it can until told to stop.
    std::thread writer([&stop] {
        for (int i = 0; !stop.load(); ++i) {
            if (i % 2 == 0) {
                SetCurrentDevice("KWO_L_DC", 48);
                SetCurrentAgent({"10.0.0.1", "read-a", "write-a"});
            } else {
                SetCurrentDevice("KWO_S_AC", 16);
                SetCurrentAgent({"10.0.0.22", "read-b", "write-b"});
            }
        }
    });
    // A read counts as torn when its port count does not belong to its model, or its communities
    // do not belong to its address. The device and agent snapshots are checked separately, so each
    // only has to be whole on its own.
    int torn = 0;
    for (int i = 0; i < 20000; ++i) {
        const DeviceModelState device = CurrentDevice();
        torn += device.portCount != (device.model == "KWO_L_DC" ? 48 : 16);
        const SnmpAgentTexts agent = CurrentAgent();
        torn += agent.readCommunity != (agent.agentIP == "10.0.0.1" ? "read-a" : "read-b");
        torn += agent.writeCommunity != (agent.agentIP == "10.0.0.1" ? "write-a" : "write-b");
    }
    // The reads finish first, and the writer is joined before the check, so it never outlives
    // `stop`.
    stop = true;
    writer.join();
    EXPECT_EQ(torn, 0);
}

TEST_F(AgentStateTest, TheCurrentAgentBecomesTheDefaultAgent)
{
    SetCurrentAgent({"10.1.2.3", "r", "w"});
    // All three texts of the current agent are copied into the default agent.
    UseCurrentAgentAsDefault();
    const SnmpAgentTexts defaults = SnmpDefaultAgent();
    EXPECT_EQ(defaults.agentIP, "10.1.2.3");
    EXPECT_EQ(defaults.readCommunity, "r");
    EXPECT_EQ(defaults.writeCommunity, "w");
}

}  // namespace
