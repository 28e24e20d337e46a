// The unicast forwarding list of a device that holds 4,000 entries: the dialog's refresh as the
// operator runs it (connection check, one GET-NEXT per entry, the rows into the list) against
// the simulated device, as time per request against a raw UDP round trip on loopback measured
// in the same run (goal: at most 1.5 times), and the time to fill the list with 4,000 rows
// without the device (goal: under 100 ms).

#include <benchmark/benchmark.h>

#include <chrono>
#include <string>
#include <vector>

#include <QApplication>
#include <QTreeWidget>

#include "bench/DeviceRequests.h"
#include "bench/WidgetsMain.h"
#include "dialogs/bridge/ForwardingRows.h"
#include "dialogs/bridge/UnicastForwardingTableDlg.h"
#include "platform/snmp/SnmpMgr.h"
#include "snmp/AgentState.h"
#include "snmp/PortIndex.h"
#include "snmp/PortPvcCache.h"
#include "snmp/PortPvcRefresh.h"
#include "snmp/ui/ListRoad.h"
#include "snmp/ui/TableScreen.h"
#include "tools/devicesim/BridgeForwardingModule.h"
#include "tools/devicesim/DeviceSim.h"

namespace {

constexpr size_t Entries = 4000;

const std::vector<uint32_t> BridgePorts = {1, 2, 3, 4, 5, 6, 385, 386};

void BM_UnicastForwardingRefresh4000(benchmark::State& state)
{
    const std::string model = "KWO_L_DC";
    devicesim::Agent agent(model);
    devicesim::SetUnicastEntries(agent.Mib(), devicesim::LearnedEntries(Entries, BridgePorts));
    bench::MakeCurrent(agent, model);
    PortPvcRefreshView quiet;
    RefreshPortPvcCache(PortPvcCache, quiet);
    PortPvcCacheIsValid(PortPvcCache);

    TUnicastForwardingTableDialog dialog;
    dialog.show();
    bench::TimeRequests(state, agent, [&] { dialog.RefreshButtonClick(); }, [&]() -> const char* {
        return static_cast<size_t>(dialog.UnicastForwardingTableListView->topLevelItemCount()) != Entries
                   ? "the list does not hold every entry"
                   : nullptr;
    });
}
BENCHMARK(BM_UnicastForwardingRefresh4000)->UseRealTime()->Unit(benchmark::kMillisecond);

void BM_FillForwardingList4000(benchmark::State& state)
{
    // The dialog's list alone, shown: showing the dialog would read a device.
    const auto& c = ForwardingColumns;
    QTreeWidget* list = screen::NewListView(nullptr, "UnicastForwardingTableListView", {c[0], c[1], c[2], c[3]});
    list->resize(400, 300);
    list->show();
    PortPvcCache = TPortPvcCache{};
    std::vector<std::string> macs;
    for (size_t i = 0; i < Entries; ++i)
        macs.push_back("0.10.0.0." + std::to_string(i / 256) + "." + std::to_string(i % 256));
    for (auto _ : state) {
        screen::ListFill fill(*list);
        for (size_t i = 0; i < Entries; ++i)
            fill.Add(MacIndexToText(macs[i]), {BridgePortCaption(i % 2 == 0 ? "385" : "7"), "1"}).setText(3, "Learned");
        fill.Finish();
    }
    state.counters["rows"] = static_cast<double>(list->topLevelItemCount());
    state.counters["goal_ms"] = 100;
    delete list;
}
BENCHMARK(BM_FillForwardingList4000)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    return bench::RunWidgetsAgainstRawRoundTrip(argc, argv, 60);  // a GET-NEXT of a forwarding entry with "public"
}
