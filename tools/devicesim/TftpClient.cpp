/*
 * Fetches one file over TFTP in octet mode on a single UDP socket. The read request goes to the
 * server's port; the first data block fixes the server's transfer port, and every later datagram
 * must come from that address and port. Each block is acknowledged, then the next is awaited, and
 * silence resends the last packet up to limits.tries times; every accepted block restores the full
 * set of tries. A block shorter than 512 octets ends with Done, an error packet or an oversized
 * file with ServerError, and spent tries with NetworkError and empty contents.
 */
#include "tools/devicesim/TftpClient.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace devicesim {

namespace {

enum Opcode : uint16_t { ReadRequest = 1, Data = 3, Ack = 4, Error = 5 };
constexpr size_t BlockSize = 512;

// Reads a big-endian 16-bit field; callers first make sure the packet holds at least four octets.
uint16_t Word(const std::string& packet, size_t at)
{
    return static_cast<uint16_t>((static_cast<uint8_t>(packet[at]) << 8) | static_cast<uint8_t>(packet[at + 1]));
}

std::string WordText(uint16_t word)
{
    return {static_cast<char>(word >> 8), static_cast<char>(word & 0xFF)};
}

class UdpSocket {
public:
    UdpSocket() : fd_(::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0)) {}
    ~UdpSocket()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    UdpSocket(const UdpSocket&) = delete;
    UdpSocket& operator=(const UdpSocket&) = delete;
    int fd() const { return fd_; }

private:
    int fd_;
};

void Send(int fd, const sockaddr_in& to, const std::string& packet)
{
    (void)sendto(fd, packet.data(), packet.size(), MSG_NOSIGNAL, reinterpret_cast<const sockaddr*>(&to), sizeof to);
}

// One datagram within `wait`, from the server's address; false on silence.
bool Receive(int fd, std::chrono::milliseconds wait, sockaddr_in& from, std::string& packet)
{
    pollfd ready{fd, POLLIN, 0};
    if (poll(&ready, 1, static_cast<int>(wait.count())) <= 0)
        return false;
    // Room for 1028 octets, more than a full 516-octet data packet; anything longer is cut to that
    // size.
    std::string buffer(BlockSize + 4 + 512, '\0');
    socklen_t length = sizeof from;
    const ssize_t size = recvfrom(fd, buffer.data(), buffer.size(), 0, reinterpret_cast<sockaddr*>(&from), &length);
    if (size < 0)
        return false;
    packet.assign(buffer.data(), static_cast<size_t>(size));
    return true;
}

}  // namespace

TftpFetchResult TftpFetch(const std::string& server, uint16_t port, const std::string& file,
                          const TftpFetchLimits& limits)
{
    TftpFetchResult result;
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_port = htons(port);
    UdpSocket socket;
    // A bad address or socket failure returns the default NetworkError without sending anything.
    if (socket.fd() < 0 || inet_pton(AF_INET, server.c_str(), &to.sin_addr) != 1)
        return result;

    // The request goes to the server's port; the transfer continues with the port it answers from.
    std::string packet = WordText(ReadRequest) + file + '\0' + "octet" + '\0';
    bool transferPortKnown = false;
    uint16_t expected = 1;
    for (int attempt = 0; attempt < limits.tries; ++attempt) {
        Send(socket.fd(), to, packet);
        // Datagrams that do not move the transfer on do not extend the wait.
        const auto deadline = std::chrono::steady_clock::now() + limits.answerWait;
        for (;;) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
            sockaddr_in from{};
            std::string answer;
            if (left.count() <= 0 || !Receive(socket.fd(), left, from, answer))
                break;
            // Datagrams from another host, or shorter than a header, are skipped without extending
            // the deadline.
            if (from.sin_addr.s_addr != to.sin_addr.s_addr || answer.size() < 4)
                continue;
            // Before the first data block arrives, any port on the server's address is accepted.
            if (transferPortKnown && from.sin_port != to.sin_port)
                continue;
            if (Word(answer, 0) == Error) {
                result.outcome = TftpFetchResult::Outcome::ServerError;
                const std::string text = answer.substr(4);
                // Keeps the error text up to its zero octet, or the whole rest when there is none.
                result.message = text.substr(0, text.find('\0'));
                return result;
            }
            // A wrong opcode or block number is ignored, including a repeat of the previous block;
            // the resend after the time-out acknowledges it again.
            if (Word(answer, 0) != Data || Word(answer, 2) != expected)
                continue;
            if (!transferPortKnown) {
                to.sin_port = from.sin_port;
                transferPortKnown = true;
            }
            const size_t size = answer.size() - 4;
            // Checked before appending. The server is sent error 3 so it stops transmitting.
            if (result.contents.size() + size > limits.maxFileSize) {
                Send(socket.fd(), to, WordText(Error) + WordText(3) + "File too large" + '\0');
                result.outcome = TftpFetchResult::Outcome::ServerError;
                result.message = "File too large";
                result.contents.clear();
                return result;
            }
            result.contents.append(answer, 4, size);
            packet = WordText(Ack) + WordText(expected);
            // Example: a 1100-octet file arrives as blocks of 512, 512 and 76, and the 76 ends it.
            // A 1024-octet file needs a third, empty block.
            if (size < BlockSize) {
                Send(socket.fd(), to, packet);
                result.outcome = TftpFetchResult::Outcome::Done;
                return result;
            }
            ++expected;
            // The loop increment brings attempt to 0, so the ACK just built is sent at the top as
            // the first try for the next block.
            attempt = -1;  // a fresh set of tries for the next block
            break;
        }
    }
    // Every try was spent without progress, so partial contents are discarded and outcome remains
    // NetworkError.
    result.contents.clear();
    return result;
}

}  // namespace devicesim
