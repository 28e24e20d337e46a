/*
 * Implements the test client over a single UDP socket. Send encodes a message and sends it to the
 * fixed address and port. Receive waits for the next datagram that decodes. Exchange pairs the two
 * under one deadline and drops answers whose request id differs. Request and Set build version-0
 * messages with fresh ids from NextRequestId before handing them to Exchange.
 */
#include "tests/devicesim/SnmpTestClient.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <stdexcept>

#include "platform/snmp/Ber.h"

namespace devicesim::testing {

SnmpTestClient::SnmpTestClient(std::string address, uint16_t port)
    : address_(std::move(address)), port_(port)
{
    // SOCK_CLOEXEC keeps the socket from being inherited across exec.
    socket_ = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (socket_ < 0)
        throw std::runtime_error("socket");
}

SnmpTestClient::~SnmpTestClient()
{
    close(socket_);
}

void SnmpTestClient::SendDatagram(const std::string& datagram)
{
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_port = htons(port_);
    inet_pton(AF_INET, address_.c_str(), &to.sin_addr);
    // A send that delivers fewer bytes than the datagram holds counts as a failure.
    if (sendto(socket_, datagram.data(), datagram.size(), 0, reinterpret_cast<sockaddr*>(&to),
               sizeof to) != static_cast<ssize_t>(datagram.size()))
        throw std::runtime_error("sendto");
}

void SnmpTestClient::Send(const snmp::Message& message)
{
    SendDatagram(snmp::EncodeMessage(message));
}

std::optional<snmp::Message> SnmpTestClient::Receive(std::chrono::milliseconds timeout)
{
    auto deadline = std::chrono::steady_clock::now() + timeout;
    // The buffer is large enough for the largest UDP datagram, so a received datagram is not
    // truncated.
    std::string buffer(65536, '\0');
    for (;;) {
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        // A deadline already past ends the wait. A remainder of exactly zero still polls once
        // without blocking.
        if (left.count() < 0)
            return std::nullopt;
        pollfd ready{socket_, POLLIN, 0};
        // Poll returns zero on timeout and a negative value on error, and both end the wait.
        if (poll(&ready, 1, static_cast<int>(left.count())) <= 0)
            return std::nullopt;
        ssize_t size = recv(socket_, buffer.data(), buffer.size(), 0);
        // A failed recv is retried for the time that is left.
        if (size < 0)
            continue;
        // Only the received bytes are decoded. A datagram that does not decode is skipped, and
        // waiting resumes.
        if (auto message = snmp::DecodeMessage(buffer.substr(0, static_cast<size_t>(size))))
            return message;
    }
}

snmp::Message SnmpTestClient::MakeRequest(uint8_t pduType, int32_t requestId,
                                          std::vector<snmp::VarBind> bindings,
                                          const std::string& community)
{
    snmp::Message message;
    // Version 0 is how SNMPv1 is encoded on the wire.
    message.version = 0;
    message.community = community;
    message.pduType = pduType;
    message.pdu.type = pduType;
    message.pdu.requestId = requestId;
    message.pdu.bindings = std::move(bindings);
    return message;
}

std::optional<snmp::Pdu> SnmpTestClient::Exchange(snmp::Message request,
                                                  std::chrono::milliseconds timeout)
{
    Send(request);
    // The deadline covers the whole exchange, so skipping stale answers cannot extend the wait
    // beyond `timeout`.
    auto deadline = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        auto answer = Receive(left);
        if (!answer)
            return std::nullopt;
        // A late answer to an earlier request is not this one's.
        if (answer->pdu.requestId == request.pdu.requestId)
            return answer->pdu;
    }
}

std::optional<snmp::Pdu> SnmpTestClient::Request(uint8_t pduType, const std::vector<snmp::Oid>& names,
                                                 const std::string& community,
                                                 std::chrono::milliseconds timeout)
{
    std::vector<snmp::VarBind> bindings;
    for (const snmp::Oid& name : names)
        bindings.push_back({name, snmp::AsnValue::MakeNull()});
    // NextRequestId increments before returning, so the first id is 1001.
    return Exchange(MakeRequest(pduType, NextRequestId(), std::move(bindings), community), timeout);
}

std::optional<snmp::Pdu> SnmpTestClient::Set(const std::vector<snmp::VarBind>& bindings,
                                             const std::string& community,
                                             std::chrono::milliseconds timeout)
{
    return Exchange(MakeRequest(snmp::pdu::SetRequest, NextRequestId(), bindings, community),
                    timeout);
}

}  // namespace devicesim::testing
