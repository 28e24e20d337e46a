// One simulated device on UDP: a thread that blocks in recvfrom, answers each request at once
// from the MIB store, and applies the faults that a test asked for.

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <stdexcept>
#include <thread>

#include "platform/snmp/Ber.h"
#include "platform/snmp/SnmpMgr.h"
#include "tools/devicesim/DeviceSim.h"
#include "tools/devicesim/FaultInjection.h"
#include "tools/devicesim/Models.h"
#include "tools/devicesim/RequestHandler.h"

namespace devicesim {

namespace {

// The largest payload of one UDP datagram over IPv4.
constexpr size_t MaxDatagram = 65507;

bool IsRequest(uint8_t pduType)
{
    return pduType == snmp::pdu::GetRequest || pduType == snmp::pdu::GetNextRequest ||
           pduType == snmp::pdu::SetRequest;
}

// The endless table's answer to a GET-NEXT of `asked` whose true answer `answered` has left
// the asked column of `entry`: the asked row's index with its last sub-identifier one more
// (row 1 of an empty column), so that an index of any form stays of that form; none when
// `asked` lies in no column of `entry` or the column still has rows.
std::optional<snmp::Oid> EndlessNext(const snmp::Oid& entry, const snmp::Oid& asked, const snmp::Oid& answered)
{
    const size_t column = entry.size() + 1;
    if (asked.size() < column || !std::equal(entry.begin(), entry.end(), asked.begin()))
        return std::nullopt;
    if (answered.size() > column && std::equal(asked.begin(), asked.begin() + static_cast<std::ptrdiff_t>(column),
                                               answered.begin()))
        return std::nullopt;
    snmp::Oid next = asked;
    if (next.size() == column)
        next.push_back(1);
    else
        ++next.back();
    return next;
}

// The answer to a GET-NEXT when the table under `entry` never ends: a column that would
// leave the table answers the row after the one asked, with that row's value. A table at the
// end of the device's objects ends there too (noSuchName), and goes on all the same.
void EndlessAnswer(const snmp::Oid& entry, const MibStore& store, const snmp::Pdu& request, snmp::Pdu& answer)
{
    const auto endless = [&](const snmp::Oid& asked, const snmp::Oid& answered) -> std::optional<snmp::VarBind> {
        auto name = EndlessNext(entry, asked, answered);
        if (!name)
            return std::nullopt;
        // The value of the row it follows, so that the column keeps its type.
        std::optional<snmp::AsnValue> value = store.Get(asked);
        return snmp::VarBind{std::move(*name), value ? std::move(*value) : snmp::AsnValue::MakeInteger(1)};
    };
    if (answer.errorStatus == snmp::error::NoError) {
        for (size_t i = 0; i < answer.bindings.size() && i < request.bindings.size(); ++i)
            if (auto binding = endless(request.bindings[i].name, answer.bindings[i].name))
                answer.bindings[i] = std::move(*binding);
        return;
    }
    if (answer.errorStatus != snmp::error::NoSuchName)
        return;
    std::vector<snmp::VarBind> bindings;
    for (const snmp::VarBind& asked : request.bindings) {
        const std::optional<snmp::VarBind> next = store.Next(asked.name);
        if (auto binding = endless(asked.name, next ? next->name : snmp::Oid{}))
            bindings.push_back(std::move(*binding));
        else if (next)
            bindings.push_back(*next);
        else
            return;  // a binding outside the table really is past the end
    }
    answer.errorStatus = snmp::error::NoError;
    answer.errorIndex = 0;
    answer.bindings = std::move(bindings);
}

}  // namespace

struct Agent::Impl {
    std::string model;
    std::string address;
    uint16_t port = 0;
    std::string readCommunity;
    std::string writeCommunity;
    MibStore mib;

    int socket = -1;
    std::thread thread;
    std::atomic<bool> stopping{false};

    // Guards the faults, the log and the retry filter against the test thread.
    mutable std::mutex mutex;
    std::condition_variable stopped;  // wakes a delayed answer when the agent stops
    Faults faults;
    int setsSinceFaults = 0;  // SET requests received since the faults were set
    int requestsSinceFaults = 0;  // requests of any kind received since the faults were set
    std::deque<ReceivedRequest> log;
    size_t logCapacity = MaxLogEntries;
    RetryFilter retries;
    WalkBreakSteps walkSteps;

    void Serve();
    void Receive(const uint8_t* data, size_t size, const sockaddr_in& from);
    // Answers a request; false when the device drops it.
    bool Answer(const snmp::Message& message, const sockaddr_in& from);
    bool Send(const snmp::Message& request, snmp::Pdu answer, const sockaddr_in& to);
};

void Agent::Impl::Serve()
{
    std::vector<uint8_t> buffer(65536);
    while (!stopping.load(std::memory_order_relaxed)) {
        sockaddr_in from{};
        socklen_t fromLength = sizeof from;
        ssize_t size = recvfrom(socket, buffer.data(), buffer.size(), 0,
                                reinterpret_cast<sockaddr*>(&from), &fromLength);
        if (stopping.load(std::memory_order_relaxed))
            break;
        if (size < 0 || fromLength != sizeof from)
            continue;
        Receive(buffer.data(), static_cast<size_t>(size), from);
    }
}

void Agent::Impl::Receive(const uint8_t* data, size_t size, const sockaddr_in& from)
{
    auto message = snmp::DecodeMessage(data, size);
    if (!message || message->version != 0 || !IsRequest(message->pduType))
        return;
    // A manager of a test in this process waits for no answer that will not come: its try ends
    // now, as the time-out would end it, however busy the machine is.
    if (!Answer(*message, from) && !stopping.load())
        snmp::ExpireRequestWait(message->pdu.requestId);
}

bool Agent::Impl::Answer(const snmp::Message& message, const sockaddr_in& from)
{
    const snmp::Pdu& request = message.pdu;

    Faults current;
    bool firstSighting = false;
    bool refused = false;
    bool silenced = false;
    WalkBreakSteps::Step walkStep = WalkBreakSteps::Step::Answer;
    {
        std::lock_guard lock(mutex);
        if (log.size() >= logCapacity)
            log.pop_front();
        log.push_back({message.community, message.pduType, request.requestId, request.bindings});
        current = faults;
        if (current.answerRetryOnly)
            firstSighting = retries.FirstSighting(static_cast<uint32_t>(request.requestId));
        if (message.pduType == snmp::pdu::SetRequest && !firstSighting)
            refused = ++setsSinceFaults == current.refusedSet;
        silenced = current.answeredBeforeSilence && ++requestsSinceFaults > *current.answeredBeforeSilence;
        if (current.walkBreak && !firstSighting)
            walkStep = walkSteps.Take(*current.walkBreak, message.pduType, request);
    }
    if (current.noAnswer || silenced || firstSighting || walkStep == WalkBreakSteps::Step::Drop)
        return false;
    if (current.silentGetsUnder && message.pduType == snmp::pdu::GetRequest && !request.bindings.empty()) {
        const snmp::Oid& first = request.bindings.front().name;
        const snmp::Oid& under = *current.silentGetsUnder;
        if (first.size() >= under.size() && std::equal(under.begin(), under.end(), first.begin()))
            return false;
    }

    Permission permission = PermissionOf(message.community, readCommunity, writeCommunity);
    MibStore* store = &mib;
    if (permission == Permission::None) {
        // Another community may reach something behind the device; otherwise no answer.
        store = mib.RoutedStore(message.community);
        if (store == nullptr)
            return false;
        permission = Permission::Write;
    }

    snmp::Pdu answer;
    if (current.errorStatus != snmp::error::NoError)
        answer = ErrorAnswer(request, current.errorStatus, current.errorIndex);
    else if (refused)
        answer = ErrorAnswer(request, snmp::error::GenErr, 1);
    else if (walkStep == WalkBreakSteps::Step::Refuse)
        answer = ErrorAnswer(request, current.walkBreak->errorStatus, 1);
    else
        answer = HandleRequest(*store, request, message.pduType, permission);
    if (current.nextObject && message.pduType == snmp::pdu::GetNextRequest)
        for (size_t i = 0; i < answer.bindings.size() && i < request.bindings.size(); ++i)
            if (auto name = current.nextObject(request.bindings[i].name))
                if (auto value = store->Get(*name))
                    answer.bindings[i] = {*name, std::move(*value)};
    if (message.pduType == snmp::pdu::GetNextRequest && !current.hidden.empty())
        for (snmp::VarBind& binding : answer.bindings)
            while (current.hidden.contains(binding.name)) {
                const auto next = store->Next(binding.name);
                if (!next)
                    break;
                binding = *next;
            }
    if (current.endlessEntry && message.pduType == snmp::pdu::GetNextRequest)
        EndlessAnswer(*current.endlessEntry, *store, request, answer);
    if (!current.values.empty())
        for (snmp::VarBind& binding : answer.bindings)
            if (auto found = current.values.find(binding.name); found != current.values.end())
                binding.value = found->second;
    if (current.wrongType)
        for (snmp::VarBind& binding : answer.bindings)
            binding.value = Retype(binding.value, *current.wrongType);
    if (current.walkBreak && message.pduType == snmp::pdu::GetNextRequest) {
        std::lock_guard lock(mutex);
        walkSteps.Answered(*current.walkBreak, answer);
    }

    if (current.delay.count() > 0) {
        std::unique_lock lock(mutex);
        if (stopped.wait_for(lock, current.delay, [this] { return stopping.load(); }))
            return false;
    }
    return Send(message, std::move(answer), from);
}

bool Agent::Impl::Send(const snmp::Message& request, snmp::Pdu answer, const sockaddr_in& to)
{
    snmp::Message response;
    response.version = 0;
    response.community = request.community;
    response.pduType = snmp::pdu::GetResponse;
    response.pdu = std::move(answer);
    std::string datagram;
    try {
        datagram = snmp::EncodeMessage(response);
        if (datagram.size() > MaxDatagram) {
            // The answer does not fit one datagram: tooBig, index 0, the request's bindings.
            response.pdu = ErrorAnswer(request.pdu, snmp::error::TooBig, 0);
            datagram = snmp::EncodeMessage(response);
        }
    } catch (const std::exception&) {
        return false;  // a value the codec cannot encode (an injected fault): no answer
    }
    if (datagram.size() > MaxDatagram)
        return false;
    sendto(socket, datagram.data(), datagram.size(), 0, reinterpret_cast<const sockaddr*>(&to),
           sizeof to);
    return true;
}

Agent::Agent(const std::string& model, const std::string& address, uint16_t port,
             const std::string& readCommunity, const std::string& writeCommunity)
    : impl_(std::make_unique<Impl>())
{
    const ModelInfo* info = FindModel(model);
    if (!info)
        throw std::invalid_argument("unknown model '" + model + "'");
    sockaddr_in local{};
    local.sin_family = AF_INET;
    local.sin_port = htons(port);
    if (inet_pton(AF_INET, address.c_str(), &local.sin_addr) != 1)
        throw std::invalid_argument("not an IPv4 address: '" + address + "'");

    impl_->model = model;
    impl_->address = address;
    impl_->readCommunity = readCommunity;
    impl_->writeCommunity = writeCommunity;
    InstallModules(impl_->mib, *info);

    impl_->socket = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (impl_->socket < 0)
        throw std::runtime_error(std::string("socket: ") + std::strerror(errno));
    socklen_t length = sizeof local;
    if (bind(impl_->socket, reinterpret_cast<sockaddr*>(&local), sizeof local) != 0 ||
        getsockname(impl_->socket, reinterpret_cast<sockaddr*>(&local), &length) != 0) {
        std::string reason = std::strerror(errno);
        close(impl_->socket);
        throw std::runtime_error("cannot bind " + address + ":" + std::to_string(port) + ": " +
                                 reason);
    }
    impl_->port = ntohs(local.sin_port);
    impl_->thread = std::thread([impl = impl_.get()] { impl->Serve(); });
}

Agent::~Agent()
{
    {
        std::lock_guard lock(impl_->mutex);
        impl_->stopping = true;
    }
    impl_->stopped.notify_all();
    // Shutting the socket down wakes the blocked recvfrom; an empty datagram to ourselves is a
    // second way, for kernels that do not wake it.
    shutdown(impl_->socket, SHUT_RDWR);
    sockaddr_in self{};
    self.sin_family = AF_INET;
    self.sin_port = htons(impl_->port);
    inet_pton(AF_INET, impl_->address.c_str(), &self.sin_addr);
    if (self.sin_addr.s_addr == htonl(INADDR_ANY))
        self.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    int nudge = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (nudge >= 0) {
        sendto(nudge, "", 0, 0, reinterpret_cast<sockaddr*>(&self), sizeof self);
        close(nudge);
    }
    impl_->thread.join();
    close(impl_->socket);
}

uint16_t Agent::Port() const { return impl_->port; }
const std::string& Agent::Address() const { return impl_->address; }
const std::string& Agent::Model() const { return impl_->model; }
MibStore& Agent::Mib() { return impl_->mib; }

void Agent::SetFaults(const Faults& faults)
{
    std::lock_guard lock(impl_->mutex);
    impl_->faults = faults;
    impl_->setsSinceFaults = 0;
    impl_->requestsSinceFaults = 0;
    impl_->retries.Clear();
    impl_->walkSteps.Clear();
}

std::vector<ReceivedRequest> Agent::Log() const
{
    std::lock_guard lock(impl_->mutex);
    return {impl_->log.begin(), impl_->log.end()};
}

void Agent::KeepLog(size_t entries)
{
    std::lock_guard lock(impl_->mutex);
    impl_->logCapacity = std::max<size_t>(entries, 1);
    while (impl_->log.size() > impl_->logCapacity)
        impl_->log.pop_front();
}

void Agent::ClearLog()
{
    std::lock_guard lock(impl_->mutex);
    impl_->log.clear();
}

}  // namespace devicesim
