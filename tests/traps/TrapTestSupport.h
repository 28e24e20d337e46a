#pragma once
// Shared pieces of the trap tests: a trap listener on an ephemeral port for the length of a
// test, net-snmp's snmptrap as an independent sender, and collecting what the listener queued.

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <vector>

#include <QProcess>
#include <QStringList>

#include "platform/snmp/SnmpTrap.h"

// Starts the listener on a free port and stops it afterwards.
class TrapListenerScope {
public:
    TrapListenerScope()
    {
        snmp::SetTrapPort(0);
        event = snmp::SnmpMgrTrapListen();
        port = snmp::TrapListenPort();
    }
    ~TrapListenerScope()
    {
        snmp::SnmpMgrTrapClose();
        snmp::SetTrapPort(162);
    }
    snmp::TrapEvent* event = nullptr;
    uint16_t port = 0;
};

// Runs snmptrap with `args` after the version, community and destination; true when it ran
// and succeeded. `from` names the local address the trap is sent from.
inline bool RunSnmptrap(uint16_t port, const QStringList& args, const QString& from = "127.0.0.1",
                        const QString& version = "1")
{
    QStringList all = {"-v", version, "-c", "public", "--clientaddr=" + from,
                       QString("127.0.0.1:%1").arg(port)};
    all += args;
    QProcess process;
    process.start("snmptrap", all);
    if (!process.waitForFinished(10000)) {
        ADD_FAILURE() << "snmptrap did not finish";
        return false;
    }
    EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
    return process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

// Waits until `count` traps are queued (or a minute passed) and takes them all.
inline std::vector<snmp::ReceivedTrap> CollectTraps(snmp::TrapEvent* event, size_t count,
                                                    std::chrono::milliseconds patience = std::chrono::seconds(60))
{
    std::vector<snmp::ReceivedTrap> traps;
    const auto deadline = std::chrono::steady_clock::now() + patience;
    while (traps.size() < count && std::chrono::steady_clock::now() < deadline) {
        if (!snmp::WaitTrapEvent(event, std::chrono::milliseconds(50)))
            continue;
        snmp::ResetTrapEvent(event);
        snmp::ReceivedTrap trap;
        while (snmp::SnmpMgrGetTrapEx(trap))
            traps.push_back(std::move(trap));
    }
    return traps;
}

inline std::string Octets(std::initializer_list<int> values)
{
    std::string bytes;
    for (int v : values)
        bytes += static_cast<char>(v);
    return bytes;
}

// Sends one datagram at a time from `from` to the listener, each only once the listener has
// queued or dropped the one before: the kernel's buffer never overflows, so every trap sent is
// counted as received or as overflow.
class OneByOneTrapSender {
public:
    OneByOneTrapSender(uint16_t port, const char* from)
    {
        fd_ = socket(AF_INET, SOCK_DGRAM, 0);
        sockaddr_in local{};
        local.sin_family = AF_INET;
        inet_pton(AF_INET, from, &local.sin_addr);
        EXPECT_EQ(bind(fd_, reinterpret_cast<sockaddr*>(&local), sizeof local), 0);
        to_.sin_family = AF_INET;
        to_.sin_port = htons(port);
        to_.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    }
    ~OneByOneTrapSender() { close(fd_); }

    void Send(const std::string& datagram)
    {
        const auto counters = snmp::TrapCounters();
        const uint64_t before = counters.received + counters.overflow + counters.malformed;
        ASSERT_GT(sendto(fd_, datagram.data(), datagram.size(), 0, reinterpret_cast<const sockaddr*>(&to_), sizeof to_), 0);
        ASSERT_TRUE(snmp::WaitTrapsHandled(before, std::chrono::seconds(30))) << "the listener took no trap";
    }

private:
    int fd_ = -1;
    sockaddr_in to_{};
};
