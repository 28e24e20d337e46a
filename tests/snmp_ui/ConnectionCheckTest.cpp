// The connection check against an answering and a silent simulated device.

#include <gtest/gtest.h>

#include "snmp/AgentState.h"
#include "snmp/Snmpunit.h"
#include "snmp/ui/AgentConnection.h"
#include "tests/snmp_ui/DeviceDialogTest.h"

namespace {

class ConnectionCheckTest : public DeviceDialogTest {};

TEST_F(ConnectionCheckTest, AnAnsweringAgentBecomesTheDefaultWithoutAMessage)
{
    SetSnmpDefaultAgent({"10.9.9.9", "x", "y"});
    CheckAgentConnection();
    EXPECT_TRUE(user.MessageTexts().isEmpty());
    EXPECT_EQ(AgentReachable.load(), 1);
    const SnmpAgentTexts defaults = SnmpDefaultAgent();
    EXPECT_EQ(defaults.agentIP, "127.0.0.1");
    EXPECT_EQ(defaults.readCommunity, "public");
    EXPECT_EQ(defaults.writeCommunity, "private");
}

TEST_F(ConnectionCheckTest, ASilentAgentGivesConnectionLostOncePerCheck)
{
    SilenceDevice();
    CheckAgentConnection();
    EXPECT_EQ(user.MessageTexts(), QStringList({"Connection lost!"}));
    EXPECT_EQ(AgentReachable.load(), 0);
    EXPECT_EQ(AgentFoundGone(), "127.0.0.1");  // a walk of it that gets no answer adds no word
    EXPECT_EQ(SnmpAgentIP(), "127.0.0.1");  // the default agent changes all the same

    // The handler goes on: its own request fails in turn.
    std::string value;
    EXPECT_EQ(SnmpGetValue(".1.3.6.1.2.1.1.5.0", value), SnmpResultFailed);

    CheckAgentConnection();
    EXPECT_EQ(user.MessageTexts().size(), 2);

    // Once the agent answers again, nothing is taken as said.
    agent->SetFaults({});
    CheckAgentConnection();
    EXPECT_EQ(AgentFoundGone(), "");
}

TEST_F(ConnectionCheckTest, ACheckAfterPickingAnotherAgentAddressesTheNewOne)
{
    devicesim::Agent other("KWO_S_DC", "127.0.0.2", agent->Port());
    SetCurrentAgent({"127.0.0.2", "public", "private"});  // the model detection has not run yet
    CheckAgentConnection();
    EXPECT_TRUE(user.MessageTexts().isEmpty());
    EXPECT_EQ(SnmpAgentIP(), "127.0.0.2");
    EXPECT_EQ(other.Log().size(), 1u);
    EXPECT_EQ(CurrentDeviceModel(), "KWO_L_DC");
}

}  // namespace
