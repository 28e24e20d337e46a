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

#include "bench/DeviceRequests.h"
#include "bench/WidgetsMain.h"
#include "platform/snmp/SnmpMgr.h"
#include "snmp/AgentState.h"
#include "snmp/PortIndex.h"
#include "snmp/ui/PortPvcCacheRefresh.h"
#include "snmp/ui/WaitingDlg.h"
#include "tools/devicesim/AtmBridgeModule.h"
#include "tools/devicesim/DeviceSim.h"
#include "tools/devicesim/Models.h"

namespace {

void BM_RefreshPortPvcCacheMainWindowShown(benchmark::State& state)
{
    const std::string model = "KWO_L_DC";
    devicesim::Agent agent(model);
    bench::Set384Pvcs(agent, model);
    bench::MakeCurrent(agent, model);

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
    SnmpResult result = SnmpResultOk;
    bench::TimeRequests(
        state, agent, [&] { result = RefreshPortPvcCache(cache); },
        [&]() -> const char* {
            return result != SnmpResultOk || FindPvcEntry(cache, 48, 7, 35) == nullptr ? "refresh did not fill the cache"
                                                                                        : nullptr;
        });
    WaitingDialog = nullptr;
}
BENCHMARK(BM_RefreshPortPvcCacheMainWindowShown)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    return bench::RunWidgetsAgainstRawRoundTrip(argc, argv, 56);  // a GET-NEXT of a private PVC row with "public"
}
