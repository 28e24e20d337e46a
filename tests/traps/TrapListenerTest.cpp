// The trap listener against net-snmp's snmptrap, malformed datagrams, a busy port and a burst.

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <thread>

#include "platform/snmp/Ber.h"
#include "tests/traps/TrapTestSupport.h"
#include "tools/devicesim/TrapSender.h"
#include "tools/devicesim/TrapSource.h"

namespace {

using snmp::AsnValue;
namespace asn = snmp::asn;

// The loopback address as four raw octets, for comparison with the address fields of received
// traps.
const std::string Loopback = Octets({127, 0, 0, 1});

// Sends one datagram from a fresh socket to the listener on loopback, requiring all of it to be
// sent; an empty datagram counts as sent when sendto returns 0.
void SendRaw(uint16_t port, const std::string& datagram)
{
    const int fd = socket(AF_INET, SOCK_DGRAM, 0);
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_port = htons(port);
    to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(sendto(fd, datagram.data(), datagram.size(), 0, reinterpret_cast<sockaddr*>(&to), sizeof to),
              static_cast<ssize_t>(datagram.size()));
    close(fd);
}

TEST(TrapListener, EveryGenericTrapFromSnmptrapCarriesEveryField)
{
    TrapListenerScope listener;
    ASSERT_NE(listener.event, nullptr);
    for (int generic = 0; generic <= 5; ++generic) {
        SCOPED_TRACE(generic);
        ASSERT_TRUE(RunSnmptrap(listener.port, {".1.3.6.1.4.1.5432.1", "10.20.30.40", QString::number(generic),
                                                "0", QString::number(1000 + generic)}, "127.0.0.7"));
        // Waits for exactly one trap before the next generic is sent, so each trap is checked on
        // its own.
        const auto traps = CollectTraps(listener.event, 1);
        ASSERT_EQ(traps.size(), 1u);
        const snmp::ReceivedTrap& trap = traps[0];
        EXPECT_EQ(trap.enterprise, (snmp::Oid{1, 3, 6, 1, 4, 1, 5432, 1}));
        EXPECT_EQ(trap.agentAddress, Octets({10, 20, 30, 40}));
        EXPECT_EQ(trap.sourceAddress, Octets({127, 0, 0, 7}));
        EXPECT_NE(trap.sourcePort, 0);
        EXPECT_EQ(trap.genericTrap, generic);
        EXPECT_EQ(trap.specificTrap, 0);
        EXPECT_EQ(trap.community, "public");
        EXPECT_EQ(trap.timeStamp, 1000u + generic);
        EXPECT_TRUE(trap.bindings.empty());
    }
}

// The snmptrap type letters i, x, u, s, o, a and t must arrive as Integer, hex octets, Gauge32,
// string octets, OID, IpAddress and TimeTicks, in the order they were sent.
TEST(TrapListener, SpecificTrapWithSeveralBindingsFromSnmptrap)
{
    TrapListenerScope listener;
    ASSERT_TRUE(RunSnmptrap(listener.port,
                            {".1.3.6.1.4.1.5432", "127.0.0.1", "6", "17", "55",  //
                             ".1.3.6.1.2.1.2.2.1.8.7", "i", "2",                 //
                             ".1.3.6.1.2.1.10.94.1.1.2.1.6.5", "x", "00000040",  //
                             ".1.3.6.1.2.1.10.94.1.1.4.1.2.6", "u", "4294967295",  //
                             ".1.3.6.1.2.1.1.5.0", "s", "dslam one",             //
                             ".1.3.6.1.2.1.1.2.0", "o", ".1.3.6.1.4.1.5432.7",   //
                             ".1.3.6.1.2.1.4.20.1.1.1", "a", "10.1.2.3",         //
                             ".1.3.6.1.2.1.1.3.0", "t", "4711"}));
    const auto traps = CollectTraps(listener.event, 1);
    ASSERT_EQ(traps.size(), 1u);
    const snmp::ReceivedTrap& trap = traps[0];
    EXPECT_EQ(trap.genericTrap, 6);
    EXPECT_EQ(trap.specificTrap, 17);
    EXPECT_EQ(trap.sourceAddress, Loopback);
    const std::vector<snmp::VarBind> expected = {
        {{1, 3, 6, 1, 2, 1, 2, 2, 1, 8, 7}, AsnValue::MakeInteger(2)},
        {{1, 3, 6, 1, 2, 1, 10, 94, 1, 1, 2, 1, 6, 5}, AsnValue::MakeOctets(Octets({0, 0, 0, 0x40}))},
        {{1, 3, 6, 1, 2, 1, 10, 94, 1, 1, 4, 1, 2, 6}, AsnValue::MakeUnsigned(asn::Gauge32, 4294967295u)},
        {{1, 3, 6, 1, 2, 1, 1, 5, 0}, AsnValue::MakeOctets("dslam one")},
        {{1, 3, 6, 1, 2, 1, 1, 2, 0}, AsnValue::MakeOid({1, 3, 6, 1, 4, 1, 5432, 7})},
        {{1, 3, 6, 1, 2, 1, 4, 20, 1, 1, 1}, AsnValue::MakeOctets(Octets({10, 1, 2, 3}), asn::IpAddress)},
        {{1, 3, 6, 1, 2, 1, 1, 3, 0}, AsnValue::MakeUnsigned(asn::TimeTicks, 4711)},
    };
    EXPECT_EQ(trap.bindings, expected);
}

// Five bad datagrams are sent: text, empty, a GetRequest, a version 2c notification and a
// truncated version 1 trap. Each must raise the malformed count without stopping the listener.
TEST(TrapListener, DatagramsThatAreNoVersionOneTrapAreCountedAndDropped)
{
    TrapListenerScope listener;
    SendRaw(listener.port, "not an SNMP message");
    SendRaw(listener.port, "");
    snmp::Message get;
    get.community = "public";
    get.pduType = snmp::pdu::GetRequest;
    get.pdu.bindings = {{{1, 3, 6, 1, 2, 1, 1, 1, 0}, AsnValue::MakeNull()}};
    SendRaw(listener.port, snmp::EncodeMessage(get));
    // A version 2c notification is not a version 1 trap, so it is counted as malformed.
    ASSERT_TRUE(RunSnmptrap(listener.port, {"", ".1.3.6.1.6.3.1.1.5.1"}, "127.0.0.1", "2c"));
    snmp::Message truncated;
    truncated.pduType = snmp::pdu::Trap;
    truncated.trap.enterprise = {1, 3, 6, 1, 4, 1, 5432};
    truncated.trap.agentAddress = Loopback;
    std::string bytes = snmp::EncodeMessage(truncated);
    // Cutting the last three bytes leaves the encoded lengths pointing past the datagram's end.
    SendRaw(listener.port, bytes.substr(0, bytes.size() - 3));
    // A good trap after them all still arrives.
    ASSERT_TRUE(RunSnmptrap(listener.port, {".1.3.6.1.4.1.5432", "127.0.0.1", "0", "0", "1"}));

    // The good trap was sent last, so the counters are read only once it has been collected.
    const auto traps = CollectTraps(listener.event, 1);
    ASSERT_EQ(traps.size(), 1u);
    EXPECT_EQ(traps[0].genericTrap, 0);
    const auto counters = snmp::TrapCounters();
    EXPECT_EQ(counters.received, 1u);
    EXPECT_EQ(counters.malformed, 5u);
    // The only good trap has been taken, so the queue is empty.
    EXPECT_FALSE(snmp::SnmpMgrGetTrapEx(*std::make_unique<snmp::ReceivedTrap>()));
}

// Holds a port the system chose (binding port 0, then reading the port back) and checks that
// listening on it fails without leaving a port or any traps behind.
TEST(TrapListener, ABusyPortFailsTheListen)
{
    const int holder = socket(AF_INET, SOCK_DGRAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_ANY);
    ASSERT_EQ(bind(holder, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    socklen_t length = sizeof address;
    getsockname(holder, reinterpret_cast<sockaddr*>(&address), &length);

    snmp::SetTrapPort(ntohs(address.sin_port));
    EXPECT_EQ(snmp::SnmpMgrTrapListen(), nullptr);
    EXPECT_EQ(snmp::TrapListenPort(), 0);
    snmp::ReceivedTrap trap;
    EXPECT_FALSE(snmp::SnmpMgrGetTrapEx(trap));
    close(holder);
    // The failed listen leaves nothing behind: on a free port listening works (one the system
    // picks: the port let go above may be anyone's by now).
    snmp::SetTrapPort(0);
    // Port 0 lets the system pick a free port, which TrapListenPort then reports.
    EXPECT_NE(snmp::SnmpMgrTrapListen(), nullptr);
    EXPECT_NE(snmp::TrapListenPort(), 0);
    snmp::SnmpMgrTrapClose();
    snmp::SetTrapPort(162);
}

// Sends a burst small enough for the kernel's receive buffer and expects every trap to be received
// and none to overflow the queue.
TEST(TrapListener, ABurstThatFitsTheReceiveBufferIsNotLost)
{
    TrapListenerScope listener;
    const auto samples = devicesim::SampleTraps(5);
    // As many as the kernel holds even if the listener thread did not run meanwhile (a small
    // datagram takes about a kilobyte of buffer there); 20000 where the buffer could be enlarged.
    const size_t Burst = std::min<size_t>(20000, static_cast<size_t>(snmp::TrapReceiveBufferBytes()) / 2048);
    ASSERT_GE(Burst, 100u);
    const int fd = socket(AF_INET, SOCK_DGRAM, 0);
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_port = htons(listener.port);
    to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    snmp::Message message;
    message.community = "public";
    message.pduType = snmp::pdu::Trap;
    message.trap = samples[2];
    // The agent address is set to loopback before encoding, so every datagram in the burst carries
    // the same bytes.
    message.trap.agentAddress = Loopback;
    const std::string datagram = snmp::EncodeMessage(message);
    for (size_t i = 0; i < Burst; ++i)
        ASSERT_GT(sendto(fd, datagram.data(), datagram.size(), 0, reinterpret_cast<sockaddr*>(&to), sizeof to), 0);
    close(fd);
    const auto traps = CollectTraps(listener.event, Burst);
    EXPECT_EQ(traps.size(), Burst);
    // An overflow count of zero shows that the listener's queue dropped nothing either.
    EXPECT_EQ(snmp::TrapCounters().overflow, 0u);
}

TEST(TrapListener, TheQueueIsBoundedByBytesAndCountsWhatItDrops)
{
    // The queue is bounded both by 64 MiB of trap bytes and by 200000 traps.
    ASSERT_EQ(snmp::TrapQueueByteCapacity, 64u * 1024 * 1024);
    ASSERT_EQ(snmp::TrapQueueCapacity, 200000u);
    TrapListenerScope listener;
    // Large traps that nobody takes: a few thousand of them must not take hundreds of megabytes.
    snmp::Message message;
    message.community = "public";
    message.pduType = snmp::pdu::Trap;
    message.trap.enterprise = {1, 3, 6, 1, 4, 1, 5432};
    message.trap.agentAddress = Loopback;
    message.trap.genericTrap = 6;
    // A binding of 60000 bytes makes each datagram a little over 60 kB, so only about 1118 of them
    // fit in 64 MiB.
    message.trap.bindings = {{{1, 3, 6, 1, 2, 1, 1, 5, 0}, AsnValue::MakeOctets(std::string(60000, 'x'))}};
    const std::string datagram = snmp::EncodeMessage(message);
    // One at a time, each taken by the listener before the next, so that the kernel drops none.
    OneByOneTrapSender sender(listener.port, "127.0.0.1");
    // Twenty more than fit, so at least twenty must be dropped.
    const uint64_t sent = snmp::TrapQueueByteCapacity / datagram.size() + 20;
    for (uint64_t i = 0; i < sent; ++i)
        ASSERT_NO_FATAL_FAILURE(sender.Send(datagram));
    const auto counters = snmp::TrapCounters();
    // Every datagram is either queued and counted as received, or counted as overflow.
    EXPECT_EQ(counters.received + counters.overflow, sent);
    EXPECT_GE(counters.overflow, 20u);
    EXPECT_LE(counters.queuedBytes, snmp::TrapQueueByteCapacity);
    // The queue stops less than two datagrams short of its byte limit, so the byte bound is what
    // dropped the rest.
    EXPECT_GT(counters.queuedBytes, snmp::TrapQueueByteCapacity - 2 * datagram.size());
    // Taking a trap makes room for the next one.
    snmp::ReceivedTrap trap;
    // Taking one trap frees its bytes, so the next datagram is queued again.
    ASSERT_TRUE(snmp::SnmpMgrGetTrapEx(trap));
    EXPECT_EQ(trap.bindings.at(0).value.bytes.size(), 60000u);
    ASSERT_NO_FATAL_FAILURE(sender.Send(datagram));
    EXPECT_EQ(snmp::TrapCounters().received, counters.received + 1);
}

TEST(TrapListener, TheSimulatedDeviceSendsNowAndThenFromItsOwnAddress)
{
    TrapListenerScope listener;
    std::vector<snmp::ReceivedTrap> traps;
    {
        // The device stays alive only inside this block, until three of its traps have been
        // collected.
        devicesim::TrapSource device("127.0.0.4", "127.0.0.1", listener.port, std::chrono::milliseconds(20));
        traps = CollectTraps(listener.event, 3);
    }
    ASSERT_GE(traps.size(), 3u);
    for (const auto& trap : traps) {
        EXPECT_EQ(trap.sourceAddress, Octets({127, 0, 0, 4}));
        EXPECT_EQ(trap.agentAddress, Octets({127, 0, 0, 4}));
    }
    // Its first three traps are generic 0, 1 and 2, in that order.
    EXPECT_EQ(traps[0].genericTrap, 0);
    EXPECT_EQ(traps[1].genericTrap, 1);
    EXPECT_EQ(traps[2].genericTrap, 2);
}

}  // namespace
