/*
 * Runs a loopback UDP agent on its own thread. Each decodable datagram is logged under the mutex,
 * then handed to the test's script on that same thread. If the script sent nothing that IsAnswerTo
 * accepts, the manager's wait for that request id is expired at once. The second socket lets the
 * script send from a port the manager did not address.
 */
#include "tests/platform/UdpResponder.h"

#include <arpa/inet.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <stdexcept>

#include "platform/snmp/Ber.h"
#include "platform/snmp/SnmpMgr.h"

namespace snmp::test {

namespace {

// A datagram counts as the answer only when it decodes as a version-0 GetResponse with the
// request's id. A truncated or mistyped reply does not count.
bool IsAnswerTo(const std::string& bytes, const Message& request)
{
    const auto answer = DecodeMessage(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
    return answer && answer->version == 0 && answer->pduType == pdu::GetResponse &&
           answer->pdu.requestId == request.pdu.requestId;
}

// Binding to port 0 lets the kernel choose a free port, and getsockname reads it back into `port`.
int LoopbackSocket(uint16_t& port)
{
    const int fd = socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        throw std::runtime_error("socket");
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0)
        throw std::runtime_error("bind");
    port = ntohs(address.sin_port);
    return fd;
}

}  // namespace

UdpResponder::UdpResponder(Script script) : script_(std::move(script))
{
    // Both sockets exist before the thread starts, so Run never sees an unset descriptor. The
    // second socket's port is not kept.
    socket_ = LoopbackSocket(port_);
    uint16_t otherPort = 0;
    otherSocket_ = LoopbackSocket(otherPort);
    thread_ = std::thread([this] { Run(); });
}

UdpResponder::~UdpResponder()
{
    // Run polls with a 20 ms timeout, so the join waits at most about one poll plus any script in
    // progress.
    stop_ = true;
    thread_.join();
    close(socket_);
    close(otherSocket_);
}

void UdpResponder::Send(const std::string& bytes)
{
    // The datagram is sent whether or not it is an answer. Only the flag decides whether Run
    // expires the manager's wait.
    answered_ = answered_ || IsAnswerTo(bytes, current_);
    sendto(socket_, bytes.data(), bytes.size(), 0, reinterpret_cast<const sockaddr*>(&peer_), sizeof peer_);
}

void UdpResponder::SendFromOtherPort(const std::string& bytes)
{
    sendto(otherSocket_, bytes.data(), bytes.size(), 0, reinterpret_cast<const sockaddr*>(&peer_), sizeof peer_);
}

// A copy is taken under the lock, because the responder's thread appends while the test reads.
std::vector<Message> UdpResponder::Requests()
{
    std::lock_guard lock(mutex_);
    return requests_;
}

void UdpResponder::Run()
{
    // 65536 bytes holds any UDP datagram, so none is cut short.
    std::string buffer(65536, '\0');
    int attempt = 0;
    while (!stop_) {
        pollfd ready{socket_, POLLIN, 0};
        if (poll(&ready, 1, 20) <= 0)
            continue;
        // peer_ is overwritten on every receive, so Send and SendFromOtherPort reply to the sender
        // of the latest request.
        socklen_t length = sizeof peer_;
        const ssize_t received =
            recvfrom(socket_, buffer.data(), buffer.size(), 0, reinterpret_cast<sockaddr*>(&peer_), &length);
        if (received < 0)
            continue;
        const auto request = DecodeMessage(reinterpret_cast<const uint8_t*>(buffer.data()), size_t(received));
        // Datagrams that do not decode are dropped. They are neither logged nor counted as
        // attempts.
        if (!request)
            continue;
        {
            std::lock_guard lock(mutex_);
            requests_.push_back(*request);
        }
        // current_ and answered_ are touched only on this thread (the script runs here), so they
        // need no lock.
        current_ = *request;
        answered_ = false;
        script_(*this, *request, ++attempt);
        // A try that got no answer ends now instead of waiting out its time-out.
        if (!answered_)
            ExpireRequestWait(request->pdu.requestId);
    }
}

Message AnswerTo(const Message& request, std::vector<VarBind> bindings, int32_t errorStatus, int32_t errorIndex)
{
    // The reply copies the request's community and id. The GetResponse type is set on both the
    // message and its PDU.
    Message answer;
    answer.community = request.community;
    answer.pduType = pdu::GetResponse;
    answer.pdu.type = pdu::GetResponse;
    answer.pdu.requestId = request.pdu.requestId;
    answer.pdu.errorStatus = errorStatus;
    answer.pdu.errorIndex = errorIndex;
    answer.pdu.bindings = std::move(bindings);
    return answer;
}

}  // namespace snmp::test
