// Sessions against a scripted responder on loopback.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "platform/snmp/Ber.h"
#include "platform/snmp/SnmpMgr.h"
#include "tests/ElementOf.h"
#include "tests/platform/UdpResponder.h"

namespace snmp {
namespace {

using test::AnswerTo;
using test::UdpResponder;

// The standard sysDescr.0 instance is the one binding every request asks about. Hello is what the
// answering responders send back for it.
const Oid SysDescr0{1, 3, 6, 1, 2, 1, 1, 1, 0};
const std::vector<VarBind> Hello{{SysDescr0, AsnValue::MakeOctets("hello")}};

// The program's time-out. A try that the responder leaves unanswered ends at once (the responder
// says so), so a silent peer costs no time and an answering one has the whole time-out.
constexpr int Timeout = 2000;

// Each test points the process-wide agent port at its own responder, and TearDown puts 161 back so
// that no later test sends to a closed loopback port.
class SnmpMgrSession : public ::testing::Test {
protected:
    void TearDown() override { SetAgentPort(161); }

    // One request to `responder` on a fresh session.
    bool Request(UdpResponder& responder, int timeoutMs, std::vector<VarBind>& bindings, int32_t& status,
                 int32_t& index, uint8_t type = pdu::GetRequest)
    {
        // The port is set before the session is opened, so the datagrams go to the responder's
        // kernel-chosen port and not to 161.
        SetAgentPort(responder.Port());
        // With 1 as the last argument a silent agent sees two datagrams (the first try and one
        // retry), as SilentAgentGetsTheRequestOncePerAttempt checks.
        Session* session = SnmpMgrOpen("127.0.0.1", "public", timeoutMs, 1);
        EXPECT_NE(session, nullptr);
        // The result is kept until after the close, so the session is closed on every path and the
        // close itself is checked.
        const bool answered = SnmpMgrRequest(session, type, bindings, status, index);
        EXPECT_TRUE(SnmpMgrClose(session));
        return answered;
    }
};

// A GetNext with one binding is answered with two bindings, error status NoSuchName and index 2.
// Status and index must come from the answer, not stay at -1.
TEST_F(SnmpMgrSession, ValidAnswerReplacesTheBindings)
{
    UdpResponder responder([](UdpResponder& r, const Message& request, int) {
        r.Send(EncodeMessage(AnswerTo(request, {Hello[0], Hello[0]}, error::NoSuchName, 2)));
    });
    std::vector<VarBind> bindings{{SysDescr0, AsnValue::MakeNull()}};
    int32_t status = -1, index = -1;
    ASSERT_TRUE(Request(responder, Timeout, bindings, status, index, pdu::GetNextRequest));
    // The answer's bindings, all of them, even when the agent sends more than were asked.
    EXPECT_EQ(bindings, (std::vector<VarBind>{Hello[0], Hello[0]}));
    EXPECT_EQ(status, error::NoSuchName);
    EXPECT_EQ(index, 2);

    const auto requests = responder.Requests();
    ASSERT_EQ(requests.size(), 1u);
    // Version 0 on the wire is SNMPv1. The request carries the asked OID with a null value.
    EXPECT_EQ(requests[0].version, 0);
    EXPECT_EQ(requests[0].community, "public");
    EXPECT_EQ(requests[0].pduType, pdu::GetNextRequest);
    EXPECT_GT(requests[0].pdu.requestId, 0);
    EXPECT_EQ(requests[0].pdu.bindings, (std::vector<VarBind>{{SysDescr0, AsnValue::MakeNull()}}));
}

// Datagrams that are not the answer to the request.
struct Stray {
    const char* name;
    bool fromOtherPort;
    std::function<std::string(const Message& request)> bytes;
};

std::vector<Stray> Strays()
{
    return {
        {"another request id", false,
         [](const Message& q) {
             Message a = AnswerTo(q, {});
             // The same answer, but for the next request id.
             a.pdu.requestId = q.pdu.requestId + 1;
             return EncodeMessage(a);
         }},
        {"from another port", true, [](const Message& q) { return EncodeMessage(AnswerTo(q, {})); }},
        {"malformed", false,
         [](const Message& q) {
             std::string bytes = EncodeMessage(AnswerTo(q, {}));
             // The last byte is cut off, so the encoded lengths no longer match the bytes and
             // decoding fails.
             return bytes.substr(0, bytes.size() - 1);
         }},
        {"a GetRequest", false,
         [](const Message& q) {
             Message a = AnswerTo(q, {});
             // A request type where a GetResponse belongs.
             a.pduType = pdu::GetRequest;
             return EncodeMessage(a);
         }},
        {"version 2c", false,
         [](const Message& q) {
             Message a = AnswerTo(q, {});
             // Version 1 is SNMPv2c on the wire, while the manager speaks version 0.
             a.version = 1;
             return EncodeMessage(a);
         }},
        {"empty", false, [](const Message&) { return std::string(); }},
    };
}

// None of these marks the responder as answered, because Send checks with IsAnswerTo and
// SendFromOtherPort does not mark at all. So each try is expired at once, and the loop costs no
// time-outs.
TEST_F(SnmpMgrSession, StrayDatagramsAloneGiveNoAnswer)
{
    for (const Stray& stray : Strays()) {
        // A fresh responder for each stray, so its request log and attempt count start from zero.
        UdpResponder responder([&](UdpResponder& r, const Message& request, int) {
            const std::string bytes = stray.bytes(request);
            stray.fromOtherPort ? r.SendFromOtherPort(bytes) : r.Send(bytes);
        });
        std::vector<VarBind> bindings{{SysDescr0, AsnValue::MakeNull()}};
        const auto before = bindings;
        int32_t status = -1, index = -1;
        EXPECT_FALSE(Request(responder, Timeout, bindings, status, index)) << stray.name;
        EXPECT_EQ(bindings, before) << stray.name;
    }
}

// Every stray comes first and the real answer last, all within one try. One logged request shows
// the manager skipped the strays without retrying.
TEST_F(SnmpMgrSession, StrayDatagramsAreDroppedAndTheLaterAnswerCounts)
{
    UdpResponder responder([](UdpResponder& r, const Message& request, int) {
        for (const Stray& stray : Strays()) {
            const std::string bytes = stray.bytes(request);
            stray.fromOtherPort ? r.SendFromOtherPort(bytes) : r.Send(bytes);
        }
        r.Send(EncodeMessage(AnswerTo(request, Hello)));
    });
    std::vector<VarBind> bindings{{SysDescr0, AsnValue::MakeNull()}};
    int32_t status = -1, index = -1;
    ASSERT_TRUE(Request(responder, Timeout, bindings, status, index));
    EXPECT_EQ(bindings, Hello);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(responder.Requests().size(), 1u);
}

TEST_F(SnmpMgrSession, SilentAgentGetsTheRequestOncePerAttempt)
{
    // The script sends nothing, so the responder expires each try as soon as the script returns.
    UdpResponder responder([](UdpResponder&, const Message&, int) {});
    std::vector<VarBind> bindings{{SysDescr0, AsnValue::MakeNull()}};
    const auto before = bindings;
    int32_t status = -1, index = -1;
    EXPECT_FALSE(Request(responder, Timeout, bindings, status, index));
    EXPECT_EQ(bindings, before);
    // With no answer the status, like the bindings, stays as the caller left it.
    EXPECT_EQ(status, -1);

    // The retry is the same datagram: the same id. The responder may still be taking it in.
    auto requests = responder.Requests();
    // The log is polled every 10 ms, for at most 30 s, so a missing retry fails the assertion
    // instead of hanging the test.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (requests.size() < 2 && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        requests = responder.Requests();
    }
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].pdu.requestId, requests[1].pdu.requestId);
}

TEST_F(SnmpMgrSession, AnswerToTheRetryCounts)
{
    // `attempt` counts every request this responder has received. Attempt 2 is therefore the retry
    // of the one request.
    UdpResponder responder([](UdpResponder& r, const Message& request, int attempt) {
        if (attempt == 2)
            r.Send(EncodeMessage(AnswerTo(request, Hello)));
    });
    std::vector<VarBind> bindings{{SysDescr0, AsnValue::MakeNull()}};
    int32_t status = -1, index = -1;
    // The first attempt runs out unanswered; the retry is answered at once.
    ASSERT_TRUE(Request(responder, Timeout, bindings, status, index));
    EXPECT_EQ(bindings, Hello);
}

// Three fresh sessions against one responder. Only neighbouring ids are compared.
TEST_F(SnmpMgrSession, RequestsGetDistinctIds)
{
    UdpResponder responder([](UdpResponder& r, const Message& request, int) {
        r.Send(EncodeMessage(AnswerTo(request, Hello)));
    });
    for (int i = 0; i < 3; ++i) {
        std::vector<VarBind> bindings{{SysDescr0, AsnValue::MakeNull()}};
        int32_t status = -1, index = -1;
        ASSERT_TRUE(Request(responder, Timeout, bindings, status, index));
    }
    const auto requests = responder.Requests();
    ASSERT_EQ(requests.size(), 3u);
    EXPECT_NE(requests[0].pdu.requestId, requests[1].pdu.requestId);
    EXPECT_NE(requests[1].pdu.requestId, requests[2].pdu.requestId);
}

// One session with no retries and the "private" community carries Get, GetNext and Set in turn.
// Each answer replaces that request's bindings.
TEST_F(SnmpMgrSession, OneSessionCarriesSeveralRequests)
{
    UdpResponder responder([](UdpResponder& r, const Message& request, int) {
        r.Send(EncodeMessage(AnswerTo(request, Hello)));
    });
    SetAgentPort(responder.Port());
    Session* session = SnmpMgrOpen("127.0.0.1", "private", Timeout, 0);
    ASSERT_NE(session, nullptr);
    for (uint8_t type : {pdu::GetRequest, pdu::GetNextRequest, pdu::SetRequest}) {
        std::vector<VarBind> bindings{{SysDescr0, AsnValue::MakeOctets("x")}};
        int32_t status = -1, index = -1;
        EXPECT_TRUE(SnmpMgrRequest(session, type, bindings, status, index));
        EXPECT_EQ(bindings, Hello);
    }
    EXPECT_TRUE(SnmpMgrClose(session));
    EXPECT_EQ(LastOf(responder.Requests()).community, "private");
}

TEST_F(SnmpMgrSession, RefusesWhatIsNoRequest)
{
    UdpResponder responder([](UdpResponder& r, const Message& request, int) {
        r.Send(EncodeMessage(AnswerTo(request, Hello)));
    });
    SetAgentPort(responder.Port());
    Session* session = SnmpMgrOpen("127.0.0.1", "public", Timeout, 0);
    ASSERT_NE(session, nullptr);
    int32_t status = -1, index = -1;
    // Three PDU types that the manager refuses before anything is sent. The status and index
    // variables are shared across the refused calls, and only the return value is checked.
    for (uint8_t type : {pdu::GetResponse, pdu::Trap, uint8_t{0xA5}}) {
        std::vector<VarBind> bindings;
        EXPECT_FALSE(SnmpMgrRequest(session, type, bindings, status, index)) << int(type);
    }
    // A binding that cannot be encoded (an OID of one sub-identifier) sends nothing.
    std::vector<VarBind> bindings{{{1}, AsnValue::MakeNull()}};
    EXPECT_FALSE(SnmpMgrRequest(session, pdu::GetRequest, bindings, status, index));
    EXPECT_TRUE(SnmpMgrClose(session));
    // An empty log shows that none of the refused calls reached the wire.
    EXPECT_TRUE(responder.Requests().empty());

    std::vector<VarBind> none;
    // A null session is refused by both request and close, rather than dereferenced.
    EXPECT_FALSE(SnmpMgrRequest(nullptr, pdu::GetRequest, none, status, index));
    EXPECT_FALSE(SnmpMgrClose(nullptr));
}

TEST(SnmpMgrOpen, RefusesAddressesThatAreNotDottedIpv4)
{
    for (const char* text : {"", "localhost", "1.2.3", "256.1.1.1", "1.2.3.4 ", " 1.2.3.4", "1.2.3.4.5", "::1",
                             "1.2.3.-4"})
        EXPECT_EQ(SnmpMgrOpen(text, "public", 2000, 1), nullptr) << text;
    // Fourteen bytes whose first nine are a valid address. A reader that stopped at the NUL would
    // accept it.
    EXPECT_EQ(SnmpMgrOpen(std::string("127.0.0.1\0junk", 14), "public", 2000, 1), nullptr);
    // An address in the documentation range opens with an empty community. No datagram is sent.
    Session* session = SnmpMgrOpen("192.0.2.1", "", 2000, 1);
    EXPECT_NE(session, nullptr);
    EXPECT_TRUE(SnmpMgrClose(session));
}

// The port setter and getter round-trip, and the old port is restored so that nothing leaks into
// later tests.
TEST(SnmpMgrAgentPort, IsWhatWasSet)
{
    const uint16_t before = AgentPort();
    SetAgentPort(16161);
    EXPECT_EQ(AgentPort(), 16161);
    SetAgentPort(before);
}

}  // namespace
}  // namespace snmp
