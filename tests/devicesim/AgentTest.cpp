// SNMPv1 semantics of the simulated device, driven over UDP with hand-encoded requests.

#include <gtest/gtest.h>

#include <mutex>
#include <utility>

#include "platform/snmp/Ber.h"
#include "tests/ElementOf.h"
#include "tests/devicesim/SnmpTestClient.h"
#include "tools/devicesim/DeviceSim.h"

using devicesim::Access;
using devicesim::MibStore;
using devicesim::ParseOid;
using devicesim::testing::SnmpTestClient;
using snmp::AsnValue;
using snmp::Oid;
namespace error = snmp::error;
namespace pdu = snmp::pdu;

namespace {

const Oid SysDescr = ParseOid("1.3.6.1.2.1.1.1.0");
const Oid SysContact = ParseOid("1.3.6.1.2.1.1.4.0");
const Oid SysName = ParseOid("1.3.6.1.2.1.1.5.0");
const Oid SysLocation = ParseOid("1.3.6.1.2.1.1.6.0");
const Oid Missing = ParseOid("1.3.6.1.2.1.1.99.0");
// Beyond every object a module installs: the end of the view.
const Oid Last = ParseOid("2.999.1");

// Each test gets its own simulated device, so values set in one test never reach another.
class SimAgentTest : public ::testing::Test {
protected:
    devicesim::Agent agent{"KWO_L_DC"};
    // Declared after agent so that agent.Port() already exists when the client is built.
    SnmpTestClient client{"127.0.0.1", agent.Port()};

    // Gives the end of the view a known value; the tests below expect to read back the integer 7
    // there.
    void SetUp() override { agent.Mib().Set(Last, AsnValue::MakeInteger(7)); }

    std::vector<Oid> NamesOf(const snmp::Pdu& answer)
    {
        std::vector<Oid> names;
        for (const auto& binding : answer.bindings)
            names.push_back(binding.name);
        return names;
    }
};

// index is the 1-based position of the binding the error names, and 0 when there is no error.
struct ErrorCase {
    const char* what;
    std::vector<Oid> names;
    int32_t status;
    int32_t index;
};

TEST_F(SimAgentTest, GetAnswersEachInstanceOrNoSuchNameAtTheFirstMissingOne)
{
    // The error index points at the first missing name only: with the second and third missing it
    // is 2. A group or an instance with an extra suffix is not an instance, so GET refuses it.
    const ErrorCase cases[] = {
        {"all present", {SysDescr, SysName, Last}, error::NoError, 0},
        {"first missing", {Missing, SysName}, error::NoSuchName, 1},
        {"second and third missing", {SysName, Missing, Missing}, error::NoSuchName, 2},
        {"a group, not an instance", {ParseOid("1.3.6.1.2.1.1")}, error::NoSuchName, 1},
        {"an instance with a suffix", {ParseOid("1.3.6.1.2.1.1.1.0.0")}, error::NoSuchName, 1},
    };
    for (const ErrorCase& c : cases) {
        auto answer = client.Request(pdu::GetRequest, c.names);
        ASSERT_TRUE(answer) << c.what;
        EXPECT_EQ(answer->type, pdu::GetResponse) << c.what;
        EXPECT_EQ(answer->errorStatus, c.status) << c.what;
        EXPECT_EQ(answer->errorIndex, c.index) << c.what;
        // Even a refused GET lists the request's names in order.
        EXPECT_EQ(NamesOf(*answer), c.names) << c.what << ": the answer lists the request's names";
        if (c.status == error::NoError) {
            // The second binding is SysName, which holds the model name the agent was built with;
            // the third is Last.
            EXPECT_EQ(ElementOf(answer->bindings, 1).value, AsnValue::MakeOctets("KWO_L_DC"));
            EXPECT_EQ(ElementOf(answer->bindings, 2).value, AsnValue::MakeInteger(7));
        } else {
            // On error the values are not read: each binding comes back as Null.
            for (const auto& binding : answer->bindings)
                EXPECT_EQ(binding.value.type, snmp::asn::Null) << c.what << ": bindings echoed";
        }
    }
}

TEST_F(SimAgentTest, GetNextGivesTheFollowingObjectOfEachBinding)
{
    // GetNext on a group gives its first instance, on an instance gives the next object, and on a
    // prefix of SysName gives SysName itself; the fourth binding, 2.999, yields Last.
    auto answer = client.Request(pdu::GetNextRequest,
                                 {ParseOid("1.3.6.1.2.1.1"), SysDescr, ParseOid("1.3.6.1.2.1.1.5"),
                                  ParseOid("2.999")});
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->errorStatus, error::NoError);
    EXPECT_EQ(NamesOf(*answer),
              (std::vector<Oid>{SysDescr, ParseOid("1.3.6.1.2.1.1.2.0"), SysName, Last}));
    EXPECT_EQ(ElementOf(answer->bindings, 3).value, AsnValue::MakeInteger(7));
}

// A binding with nothing after it ends the view: NoSuchName, with the index of that binding and
// the names echoed.
TEST_F(SimAgentTest, GetNextPastTheEndOfTheViewIsNoSuchNameWithItsIndex)
{
    const ErrorCase cases[] = {
        {"the last object", {Last}, error::NoSuchName, 1},
        {"after the last", {SysName, ParseOid("2.999.2")}, error::NoSuchName, 2},
    };
    for (const ErrorCase& c : cases) {
        auto answer = client.Request(pdu::GetNextRequest, c.names);
        ASSERT_TRUE(answer) << c.what;
        EXPECT_EQ(answer->errorStatus, c.status) << c.what;
        EXPECT_EQ(answer->errorIndex, c.index) << c.what;
        EXPECT_EQ(NamesOf(*answer), c.names) << c.what;
    }
}

TEST_F(SimAgentTest, AWalkVisitsEveryObjectInOrderAndEndsWithNoSuchName)
{
    std::vector<Oid> walked;
    // Sorts before every installed name, so the first GetNext returns the first object.
    Oid cursor = {0, 0};
    for (;;) {
        auto answer = client.Request(pdu::GetNextRequest, {cursor});
        ASSERT_TRUE(answer);
        if (answer->errorStatus == error::NoSuchName)
            break;
        ASSERT_EQ(answer->errorStatus, error::NoError);
        // Without a strict advance the loop could ask for the same name forever.
        ASSERT_GT(answer->bindings.at(0).name, cursor) << "the walk must advance";
        cursor = answer->bindings[0].name;
        walked.push_back(cursor);
    }
    // Because each name is greater than the one before, an equal count means each object was
    // visited exactly once.
    ASSERT_EQ(walked.size(), agent.Mib().Size());
    EXPECT_EQ(walked.back(), Last);
    for (const Oid& name : walked)
        EXPECT_TRUE(agent.Mib().Get(name));
}

TEST_F(SimAgentTest, SetAppliesEveryBindingAndAnswersThemBack)
{
    std::vector<snmp::VarBind> bindings = {{SysName, AsnValue::MakeOctets("dslam-7")},
                                           {SysLocation, AsnValue::MakeOctets(std::string("a\0b", 3))}};
    auto answer = client.Set(bindings);
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->errorStatus, error::NoError);
    EXPECT_EQ(answer->bindings, bindings);
    auto read = client.Request(pdu::GetRequest, {SysName, SysLocation});
    ASSERT_TRUE(read);
    EXPECT_EQ(read->bindings, bindings);
}

// Each case puts a valid change to SysName next to a bad binding; SysName still holding its
// initial value proves the SET is all or nothing.
TEST_F(SimAgentTest, AFailingSetBindingAppliesNoneOfThem)
{
    struct SetCase {
        const char* what;
        std::vector<snmp::VarBind> bindings;
        int32_t status;
        int32_t index;
    };
    const auto changedName = snmp::VarBind{SysName, AsnValue::MakeOctets("changed")};
    const SetCase cases[] = {
        // SNMPv1 has no readOnly status: an object that cannot be written is not in the view.
        {"read-only object", {changedName, {SysDescr, AsnValue::MakeOctets("x")}}, error::NoSuchName, 2},
        {"DisplayString too long", {changedName, {SysContact, AsnValue::MakeOctets(std::string(256, 'c'))}},
         error::BadValue, 2},
        {"wrong type", {changedName, {SysContact, AsnValue::MakeInteger(1)}}, error::BadValue, 2},
        {"IpAddress for a string", {changedName, {SysContact, AsnValue::MakeOctets("abcd", snmp::asn::IpAddress)}},
         error::BadValue, 2},
        {"missing object", {changedName, {Missing, AsnValue::MakeInteger(1)}}, error::NoSuchName, 2},
        {"first of three", {{Missing, AsnValue::MakeInteger(1)}, changedName, changedName}, error::NoSuchName, 1},
    };
    for (const SetCase& c : cases) {
        auto answer = client.Set(c.bindings);
        ASSERT_TRUE(answer) << c.what;
        EXPECT_EQ(answer->errorStatus, c.status) << c.what;
        EXPECT_EQ(answer->errorIndex, c.index) << c.what;
        EXPECT_EQ(answer->bindings, c.bindings) << c.what;
        EXPECT_EQ(*agent.Mib().Get(SysName), AsnValue::MakeOctets("KWO_L_DC")) << c.what;
    }
}

TEST_F(SimAgentTest, AStringObjectTakesTheSizesItsObjectAllowsAndNoMore)
{
    struct SizeCase {
        Oid name;
        size_t maxSize;
    };
    const SizeCase cases[] = {
        {SysContact, 255},
        {SysName, 255},
        {SysLocation, 255},
        {ParseOid("1.3.6.1.4.1.5432.1300.8.1.6.1.1.0"), 100},  // vendor information
        {ParseOid("1.3.6.1.4.1.5432.1300.8.1.3.8.1.2.1"), 255},  // the name of VLAN 1
    };
    for (const SizeCase& c : cases) {
        const snmp::VarBind longest = {c.name, AsnValue::MakeOctets(std::string(c.maxSize, 'a'))};
        auto taken = client.Set({longest});
        ASSERT_TRUE(taken);
        EXPECT_EQ(taken->errorStatus, error::NoError) << c.maxSize;
        EXPECT_EQ(agent.Mib().Get(c.name), longest.value);

        // One byte over the limit gives BadValue at index 1, and the value written just before
        // stays.
        auto refused = client.Set({{c.name, AsnValue::MakeOctets(std::string(c.maxSize + 1, 'b'))}});
        ASSERT_TRUE(refused);
        EXPECT_EQ(refused->errorStatus, error::BadValue) << c.maxSize;
        EXPECT_EQ(refused->errorIndex, 1);
        EXPECT_EQ(agent.Mib().Get(c.name), longest.value) << "a refused value is not kept";
    }
}

TEST_F(SimAgentTest, ASetHandlerValidatesEveryBindingBeforeAnyIsApplied)
{
    // A table whose rows are created by a SET of their status column (1..6 valid, 4 creates).
    const Oid table = ParseOid("1.3.6.1.4.1.5432.99.1");
    // The handler runs on the agent's thread.
    std::mutex callsMutex;
    // Guarded by callsMutex because the handler fills it on the agent's thread while the test
    // reads it on its own.
    std::vector<std::pair<Oid, bool>> calls;
    auto takeCalls = [&] {
        std::lock_guard lock(callsMutex);
        // Returns what was recorded and leaves the list empty, so each check sees only one
        // request's calls.
        return std::exchange(calls, {});
    };
    agent.Mib().OnSet(table, [&](MibStore& mib, const Oid& name, const AsnValue& value, bool apply) {
        std::lock_guard lock(callsMutex);
        calls.emplace_back(name, apply);
        // Values 1 to 6 pass and any other is refused; 9 on row2 fails the first request.
        if (value.type != snmp::asn::Integer || value.number < 1 || value.number > 6)
            return error::BadValue;
        if (apply)
            mib.Set(name, AsnValue::MakeInteger(1));
        return error::NoError;
    });
    Oid row1 = table, row2 = table;
    row1.push_back(1);
    row2.push_back(2);

    auto refused = client.Set({{row1, AsnValue::MakeInteger(4)}, {row2, AsnValue::MakeInteger(9)}});
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->errorStatus, error::BadValue);
    EXPECT_EQ(refused->errorIndex, 2);
    // row1's binding was valid, yet it is not created, since row2 failed during the check pass.
    EXPECT_FALSE(agent.Mib().Get(row1));
    EXPECT_EQ(takeCalls(), (std::vector<std::pair<Oid, bool>>{{row1, false}, {row2, false}}));

    auto created = client.Set({{row1, AsnValue::MakeInteger(4)}, {row2, AsnValue::MakeInteger(4)}});
    ASSERT_TRUE(created);
    EXPECT_EQ(created->errorStatus, error::NoError);
    // The handler checks every binding (apply false) before it applies any, both in request order.
    EXPECT_EQ(takeCalls(),
              (std::vector<std::pair<Oid, bool>>{{row1, false}, {row2, false}, {row1, true}, {row2, true}}));
    EXPECT_EQ(agent.Mib().Get(row2), AsnValue::MakeInteger(1));
}

TEST_F(SimAgentTest, CommunitiesDecideWhatIsAnswered)
{
    struct CommunityCase {
        const char* community;
        uint8_t pduType;
        std::optional<int32_t> status;  // nullopt: no answer
    };
    // Community names are case sensitive; an unknown or empty one gets no answer at all, while
    // public may read but finds nothing writable.
    const CommunityCase cases[] = {
        {"public", pdu::GetRequest, error::NoError},
        {"public", pdu::GetNextRequest, error::NoError},
        {"private", pdu::GetRequest, error::NoError},
        {"private", pdu::GetNextRequest, error::NoError},
        {"private", pdu::SetRequest, error::NoError},
        {"public", pdu::SetRequest, error::NoSuchName},  // nothing is writable in its view
        {"Public", pdu::GetRequest, std::nullopt},
        {"", pdu::GetRequest, std::nullopt},
        {"wrong", pdu::SetRequest, std::nullopt},
    };
    for (const CommunityCase& c : cases) {
        auto request = SnmpTestClient::MakeRequest(
            c.pduType, client.NextRequestId(), {{SysContact, AsnValue::MakeOctets("ops")}}, c.community);
        client.Send(request);
        // A short wait where silence is expected keeps the test quick; answers get a full second.
        auto answer = client.Receive(std::chrono::milliseconds(c.status ? 1000 : 150));
        ASSERT_EQ(answer.has_value(), c.status.has_value()) << c.community << " " << int(c.pduType);
        if (answer) {
            EXPECT_EQ(answer->community, c.community);
            EXPECT_EQ(answer->pdu.requestId, request.pdu.requestId);
            EXPECT_EQ(answer->pdu.errorStatus, *c.status) << c.community << " " << int(c.pduType);
        }
    }
    EXPECT_EQ(agent.Log().size(), std::size(cases)) << "unanswered requests are logged too";
}

TEST_F(SimAgentTest, MalformedOrForeignDatagramsGetNoAnswerAndDoNotStopTheAgent)
{
    auto v2c = SnmpTestClient::MakeRequest(pdu::GetRequest, 1, {{SysName, AsnValue::MakeNull()}}, "public");
    v2c.version = 1;
    auto response = SnmpTestClient::MakeRequest(pdu::GetResponse, 2, {{SysName, AsnValue::MakeNull()}}, "public");
    auto valid = snmp::EncodeMessage(
        SnmpTestClient::MakeRequest(pdu::GetRequest, 3, {{SysName, AsnValue::MakeNull()}}, "public"));
    // An empty datagram, a lone sequence tag, a header claiming a length far beyond the datagram,
    // a message one byte short, one with a trailing byte, an SNMPv2c message and a response PDU:
    // none of them may be answered.
    const std::string datagrams[] = {
        "",
        "\x30",
        std::string("\x30\x84\xff\xff\xff\xff", 6),
        valid.substr(0, valid.size() - 1),
        valid + "x",
        snmp::EncodeMessage(v2c),
        snmp::EncodeMessage(response),
    };
    for (const std::string& datagram : datagrams)
        client.SendDatagram(datagram);
    EXPECT_FALSE(client.Receive(std::chrono::milliseconds(200)));

    // A valid request answered afterwards shows the agent kept running.
    auto answer = client.Request(pdu::GetRequest, {SysName});
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->errorStatus, error::NoError);
}

TEST_F(SimAgentTest, AnAnswerTooLargeForADatagramIsTooBig)
{
    // Two copies of a 40000-byte value make 80000 bytes, more than the 65507 a UDP datagram over
    // IPv4 can carry, so the answer is TooBig with index 0.
    const Oid big = ParseOid("1.3.6.1.4.1.5432.99.2.0");
    agent.Mib().Set(big, AsnValue::MakeOctets(std::string(40000, 'x')));
    auto answer = client.Request(pdu::GetRequest, {big, big});
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->errorStatus, error::TooBig);
    EXPECT_EQ(answer->errorIndex, 0);
    EXPECT_EQ(NamesOf(*answer), (std::vector<Oid>{big, big}));
}

TEST_F(SimAgentTest, TheLogKeepsWhatEachRequestCarried)
{
    client.Request(pdu::GetNextRequest, {SysDescr, SysName}, "public");
    client.Set({{SysName, AsnValue::MakeOctets("n")}}, "private");
    auto log = agent.Log();
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[0].community, "public");
    EXPECT_EQ(log[0].pduType, pdu::GetNextRequest);
    EXPECT_EQ(log[0].bindings.size(), 2u);
    EXPECT_EQ(ElementOf(FirstOf(log).bindings, 1).name, SysName);
    EXPECT_EQ(log[1].community, "private");
    EXPECT_EQ(log[1].pduType, pdu::SetRequest);
    // The client numbers its requests one after another, and the log keeps each id.
    EXPECT_EQ(log[1].requestId, log[0].requestId + 1);
    EXPECT_EQ(log[1].bindings.at(0).value, AsnValue::MakeOctets("n"));
    agent.ClearLog();
    EXPECT_TRUE(agent.Log().empty());
}

}  // namespace
