/*
 * Answers datagrams on a loopback UDP port with whatever bytes the test's script returns. The
 * constructor binds to port 0, so the kernel picks a free port, reads that port back for Port(),
 * and then starts a thread running Serve. Serve polls in 20 ms rounds until the destructor sets
 * stop_ and joins. Each datagram that decodes as SNMP is counted and handed to the script, and the
 * reply, if any, goes back to the sender. Anything other than a matching version-0 GetResponse, or
 * no reply at all, makes Serve call ExpireRequestWait, so the manager's wait ends at once.
 */
#include "ScriptedResponder.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <stdexcept>

#include "platform/snmp/Ber.h"
#include "platform/snmp/SnmpMgr.h"

ScriptedResponder::ScriptedResponder(Script script) : script_(std::move(script))
{
    socket_ = ::socket(AF_INET, SOCK_DGRAM, 0);
    if (socket_ < 0)
        throw std::runtime_error("no socket");
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (::bind(socket_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::getsockname(socket_, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        ::close(socket_);
        throw std::runtime_error("cannot bind");
    }
    port_ = ntohs(address.sin_port);
    // The thread starts last, so it only ever sees a bound socket and a known port.
    thread_ = std::thread([this] { Serve(); });
}

ScriptedResponder::~ScriptedResponder()
{
    stop_ = true;
    // The join returns within one 20 ms poll round, because Serve checks stop_ after every round;
    // only after that is the socket closed.
    thread_.join();
    ::close(socket_);
}

std::string ScriptedResponder::Answer(const snmp::Message& request, snmp::Pdu pdu)
{
    snmp::Message answer;
    answer.version = request.version;
    answer.community = request.community;
    answer.pduType = snmp::pdu::GetResponse;
    pdu.type = snmp::pdu::GetResponse;
    // The request id is copied so the manager matches this answer to its request. The type is set
    // to GetResponse in both the message and the PDU.
    pdu.requestId = request.pdu.requestId;
    answer.pdu = std::move(pdu);
    return snmp::EncodeMessage(answer);
}

void ScriptedResponder::Serve()
{
    char buffer[65536];
    while (!stop_) {
        pollfd ready{socket_, POLLIN, 0};
        if (::poll(&ready, 1, 20) <= 0)
            continue;
        sockaddr_in from{};
        socklen_t fromLength = sizeof from;
        const ssize_t received =
            ::recvfrom(socket_, buffer, sizeof buffer, 0, reinterpret_cast<sockaddr*>(&from), &fromLength);
        if (received <= 0)
            continue;
        // Datagrams that do not decode are dropped uncounted, and the script never sees them.
        const auto request = snmp::DecodeMessage(reinterpret_cast<const uint8_t*>(buffer), size_t(received));
        if (!request)
            continue;
        // The count is raised before the script runs, so Requests() includes requests that were
        // left unanswered.
        ++requests_;
        const auto answer = script_(*request);
        if (answer)
            ::sendto(socket_, answer->data(), answer->size(), 0, reinterpret_cast<sockaddr*>(&from), fromLength);
        // Bytes that answer nothing end the manager's try at once, as its time-out would.
        const auto decoded =
            answer ? snmp::DecodeMessage(reinterpret_cast<const uint8_t*>(answer->data()), answer->size()) : std::nullopt;
        // Version 0 is SNMPv1. Only a reply whose request id matches counts as an answer; anything
        // else expires the wait.
        if (!decoded || decoded->version != 0 || decoded->pduType != snmp::pdu::GetResponse ||
            decoded->pdu.requestId != request->pdu.requestId)
            snmp::ExpireRequestWait(request->pdu.requestId);
    }
}
