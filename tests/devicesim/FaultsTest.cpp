// Fault injection of the simulated device, as a manager sees it on the wire.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <optional>

#include "tests/devicesim/AgentLog.h"
#include "tests/devicesim/SnmpTestClient.h"
#include "tools/devicesim/DeviceSim.h"

using devicesim::Faults;
using devicesim::ParseOid;
using devicesim::testing::SnmpTestClient;
using snmp::AsnValue;
using namespace std::chrono_literals;

namespace {

// sysName holds the model name as text, and sysServices is a number.
const snmp::Oid SysName = ParseOid("1.3.6.1.2.1.1.5.0");
const snmp::Oid SysServices = ParseOid("1.3.6.1.2.1.1.7.0");

class SimFaultsTest : public ::testing::Test {
protected:
    // agent is declared before client, so its port is ready when client is built from it.
    devicesim::Agent agent{"KWO_M_AC"};
    SnmpTestClient client{"127.0.0.1", agent.Port()};

    // Builds a request with a chosen id so the test can send the same request twice by hand.
    snmp::Message GetSysName(int32_t requestId)
    {
        return SnmpTestClient::MakeRequest(snmp::pdu::GetRequest, requestId,
                                           {{SysName, AsnValue::MakeNull()}}, "public");
    }
};

TEST_F(SimFaultsTest, NoAnswerDropsEveryRequestUntilCleared)
{
    {
        Faults faults;
        faults.noAnswer = true;
        agent.SetFaults(faults);
    }
    // The SET is also dropped unapplied. sysName below still holds the model name.
    EXPECT_FALSE(client.Request(snmp::pdu::GetRequest, {SysName}, "public", 200ms));
    EXPECT_FALSE(client.Set({{SysName, AsnValue::MakeOctets("x")}}, "private", 200ms));
    // Each dropped request is still logged by the agent.
    EXPECT_EQ(LogOnceItHolds(agent, 2).size(), 2u);
    EXPECT_EQ(*agent.Mib().Get(SysName), AsnValue::MakeOctets("KWO_M_AC"));

    // Empty Faults clears every fault, and answers resume.
    agent.SetFaults({});
    EXPECT_TRUE(client.Request(snmp::pdu::GetRequest, {SysName}));
}

TEST_F(SimFaultsTest, AnsweredBeforeSilenceAnswersSoManyRequestsThenNone)
{
    {
        Faults faults;
        // Exactly one request is answered. Every request after it, GETs and SETs alike, goes
        // unanswered and is not applied.
        faults.answeredBeforeSilence = 1;
        agent.SetFaults(faults);
    }
    EXPECT_TRUE(client.Request(snmp::pdu::GetRequest, {SysName}));
    EXPECT_FALSE(client.Request(snmp::pdu::GetRequest, {SysName}, "public", 200ms));
    EXPECT_FALSE(client.Set({{SysName, AsnValue::MakeOctets("x")}}, "private", 200ms));
    EXPECT_EQ(*agent.Mib().Get(SysName), AsnValue::MakeOctets("KWO_M_AC"));

    // Set again, the count starts afresh.
    {
        Faults faults;
        faults.answeredBeforeSilence = 0;
        agent.SetFaults(faults);
    }
    // Set to 0, the next request is already unanswered, since the count restarted and was used up
    // at once.
    EXPECT_FALSE(client.Request(snmp::pdu::GetRequest, {SysName}, "public", 200ms));
    agent.SetFaults({});
    EXPECT_TRUE(client.Request(snmp::pdu::GetRequest, {SysName}));
}

// The first datagram of each request id is dropped, and its resend with the same id is answered.
// Two ids show this happens for each request, not just once.
TEST_F(SimFaultsTest, AnswerRetryOnlyAnswersTheRepeatOfEachRequest)
{
    {
        Faults faults;
        faults.answerRetryOnly = true;
        agent.SetFaults(faults);
    }
    for (int32_t requestId : {41, 42}) {
        client.Send(GetSysName(requestId));
        EXPECT_FALSE(client.Receive(150ms)) << requestId << ": the first datagram is dropped";
        client.Send(GetSysName(requestId));
        auto answer = client.Receive();
        ASSERT_TRUE(answer) << requestId;
        EXPECT_EQ(answer->pdu.requestId, requestId);
    }
}

TEST_F(SimFaultsTest, DelayAnswersLate)
{
    {
        Faults faults;
        faults.delay = 400ms;
        agent.SetFaults(faults);
    }
    // The answer is held back at least the delay, however late a busy machine lets it arrive.
    const auto sent = std::chrono::steady_clock::now();
    client.Send(GetSysName(7));
    auto answer = client.Receive(10000ms);
    const auto waited = std::chrono::steady_clock::now() - sent;
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->pdu.requestId, 7);
    EXPECT_GE(waited, 400ms);
}

TEST(SimFaultsStopTest, AnAgentStopsWithoutWaitingOutADelayedAnswer)
{
    auto agent = std::make_unique<devicesim::Agent>("KWO_S_DC");
    {
        Faults faults;
        // 60 s is far longer than the test may take, so destroying the agent must not wait for the
        // pending answer.
        faults.delay = 60s;
        agent->SetFaults(faults);
    }
    SnmpTestClient client("127.0.0.1", agent->Port());
    client.Send(SnmpTestClient::MakeRequest(snmp::pdu::GetRequest, 1,
                                            {{SysName, AsnValue::MakeNull()}}, "public"));
    // Waiting for the log entry ensures the request reached the agent before it is destroyed.
    while (agent->Log().empty())
        std::this_thread::sleep_for(1ms);
    agent.reset();  // a hang here would show as the test's time-out
    // The delayed answer never arrives after the agent is gone.
    EXPECT_FALSE(client.Receive(100ms));
}

TEST_F(SimFaultsTest, AnErrorStatusAnswersEveryRequestWithItAndAppliesNothing)
{
    {
        // GenErr with index 3 is returned as given, even though only two bindings are asked for.
        Faults faults;
        faults.errorStatus = snmp::error::GenErr;
        faults.errorIndex = 3;
        agent.SetFaults(faults);
    }
    auto get = client.Request(snmp::pdu::GetRequest, {SysName, SysServices});
    ASSERT_TRUE(get);
    EXPECT_EQ(get->errorStatus, snmp::error::GenErr);
    EXPECT_EQ(get->errorIndex, 3);
    // The error answer still carries both bindings.
    EXPECT_EQ(get->bindings.size(), 2u);

    auto set = client.Set({{SysName, AsnValue::MakeOctets("x")}});
    ASSERT_TRUE(set);
    EXPECT_EQ(set->errorStatus, snmp::error::GenErr);
    // The SET answered with the error is not applied.
    EXPECT_EQ(*agent.Mib().Get(SysName), AsnValue::MakeOctets("KWO_M_AC"));

    EXPECT_FALSE(client.Request(snmp::pdu::GetRequest, {SysName}, "wrong", 150ms))
        << "a foreign community still gets nothing";
}

TEST_F(SimFaultsTest, WrongTypeReplacesTheTypeOfEveryValue)
{
    {
        Faults faults;
        // The value keeps its content in the new type's form. sysName's text stays the same, and
        // sysServices' number becomes decimal text.
        faults.wrongType = snmp::asn::OctetString;
        agent.SetFaults(faults);
    }
    auto answer = client.Request(snmp::pdu::GetRequest, {SysName, SysServices});
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->errorStatus, snmp::error::NoError);
    EXPECT_EQ(answer->bindings.at(0).value, AsnValue::MakeOctets("KWO_M_AC"));
    EXPECT_EQ(answer->bindings.at(1).value, AsnValue::MakeOctets("127"));

    {
        Faults faults;
        faults.wrongType = snmp::asn::Integer;
        agent.SetFaults(faults);
    }
    // GET-NEXT answers are retyped too, while the name stays sysName.
    answer = client.Request(snmp::pdu::GetNextRequest, {ParseOid("1.3.6.1.2.1.1.5")});
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->bindings.at(0).name, SysName);
    EXPECT_EQ(answer->bindings.at(0).value.type, snmp::asn::Integer);
    // Only the answer is retyped; the store keeps the original type.
    EXPECT_EQ(agent.Mib().Get(SysName)->type, snmp::asn::OctetString) << "the store keeps its type";
}

// A walk over a table with a single-number index (ifOperStatus by ifIndex), one GET-NEXT a row from
// the last answer: each walk gets its first rows, then the step after them is refused, however
// the walk begins and whether the fault names the table's entry or the walked column.
TEST_F(SimFaultsTest, AWalkBreakRefusesEachWalkOfASingleNumberIndexAfterItsRows)
{
    const snmp::Oid entry = ParseOid("1.3.6.1.2.1.2.2.1");
    const snmp::Oid column = ParseOid("1.3.6.1.2.1.2.2.1.8");
    const struct {
        const char* name;
        snmp::Oid named;  // what the fault names
        snmp::Oid first;  // what the walk's first GET-NEXT asks for
    } cases[] = {
        {"from the column", entry, column},
        {"from a cursor at index 0", entry, ParseOid("1.3.6.1.2.1.2.2.1.8.0")},
        {"the fault naming the column", column, ParseOid("1.3.6.1.2.1.2.2.1.8.0")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Faults faults;
        // After 3 rows of a walk, the next GET-NEXT is answered with GenErr.
        faults.walkBreak = devicesim::WalkBreak{c.named, 3, snmp::error::GenErr};
        agent.SetFaults(faults);
        // Two walks each see exactly 3 rows, so the count restarts with each walk.
        for (int walk = 1; walk <= 2; ++walk) {
            SCOPED_TRACE(walk);
            int rows = 0;
            snmp::Oid asked = c.first;
            std::optional<snmp::Pdu> answer;
            // Bounded: a walk the fault does not break ends at the column's end or here.
            while (rows < 100) {
                answer = client.Request(snmp::pdu::GetNextRequest, {asked});
                ASSERT_TRUE(answer);
                if (answer->errorStatus != snmp::error::NoError)
                    break;
                ASSERT_EQ(answer->bindings.size(), 1u);
                const snmp::Oid& name = answer->bindings.front().name;
                // Leaving the ifOperStatus column ends the walk without any error.
                if (name.size() <= column.size() || !std::equal(column.begin(), column.end(), name.begin()))
                    break;
                ++rows;
                asked = name;
            }
            // The loop runs at least once, so answer is always set when these checks read it.
            EXPECT_EQ(rows, 3);
            EXPECT_EQ(answer->errorStatus, snmp::error::GenErr);
        }
    }
}

}  // namespace
