// kwo-devicesim as a person runs it: arguments, the lines it prints, its exit.

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <csignal>
#include <regex>

#include "platform/snmp/Ber.h"
#include "tests/devicesim/SnmpTestClient.h"
#include "tests/devicesim/Subprocess.h"
#include "tools/devicesim/DeviceSim.h"

using devicesim::testing::Subprocess;
using namespace std::chrono_literals;

namespace {

// KWO_BINARY_DIR is a string literal macro, and the path is joined to it by literal concatenation
// when compiling.
const std::string Simulator = KWO_BINARY_DIR "/tools/devicesim/kwo-devicesim";

// The simulator's "serving" line matched against `pattern`, whose groups are its ports (the
// system picks them: port 0 asked for each); none when it does not match.
std::optional<std::vector<uint16_t>> ServedPorts(const std::string& line, const std::string& pattern)
{
    std::smatch match;
    // regex_match must cover the whole line, so any trailing or extra text makes the line not
    // match.
    if (!std::regex_match(line, match, std::regex(pattern)))
        return std::nullopt;
    std::vector<uint16_t> ports;
    for (size_t i = 1; i < match.size(); ++i) {
        const unsigned long port = std::stoul(match[i].str());
        // Port 0 was asked for, so a reported 0 or a number above 65535 means the system's pick
        // was not printed. The line is treated as not matching.
        if (port == 0 || port > 65535)
            return std::nullopt;
        ports.push_back(static_cast<uint16_t>(port));
    }
    return ports;
}

// Each argument set is invalid on its own: no agent, an unknown or missing model, a bad or
// repeated address, a malformed port, a dangling option, an unknown flag, a bad trap host, or a
// zero trap interval.
TEST(SimCommandLineTest, ABadArgumentIsOneLineOnStderrAndExitTwo)
{
    const std::vector<std::vector<std::string>> cases = {
        {},
        {"--port", "1611"},
        {"--agent", "127.0.0.2=KWO_X"},
        {"--agent", "127.0.0.2"},
        {"--agent", "127.0.0.300=KWO_L_DC"},
        {"--agent", "192.0.2.1=KWO_L_DC"},
        {"--agent", "127.0.0.2=KWO_L_DC", "--agent", "127.0.0.2=KWO_M_DC"},
        {"--port", "-1", "--agent", "127.0.0.2=KWO_L_DC"},
        {"--port", "65536", "--agent", "127.0.0.2=KWO_L_DC"},
        {"--port", "16x", "--agent", "127.0.0.2=KWO_L_DC"},
        {"--port", "", "--agent", "127.0.0.2=KWO_L_DC"},
        {"--agent", "127.0.0.2=KWO_L_DC", "--port"},
        {"--verbose", "--agent", "127.0.0.2=KWO_L_DC"},
        {"--download-port", "0", "--agent", "127.0.0.2=KWO_L_DC"},
        {"--tftp-port", "x", "--agent", "127.0.0.2=KWO_L_DC"},
        {"--trap-host", "127.0.0.1", "--agent", "127.0.0.2=KWO_L_DC"},
        {"--trap-host", "192.0.2.1:162", "--agent", "127.0.0.2=KWO_L_DC"},
        {"--trap-interval", "0", "--agent", "127.0.0.2=KWO_L_DC"},
    };
    for (const auto& arguments : cases) {
        std::vector<std::string> args = {Simulator};
        args.insert(args.end(), arguments.begin(), arguments.end());
        // No input and a 10 s limit. The process must exit by itself.
        auto result = devicesim::testing::RunToEnd(args, {}, 10s);
        std::string shown;
        for (const auto& a : arguments)
            shown += a + " ";
        EXPECT_EQ(result.exitCode, 2) << shown;
        EXPECT_EQ(result.out, "") << shown;
        ASSERT_FALSE(result.err.empty()) << shown;
        // The first newline must be the last character, so stderr holds exactly one
        // newline-terminated line.
        EXPECT_EQ(result.err.find('\n'), result.err.size() - 1) << shown << ": " << result.err;
    }
}

// Each stop signal gets a fresh simulator. Both SIGTERM and SIGINT must end it with exit code 0.
TEST(SimCommandLineTest, ServesEachAgentUntilAStopSignalThenExitsZero)
{
    for (int stopSignal : {SIGTERM, SIGINT}) {
        Subprocess simulator({Simulator, "--port", "0", "--read-community", "r0", "--write-community", "w0",
                              "--agent", "127.0.0.2=KWO_VOVE_L_AC", "--agent", "127.0.0.3=KWO_S_DC"});
        const std::string first = simulator.ReadLine(30s).value_or("(no line)");
        const auto served = ServedPorts(first, R"(serving KWO_VOVE_L_AC on 127\.0\.0\.2:(\d+))");
        ASSERT_TRUE(served) << first << simulator.Stderr();
        // The SNMP port picked by the system. The second agent is expected to use the same one.
        const uint16_t port = served->at(0);
        // The second agent shares the first one's port.
        EXPECT_EQ(simulator.ReadLine(30s), "serving KWO_S_DC on 127.0.0.3:" + std::to_string(port));

        devicesim::testing::SnmpTestClient client("127.0.0.3", port);
        // sysObjectID read with the configured read community r0.
        auto answer = client.Request(snmp::pdu::GetRequest, {devicesim::ParseOid("1.3.6.1.2.1.1.2.0")}, "r0");
        ASSERT_TRUE(answer);
        EXPECT_EQ(answer->bindings.at(0).value,
                  snmp::AsnValue::MakeOid(devicesim::ParseOid("1.3.6.1.4.1.5432.1300.15")));
        // "public" is not the read community here, so the request gets no answer within 150 ms.
        EXPECT_FALSE(client.Request(snmp::pdu::GetRequest, {devicesim::ParseOid("1.3.6.1.2.1.1.2.0")},
                                    "public", 150ms));

        simulator.Signal(stopSignal);
        // Wait gives the exit code, checked against 0.
        EXPECT_EQ(simulator.Wait(30s), 0) << "signal " << stopSignal << ": " << simulator.Stderr();
    }
}

// A UDP socket on 127.0.0.1 that takes what is sent to it.
class UdpSink {
public:
    UdpSink()
    {
        // SOCK_CLOEXEC keeps the started simulator from inheriting this socket.
        fd_ = socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        // Binding to port 0 lets the system pick a free port, and getsockname reads the picked one
        // back.
        bind(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address);
        socklen_t length = sizeof address;
        getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &length);
        port_ = ntohs(address.sin_port);
    }
    ~UdpSink() { close(fd_); }
    uint16_t Port() const { return port_; }
    std::optional<std::string> Receive(std::chrono::milliseconds timeout)
    {
        pollfd p{fd_, POLLIN, 0};
        // poll returns 0 on timeout and a negative number on error. Both give no datagram.
        if (poll(&p, 1, static_cast<int>(timeout.count())) <= 0)
            return std::nullopt;
        char buffer[4096];
        const ssize_t n = recv(fd_, buffer, sizeof buffer, 0);
        // An empty datagram is also reported as nothing received.
        return n > 0 ? std::optional<std::string>(std::string(buffer, static_cast<size_t>(n))) : std::nullopt;
    }

private:
    int fd_ = -1;
    uint16_t port_ = 0;
};

// Reads from a TCP connection to 127.0.0.2:port until `text` came or the time is up.
bool SeesOnTcp(uint16_t port, const std::string& text, std::chrono::milliseconds timeout)
{
    const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    inet_pton(AF_INET, "127.0.0.2", &address.sin_addr);
    std::string seen;
    // If the connection fails, seen stays empty and the result is false.
    if (connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0) {
        pollfd p{fd, POLLIN, 0};
        char buffer[512];
        // Each poll may wait the full timeout, so the total wait can exceed it when data trickles
        // in. The loop ends once the text is seen, on silence, or when the peer closes.
        while (seen.find(text) == std::string::npos && poll(&p, 1, static_cast<int>(timeout.count())) > 0) {
            const ssize_t n = recv(fd, buffer, sizeof buffer, 0);
            if (n <= 0)
                break;
            seen.append(buffer, static_cast<size_t>(n));
        }
    }
    close(fd);
    return seen.find(text) != std::string::npos;
}

TEST(SimCommandLineTest, ServesCommandLineTftpAndTrapsAndFallsSilentWhileRebooting)
{
    // The sink is created first because its port is passed to the simulator as the trap
    // destination.
    UdpSink trapHost;
    Subprocess simulator({Simulator, "--port", "0", "--telnet-port", "0", "--tftp-port", "0", "--trap-host",
                          "127.0.0.1:" + std::to_string(trapHost.Port()), "--trap-interval", "1", "--agent",
                          "127.0.0.2=KWO_M_AC"});
    const std::string serving = simulator.ReadLine(30s).value_or("(no line)");
    // The capture groups are the SNMP, command-line and TFTP ports, in that order. The trap port
    // is appended as plain digits, which need no escaping.
    const auto served = ServedPorts(serving, R"(serving KWO_M_AC on 127\.0\.0\.2:(\d+), command line on TCP (\d+), )"
                                             R"(TFTP on (\d+), traps to 127\.0\.0\.1:)" +
                                                 std::to_string(trapHost.Port()));
    ASSERT_TRUE(served) << serving << simulator.Stderr();
    const uint16_t port = served->at(0);
    const uint16_t telnetPort = served->at(1);

    // A trap interval of 1 means a trap arrives without any request, and it must decode as a Trap
    // PDU.
    const auto trap = trapHost.Receive(30s);
    ASSERT_TRUE(trap);
    const auto decoded = snmp::DecodeMessage(*trap);
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->pduType, snmp::pdu::Trap);
    // The command-line port answers a connection with a login prompt.
    EXPECT_TRUE(SeesOnTcp(telnetPort, "login:", 30s));

    devicesim::testing::SnmpTestClient client("127.0.0.2", port);
    const auto reboot = devicesim::ParseOid("1.3.6.1.4.1.5432.1300.8.1.6.6.2.0");
    // Setting this object to 2 starts a reboot.
    ASSERT_TRUE(client.Set({{reboot, snmp::AsnValue::MakeInteger(2)}}));
    // While rebooting, the agent gives no answer even to a sysUpTime GET within 300 ms.
    EXPECT_FALSE(client.Request(snmp::pdu::GetRequest, {devicesim::ParseOid("1.3.6.1.2.1.1.3.0")}, "public", 300ms));

    simulator.Signal(SIGTERM);
    EXPECT_EQ(simulator.Wait(30s), 0) << simulator.Stderr();
}

}  // namespace
