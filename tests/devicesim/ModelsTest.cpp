// The models of the simulated device and their system group.

#include <gtest/gtest.h>

#include <thread>

#include "tests/devicesim/SnmpTestClient.h"
#include "tools/devicesim/DeviceSim.h"

using devicesim::ParseOid;
using devicesim::testing::SnmpTestClient;
using snmp::AsnValue;

namespace {

// sysObjectID.0 and sysUpTime.0 from the standard system group.
const snmp::Oid SysObjectId = ParseOid("1.3.6.1.2.1.1.2.0");
const snmp::Oid SysUpTime = ParseOid("1.3.6.1.2.1.1.3.0");

TEST(SimModelsTest, EachModelAnswersItsSysObjectId)
{
    // Each model and the last arc of the sysObjectID it must report under 1.3.6.1.4.1.5432.1300.
    const std::pair<const char*, uint32_t> expected[] = {
        {"KWO_L_DC", 11},       {"KWO_L_AC", 12},       {"KWO_M_DC", 13},       {"KWO_M_AC", 14},
        {"KWO_S_DC", 15},       {"KWO_S_AC", 16},       {"KWO_VOVE_L_AC", 200}, {"KWO_VOVE_L_DC", 201},
        {"KWO_VOVE_M_AC", 202}, {"KWO_VOVE_M_DC", 203},
    };
    std::vector<std::string> models;
    for (const auto& [model, number] : expected) {
        models.push_back(model);
        // A fresh agent is started for each model, and the client talks to it on the port that
        // agent reports.
        devicesim::Agent agent(model);
        SnmpTestClient client("127.0.0.1", agent.Port());
        auto answer = client.Request(snmp::pdu::GetRequest, {SysObjectId});
        ASSERT_TRUE(answer) << model;
        EXPECT_EQ(answer->bindings.at(0).value,
                  AsnValue::MakeOid(ParseOid("1.3.6.1.4.1.5432.1300." + std::to_string(number))))
            << model;
    }
    // KnownModels must list exactly these names, in this table's order.
    EXPECT_EQ(devicesim::KnownModels(), models);
}

TEST(SimModelsTest, SysUpTimeCountsHundredthsSinceTheAgentStarted)
{
    devicesim::Agent agent("KWO_S_AC");
    SnmpTestClient client("127.0.0.1", agent.Port());
    auto first = client.Request(snmp::pdu::GetRequest, {SysUpTime});
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    auto second = client.Request(snmp::pdu::GetRequest, {SysUpTime});
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->bindings.at(0).value.type, snmp::asn::TimeTicks);
    // 50 ms is 5 hundredths, so the second reading must be at least 5 ticks above the first.
    EXPECT_GE(second->bindings.at(0).value.number, first->bindings.at(0).value.number + 5);
}

TEST(SimModelsTest, AgentsOnOtherLoopbackAddressesShareOnePort)
{
    devicesim::Agent first("KWO_L_AC", "127.0.0.2");
    // Here the second agent is given the first agent's port on a different loopback address.
    devicesim::Agent second("KWO_VOVE_M_DC", "127.0.0.3", first.Port());
    EXPECT_EQ(second.Port(), first.Port());
    for (const devicesim::Agent* agent : {&first, &second}) {
        SnmpTestClient client(agent->Address(), agent->Port());
        // sysName.0 answers with each agent's own model name, which shows the two agents are kept
        // apart on the shared port.
        auto answer = client.Request(snmp::pdu::GetRequest, {ParseOid("1.3.6.1.2.1.1.5.0")});
        ASSERT_TRUE(answer) << agent->Address();
        EXPECT_EQ(answer->bindings.at(0).value, AsnValue::MakeOctets(agent->Model()));
    }
    // A third agent on an address and port that are already taken throws runtime_error.
    EXPECT_THROW(devicesim::Agent("KWO_L_AC", "127.0.0.2", first.Port()), std::runtime_error);
}

TEST(SimModelsTest, AnUnknownModelOrAddressIsRefused)
{
    // Model names must match exactly, including case, and a name with a suffix missing is refused.
    for (const char* model : {"", "KWO_VOVE_L", "kwo_l_dc", "VEQ410", "UNKNOWN"})
        EXPECT_THROW(devicesim::Agent{model}, std::invalid_argument) << model;
    // Only a dotted IPv4 address is accepted, so a host name is refused, and so is an octet above
    // 255.
    EXPECT_THROW(devicesim::Agent("KWO_L_DC", "localhost"), std::invalid_argument);
    EXPECT_THROW(devicesim::Agent("KWO_L_DC", "127.0.0.256"), std::invalid_argument);
}

}  // namespace
