// The add-upstream dialog's showing on a 48-port device with 8 PVCs on every port (384) and
// two IRL profiles: the profile walk, the port/PVC cache read afresh behind the waiting
// dialog, and the PVC list filled. Time per request against a raw UDP round trip on loopback
// measured in the same run (the goal: at most 3 times).

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QListWidget>

#include <string>
#include <vector>

#include "bench/DeviceRequests.h"
#include "bench/WidgetsMain.h"
#include "dialogs/acl_qos/AddUpstreamDlg.h"
#include "snmp/ui/WaitingDlg.h"
#include "tools/devicesim/AtmBridgeModule.h"
#include "tools/devicesim/DeviceSim.h"
#include "tools/devicesim/Models.h"
#include "tools/devicesim/QosModule.h"

namespace {

void BM_AddUpstreamShown384Pvcs(benchmark::State& state)
{
    const std::string model = "KWO_L_DC";
    devicesim::Agent agent(model);
    bench::Set384Pvcs(agent, model);
    devicesim::AddIrlProfile(agent.Mib(), {.name = "gold"});
    devicesim::AddIrlProfile(agent.Mib(), {.name = "silver"});
    bench::MakeCurrent(agent, model);

    TWaitingDialog waiting;
    WaitingDialog = &waiting;
    TAddUpstreamDialog dialog;
    dialog.show();
    QApplication::processEvents();

    bench::TimeRequests(state, agent, [&] { dialog.FormShow(); }, [&]() -> const char* {
        return dialog.PVC->count() != 384 ? "the dialog does not list the 384 PVCs" : nullptr;
    });
    WaitingDialog = nullptr;
}
BENCHMARK(BM_AddUpstreamShown384Pvcs)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    return bench::RunWidgetsAgainstRawRoundTrip(argc, argv, 56);  // a GET-NEXT of a private PVC row with "public"
}
