#include "platform/snmp/SnmpTrap.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>

#include "platform/snmp/Ber.h"

namespace snmp {

class TrapEvent {
public:
    void Set()
    {
        {
            std::lock_guard lock(mutex_);
            signalled_ = true;
        }
        wake_.notify_all();
    }
    void Reset()
    {
        std::lock_guard lock(mutex_);
        signalled_ = false;
    }
    bool Wait(std::chrono::milliseconds timeout)
    {
        std::unique_lock lock(mutex_);
        if (timeout.count() < 0) {
            wake_.wait(lock, [this] { return signalled_; });
            return true;
        }
        return wake_.wait_for(lock, timeout, [this] { return signalled_; });
    }

private:
    std::mutex mutex_;
    std::condition_variable wake_;
    bool signalled_ = false;
};

namespace {

// Datagrams taken from the socket per system call.
constexpr unsigned BatchSize = 64;
// Decoded traps held before they go to the queue, by count and by the memory they hold: a
// flood of large traps must not pile up beside the queue, past the bound the queue keeps.
constexpr size_t PublishCount = 4096;
constexpr uint64_t PublishBytes = 1024 * 1024;
// Large enough for any UDP datagram over IPv4.
constexpr size_t DatagramSize = 65536;
// Asked of the kernel for the socket's receive buffer; it grants what its limits allow.
constexpr int WantedReceiveBuffer = 32 * 1024 * 1024;

std::atomic<uint16_t> trapPort{162};

// A queued trap with what it holds in memory.
struct Queued {
    ReceivedTrap trap;
    uint64_t bytes = 0;
};

// What the allocator keeps for each block beside the block itself.
constexpr uint64_t AllocationOverhead = 16;

// Heap bytes of a string: none while it fits in the string itself.
uint64_t HeapBytes(const std::string& text)
{
    return text.capacity() > std::string().capacity() ? text.capacity() + 1 + AllocationOverhead : 0;
}

template <typename T>
uint64_t HeapBytes(const std::vector<T>& items)
{
    return items.capacity() == 0 ? 0 : items.capacity() * sizeof(T) + AllocationOverhead;
}

// What a queued trap holds in memory: the record and every block its texts, OIDs and
// bindings own. A decoded OID takes four bytes per sub-identifier where the datagram took
// about one, so the datagram's length says too little.
uint64_t QueuedBytes(const ReceivedTrap& trap)
{
    uint64_t bytes = sizeof(Queued) + AllocationOverhead;  // its node in the queue, at least
    bytes += HeapBytes(trap.enterprise) + HeapBytes(trap.agentAddress) + HeapBytes(trap.sourceAddress) +
             HeapBytes(trap.community) + HeapBytes(trap.bindings);
    for (const VarBind& binding : trap.bindings)
        bytes += HeapBytes(binding.name) + HeapBytes(binding.value.bytes) + HeapBytes(binding.value.oid);
    return bytes;
}

class Listener {
public:
    ~Listener() { Stop(); }

    bool Start(uint16_t port)
    {
        socket_ = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
        if (socket_ < 0)
            return false;
        // SO_RCVBUFFORCE passes the system limit when the process may; otherwise the plain
        // option takes as much as the limit allows.
        int size = WantedReceiveBuffer;
        if (setsockopt(socket_, SOL_SOCKET, SO_RCVBUFFORCE, &size, sizeof size) != 0)
            (void)setsockopt(socket_, SOL_SOCKET, SO_RCVBUF, &size, sizeof size);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_ANY);
        address.sin_port = htons(port);
        if (bind(socket_, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0)
            return false;
        socklen_t length = sizeof address;
        if (getsockname(socket_, reinterpret_cast<sockaddr*>(&address), &length) != 0)
            return false;
        socklen_t sizeLength = sizeof receiveBuffer_;
        if (getsockopt(socket_, SOL_SOCKET, SO_RCVBUF, &receiveBuffer_, &sizeLength) != 0)
            receiveBuffer_ = 0;
        port_ = ntohs(address.sin_port);
        stop_ = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
        if (stop_ < 0)
            return false;
        thread_ = std::thread([this] { Run(); });
        return true;
    }

    void Stop()
    {
        if (thread_.joinable()) {
            const uint64_t one = 1;
            (void)!write(stop_, &one, sizeof one);
            thread_.join();
        }
        if (socket_ >= 0)
            ::close(socket_);
        if (stop_ >= 0)
            ::close(stop_);
        socket_ = stop_ = -1;
    }

    TrapEvent* Event() { return &event_; }
    uint16_t Port() const { return port_; }
    int ReceiveBuffer() const { return receiveBuffer_; }

    bool Take(ReceivedTrap& trap)
    {
        std::lock_guard lock(mutex_);
        if (queue_.empty())
            return false;
        trap = std::move(queue_.front().trap);
        counters_.queuedBytes -= queue_.front().bytes;
        queue_.pop_front();
        return true;
    }

    TrapListenerCounters Counters() const
    {
        std::lock_guard lock(mutex_);
        return counters_;
    }

    bool WaitHandled(uint64_t handled, std::chrono::milliseconds timeout)
    {
        std::unique_lock lock(mutex_);
        return published_.wait_for(lock, timeout, [&] {
            return counters_.received + counters_.overflow + counters_.malformed > handled;
        });
    }

private:
    void Run()
    {
        // Left uninitialised: the kernel writes each datagram before it is read, and the 4 MiB
        // stay out of memory until datagrams need them.
        const std::unique_ptr<uint8_t[]> buffers = std::make_unique_for_overwrite<uint8_t[]>(BatchSize * DatagramSize);
        std::vector<iovec> vectors(BatchSize);
        std::vector<mmsghdr> headers(BatchSize);
        std::vector<sockaddr_in> senders(BatchSize);
        std::vector<Queued> batch;
        uint64_t batchBytes = 0;
        for (;;) {
            pollfd ready[2] = {{socket_, POLLIN, 0}, {stop_, POLLIN, 0}};
            if (poll(ready, 2, -1) < 0) {
                if (errno == EINTR)
                    continue;
                return;
            }
            if (ready[1].revents != 0)
                return;
            // Drain everything the kernel holds before signalling, so that one wake-up of the
            // receiver takes a whole burst.
            uint64_t malformed = 0;
            for (;;) {
                for (unsigned i = 0; i < BatchSize; ++i) {
                    vectors[i] = {buffers.get() + i * DatagramSize, DatagramSize};
                    headers[i] = {};
                    headers[i].msg_hdr.msg_iov = &vectors[i];
                    headers[i].msg_hdr.msg_iovlen = 1;
                    headers[i].msg_hdr.msg_name = &senders[i];
                    headers[i].msg_hdr.msg_namelen = sizeof senders[i];
                }
                const int count = recvmmsg(socket_, headers.data(), BatchSize, MSG_DONTWAIT, nullptr);
                if (count <= 0) {
                    if (count < 0 && errno == EINTR)
                        continue;
                    break;
                }
                for (int i = 0; i < count; ++i) {
                    Queued queued;
                    if (Decode(buffers.get() + i * DatagramSize, headers[i], senders[i], queued.trap)) {
                        queued.bytes = QueuedBytes(queued.trap);
                        batchBytes += queued.bytes;
                        batch.push_back(std::move(queued));
                    } else {
                        ++malformed;
                    }
                    if (batch.size() >= PublishCount || batchBytes >= PublishBytes) {
                        Publish(batch, malformed);
                        batchBytes = 0;
                    }
                }
            }
            Publish(batch, malformed);
            batchBytes = 0;
        }
    }

    static bool Decode(const uint8_t* data, const mmsghdr& header, const sockaddr_in& sender, ReceivedTrap& trap)
    {
        if ((header.msg_hdr.msg_flags & MSG_TRUNC) != 0 || header.msg_hdr.msg_namelen < sizeof(sockaddr_in) ||
            sender.sin_family != AF_INET)
            return false;
        std::optional<Message> message = DecodeMessage(data, header.msg_len);
        if (!message || message->version != 0 || message->pduType != pdu::Trap)
            return false;
        trap.enterprise = std::move(message->trap.enterprise);
        trap.agentAddress = std::move(message->trap.agentAddress);
        trap.sourceAddress.assign(reinterpret_cast<const char*>(&sender.sin_addr.s_addr), 4);
        trap.sourcePort = ntohs(sender.sin_port);
        trap.genericTrap = message->trap.genericTrap;
        trap.specificTrap = message->trap.specificTrap;
        trap.community = std::move(message->community);
        trap.timeStamp = message->trap.timeStamp;
        trap.bindings = std::move(message->trap.bindings);
        return true;
    }

    void Publish(std::vector<Queued>& batch, uint64_t& malformed)
    {
        bool queued = false;
        {
            std::lock_guard lock(mutex_);
            counters_.malformed += malformed;
            for (Queued& entry : batch) {
                if (queue_.size() >= TrapQueueCapacity ||
                    counters_.queuedBytes + entry.bytes > TrapQueueByteCapacity) {
                    ++counters_.overflow;
                    continue;
                }
                counters_.queuedBytes += entry.bytes;
                queue_.push_back(std::move(entry));
                ++counters_.received;
                queued = true;
            }
        }
        published_.notify_all();
        batch.clear();
        malformed = 0;
        if (queued)
            event_.Set();
    }

    int socket_ = -1;
    int stop_ = -1;
    uint16_t port_ = 0;
    int receiveBuffer_ = 0;
    std::thread thread_;
    TrapEvent event_;
    mutable std::mutex mutex_;
    std::condition_variable published_;  // the counters moved
    std::deque<Queued> queue_;
    TrapListenerCounters counters_;
};

std::mutex listenerMutex;
std::unique_ptr<Listener> listener;

}  // namespace

void SetTrapPort(uint16_t port) { trapPort.store(port); }

uint16_t TrapPort() { return trapPort.load(); }

bool WaitTrapEvent(TrapEvent* event, std::chrono::milliseconds timeout)
{
    return event != nullptr && event->Wait(timeout);
}

void ResetTrapEvent(TrapEvent* event)
{
    if (event != nullptr)
        event->Reset();
}

TrapEvent* SnmpMgrTrapListen()
{
    std::lock_guard lock(listenerMutex);
    if (listener)
        return listener->Event();
    auto started = std::make_unique<Listener>();
    if (!started->Start(TrapPort()))
        return nullptr;
    listener = std::move(started);
    return listener->Event();
}

bool SnmpMgrGetTrapEx(ReceivedTrap& trap)
{
    std::lock_guard lock(listenerMutex);
    return listener && listener->Take(trap);
}

TrapListenerCounters TrapCounters()
{
    std::lock_guard lock(listenerMutex);
    return listener ? listener->Counters() : TrapListenerCounters{};
}

bool WaitTrapsHandled(uint64_t handled, std::chrono::milliseconds timeout)
{
    std::lock_guard lock(listenerMutex);
    return listener && listener->WaitHandled(handled, timeout);
}

uint16_t TrapListenPort()
{
    std::lock_guard lock(listenerMutex);
    return listener ? listener->Port() : 0;
}

int TrapReceiveBufferBytes()
{
    std::lock_guard lock(listenerMutex);
    return listener ? listener->ReceiveBuffer() : 0;
}

void SnmpMgrTrapClose()
{
    std::lock_guard lock(listenerMutex);
    listener.reset();
}

}  // namespace snmp
