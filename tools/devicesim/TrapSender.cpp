/*
 * Builds SNMPv1 trap PDUs for the simulated device and sends them. SendTrap converts both
 * addresses, wraps the PDU in an snmp::Message with the community, encodes it and sends it as one
 * UDP datagram from a socket bound to the sender's address. SampleTraps assembles a fixed list of
 * PDUs through Trap, which gives each one the device's enterprise OID and the same time stamp.
 * Their variable bindings name objects of one DSL line, with OIDs built by Concat from the
 * prefixes below.
 */
#include "tools/devicesim/TrapSender.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include "platform/snmp/Ber.h"
#include "platform/snmp/Enterprise.h"
#include "platform/snmp/SecondEnterprise.h"

namespace devicesim {

namespace {

// The prefix is taken by value, so the shared OID constants stay unchanged. For example,
// IfOperStatus extended with {7} gives its ten arcs followed by 7.
snmp::Oid Concat(snmp::Oid prefix, std::initializer_list<uint32_t> rest)
{
    prefix.insert(prefix.end(), rest);
    return prefix;
}

const snmp::Oid IfAdminStatus = {1, 3, 6, 1, 2, 1, 2, 2, 1, 7};
const snmp::Oid IfOperStatus = {1, 3, 6, 1, 2, 1, 2, 2, 1, 8};
const snmp::Oid AdslLine = {1, 3, 6, 1, 2, 1, 10, 94, 1, 1};
const snmp::Oid AdslLineExt = {1, 3, 6, 1, 2, 1, 10, 94, 3, 1};
const snmp::Oid SecondEnterprise = {1, 3, 6, 1, 4, 1, snmp::SecondEnterpriseNumber, 1, 2, 10};

// The enterprise number is held as text and parsed with std::stoul, which throws on text that is
// not a number. The result is then cast to 32 bits.
snmp::Oid DeviceEnterprise()
{
    return {1, 3, 6, 1, 4, 1, static_cast<uint32_t>(std::stoul(snmp::EnterpriseNumber))};
}

// Every sample trap carries the device's enterprise OID and the time stamp 12345, so only the
// generic number, the specific number and the bindings tell them apart.
snmp::TrapPdu Trap(int32_t generic, int32_t specific, std::vector<snmp::VarBind> bindings)
{
    snmp::TrapPdu trap;
    trap.enterprise = DeviceEnterprise();
    trap.genericTrap = generic;
    trap.specificTrap = specific;
    trap.timeStamp = 12345;
    trap.bindings = std::move(bindings);
    return trap;
}

}  // namespace

bool SendTrap(const snmp::TrapPdu& trap, const std::string& community, const std::string& fromAddress,
              const std::string& host, uint16_t port)
{
    // The sender's port stays 0, so bind gives the socket an ephemeral port on that address. Only
    // the address is filled in below.
    sockaddr_in from{};
    from.sin_family = AF_INET;
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_port = htons(port);
    // inet_pton returns 1 only for a valid dotted IPv4 text, so a host name or an IPv6 text fails
    // here, before any socket is opened.
    if (inet_pton(AF_INET, fromAddress.c_str(), &from.sin_addr) != 1 ||
        inet_pton(AF_INET, host.c_str(), &to.sin_addr) != 1)
        return false;

    snmp::Message message;
    message.community = community;
    message.pduType = snmp::pdu::Trap;
    message.trap = trap;
    // The agent address becomes the four octets of the converted sender address, in network order.
    // This is the same order as the dotted text.
    if (message.trap.agentAddress.empty())
        message.trap.agentAddress.assign(reinterpret_cast<const char*>(&from.sin_addr.s_addr), 4);
    const std::string datagram = snmp::EncodeMessage(message);
    // An empty encoding counts as failure, and no socket is opened for it.
    if (datagram.empty())
        return false;

    const int fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return false;
    // && stops at a failed bind, so nothing is sent then. A short send counts as failure because
    // the byte count must equal the whole datagram. The descriptor is closed on both outcomes.
    const bool sent = bind(fd, reinterpret_cast<const sockaddr*>(&from), sizeof from) == 0 &&
                      sendto(fd, datagram.data(), datagram.size(), 0, reinterpret_cast<const sockaddr*>(&to),
                             sizeof to) == static_cast<ssize_t>(datagram.size());
    ::close(fd);
    return sent;
}

// The traps concern interface index lineIfIndexBase + port; with base 5, port 0 names interface 5
// and port 5 names interface 10.
std::vector<snmp::TrapPdu> SampleTraps(uint32_t lineIfIndexBase, uint32_t port)
{
    using snmp::AsnValue;
    const uint32_t line = lineIfIndexBase + port;
    const snmp::Oid sysUpTime = {1, 3, 6, 1, 2, 1, 1, 3, 0};
    // The list has 15 PDUs in a fixed order: generic traps 0 to 4, a second generic 3 whose
    // binding is ifAdminStatus of interface 1 whatever the port, then enterprise-specific traps
    // (generic 6) with specific numbers 1 to 9.
    std::vector<snmp::TrapPdu> traps = {
        Trap(0, 0, {}),
        Trap(1, 0, {}),
        Trap(2, 0, {{Concat(IfOperStatus, {line}), AsnValue::MakeInteger(2)}}),
        Trap(3, 0, {{Concat(IfOperStatus, {line}), AsnValue::MakeInteger(1)}}),
        Trap(4, 0, {}),
        Trap(3, 0, {{Concat(IfAdminStatus, {1}), AsnValue::MakeInteger(1)}}),
        // An ADSL threshold crossing, an initial failure, rate changes.
        Trap(6, 1,
             {{Concat(AdslLine, {6, 1, 11, line}), AsnValue::MakeUnsigned(snmp::asn::Counter32, 3)},
              {Concat(AdslLine, {7, 1, 13, line}), AsnValue::MakeUnsigned(snmp::asn::Counter32, 1)}}),
        Trap(6, 2, {{Concat(AdslLine, {2, 1, 6, line}), AsnValue::MakeOctets(std::string("\0\0\0\x40", 4))}}),
        Trap(6, 3,
             {{Concat(AdslLine, {4, 1, 2, line}), AsnValue::MakeUnsigned(snmp::asn::Gauge32, 8000000)},
              {Concat(AdslLine, {5, 1, 3, line}), AsnValue::MakeUnsigned(snmp::asn::Gauge32, 800000)}}),
        Trap(6, 4, {{Concat(AdslLineExt, {18, 1, 7, line}), AsnValue::MakeUnsigned(snmp::asn::Counter32, 9)}}),
        // The second enterprise: operation state, power management, DHCP.
        Trap(6, 5, {{Concat(SecondEnterprise, {500, 1, 1, 0}), AsnValue::MakeInteger(static_cast<int32_t>(line))}}),
        Trap(6, 6, {{Concat(SecondEnterprise, {500, 5, 1, 1, line}), AsnValue::MakeInteger(2)}}),
        Trap(6, 7, {{Concat(SecondEnterprise, {500, 1, 2, 0}), AsnValue::MakeInteger(1)}}),
        Trap(6, 8, {{Concat(SecondEnterprise, {2, 8, 1, 19, line}), AsnValue::MakeUnsigned(snmp::asn::Counter32, 4)}}),
        // A binding that no table row knows.
        Trap(6, 9, {{sysUpTime, AsnValue::MakeUnsigned(snmp::asn::TimeTicks, 100)}}),
    };
    return traps;
}

}  // namespace devicesim
