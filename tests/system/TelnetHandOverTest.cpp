// The telnet client's hand-over of the device's output to the UI thread: once Disconnect has run,
// no block of that connection reaches a handler, also one that the reader received as Disconnect
// ran (the configuration load's logout wait would start again on it).

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <string>

#include <QByteArray>
#include <QCoreApplication>
#include <QStringList>

#include "platform/telnet/TelnetClient.h"
#include "tests/platform_ui/DialogTestHarness.h"

namespace {

// A listening socket on the loopback; closed with the object.
class Listener {
public:
    Listener()
    {
        fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        if (::bind(fd_, reinterpret_cast<sockaddr*>(&address), length) == 0 && ::listen(fd_, 1) == 0 &&
            ::getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &length) == 0)
            port_ = ntohs(address.sin_port);
    }
    ~Listener() { ::close(fd_); }
    uint16_t Port() const { return port_; }
    // The device's side of the connection the client made.
    int Accept() const { return ::accept4(fd_, nullptr, nullptr, SOCK_CLOEXEC); }

private:
    int fd_ = -1;
    uint16_t port_ = 0;
};

// The device answers just as the client disconnects (the "Bye" of a logout): the reader wakes for
// the answer while Disconnect runs on the UI thread. Whichever comes first, the answer never
// reaches the handler after Disconnect. Many rounds, as the race goes either way.
TEST(TelnetHandOverTest, NoBlockReachesTheHandlerAfterDisconnect)
{
    TestApplication();
    for (int round = 0; round < 200; ++round) {
        SCOPED_TRACE(round);
        Listener listener;
        ASSERT_NE(listener.Port(), 0);
        platform::telnet::TelnetClient client;
        client.SetHost("127.0.0.1");
        client.SetPort(listener.Port());
        bool disconnected = false;
        QStringList afterDisconnect;
        QObject::connect(&client, &platform::telnet::TelnetClient::DataAvailable, [&](const QByteArray& block) {
            if (disconnected)
                afterDisconnect << QString::fromLatin1(block);
        });
        ASSERT_TRUE(client.Connect());
        const int device = listener.Accept();
        ASSERT_GE(device, 0);
        const std::string bye = "\r\nBye\r\n";
        ASSERT_EQ(::send(device, bye.data(), bye.size(), MSG_NOSIGNAL), static_cast<ssize_t>(bye.size()));
        disconnected = true;
        client.Disconnect();
        // Disconnect has joined the reader: a block it handed over is posted already, and runs here.
        QCoreApplication::processEvents();
        ::close(device);
        EXPECT_TRUE(afterDisconnect.isEmpty()) << afterDisconnect.join("|").toStdString();
        if (!afterDisconnect.isEmpty())
            break;
    }
}

}  // namespace
