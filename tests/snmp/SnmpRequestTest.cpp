// GET and GET-NEXT through the request core, against the simulated device.

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <mutex>

#include "AgentFixture.h"
#include "ScriptedResponder.h"
#include "tests/ElementOf.h"
#include "tests/platform/BerTestSupport.h"

using devicesim::ParseOid;

namespace {

// Column 4 of the private rule-to-interface mapping table.
const std::string MappingColumn = PrivateOid(".10.10.1.4.");

}  // namespace

using RequestTest = AgentTest;

TEST_F(RequestTest, GetFillsBothListsInRequestOrder)
{
    TextList oids{SysName, SysDescr};
    TextList values{"stale"};
    // A GET leaves the OID list as sent and replaces the whole value list, so "stale" is gone. The
    // values follow request order: sysName first, sysDescr second.
    ASSERT_EQ(SnmpGetList(oids, values), SnmpResultOk);
    EXPECT_EQ(oids, (TextList{SysName, SysDescr}));
    ASSERT_EQ(values.size(), 2u);
    EXPECT_EQ(values[0], "KWO_L_DC");
    EXPECT_FALSE(values[1].empty());
}

TEST_F(RequestTest, InterfaceGroupNumbersAreSentBackAsTheNumbersTheyAre)
{
    const struct {
        std::string text;
        std::optional<std::string> sent;  // none: refused, nothing sent
    } cases[] = {
        {MappingColumn + "-1.7.1.3", MappingColumn + "4294967295.7.1.3"},
        {MappingColumn + "-2.7", MappingColumn + "4294967294.7"},
        {MappingColumn + "-5.1", MappingColumn + "4294967291.1"},
        // Any other text goes as it stands, and negative numbers do not convert.
        {MappingColumn + "-6.7.1.3", std::nullopt},
        {MappingColumn + "-10.7", std::nullopt},
        {MappingColumn + "-1.", std::nullopt},  // exactly the 40-character prefix
        {".1.3.6.1.4.1." + PrivateMibRoot2 + ".10.10.1.4.-1.7", std::nullopt},
        {MappingColumn + "4294967295.7", MappingColumn + "4294967295.7"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        agent.ClearLog();
        TextList oids{c.text};
        TextList values;
        const SnmpResult result = SnmpGetNextList(oids, values);
        const auto log = Received();
        // A refused request sends nothing and leaves the OID list as given.
        if (!c.sent) {
            EXPECT_EQ(result, SnmpResultFailed);
            EXPECT_TRUE(log.empty());
            EXPECT_EQ(oids, TextList{c.text});
            continue;
        }
        ASSERT_EQ(log.size(), 1u);
        ASSERT_EQ(log[0].bindings.size(), 1u);
        EXPECT_EQ(log[0].bindings[0].name, ParseOid(*c.sent));
    }
}

TEST_F(RequestTest, WalkContinuesPastInterfaceNumbersThatPrintNegative)
{
    // The agent's OIDs carrying 4294967295 come back printed as -1. The next GET-NEXT converts
    // that -1 again, so the walk moves from group 7 to group 8 and reads its value 2.
    Serve(MappingColumn + "4294967295.7.1.3", snmp::AsnValue::MakeInteger(1));
    Serve(MappingColumn + "4294967295.8.1.3", snmp::AsnValue::MakeInteger(2));
    TextList oids{MappingColumn + "4294967295.7"};
    TextList values;
    ASSERT_EQ(SnmpGetNextList(oids, values), SnmpResultOk);
    EXPECT_EQ(oids, TextList{MappingColumn + "-1.7.1.3"});
    ASSERT_EQ(SnmpGetNextList(oids, values), SnmpResultOk);
    EXPECT_EQ(oids, TextList{MappingColumn + "-1.8.1.3"});
    EXPECT_EQ(values, TextList{"2"});
}

TEST_F(RequestTest, EmptyAgentTextTakesTheDefaultReadCommunity)
{
    TextList oids{SysDescr};
    TextList values;
    // An empty agent text takes the default agent and its read community, "public", whatever
    // community is passed.
    EXPECT_EQ(SnmpGetListFrom(oids, values, {}, "", "wrong"), SnmpResultOk);

    // A named agent takes the community as given, even an empty one (the device ignores it).
    TextList named{SysDescr};
    EXPECT_EQ(SnmpGetListFrom(named, values, {}, "127.0.0.1", ""), SnmpResultFailed);

    const auto log = Received();
    ASSERT_GE(log.size(), 2u);
    // The log shows "public" for the default agent and the empty text for the named one, sent as
    // given.
    EXPECT_EQ(log.front().community, "public");
    EXPECT_EQ(log.back().community, "");
}

TEST_F(RequestTest, AgentErrorIsKeptAfterALaterSuccess)
{
    SnmpLastErrorStatus = 0;
    TextList oids{SysDescr, ".1.3.6.1.2.1.1.99.0"};
    TextList values{"before"};
    // An agent error changes neither list. SnmpLastErrorStatus takes noSuchName and keeps it
    // through the later success, which never resets it.
    EXPECT_EQ(SnmpGetList(oids, values), SnmpResultAgentError);
    EXPECT_EQ(SnmpLastErrorStatus.load(), snmp::error::NoSuchName);
    EXPECT_EQ(oids, (TextList{SysDescr, ".1.3.6.1.2.1.1.99.0"}));
    EXPECT_EQ(values, TextList{"before"});

    TextList good{SysDescr};
    EXPECT_EQ(SnmpGetList(good, values), SnmpResultOk);
    EXPECT_EQ(SnmpLastErrorStatus.load(), snmp::error::NoSuchName);
}

TEST_F(RequestTest, SilentAgentLeavesTheListsForARepeat)
{
    Silence(true);
    TextList oids{".1.3.6.1.2.1.1..5.0"};
    TextList values{"before"};
    EXPECT_EQ(SnmpGetNextList(oids, values), SnmpResultFailed);
    EXPECT_EQ(oids, TextList{".1.3.6.1.2.1.1..5.0"});
    EXPECT_EQ(values, TextList{"before"});
    // A silent agent gets the request and one retry, and both lists stay as they were. Once the
    // agent answers, the doubled dot is taken as one, and the successor of sysContact.0 comes
    // back.
    EXPECT_EQ(Received().size(), 2u);  // the request and its one retry

    Silence(false);
    EXPECT_EQ(SnmpGetNextList(oids, values), SnmpResultOk);
    EXPECT_EQ(oids, TextList{".1.3.6.1.2.1.1.6.0"});
}

TEST_F(RequestTest, EveryRequestWaits2000MsAndTriesOnceMore)
{
    using std::chrono::milliseconds;
    struct Waits {
        std::mutex mutex;
        std::vector<milliseconds> seen;
    };
    // The observer lambda holds its own reference to the record, so the record lasts as long as
    // the observer does. The mutex is taken for every read and every write.
    auto waits = std::make_shared<Waits>();
    snmp::SetRequestWaitObserver([waits](milliseconds timeout) {
        std::lock_guard lock(waits->mutex);
        waits->seen.push_back(timeout);
    });
    Silence(true);

    // GET, GET-NEXT and SET are each checked the same way: with the agent silent, two sends, each
    // waiting 2000 ms.
    const std::function<SnmpResult()> requests[] = {
        [] { TextList oids{SysName}, values; return SnmpGetList(oids, values); },
        [] { TextList oids{SysName}, values; return SnmpGetNextList(oids, values); },
        [] {
            const SSnmpOidTypeValue item{snmp::asn::OctetString, SysContact, "x", std::nullopt, 0};
            return SnmpSetList(std::span(&item, 1));
        },
    };
    for (const auto& request : requests) {
        agent.ClearLog();
        {
            std::lock_guard lock(waits->mutex);
            waits->seen.clear();
        }
        EXPECT_EQ(request(), SnmpResultFailed);
        EXPECT_EQ(ReceivedOnce(2).size(), 2u);
        std::lock_guard lock(waits->mutex);
        EXPECT_EQ(waits->seen, (std::vector<milliseconds>{milliseconds(2000), milliseconds(2000)}));
    }
}

TEST_F(RequestTest, GetValueAnswersEmptyForEveryFailure)
{
    std::string value = "old";
    EXPECT_EQ(SnmpGetValue(SysName, value), SnmpResultOk);
    EXPECT_EQ(value, "KWO_L_DC");

    // SnmpGetValue empties the value on every failure: an agent error, OID text that does not
    // parse, and silence alike.
    EXPECT_EQ(SnmpGetValue(".1.3.6.1.2.1.1.99.0", value), SnmpResultAgentError);
    EXPECT_EQ(value, "");

    value = "old";
    EXPECT_EQ(SnmpGetValue("not an oid", value), SnmpResultFailed);
    EXPECT_EQ(value, "");

    Silence(true);
    value = "old";
    EXPECT_EQ(SnmpGetValue(SysName, value), SnmpResultFailed);
    EXPECT_EQ(value, "");
}

TEST_F(RequestTest, GetValueFromNamesItsOwnAgentAndCommunity)
{
    // This default agent points elsewhere with other communities. The explicit agent and community
    // passed to SnmpGetValueFrom are the ones used.
    SetSnmpDefaultAgent({"127.0.0.2", "nobody", "nobody"});
    std::string value;
    EXPECT_EQ(SnmpGetValueFrom(SysName, value, "127.0.0.1", "public"), SnmpResultOk);
    EXPECT_EQ(value, "KWO_L_DC");
}

TEST_F(RequestTest, NoSessionForAnAddressThatDoesNotConvert)
{
    // An agent address that does not convert opens no session, so the request fails and nothing
    // reaches the device.
    SetSnmpDefaultAgent({"not an address", "public", "private"});
    TextList oids{SysDescr};
    TextList values;
    EXPECT_EQ(SnmpGetList(oids, values), SnmpResultFailed);
    EXPECT_TRUE(Received().empty());
}

TEST_F(RequestTest, MoreOidsThanRawSlotsAreRefusedUnsent)
{
    TextList oids(RawSlotCount + 1, SysDescr);
    TextList values;
    RawSlots slots;
    // With raw slots passed, a list longer than the slots is refused before sending.
    EXPECT_EQ(SnmpGetList(oids, values, slots), SnmpResultFailed);
    EXPECT_TRUE(Received().empty());

    // Without raw slots nothing can be overrun, and the request goes.
    EXPECT_EQ(SnmpGetList(oids, values), SnmpResultOk);
    EXPECT_EQ(values.size(), RawSlotCount + 1);
}

TEST_F(RequestTest, DefaultAgentIsHandedOutWhole)
{
    // SetSnmpAgentIP and SetSnmpWriteCommunity each change one field of the default, and
    // SnmpDefaultAgent returns all three fields together. Here the read community stays "r".
    SetSnmpDefaultAgent({"10.0.0.1", "r", "w"});
    SetSnmpAgentIP("10.0.0.2");
    SetSnmpWriteCommunity("w2");
    const SnmpAgentTexts agentTexts = SnmpDefaultAgent();
    EXPECT_EQ(agentTexts.agentIP, "10.0.0.2");
    EXPECT_EQ(agentTexts.readCommunity, "r");
    EXPECT_EQ(agentTexts.writeCommunity, "w2");
}

// Answers that the simulated device never gives.
class OddAnswerTest : public ::testing::Test {
protected:
    // This fixture talks to no simulated device. GetTwo points the manager at each responder's
    // port, and TearDown puts the port back with the rest of the shared state.
    void SetUp() override { SetSnmpDefaultAgent({"127.0.0.1", "public", "private"}); }
    void TearDown() override { ResetSnmpSharedState(); }

    SnmpResult GetTwo(ScriptedResponder& responder, TextList& oids, TextList& values)
    {
        snmp::SetAgentPort(responder.Port());
        oids = {SysDescr, SysName};
        // The preset "before" shows whether a failed request left the value list untouched.
        values = {"before"};
        return SnmpGetList(oids, values);
    }
};

TEST_F(OddAnswerTest, AnswerWithAnotherBindingCountIsNoAnswer)
{
    for (const size_t count : {size_t{1}, size_t{3}}) {
        SCOPED_TRACE(count);
        ScriptedResponder responder([count](const snmp::Message& request) -> std::optional<std::string> {
            snmp::Pdu pdu;
            // Two OIDs are asked, but the answer carries one or three bindings. Such a reply is
            // taken as no answer, and both lists stay as they were.
            pdu.bindings.assign(count, {FirstOf(request.pdu.bindings).name, snmp::AsnValue::MakeInteger(1)});
            return ScriptedResponder::Answer(request, pdu);
        });
        TextList oids, values;
        EXPECT_EQ(GetTwo(responder, oids, values), SnmpResultFailed);
        EXPECT_EQ(oids, (TextList{SysDescr, SysName}));
        EXPECT_EQ(values, TextList{"before"});
    }
}

TEST_F(OddAnswerTest, AnyNonZeroErrorStatusIsAnAgentError)
{
    // Every non-zero status, including a negative one, is an agent error. It is stored in
    // SnmpLastErrorStatus exactly as received.
    for (const int32_t status : {5, 17, -3}) {
        SCOPED_TRACE(status);
        ScriptedResponder responder([status](const snmp::Message& request) -> std::optional<std::string> {
            snmp::Pdu pdu = request.pdu;
            pdu.errorStatus = status;
            return ScriptedResponder::Answer(request, pdu);
        });
        TextList oids, values;
        EXPECT_EQ(GetTwo(responder, oids, values), SnmpResultAgentError);
        EXPECT_EQ(SnmpLastErrorStatus.load(), status);
        EXPECT_EQ(values, TextList{"before"});
    }
}

TEST_F(OddAnswerTest, BytesThatAreNoAnswerEndInTheTimeOut)
{
    ScriptedResponder responder([](const snmp::Message& request) -> std::optional<std::string> {
        std::string answer = ScriptedResponder::Answer(request, request.pdu);
        // Half an encoded message does not decode, so the responder expires the wait at once. The
        // manager then retries once, which makes two requests.
        return answer.substr(0, answer.size() / 2);
    });
    TextList oids, values;
    EXPECT_EQ(GetTwo(responder, oids, values), SnmpResultFailed);
    EXPECT_EQ(responder.Requests(), 2);
}

TEST_F(OddAnswerTest, ValueThatCannotBeReadGivesAnEmptyTextAndNoRawCopyAndTheRestStands)
{
    using snmp::test::Bytes;
    const std::string unreadable[] = {
        Bytes("45 01 00"),                                     // outside the known types
        Bytes("80 00"), Bytes("81 00"), Bytes("82 00"),        // SNMPv2 exceptions
        Bytes("02 05 01 00 00 00 00"),                         // an INTEGER of five octets
    };
    const std::string sysDescrName = Bytes("06 08 2b 06 01 02 01 01 01 00");
    for (const std::string& value : unreadable) {
        SCOPED_TRACE(snmp::test::Hex(value));
        // Encoded with an octet string of the same size in its place, which is then swapped.
        const std::string filler(value.size() - 2, '\xEE');
        const std::string placeholder = Bytes("04") + value[1] + filler;
        ScriptedResponder responder([&](const snmp::Message& request) -> std::optional<std::string> {
            snmp::Pdu pdu;
            pdu.bindings = {{FirstOf(request.pdu.bindings).name, snmp::AsnValue::MakeOctets(filler)},
                            {ElementOf(request.pdu.bindings, 1).name, snmp::AsnValue::MakeOctets("KWO")}};
            std::string answer = ScriptedResponder::Answer(request, pdu);
            return answer.replace(answer.find(placeholder, answer.find(sysDescrName)), placeholder.size(), value);
        });
        snmp::SetAgentPort(responder.Port());
        TextList oids{SysDescr, SysName};
        TextList values;
        RawSlots raws;
        raws[0] = "stale";
        // The request still succeeds. The unreadable value gives empty text and clears the stale
        // raw slot 0, while the second binding keeps its text and raw copy. A single request was
        // sent, with no retry.
        ASSERT_EQ(SnmpGetList(oids, values, raws), SnmpResultOk);
        EXPECT_EQ(oids, (TextList{SysDescr, SysName}));
        EXPECT_EQ(values, (TextList{"", "KWO"}));
        EXPECT_FALSE(raws[0].has_value());
        EXPECT_EQ(raws[1], std::optional<std::string>("KWO"));
        EXPECT_EQ(responder.Requests(), 1);
    }
}
