// The port/PVC cache refresh as the program runs it, behind the waiting dialog with the main
// window shown, on a 48-port device with 8 PVCs on every port (384): time per request against
// a raw UDP round trip on loopback measured in the same run (the goal: at most 3 times).
// On the offscreen platform a paint is cheaper than on a real screen, so the main window
// stand-in holds a full list to make each paint cost what a real one does.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <chrono>
#include <string>
#include <vector>

#include "bench/RawRoundTrip.h"
#include "platform/snmp/SnmpMgr.h"
#include "snmp/AgentState.h"
#include "snmp/PortIndex.h"
#include "snmp/ui/PortPvcCacheRefresh.h"
#include "snmp/ui/WaitingDlg.h"
#include "tools/devicesim/AtmBridgeModule.h"
#include "tools/devicesim/DeviceSim.h"
#include "tools/devicesim/Models.h"

namespace {

using Clock = std::chrono::steady_clock;

QApplication& Application()
{
    static int argc = 1;
    static char name[] = "bench_pvc_cache_shown";
    static char* argv[] = {name, nullptr};
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    static QApplication app(argc, argv);
    return app;
}

void BM_RefreshPortPvcCacheMainWindowShown(benchmark::State& state)
{
    Application();
    const std::string model = "KWO_L_DC";
    devicesim::Agent agent(model);
    std::vector<devicesim::SimulatedPvc> pvcs;
    for (int32_t port = 1; port <= 48; ++port)
        for (uint32_t vpi = 0; vpi < 8; ++vpi)
            pvcs.push_back({port, vpi, 35, 7, 0x80});
    devicesim::SetPvcs(agent.Mib(), *devicesim::FindModel(model), pvcs);
    snmp::SetAgentPort(agent.Port());
    SetCurrentAgent({"127.0.0.1", "public", "private"});
    SetCurrentDevice(model, 48);
    IfIndexBaseTable.Fill(model);

    QWidget mainWindow;
    mainWindow.setObjectName("VEQ410EMSForm");
    mainWindow.resize(1024, 768);
    auto* list = new QTreeWidget(&mainWindow);
    list->setColumnCount(4);
    for (int row = 0; row < 200; ++row)
        list->addTopLevelItem(new QTreeWidgetItem({QString::number(row), "alarm", "port", "text"}));
    (new QVBoxLayout(&mainWindow))->addWidget(list);
    mainWindow.show();
    TWaitingDialog waiting;
    WaitingDialog = &waiting;
    QApplication::processEvents();

    TPortPvcCache cache;
    double elapsed = 0;
    double requests = 0;
    for (auto _ : state) {
        agent.ClearLog();
        const auto start = Clock::now();
        const SnmpResult result = RefreshPortPvcCache(cache);
        elapsed += std::chrono::duration<double, std::nano>(Clock::now() - start).count();
        requests += static_cast<double>(agent.Log().size());
        if (result != SnmpResultOk || FindPvcEntry(cache, 48, 7, 35) == nullptr)
            state.SkipWithError("refresh did not fill the cache");
    }
    WaitingDialog = nullptr;
    state.counters["requests_per_refresh"] = requests / static_cast<double>(state.iterations());
    bench::ReportPerRequest(state, elapsed, requests);
}
BENCHMARK(BM_RefreshPortPvcCacheMainWindowShown)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    return bench::RunAgainstRawRoundTrip(argc, argv, 56);  // a GET-NEXT of a private PVC row with "public"
}
