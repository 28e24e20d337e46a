// Trap reception: a second process offers version 1 traps at rising rates (5k, 10k, 25k, 50k
// per second, one second each) and we count what reaches the alarm list, and how long the UI
// thread was kept from its event loop at most while the list grew. Reference in the same run:
// net-snmp's snmptrapd on the same offered load, counted from its log.
//
// Goal: no loss where snmptrapd loses none, and the UI thread never blocked for more than
// 100 ms. Each case is bounded: one second of sending, then at most a few seconds of draining.

#include <benchmark/benchmark.h>

#include <arpa/inet.h>
#include <fcntl.h>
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

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeWidget>

#include "mainwindow/AlarmList.h"
#include "mainwindow/TrapThreadUnit.h"
#include "platform/snmp/Ber.h"
#include "platform/snmp/SnmpTrap.h"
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
        // snmptrapd gets its socket already bound, as a service manager hands one over
        // (LISTEN_FDS, descriptor 3): the port is never free between our choice and its use.
        // LISTEN_PID names its own process, so a shell sets it just before it becomes snmptrapd.
        if (QStandardPaths::findExecutable("snmptrapd").isEmpty()) {
            state.SkipWithError("snmptrapd is not installed (Debian package snmptrapd)");
            return;
        }
        // Never descriptor 3 itself: its copy there must lose close-on-exec.
        const int opened = socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
        const int probe = fcntl(opened, F_DUPFD_CLOEXEC, 10);
        close(opened);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        bind(probe, reinterpret_cast<sockaddr*>(&address), sizeof address);
        socklen_t length = sizeof address;
        getsockname(probe, reinterpret_cast<sockaddr*>(&address), &length);
        const uint16_t port = ntohs(address.sin_port);

        QProcess trapd;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("LISTEN_FDS", "1");
        trapd.setProcessEnvironment(environment);
        trapd.setChildProcessModifier([probe] { dup2(probe, 3); });
        trapd.start("/bin/sh", {"-c", "LISTEN_PID=$$; export LISTEN_PID; exec \"$@\"", "sh", "snmptrapd", "-f", "-n",
                                "-m", "", "-M", "/dev/null", "-C", "--disableAuthorization=yes", "-Lf", log, "-F",
                                "%a %w\n", QString("udp:127.0.0.1:%1").arg(port)});
        close(probe);
        if (!trapd.waitForStarted(5000)) {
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
        trapd.terminate();
        trapd.waitForFinished(5000);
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
