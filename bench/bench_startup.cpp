// Start-up: a process that creates every form that exists and shows the main window, against
// a bare Qt application that shows one window (goal: at most 3 times), each timed from its
// launch until its window is shown and painted; and the resident memory after start-up.
// Both are this same executable, started again in a child mode, so that they load the same
// libraries. Before them, the cost of each form: the time its creation takes and the resident
// memory it adds, in creation order in a child of its own, the dearest first.

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <QApplication>
#include <QDir>
#include <QTest>
#include <QWidget>

#include "app/FormList.h"
#include "mainwindow/VEQEMSUnit.h"
#include "platform/snmp/SnmpTrap.h"

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

const char* const BareChild = "--child-bare";
const char* const StartUpChild = "--child-startup";
const char* const FormsChild = "--child-forms";

double ResidentMiB()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0)
            return std::strtod(line.c_str() + 6, nullptr) / 1024.0;
    return 0;
}

// The child: shows its window, reports its resident memory on standard output, and ends at
// once (the program's workers end with the process).
int RunChild(const char* mode, char* program)
{
    int argc = 1;
    char* argv[] = {program, nullptr};
    QApplication application(argc, argv);
    QApplication::setApplicationName("KWO");
    QWidget* window = nullptr;
    if (std::strcmp(mode, FormsChild) == 0) {
        snmp::SetTrapPort(0);
        QDir::setCurrent(KWO_RESOURCE_DIR);
        // One line per form: its class, the milliseconds its creation took, the KiB it added.
        for (const FormCreation& form : FormCreationOrder()) {
            const double before = ResidentMiB();
            const auto start = Clock::now();
            form.create();
            const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
            std::printf("%s %.3f %.0f\n", form.className, ms, (ResidentMiB() - before) * 1024);
        }
        std::fflush(stdout);
        _exit(0);
    }
    if (std::strcmp(mode, StartUpChild) == 0) {
        // Traps on a free port: without the right to the trap port the start-up would stop at
        // the message that says so.
        snmp::SetTrapPort(0);
        // The program reads its pictures from its working directory and does not start
        // without them.
        QDir::setCurrent(KWO_RESOURCE_DIR);
        CreateForms();
        window = VEQ410EMSForm;
    } else {
        window = new QWidget;
        window->setWindowTitle("KWO");
    }
    window->resize(1036, 780);
    window->show();
    (void)QTest::qWaitForWindowExposed(window);
    QCoreApplication::processEvents();
    std::printf("%.1f\n", ResidentMiB());
    std::fflush(stdout);
    _exit(0);
}

struct Launch {
    double ns = 0;
    double residentMiB = 0;
};

// Starts this program as the child `mode` with its standard output into a pipe (Qt's chatter
// on standard error goes nowhere); gives the child and the pipe's reading end.
struct Child {
    pid_t pid = 0;
    int out = -1;
};
Child SpawnChild(const char* mode)
{
    int pipeFds[2];
    if (pipe(pipeFds) != 0)
        std::abort();
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    char program[] = "/proc/self/exe";
    char* argv[] = {program, const_cast<char*>(mode), nullptr};
    Child child;
    if (posix_spawn(&child.pid, program, &actions, nullptr, argv, environ) != 0)
        std::abort();
    posix_spawn_file_actions_destroy(&actions);
    close(pipeFds[1]);
    child.out = pipeFds[0];
    return child;
}

// Starts the child and waits for its report.
Launch LaunchChild(const char* mode)
{
    const auto start = Clock::now();
    const Child child = SpawnChild(mode);
    std::string report;
    char buffer[64];
    ssize_t n = 0;
    while (report.find('\n') == std::string::npos && (n = read(child.out, buffer, sizeof buffer)) > 0)
        report.append(buffer, static_cast<size_t>(n));
    Launch launch;
    launch.ns = std::chrono::duration<double, std::nano>(Clock::now() - start).count();
    launch.residentMiB = std::strtod(report.c_str(), nullptr);
    close(child.out);
    waitpid(child.pid, nullptr, 0);
    return launch;
}

// Starts the forms child `runs` times and prints each form's median time and memory, the dearest
// first, with the sum of all.
void PrintFormCosts(int runs)
{
    struct Cost {
        std::vector<double> ms;
        std::vector<double> kib;
    };
    std::vector<std::string> order;
    std::map<std::string, Cost> costs;
    for (int run = 0; run < runs; ++run) {
        const Child child = SpawnChild(FormsChild);
        std::string report;
        char buffer[4096];
        ssize_t n = 0;
        while ((n = read(child.out, buffer, sizeof buffer)) > 0)
            report.append(buffer, static_cast<size_t>(n));
        close(child.out);
        waitpid(child.pid, nullptr, 0);
        std::istringstream lines(report);
        std::string name;
        double ms = 0, kib = 0;
        while (lines >> name >> ms >> kib) {
            if (run == 0)
                order.push_back(name);
            costs[name].ms.push_back(ms);
            costs[name].kib.push_back(kib);
        }
    }
    const auto median = [](std::vector<double> values) {
        std::sort(values.begin(), values.end());
        return values.empty() ? 0.0 : values[values.size() / 2];
    };
    struct Row {
        std::string name;
        double ms;
        double kib;
    };
    std::vector<Row> rows;
    double totalMs = 0, totalKib = 0;
    for (const std::string& name : order) {
        rows.push_back({name, median(costs[name].ms), median(costs[name].kib)});
        totalMs += rows.back().ms;
        totalKib += rows.back().kib;
    }
    std::stable_sort(rows.begin(), rows.end(), [](const Row& a, const Row& b) { return a.ms > b.ms; });
    std::printf("creation cost of each form (median of %d runs), the dearest first:\n", runs);
    for (const Row& row : rows)
        std::printf("  %-40s %8.2f ms %8.0f KiB\n", row.name.c_str(), row.ms, row.kib);
    std::printf("  %-40s %8.2f ms %8.0f KiB (%zu forms)\n", "all", totalMs, totalKib, rows.size());
}

double bareApplicationNs = 0;

void BM_BareApplication(benchmark::State& state)
{
    for (auto _ : state)
        state.SetIterationTime(LaunchChild(BareChild).ns / 1e9);
}
BENCHMARK(BM_BareApplication)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_StartUp(benchmark::State& state)
{
    double total = 0;
    double resident = 0;
    for (auto _ : state) {
        const Launch launch = LaunchChild(StartUpChild);
        total += launch.ns;
        resident = launch.residentMiB;
        state.SetIterationTime(launch.ns / 1e9);
    }
    state.counters["ratio_to_bare"] = total / static_cast<double>(state.iterations()) / bareApplicationNs;
    state.counters["resident_MiB"] = resident;
}
BENCHMARK(BM_StartUp)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY") && !std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    if (argc > 1 && (std::strcmp(argv[1], BareChild) == 0 || std::strcmp(argv[1], StartUpChild) == 0 ||
                     std::strcmp(argv[1], FormsChild) == 0))
        return RunChild(argv[1], argv[0]);

    PrintFormCosts(5);

    std::vector<double> samples;
    double bareResident = 0;
    for (int i = 0; i < 11; ++i) {
        const Launch launch = LaunchChild(BareChild);
        samples.push_back(launch.ns);
        bareResident = launch.residentMiB;
    }
    std::sort(samples.begin(), samples.end());
    bareApplicationNs = samples[samples.size() / 2];
    std::printf("bare Qt application, launch to window shown (median): %.2f ms, resident %.1f MiB\n",
                bareApplicationNs / 1e6, bareResident);

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
