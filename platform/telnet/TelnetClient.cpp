/*
 * Connects a TCP socket to the device with a bounded wait, wraps it in libtelnet and runs a reader
 * thread that passes each received chunk through telnet_recv under telnetMutex_. OnEvent collects
 * plain data into the block the reader points receiving_ at, sends libtelnet's own output straight
 * to the socket and answers terminal-type requests. Each non-empty block is posted to the object's
 * thread, and the reader waits until that thread has handled it or Disconnect sets stopping_.
 * Connection numbers let blocks still queued from a closed connection be dropped instead of
 * emitted.
 */
#include "platform/telnet/TelnetClient.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <libtelnet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QMetaObject>

#include "platform/Time.h"

namespace platform::telnet {

namespace {

// Read once in the constructor, so SetTelnetPort affects only clients made afterwards.
std::atomic<uint16_t> telnetPort{23};

// We will tell our terminal type; everything else is refused.
const telnet_telopt_t Options[] = {
    {TELNET_TELOPT_TTYPE, TELNET_WILL, TELNET_DONT},
    {-1, 0, 0},
};

// A connected TCP socket to `host`:`port`, or -1 when none came within `timeout`.
int ConnectSocket(const std::string& host, uint16_t port, std::chrono::milliseconds timeout)
{
    sockaddr_in peer{};
    peer.sin_family = AF_INET;
    peer.sin_port = htons(port);
    if (inet_pton(AF_INET, host.c_str(), &peer.sin_addr) != 1)
        return -1;
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0)
        return -1;
    int result = ::connect(fd, reinterpret_cast<const sockaddr*>(&peer), sizeof peer);
    // A non-blocking connect usually reports EINPROGRESS; writability within the time-out, then
    // SO_ERROR of 0, means it succeeded. Any other outcome leaves result non-zero and the socket
    // is closed.
    if (result != 0 && errno == EINPROGRESS) {
        pollfd ready{fd, POLLOUT, 0};
        int error = 0;
        socklen_t length = sizeof error;
        if (poll(&ready, 1, static_cast<int>(timeout.count())) == 1 &&
            getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &length) == 0 && error == 0)
            result = 0;
    }
    if (result != 0) {
        ::close(fd);
        return -1;
    }
    // Back to blocking, so that ReadLoop's recv waits for data and SendRaw's send waits for room.
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return fd;
}

}  // namespace

uint16_t TelnetPort() { return telnetPort; }
void SetTelnetPort(uint16_t port) { telnetPort = port; }

TelnetClient::TelnetClient(QObject* parent) : QObject(parent), port_(TelnetPort()) {}

TelnetClient::~TelnetClient() { Disconnect(); }

void TelnetClient::SetHost(const std::string& host) { host_ = host; }
void TelnetClient::SetPort(uint16_t port) { port_ = port; }

bool TelnetClient::Connect()
{
    Disconnect();
    const auto timeout = std::chrono::duration_cast<std::chrono::milliseconds>(platform::Scaled(ConnectTimeout));
    // A scaled time-out of 0 ms becomes 1 ms, so poll still gets a moment to wait.
    socket_ = ConnectSocket(host_, port_, std::max(timeout, std::chrono::milliseconds(1)));
    if (socket_ < 0)
        return false;
    telnet_ = telnet_init(Options, &TelnetClient::OnEvent, 0, this);
    if (telnet_ == nullptr) {
        ::close(socket_);
        socket_ = -1;
        return false;
    }
    {
        // A previous Disconnect left stopping_ true; without this reset the new reader would quit
        // after its first block.
        std::lock_guard lock(handOverMutex_);
        stopping_ = false;
    }
    // The reader's blocks carry this connection's number from the start: taken at each hand-over,
    // a block received as Disconnect runs would carry the next one and reach the handler after it.
    const uint64_t connection = ++connection_;
    connected_ = true;
    reader_ = std::thread([this, connection] { ReadLoop(connection); });
    return true;
}

bool TelnetClient::Connected() const { return connected_; }

void TelnetClient::Disconnect()
{
    connected_ = false;
    if (!reader_.joinable())
        return;
    {
        std::lock_guard lock(handOverMutex_);
        stopping_ = true;
    }
    handedOver_.notify_all();
    // Queued lambdas compare their captured number with connection_, so after this increment none
    // of them emits.
    ++connection_;  // blocks still on their way to the UI thread are dropped
    ::shutdown(socket_, SHUT_RDWR);
    reader_.join();
    ::close(socket_);
    socket_ = -1;
    telnet_free(telnet_);
    telnet_ = nullptr;
}

void TelnetClient::WriteLine(const std::string& text)
{
    std::lock_guard lock(telnetMutex_);
    // The same mutex as the reader's telnet_recv, so the two never drive telnet_ at once.
    if (telnet_ == nullptr || !connected_)
        return;
    const std::string line = text + "\r\n";
    telnet_send(telnet_, line.data(), line.size());
}

void TelnetClient::OnEvent(telnet_t* telnet, telnet_event_t* event, void* self)
{
    auto* client = static_cast<TelnetClient*>(self);
    switch (event->type) {
    case TELNET_EV_DATA:
        // receiving_ is set only while the reader is inside telnet_recv; data seen at any other
        // time is dropped.
        if (client->receiving_ != nullptr)
            client->receiving_->append(event->data.buffer, event->data.size);
        break;
    case TELNET_EV_SEND:
        // Negotiation answers from telnet_recv and lines from telnet_send both leave through here,
        // under telnetMutex_.
        client->SendRaw(event->data.buffer, event->data.size);
        break;
    case TELNET_EV_TTYPE:
        if (event->ttype.cmd == TELNET_TTYPE_SEND)
            telnet_ttype_is(telnet, TerminalType);
        break;
    default:
        break;
    }
}

void TelnetClient::SendRaw(const char* data, size_t size)
{
    for (size_t sent = 0; sent < size;) {
        // MSG_NOSIGNAL turns a closed peer into an error return instead of SIGPIPE; a partial send
        // is continued, an error ends silently.
        const ssize_t n = ::send(socket_, data + sent, size - sent, MSG_NOSIGNAL);
        if (n <= 0)
            return;
        sent += static_cast<size_t>(n);
    }
}

void TelnetClient::ReadLoop(uint64_t connection)
{
    char buffer[4096];
    for (;;) {
        const ssize_t n = ::recv(socket_, buffer, sizeof buffer, 0);
        if (n <= 0)
            break;
        std::string block;
        {
            std::lock_guard lock(telnetMutex_);
            receiving_ = &block;
            telnet_recv(telnet_, buffer, static_cast<size_t>(n));
            receiving_ = nullptr;
        }
        if (!block.empty())
            HandOver(std::move(block), connection);
        std::lock_guard lock(handOverMutex_);
        // Checked after each block, so a Disconnect made while the reader waited in HandOver ends
        // the loop.
        if (stopping_)
            break;
    }
    // Also reached when the device closes, so Connected then reports false.
    connected_ = false;
}

// The block goes to the UI thread, and the reader waits until it has been handled there, or
// until Disconnect lets it go (so that the UI thread never waits for a reader that waits for it).
void TelnetClient::HandOver(std::string block, uint64_t connection)
{
    const uint64_t number = ++nextBlock_;
    QMetaObject::invokeMethod(
        this,
        [this, number, connection, data = QByteArray(block.data(), static_cast<qsizetype>(block.size()))] {
            if (connection == connection_)
                emit DataAvailable(data);
            {
                std::lock_guard lock(handOverMutex_);
                // The maximum keeps the counter from going back should handlers run out of order.
                lastHandedOver_ = std::max(lastHandedOver_, number);
            }
            handedOver_.notify_all();
        },
        Qt::QueuedConnection);
    std::unique_lock lock(handOverMutex_);
    // Disconnect's stopping_ releases this wait even when the block is never handled, such as when
    // Disconnect runs inside DataAvailable.
    handedOver_.wait(lock, [&] { return stopping_ || lastHandedOver_ >= number; });
}

}  // namespace platform::telnet
