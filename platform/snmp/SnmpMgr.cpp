#include "platform/snmp/SnmpMgr.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <mutex>
#include <random>
#include <unordered_set>
#include <vector>

#include "platform/snmp/Ber.h"

namespace snmp {

struct Session {
    int socket = -1;
    in_addr agent{};
    std::string community;
    int timeoutMs = 0;
    int retries = 0;
    // Written when a test's agent drops the awaited request; read by the waiting try.
    int wake = -1;
    int32_t awaitedId = 0;  // guarded by the waits' mutex
    bool expired = false;   // likewise
    bool woken = false;     // likewise: `wake` was written and not yet read
};

namespace {

using Clock = std::chrono::steady_clock;

// Large enough for any UDP datagram over IPv4.
constexpr size_t ReceiveBufferSize = 65536;

std::atomic<uint16_t> agentPort{161};

std::mutex waitObserverMutex;
RequestWaitObserver waitObserver;

// The sessions that wait for an answer, so that a dropped request can end its wait.
std::mutex waitsMutex;
std::unordered_set<Session*> waiting;

// Registers `session` as waiting for `requestId`, with no expiry pending.
void BeginWait(Session& session, int32_t requestId)
{
    std::lock_guard lock(waitsMutex);
    uint64_t drained = 0;
    if (session.woken)
        while (read(session.wake, &drained, sizeof drained) > 0) {
        }
    session.woken = false;
    session.awaitedId = requestId;
    session.expired = false;
    waiting.insert(&session);
}

void EndWait(Session& session)
{
    std::lock_guard lock(waitsMutex);
    waiting.erase(&session);
}

// True (once) when the awaited request was dropped by a test's agent.
bool TakeExpiry(Session& session)
{
    std::lock_guard lock(waitsMutex);
    uint64_t drained = 0;
    while (read(session.wake, &drained, sizeof drained) > 0) {
    }
    session.woken = false;
    const bool expired = session.expired;
    session.expired = false;
    return expired;
}

void ReportWait(std::chrono::milliseconds timeout)
{
    std::lock_guard lock(waitObserverMutex);
    if (waitObserver)
        waitObserver(timeout);
}

// The sockets of closed sessions, kept for the thread's next session: a socket and its wake-up
// descriptor made and closed for every request cost more than the request's round trip itself.
// A kept socket holds nothing of its last session: what arrived since is read away when it is
// taken again, and an answer counts only with the id of the request it answers.
constexpr size_t MaxIdleSessions = 2;

// Closes the session's descriptors and frees it; false when its socket did not close.
bool Release(Session* session)
{
    const bool closed = ::close(session->socket) == 0;
    ::close(session->wake);
    delete session;
    return closed;
}

struct IdleSessions {
    std::vector<Session*> sessions;
    ~IdleSessions()
    {
        for (Session* session : sessions)
            Release(session);
    }
};
thread_local IdleSessions idleSessions;

// Reads away the datagrams queued on the socket; false when the socket failed.
bool DrainSocket(int socket)
{
    uint8_t byte = 0;
    for (;;) {
        const ssize_t received = recv(socket, &byte, sizeof byte, MSG_DONTWAIT | MSG_TRUNC);
        if (received >= 0)
            continue;
        if (errno == EINTR)
            continue;
        return errno == EAGAIN || errno == EWOULDBLOCK;
    }
}

uint32_t RandomSeed()
{
    std::random_device device;
    return device() ^ static_cast<uint32_t>(Clock::now().time_since_epoch().count());
}

// Positive and never zero, so that an answer's id can always be told from an unset one.
int32_t NextRequestId()
{
    static std::atomic<uint32_t> counter{RandomSeed()};
    for (;;) {
        const uint32_t id = counter.fetch_add(1, std::memory_order_relaxed) & 0x7FFFFFFFu;
        if (id != 0)
            return static_cast<int32_t>(id);
    }
}

bool IsRequestType(uint8_t pduType)
{
    return pduType == pdu::GetRequest || pduType == pdu::GetNextRequest || pduType == pdu::SetRequest;
}

// Takes the datagrams that have arrived; true when one of them is the awaited answer.
bool TakeAnswer(const Session& session, const sockaddr_in& agent, int32_t requestId, uint8_t* buffer,
                Message& answer)
{
    for (;;) {
        sockaddr_in from{};
        socklen_t fromLength = sizeof from;
        const ssize_t received = recvfrom(session.socket, buffer, ReceiveBufferSize, MSG_DONTWAIT,
                                          reinterpret_cast<sockaddr*>(&from), &fromLength);
        if (received < 0) {
            if (errno == EINTR)
                continue;
            return false;  // nothing more queued (or an error: keep waiting until the deadline)
        }
        if (fromLength < sizeof from || from.sin_family != AF_INET ||
            from.sin_addr.s_addr != agent.sin_addr.s_addr || from.sin_port != agent.sin_port)
            continue;
        std::optional<Message> decoded = DecodeMessage(buffer, static_cast<size_t>(received));
        if (!decoded || decoded->version != 0 || decoded->pduType != pdu::GetResponse ||
            decoded->pdu.requestId != requestId)
            continue;
        answer = std::move(*decoded);
        return true;
    }
}

// Waits until `deadline` for the answer; stray datagrams do not move the deadline.
bool AwaitAnswer(Session& session, const sockaddr_in& agent, int32_t requestId, Clock::time_point deadline,
                 uint8_t* buffer, Message& answer)
{
    for (;;) {
        const auto left = deadline - Clock::now();
        if (left <= Clock::duration::zero())
            return false;
        const auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(left).count();
        timespec wait{static_cast<time_t>(ns / 1000000000), static_cast<long>(ns % 1000000000)};
        pollfd ready[2]{{session.socket, POLLIN, 0}, {session.wake, POLLIN, 0}};
        const int result = ppoll(ready, 2, &wait, nullptr);
        if (result < 0 && errno != EINTR)
            return false;
        if (result > 0 && (ready[0].revents & POLLIN) && TakeAnswer(session, agent, requestId, buffer, answer))
            return true;
        if (result > 0 && (ready[1].revents & POLLIN) && TakeExpiry(session))
            return false;
    }
}

}  // namespace

void SetAgentPort(uint16_t port) { agentPort.store(port); }

void SetRequestWaitObserver(RequestWaitObserver observer)
{
    std::lock_guard lock(waitObserverMutex);
    waitObserver = std::move(observer);
}

uint16_t AgentPort() { return agentPort.load(); }

void ExpireRequestWait(int32_t requestId)
{
    std::lock_guard lock(waitsMutex);
    for (Session* session : waiting) {
        if (session->awaitedId != requestId)
            continue;
        session->expired = true;
        session->woken = true;
        const uint64_t one = 1;
        (void)write(session->wake, &one, sizeof one);
    }
}

Session* SnmpMgrOpen(const std::string& agentAddress, const std::string& community, int timeoutMs, int retries)
{
    in_addr address{};
    if (agentAddress.find('\0') != std::string::npos)  // inet_pton would see only the text before it
        return nullptr;
    if (inet_pton(AF_INET, agentAddress.c_str(), &address) != 1)
        return nullptr;
    Session* session = nullptr;
    while (session == nullptr && !idleSessions.sessions.empty()) {
        session = idleSessions.sessions.back();
        idleSessions.sessions.pop_back();
        // A session starts with an empty socket, as a new one would.
        if (!DrainSocket(session->socket)) {
            Release(session);
            session = nullptr;
        }
    }
    if (session == nullptr) {
        const int fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
        if (fd < 0)
            return nullptr;
        const int wake = eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
        if (wake < 0) {
            ::close(fd);
            return nullptr;
        }
        session = new Session;
        session->socket = fd;
        session->wake = wake;
    }
    session->agent = address;
    session->community = community;
    session->timeoutMs = timeoutMs > 0 ? timeoutMs : 0;
    session->retries = retries > 0 ? retries : 0;
    return session;
}

bool SnmpMgrRequest(Session* session, uint8_t pduType, std::vector<VarBind>& bindings, int32_t& errorStatus,
                    int32_t& errorIndex)
{
    if (session == nullptr || !IsRequestType(pduType))
        return false;

    Message request;
    request.community = session->community;
    request.pduType = pduType;
    request.pdu.type = pduType;
    request.pdu.requestId = NextRequestId();
    // Lend the caller's bindings to the message for encoding instead of copying them.
    request.pdu.bindings.swap(bindings);
    const std::string datagram = EncodeMessage(request);
    request.pdu.bindings.swap(bindings);
    if (datagram.empty())
        return false;

    sockaddr_in agent{};
    agent.sin_family = AF_INET;
    agent.sin_addr = session->agent;
    agent.sin_port = htons(AgentPort());

    uint8_t buffer[ReceiveBufferSize];
    Message answer;
    const std::chrono::milliseconds timeout(session->timeoutMs);
    for (int attempt = 0; attempt <= session->retries; ++attempt) {
        ReportWait(timeout);
        BeginWait(*session, request.pdu.requestId);
        // A failed send is treated like a lost datagram: the attempt still waits its time-out.
        (void)sendto(session->socket, datagram.data(), datagram.size(), 0, reinterpret_cast<const sockaddr*>(&agent),
                     sizeof agent);
        const bool answered = AwaitAnswer(*session, agent, request.pdu.requestId, Clock::now() + timeout, buffer, answer);
        EndWait(*session);
        if (answered) {
            bindings = std::move(answer.pdu.bindings);
            errorStatus = answer.pdu.errorStatus;
            errorIndex = answer.pdu.errorIndex;
            return true;
        }
    }
    return false;
}

bool SnmpMgrClose(Session* session)
{
    if (session == nullptr)
        return false;
    if (idleSessions.sessions.size() < MaxIdleSessions) {
        idleSessions.sessions.push_back(session);
        return true;
    }
    return Release(session);
}

}  // namespace snmp
