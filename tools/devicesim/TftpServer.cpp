/*
 * Serves TFTP reads and writes from an in-memory file map on one thread. Run polls the bound
 * socket, filters requests, and serves each accepted one to completion on a fresh ephemeral socket
 * before reading the next. Every transfer step goes through Exchange, which sends a packet and
 * waits for the client's matching answer, with a fixed number of retransmissions. Callers share
 * the file map, the endless-file set and the hold state under one mutex, alongside atomic counters
 * and the silent flag. HoldReads makes each later read wait, after copying its file, until
 * ReleaseReads or shutdown.
 */
#include "tools/devicesim/TftpServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <map>
#include <set>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <vector>

namespace devicesim {

namespace {

enum Opcode : uint16_t { ReadRequest = 1, WriteRequest = 2, Data = 3, Ack = 4, Error = 5 };
constexpr size_t BlockSize = 512;
constexpr int AnswerWaitMs = 500;
// With 500 ms per wait this means six sends, so about three seconds of client silence abandon a
// transfer.
constexpr int Retransmissions = 5;
// How long a request from a client counts as a repeat of the same one.
constexpr std::chrono::seconds RepeatWindow(10);
// Nobody sends a configuration this large; a longer write is refused.
constexpr size_t MaxFileSize = 16 * 1024 * 1024;

// Opcode and number go out big-endian, followed by the payload.
std::string Packet(uint16_t opcode, uint16_t number, const std::string& payload = {})
{
    std::string packet;
    packet += static_cast<char>(opcode >> 8);
    packet += static_cast<char>(opcode & 0xFF);
    packet += static_cast<char>(number >> 8);
    packet += static_cast<char>(number & 0xFF);
    return packet + payload;
}

std::string ErrorPacket(uint16_t code, const std::string& message)
{
    // The error code takes the block-number position, and the message ends with a zero octet.
    return Packet(Error, code, message + '\0');
}

uint16_t Word(const std::string& packet, size_t at)
{
    return static_cast<uint16_t>((static_cast<uint8_t>(packet[at]) << 8) | static_cast<uint8_t>(packet[at + 1]));
}

// Port 0 lets the kernel choose. On failure it returns -1 with nothing left open.
int BoundSocket(const in_addr& address, uint16_t port)
{
    const int fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return -1;
    sockaddr_in local{};
    local.sin_family = AF_INET;
    local.sin_addr = address;
    local.sin_port = htons(port);
    if (bind(fd, reinterpret_cast<const sockaddr*>(&local), sizeof local) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

bool SameSender(const sockaddr_in& a, const sockaddr_in& b)
{
    return a.sin_addr.s_addr == b.sin_addr.s_addr && a.sin_port == b.sin_port;
}

}  // namespace

std::string SampleConfiguration()
{
    // The contents depend only on the index, so every call returns the same ConfigurationFileSize
    // bytes.
    std::string contents(ConfigurationFileSize, '\0');
    for (size_t i = 0; i < contents.size(); ++i)
        contents[i] = static_cast<char>((i * 7 + i / 511) & 0xFF);
    return contents;
}

struct TftpServer::Impl {
    in_addr address{};
    int socket = -1;
    uint16_t port = 0;
    std::atomic<bool> stop{false};
    std::atomic<bool> silent{false};
    std::atomic<int> requests{0};
    mutable std::mutex mutex;
    std::map<std::string, std::string> files;
    std::set<std::string> endless;
    bool holdReads = false;  // under the mutex, as is heldReads
    // The number of reads currently waiting in WhileHeld.
    int heldReads = 0;
    std::condition_variable holdChanged;
    // Counts each new data block once; retransmissions are not counted.
    std::atomic<int> blocksSent{0};
    std::thread thread;
    struct Recent {
        sockaddr_in client;
        std::string request;
        std::chrono::steady_clock::time_point at;
    };
    std::vector<Recent> recent;  // the serving thread's own

    void Run()
    {
        std::string buffer(65536, '\0');
        while (!stop) {
            sockaddr_in client{};
            std::string packet;
            // The 100 ms timeout means stop is noticed within about that long while idle.
            if (!Receive(socket, buffer, client, packet, 100))
                continue;
            if (packet.size() < 4)
                continue;
            const uint16_t opcode = Word(packet, 0);
            // Stray data, ACK or error packets arriving on the main port are ignored.
            if (opcode != ReadRequest && opcode != WriteRequest)
                continue;
            // Counted before the silent and repeat filters, so dropped requests are included.
            ++requests;
            if (silent || Repeated(client, packet))
                continue;
            Serve(opcode, packet, client);
        }
    }

    // A client repeats its request when the answer is late. Serving the repeat again would
    // spend the retransmissions on a client that has its file already, while later requests
    // wait; so a request that equals one from the same client in the last moments is dropped.
    bool Repeated(const sockaddr_in& client, const std::string& request)
    {
        const auto now = std::chrono::steady_clock::now();
        // Entries older than 10 s are pruned. A client that sends the identical request from the
        // same port within that window is ignored, even after its first transfer has finished.
        std::erase_if(recent, [&](const Recent& r) { return now - r.at > RepeatWindow; });
        for (const Recent& r : recent)
            if (SameSender(r.client, client) && r.request == request)
                return true;
        // Only new requests are recorded, so repeats do not extend the window.
        recent.push_back({client, request, now});
        return false;
    }

    // Waits up to `waitMs` for one datagram.
    bool Receive(int fd, std::string& buffer, sockaddr_in& from, std::string& packet, int waitMs) const
    {
        pollfd ready{fd, POLLIN, 0};
        if (poll(&ready, 1, waitMs) <= 0)
            return false;
        socklen_t length = sizeof from;
        const ssize_t size =
            recvfrom(fd, buffer.data(), buffer.size(), 0, reinterpret_cast<sockaddr*>(&from), &length);
        // A sender address shorter than sockaddr_in is dropped.
        if (size < 0 || length < sizeof from)
            return false;
        packet.assign(buffer.data(), static_cast<size_t>(size));
        return true;
    }

    static void Send(int fd, const sockaddr_in& to, const std::string& packet)
    {
        (void)sendto(fd, packet.data(), packet.size(), 0, reinterpret_cast<const sockaddr*>(&to), sizeof to);
    }

    void Serve(uint16_t opcode, const std::string& request, const sockaddr_in& client)
    {
        // File name and mode, each ended by a zero octet; options after them are ignored.
        const size_t nameEnd = request.find('\0', 2);
        // Example: "\0\1a.cfg\0octet\0" gives nameEnd 7, modeEnd 13 and name "a.cfg". The mode
        // text is never checked, so every transfer carries the stored bytes unchanged.
        const size_t modeEnd = nameEnd == std::string::npos ? nameEnd : request.find('\0', nameEnd + 1);
        // Each transfer gets its own socket, whose ephemeral port is the server's transfer ID for
        // that client.
        const int transfer = BoundSocket(address, 0);
        if (transfer < 0)
            return;
        if (modeEnd == std::string::npos) {
            Send(transfer, client, ErrorPacket(4, "Malformed request"));
        } else {
            const std::string name = request.substr(2, nameEnd - 2);
            if (opcode == ReadRequest)
                SendFile(transfer, client, name);
            else
                ReceiveFile(transfer, client, name);
        }
        ::close(transfer);
    }

    // Sends `packet` and waits for the datagram that `accept` takes, sending again on silence.
    template <typename Accept>
    bool Exchange(int fd, const sockaddr_in& client, const std::string& packet, Accept accept)
    {
        std::string buffer(65536, '\0');
        // Stop ends the exchange before the next try.
        for (int attempt = 0; attempt <= Retransmissions && !stop; ++attempt) {
            Send(fd, client, packet);
            const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(AnswerWaitMs);
            for (;;) {
                const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                    deadline - std::chrono::steady_clock::now());
                sockaddr_in from{};
                std::string answer;
                if (left.count() <= 0 || !Receive(fd, buffer, from, answer, static_cast<int>(left.count())))
                    break;
                if (!SameSender(from, client)) {
                    // A stranger gets error 5, and the wait continues without a new deadline.
                    Send(fd, from, ErrorPacket(5, "Unknown transfer ID"));
                    continue;
                }
                // Any error packet from the client abandons the transfer.
                if (answer.size() >= 4 && Word(answer, 0) == Error)
                    return false;
                // A datagram that is not accepted keeps the wait going within the same deadline.
                if (accept(answer))
                    return true;
            }
        }
        return false;
    }

    void SendFile(int fd, const sockaddr_in& client, const std::string& name)
    {
        std::optional<std::string> contents;
        bool neverEnds = false;
        {
            std::lock_guard lock(mutex);
            if (auto found = files.find(name); found != files.end())
                contents = found->second;
            // Endless takes precedence over a stored file of the same name.
            neverEnds = endless.contains(name);
        }
        if (neverEnds)
            contents = std::string(BlockSize, 'E');
        if (!contents) {
            Send(fd, client, ErrorPacket(1, "File not found"));
            return;
        }
        // The hold comes after the copy, so PutFile or RemoveFile during the hold does not change
        // what this read sends.
        WhileHeld();
        // The last block is shorter than 512 octets, empty when the size is a multiple of it.
        for (size_t block = 1;; ++block) {
            // Example: a 1024-octet file goes out as blocks 1 and 2 of 512 octets, then an empty
            // block 3.
            const size_t offset = neverEnds ? 0 : (block - 1) * BlockSize;
            const std::string chunk = offset < contents->size() ? contents->substr(offset, BlockSize) : std::string();
            ++blocksSent;
            // Wraps past 65535, which only an endless file reaches.
            const auto number = static_cast<uint16_t>(block);
            const bool acknowledged = Exchange(fd, client, Packet(Data, number, chunk), [&](const std::string& a) {
                return a.size() >= 4 && Word(a, 0) == Ack && Word(a, 2) == number;
            });
            // Ends when an ACK never comes, or once a short block has been acknowledged.
            if (!acknowledged || chunk.size() < BlockSize)
                return;
        }
    }

    // A held read waits here, its file already read, until the reads are let go or the server ends.
    void WhileHeld()
    {
        std::unique_lock lock(mutex);
        ++heldReads;
        // The predicate lets the wait return at once when no hold is set. The destructor sets stop
        // under the mutex, so its notify cannot slip in between the check and the wait.
        holdChanged.wait(lock, [this] { return !holdReads || stop; });
        --heldReads;
    }

    void ReceiveFile(int fd, const sockaddr_in& client, const std::string& name)
    {
        std::string contents;
        uint16_t expected = 1;
        bool last = false;
        // ACK 0 answers the write request and invites block 1.
        std::string ack = Packet(Ack, 0);
        while (!last) {
            const bool received = Exchange(fd, client, ack, [&](const std::string& a) {
                if (a.size() < 4 || Word(a, 0) != Data || Word(a, 2) != expected)
                    return false;  // a repeat of the previous block gets the ACK again on time-out
                contents.append(a, 4, std::string::npos);
                last = a.size() - 4 < BlockSize;
                return true;
            });
            if (!received)
                return;
            // Checked after appending, so the transfer stops at the first block that pushes past
            // 16 MiB, and nothing is stored.
            if (contents.size() > MaxFileSize) {
                Send(fd, client, ErrorPacket(3, "Disk full or allocation exceeded"));
                return;
            }
            // This block's ACK goes out from the next Exchange, which then waits for the following
            // block.
            ack = Packet(Ack, expected);
            ++expected;
        }
        // Stored before the last ACK goes out: a client that has its ACK may look at once.
        {
            std::lock_guard lock(mutex);
            files[name] = std::move(contents);
        }
        // The final ACK is sent once and not retransmitted; if it is lost, the client retries, but
        // the file is already stored.
        Send(fd, client, ack);
    }
};

TftpServer::TftpServer(const std::string& address, uint16_t port) : impl_(std::make_unique<Impl>())
{
    // Only a dotted IPv4 address is accepted.
    if (inet_pton(AF_INET, address.c_str(), &impl_->address) != 1)
        throw std::runtime_error("TFTP server: not an IPv4 address: " + address);
    impl_->socket = BoundSocket(impl_->address, port);
    if (impl_->socket < 0)
        throw std::runtime_error("TFTP server: cannot bind " + address + ":" + std::to_string(port));
    sockaddr_in local{};
    socklen_t length = sizeof local;
    // Learns the port the kernel chose when the caller passed 0.
    getsockname(impl_->socket, reinterpret_cast<sockaddr*>(&local), &length);
    impl_->port = ntohs(local.sin_port);
    // Seeded before the thread starts, so no lock is needed here.
    impl_->files[ConfigurationFileName] = SampleConfiguration();
    impl_->thread = std::thread([impl = impl_.get()] { impl->Run(); });
}

TftpServer::~TftpServer()
{
    {
        std::lock_guard lock(impl_->mutex);
        // Set under the mutex so a read about to wait in WhileHeld cannot miss the notify below.
        impl_->stop = true;
    }
    impl_->holdChanged.notify_all();
    // Run sees stop after its 100 ms poll, or when the current transfer's Exchange gives up.
    impl_->thread.join();
    ::close(impl_->socket);
}

uint16_t TftpServer::Port() const { return impl_->port; }

void TftpServer::PutFile(const std::string& name, std::string contents)
{
    std::lock_guard lock(impl_->mutex);
    impl_->files[name] = std::move(contents);
}

// The name stays in the endless set, so it is still served as an endless file.
void TftpServer::RemoveFile(const std::string& name)
{
    std::lock_guard lock(impl_->mutex);
    impl_->files.erase(name);
}

std::optional<std::string> TftpServer::File(const std::string& name) const
{
    std::lock_guard lock(impl_->mutex);
    auto found = impl_->files.find(name);
    return found == impl_->files.end() ? std::nullopt : std::optional<std::string>(found->second);
}

void TftpServer::PutEndlessFile(const std::string& name)
{
    std::lock_guard lock(impl_->mutex);
    impl_->endless.insert(name);
}

int TftpServer::BlocksSent() const { return impl_->blocksSent; }

void TftpServer::SetSilent(bool silent) { impl_->silent = silent; }

int TftpServer::Requests() const { return impl_->requests; }

void TftpServer::HoldReads()
{
    std::lock_guard lock(impl_->mutex);
    // Only reads that reach WhileHeld after this are held; a read already sending blocks carries
    // on.
    impl_->holdReads = true;
}

void TftpServer::ReleaseReads()
{
    {
        std::lock_guard lock(impl_->mutex);
        impl_->holdReads = false;
    }
    impl_->holdChanged.notify_all();
}

int TftpServer::HeldReads() const
{
    std::lock_guard lock(impl_->mutex);
    return impl_->heldReads;
}

}  // namespace devicesim
