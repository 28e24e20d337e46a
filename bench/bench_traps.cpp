// Trap reception: a second process offers version 1 traps at rising rates (5k, 10k, 25k, 50k
// per second, one second each) and we count what reaches the alarm list, and how long the UI
// thread was kept from its event loop at most while the list grew. Reference in the same run:
// net-snmp's snmptrapd on the same offered load, counted from its log.
//
// Goal: no loss where snmptrapd loses none, and the UI thread never blocked for more than
// 100 ms. Each case is bounded: one second of sending, then at most a few seconds of draining.

#include <benchmark/benchmark.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeWidget>

#include "mainwindow/AlarmList.h"
#include "mainwindow/TrapThreadUnit.h"
#include "platform/snmp/Ber.h"
#include "platform/snmp/SnmpTrap.h"
#include "tests/interop/PassedSocket.h"
#include "tools/devicesim/TrapSender.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr const char* SenderAddress = "127.0.0.2";
// Longest wait for the last traps after the sender is done.
constexpr auto DrainLimit = std::chrono::seconds(5);
// The count is final once it has not moved for this long.
constexpr auto Quiet = std::chrono::milliseconds(300);

// A linkDown trap of DSL port 3 with its ifOperStatus binding, as a device sends it.
std::string TrapDatagram()
{
    snmp::Message message;
    message.community = "public";
    message.pduType = snmp::pdu::Trap;
    message.trap = devicesim::SampleTraps(5, 2)[2];
    in_addr address{};
    inet_pton(AF_INET, SenderAddress, &address);
    message.trap.agentAddress.assign(reinterpret_cast<const char*>(&address.s_addr), 4);
    return snmp::EncodeMessage(message);
}

// Forks a process that sends `count` copies of `datagram` to 127.0.0.1:`port`, evenly paced over
// one second. The child only uses system calls, so forking a threaded process is safe here.
pid_t StartSender(const std::string& datagram, uint16_t port, int count)
{
    const pid_t child = fork();
    if (child != 0)
        return child;
    const int fd = socket(AF_INET, SOCK_DGRAM, 0);
    sockaddr_in from{};
    from.sin_family = AF_INET;
    inet_pton(AF_INET, SenderAddress, &from.sin_addr);
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_port = htons(port);
    to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (fd < 0 || bind(fd, reinterpret_cast<sockaddr*>(&from), sizeof from) != 0)
        _exit(1);
    timespec start{};
    clock_gettime(CLOCK_MONOTONIC, &start);
    const long long interval = 1000000000LL / std::max(count, 1);
    for (int i = 0; i < count; ++i) {
        const long long at = static_cast<long long>(start.tv_nsec) + interval * i;
        timespec due{start.tv_sec + static_cast<time_t>(at / 1000000000LL), static_cast<long>(at % 1000000000LL)};
        clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &due, nullptr);
        (void)sendto(fd, datagram.data(), datagram.size(), 0, reinterpret_cast<sockaddr*>(&to), sizeof to);
    }
    _exit(0);
}

bool Exited(pid_t child)
{
    int status = 0;
    return waitpid(child, &status, WNOHANG) == child;
}

// Waits for the sender to end and then for `count()` to settle, running `idle` meanwhile.
template <typename Count, typename Idle>
uint64_t AwaitSettled(pid_t sender, Count count, Idle idle)
{
    while (!Exited(sender))
        idle();
    const auto limit = Clock::now() + DrainLimit;
    uint64_t last = count();
    auto still = Clock::now();
    while (Clock::now() < limit && Clock::now() - still < Quiet) {
        idle();
        const uint64_t now = count();
        if (now != last) {
            last = now;
            still = Clock::now();
        }
    }
    return last;
}

void BM_AlarmList(benchmark::State& state)
{
    const int offered = static_cast<int>(state.range(0));
    const std::string datagram = TrapDatagram();
    uint64_t received = 0;
    qint64 longestBlock = 0;
    for (auto _ : state) {
        snmp::SetTrapPort(0);
        // Set up as the main window sets up its alarm list.
        QTreeWidget list;
        list.setRootIsDecorated(false);
        list.setSelectionMode(QAbstractItemView::ExtendedSelection);
        list.setSelectionBehavior(QAbstractItemView::SelectRows);
        list.setIconSize(QSize(16, 16));
        list.setStyleSheet("QTreeWidget::item { border-bottom: 1px solid #c0c0c0; }");
        PrepareAlarmList(list);
        list.resize(900, 425);
        list.show();
        uint16_t port = 0;
        {
            TTrapThread receiver(&list, QIcon());
            port = snmp::TrapListenPort();
            receiver.start();

            // The longest time the UI thread did not come back to its event loop.
            QElapsedTimer sinceTick;
            sinceTick.start();
            longestBlock = 0;
            QTimer tick;
            QObject::connect(&tick, &QTimer::timeout, [&] { longestBlock = std::max(longestBlock, sinceTick.restart()); });
            tick.start(5);

            const pid_t sender = StartSender(datagram, port, offered);
            received = AwaitSettled(
                sender, [&] { return receiver.LinesAdded(); },
                [] { QCoreApplication::processEvents(QEventLoop::AllEvents, 5); });
            tick.stop();
        }
        snmp::SnmpMgrTrapClose();
        snmp::SetTrapPort(162);
    }
    state.counters["offered"] = offered;
    state.counters["received"] = static_cast<double>(received);
    state.counters["lost"] = static_cast<double>(offered) - static_cast<double>(received);
    state.counters["ui_block_ms"] = static_cast<double>(longestBlock);
}

uint64_t CountTrapLines(const QString& log)
{
    std::ifstream in(log.toStdString());
    uint64_t lines = 0;
    std::string line;
    while (std::getline(in, line))
        lines += line.rfind(SenderAddress, 0) == 0 ? 1 : 0;
    return lines;
}

void BM_Snmptrapd(benchmark::State& state)
{
    const int offered = static_cast<int>(state.range(0));
    const std::string datagram = TrapDatagram();
    uint64_t received = 0;
    for (auto _ : state) {
        QTemporaryDir folder;
        const QString log = folder.filePath("traps.log");
        // snmptrapd gets its socket already bound (tests/interop/PassedSocket.h): the port is
        // never free between our choice and its use.
        const QString trapdPath = QStandardPaths::findExecutable("snmptrapd");
        if (trapdPath.isEmpty()) {
            state.SkipWithError("snmptrapd is not installed (Debian package snmptrapd)");
            return;
        }
        uint16_t port = 0;
        const int held = passed_socket::LoopbackSocket(port);
        if (held < 0) {
            state.SkipWithError("no UDP socket on loopback");
            return;
        }
        std::vector<std::string> environment;
        for (char** variable = environ; *variable != nullptr; ++variable)
            environment.emplace_back(*variable);
        const pid_t trapd = passed_socket::Spawn(
            trapdPath.toStdString(),
            {"-f", "-n", "-m", "", "-M", "/dev/null", "-C", "--disableAuthorization=yes", "-Lf", log.toStdString(),
             "-F", "%a %w\n", "udp:127.0.0.1:" + std::to_string(port)},
            environment, held, "/dev/null");
        close(held);
        if (trapd < 0) {
            state.SkipWithError("snmptrapd did not start (Debian package snmptrapd)");
            return;
        }
        // Ready once its log has the start line.
        const auto ready = Clock::now() + std::chrono::seconds(5);
        while (QFile(log).size() == 0 && Clock::now() < ready)
            usleep(10000);

        const pid_t sender = StartSender(datagram, port, offered);
        AwaitSettled(
            sender, [&] { return static_cast<uint64_t>(QFile(log).size()); }, [] { usleep(5000); });
        kill(trapd, SIGTERM);
        waitpid(trapd, nullptr, 0);
        received = CountTrapLines(log);
    }
    state.counters["offered"] = offered;
    state.counters["received"] = static_cast<double>(received);
    state.counters["lost"] = static_cast<double>(offered) - static_cast<double>(received);
}

void Rates(benchmark::internal::Benchmark* b)
{
    for (int rate : {5000, 10000, 25000, 50000})
        b->Arg(rate);
    b->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
}

BENCHMARK(BM_Snmptrapd)->Apply(Rates);
BENCHMARK(BM_AlarmList)->Apply(Rates);

}  // namespace

// The application lives in main, so that it goes before the statics that Qt's teardown uses.
int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
