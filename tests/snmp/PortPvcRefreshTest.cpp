// The port/PVC cache refresh end to end against the simulated device: four walks, one more
// GET per PVC, progress, and what a silent or odd device does to it.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "platform/ClassLibrary.h"
#include "platform/snmp/SnmpMgr.h"
#include "snmp/AgentState.h"
#include "snmp/PortIndex.h"
#include "snmp/PortPvcRefresh.h"
#include "snmp/PortPvcWalk.h"
#include "tests/ElementOf.h"
#include "tests/snmp/BrokenWalk.h"
#include "tests/snmp/SharedState.h"
#include "tools/devicesim/AtmBridgeModule.h"
#include "tools/devicesim/DeviceSim.h"
#include "tools/devicesim/Models.h"

namespace {

using devicesim::SimulatedPvc;

// Keeps what the refresh showed.
struct RecordingView : PortPvcRefreshView {
    void ConnectionLost() override { ++connectionLost; }
    // Each opening records 0, so a refresh's progress list starts at zero.
    void Open() override
    {
        ++opened;
        progress.push_back(0);
    }
    void Progress(int percent) override
    {
        // A progress report before Open or after Close fails the test.
        EXPECT_TRUE(open());
        progress.push_back(percent);
    }
    void Close() override { ++closed; }
    // The view is open while it has been opened more times than closed.
    bool open() const { return opened > closed; }

    int connectionLost = 0;
    int opened = 0;
    int closed = 0;
    std::vector<int> progress;
};

// A device of `model` as the current agent, with the manager's model state and bases set as
// the model detection and the status monitor would set them.
class Device {
public:
    // A negative portCount means the model's own DSL port count. Any other value overrides it, as
    // in the test with few ports.
    explicit Device(const std::string& model, int32_t portCount = -1)
        : agent(model), info(*devicesim::FindModel(model))
    {
        // Requests go to the simulated agent's port on 127.0.0.1. "public" is the community the
        // log test expects on every request.
        snmp::SetAgentPort(agent.Port());
        SetCurrentAgent({"127.0.0.1", "public", "private"});
        SetCurrentDevice(model, portCount < 0 ? info.dslPorts : portCount);
        IfIndexBaseTable.Fill(model);
    }
    // Resetting here lets a loop build one Device per case, each starting from the default shared
    // state.
    ~Device() { ResetSnmpSharedState(); }

    // Serve sets one object's value in the simulated MIB. Give sets the PVC rows from the list.
    void Serve(const std::string& oidText, snmp::AsnValue value) { agent.Mib().Set(devicesim::ParseOid(oidText), value); }
    void Give(const std::vector<SimulatedPvc>& pvcs) { devicesim::SetPvcs(agent.Mib(), info, pvcs); }

    devicesim::Agent agent;
    const devicesim::ModelInfo& info;
};

class PortPvcRefreshTest : public ::testing::Test {
protected:
    void TearDown() override { ResetSnmpSharedState(); }

    // It works on the fixture's cache and view. Tests that need a fresh pair per case build their
    // own.
    SnmpResult Refresh()
    {
        return RefreshPortPvcCache(cache, view);
    }
    void ExpectProgressWithinBounds() const
    {
        EXPECT_TRUE(std::all_of(view.progress.begin(), view.progress.end(), [](int p) { return p >= 0 && p <= 100; }));
    }

    TPortPvcCache cache;
    RecordingView view;
};

// The expected port count and first ATM, AAL5 and EOA interface numbers of each model.
struct ModelCase {
    const char* model;
    int32_t ports;
    int32_t atmBase;
    int32_t aal5Base;
    int32_t eoaBase;
};

class PortPvcRefreshModels : public PortPvcRefreshTest, public ::testing::WithParamInterface<ModelCase> {};

TEST_P(PortPvcRefreshModels, FillsEveryPortAndEveryPvcWithItsNumbers)
{
    const ModelCase& c = GetParam();
    Device device(c.model);
    ASSERT_EQ(Refresh(), SnmpResultOk);

    // Port p's slot is Slots[p - 1], with ATM interface base + p - 1: port 48 of KWO_L_DC gives
    // 149 + 47 = 196.
    for (int32_t port = 1; port <= c.ports; ++port) {
        EXPECT_EQ(cache.Slots[static_cast<size_t>(port - 1)].AtmIfIndex, c.atmBase + port - 1) << port;
        EXPECT_EQ(cache.Slots[static_cast<size_t>(port - 1)].PortNumber, port) << port;
    }
    // The default PVCs, in the device's order: 0/35 and 8/35 on ports 1 and 2, 0/35 on 3 and 4.
    const PortPvcSlot& first = cache.Slots[0];
    EXPECT_EQ(CountSlotPvcs(first), 2);
    // 0/35 is the device's first PVC, so it takes each base and bridge port 1. 8/35 takes base + 1
    // and bridge port 2.
    const PvcCacheEntry expected00 = {0, 35, 0, 7, c.aal5Base, c.eoaBase, 1};
    const PvcCacheEntry expected08 = {8, 35, 1, 1, c.aal5Base + 1, c.eoaBase + 1, 2};
    for (const auto& [got, want] : {std::pair{first.Entries[0], expected00}, std::pair{first.Entries[1], expected08}}) {
        EXPECT_EQ(got.Vpi, want.Vpi);
        EXPECT_EQ(got.Vci, want.Vci);
        EXPECT_EQ(got.PvcMode, want.PvcMode);
        EXPECT_EQ(got.EncapsType, want.EncapsType);
        EXPECT_EQ(got.PvcIfIndex, want.PvcIfIndex);
        EXPECT_EQ(got.EoaIfIndex, want.EoaIfIndex);
        EXPECT_EQ(got.BridgePort, want.BridgePort);
    }
    // Port 4's 0/35 is the sixth PVC (2 + 2 + 1 + 1), so it has bridge port 6. Port 5 has none.
    EXPECT_EQ(FindPvcEntry(cache, 4, 0, 35)->BridgePort, 6);
    EXPECT_EQ(CountSlotPvcs(cache.Slots[4]), 0);

    EXPECT_EQ(view.connectionLost, 0);
    EXPECT_EQ(view.opened, 1);
    EXPECT_EQ(view.closed, 1);
    EXPECT_EQ(LastOf(view.progress), 100);
    ExpectProgressWithinBounds();
    EXPECT_EQ(cache.Dirty, 1);  // the refresh leaves it; the validity check clears it
    EXPECT_EQ(PortPvcCacheIsValid(cache), 1);
    EXPECT_EQ(cache.Dirty, 0);
}

INSTANTIATE_TEST_SUITE_P(Models, PortPvcRefreshModels,
                         ::testing::Values(ModelCase{"KWO_L_DC", 48, 149, 197, 582},
                                           ModelCase{"KWO_S_AC", 16, 149, 197, 582},
                                           ModelCase{"KWO_VOVE_M_DC", 24, 150, 198, 583}),
                         [](const auto& info) { return std::string(info.param.model); });

TEST_F(PortPvcRefreshTest, SendsOneGetNextPerRowAndOneGetPerPvc)
{
    Device device("KWO_L_DC");
    // Clearing the log makes the counts start at the refresh.
    device.agent.ClearLog();
    ASSERT_EQ(Refresh(), SnmpResultOk);

    int gets = 0, getNexts = 0;
    for (const auto& request : device.agent.Log()) {
        gets += request.pduType == snmp::pdu::GetRequest;
        getNexts += request.pduType == snmp::pdu::GetNextRequest;
        EXPECT_EQ(request.community, "public");
    }
    // The connection check, then one GET per PVC.
    EXPECT_EQ(gets, 1 + 6);
    // Each walk: one per row and one that leaves the column (the bridge walk: meets an uplink).
    EXPECT_EQ(getNexts, (48 + 1) + (6 + 1) + (6 + 1) + (6 + 1));
}

TEST_F(PortPvcRefreshTest, ANinthPvcOfAPortIsNotCached)
{
    Device device("KWO_L_DC");
    std::vector<SimulatedPvc> pvcs;
    // Nine PVCs (VCI 32 to 40) on port 5, then one on port 6.
    for (uint32_t vci = 32; vci < 41; ++vci)
        pvcs.push_back({5, 0, vci, 7, 0x80});
    pvcs.push_back({6, 8, 35, 7, 0x80});
    device.Give(pvcs);
    ASSERT_EQ(Refresh(), SnmpResultOk);

    // Only eight fit Slots[4], so 0/40, the ninth in the device's order, is dropped.
    EXPECT_EQ(CountSlotPvcs(cache.Slots[4]), 8);
    EXPECT_EQ(SlotHasPvc(cache.Slots[4], 0, 40), 0);
    EXPECT_EQ(cache.Slots[4].Entries[7].Vci, 39);
    // The tenth PVC of the device still gets its EOA interface and bridge port.
    const PvcCacheEntry* later = FindPvcEntry(cache, 6, 8, 35);
    ASSERT_NE(later, nullptr);
    // The numbers still count the dropped PVC: 197 + 9 = 206, not 205, and bridge port 10.
    EXPECT_EQ(later->PvcIfIndex, 197 + 9);
    EXPECT_EQ(later->EoaIfIndex, 582 + 9);
    EXPECT_EQ(later->BridgePort, 10);
}

TEST_F(PortPvcRefreshTest, APvcOnAPortAbovePortCountIsSkippedWithItsEoaAndBridgeRows)
{
    Device device("KWO_S_DC");
    // The model has 16 ports. The PVC on port 17 is the device's second, so it holds PVC interface
    // 198 and EOA 583.
    device.Give({{1, 0, 35, 7, 0x80}, {17, 0, 35, 7, 0x80}, {16, 8, 35, 1, 0x20}});
    ASSERT_EQ(Refresh(), SnmpResultOk);

    EXPECT_EQ(FindPvcByPvcIfIndex(cache, 198), nullptr);
    EXPECT_EQ(FindPvcByEoaIfIndex(cache, 583), nullptr);
    const PvcCacheEntry* last = FindPvcEntry(cache, 16, 8, 35);
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(last->PvcMode, 2);
    // The skipped PVC still uses up 583 and bridge port 2, so port 16's PVC gets 584 and 3.
    EXPECT_EQ(last->EoaIfIndex, 584);
    EXPECT_EQ(last->BridgePort, 3);
    // 165 = 149 + 16 would be port 17's ATM interface, and it is not cached.
    EXPECT_EQ(FindSlotByAtmIfIndex(cache, 165), nullptr);
    int32_t cached = 0;
    for (const PortPvcSlot& slot : cache.Slots)
        cached += CountSlotPvcs(slot);
    EXPECT_EQ(cached, 2);
}

TEST_F(PortPvcRefreshTest, TheBridgePortWalkEndsAtTheFirstUplinkEvenWithPvcPortsAfterIt)
{
    Device device("KWO_L_DC");
    // Bridge port 3 is the first uplink's; bridge ports 4 to 6 of the PVCs follow it.
    device.Serve(".1.3.6.1.2.1.17.1.4.1.2.3", snmp::AsnValue::MakeInteger(1));
    ASSERT_EQ(Refresh(), SnmpResultOk);

    // Bridge ports 1 and 2 are read before the walk stops at 3.
    EXPECT_EQ(FindPvcEntry(cache, 1, 8, 35)->BridgePort, 2);
    // PVCs after the stop keep 0, yet the refresh succeeds and reaches 100 percent.
    EXPECT_EQ(FindPvcEntry(cache, 2, 0, 35)->BridgePort, 0);
    EXPECT_EQ(FindPvcEntry(cache, 4, 0, 35)->BridgePort, 0);
    EXPECT_EQ(LastOf(view.progress), 100);
}

TEST_F(PortPvcRefreshTest, AWalkThatStopsBeforeLeavingItsColumnFailsTheRefresh)
{
    // Each case stops one walk early; going on would leave PVCs without their EOA interface or
    // bridge port, or ports without their ATM interface, in a cache that passes as valid.
    const std::string eoa = ".1.3.6.1.4.1.5432.1300.8.1.4.1.1.2.";
    // The bridge-port column's prefix.
    const std::string bridge = ".1.3.6.1.2.1.17.1.4.1.2.";
    const struct {
        const char* name;
        std::function<void(Device&)> breakIt;
    } cases[] = {
        {"bridge port 2 on the interface of bridge port 1: its cursor would not move",
         [&](Device& d) { d.Serve(bridge + "2", snmp::AsnValue::MakeInteger(582)); }},
        {"an interface below the EOA base: a bridge port below 1",
         [&](Device& d) { d.Serve(bridge + "1", snmp::AsnValue::MakeInteger(100)); }},
        {"an EOA row under the first one's index",
         [&](Device& d) { d.Serve(eoa + "582.1", snmp::AsnValue::MakeInteger(197)); }},
        {"an ATM layer row under port 2's index",
         [](Device& d) { d.Serve(".1.3.6.1.4.1.5432.1300.8.1.1.2.1.1.150.1", snmp::AsnValue::MakeInteger(6)); }},
        {"the EOA walk goes back", [&](Device& d) { BreakWalk(d.agent, eoa + "584", eoa + "583"); }},
        {"the bridge-port walk repeats", [&](Device& d) { BreakWalk(d.agent, bridge + "3", bridge + "3"); }},
        {"the PVC walk repeats",
         [](Device& d) {
             // The PVC column is indexed by ATM interface, VPI and VCI. The fault answers 149.8.35
             // with itself.
             const std::string pvc = ".1.3.6.1.4.1.5432.1300.8.1.1.4.1.12.";
             BreakWalk(d.agent, pvc + "149.8.35", pvc + "149.8.35");
         }},
    };
    // Each case builds its own device, cache and view, so one broken case cannot affect the next.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Device device("KWO_L_DC");
        c.breakIt(device);
        TPortPvcCache fresh;
        RecordingView freshView;
        EXPECT_EQ(RefreshPortPvcCache(fresh, freshView), SnmpResultFailed);
        // After a failure the cache stays dirty, the view is closed and progress ends below 100.
        EXPECT_EQ(fresh.Dirty, 1);
        EXPECT_EQ(freshView.closed, 1);
        EXPECT_LT(LastOf(freshView.progress), 100);
    }
}

TEST_F(PortPvcRefreshTest, ASilentAgentFailsWith255AfterTheConnectionCheck)
{
    Device device("KWO_L_DC");
    devicesim::Faults silent;
    silent.noAnswer = true;
    device.agent.SetFaults(silent);
    // A PVC is placed beforehand to show the refresh clears the cache even when the device never
    // answers.
    cache.Slots[0].Entries[0] = {0, 35, 0, 7, 197, 582, 1};

    EXPECT_EQ(Refresh(), SnmpResultFailed);
    // The failed connection check is reported once to the view and marks the agent unreachable.
    EXPECT_EQ(view.connectionLost, 1);
    EXPECT_EQ(AgentReachable.load(), 0);
    EXPECT_EQ(view.closed, 1);
    EXPECT_EQ(CountSlotPvcs(cache.Slots[0]), 0);  // cleared before the first walk
}

TEST_F(PortPvcRefreshTest, AnAgentErrorInAWalkIsReturnedWithWhatWasFilled)
{
    Device device("KWO_L_DC");
    devicesim::Faults errors;
    // Every answer carries NoSuchName, and the refresh returns an agent error rather than a plain
    // failure.
    errors.errorStatus = snmp::error::NoSuchName;
    device.agent.SetFaults(errors);

    EXPECT_EQ(Refresh(), SnmpResultAgentError);
    EXPECT_EQ(view.closed, 1);
}

TEST_F(PortPvcRefreshTest, ADeviceValueThatDoesNotConvertFailsTheRefreshAfterTheViewIsClosed)
{
    Device device("KWO_L_DC");
    // An octet string where the PVC column expects a number; the refresh must return a result, not
    // let the conversion error escape.
    device.Serve(".1.3.6.1.4.1.5432.1300.8.1.1.4.1.12.150.0.35", snmp::AsnValue::MakeOctets("abc"));

    EXPECT_EQ(Refresh(), SnmpResultFailed);
    EXPECT_EQ(view.opened, 1);
    EXPECT_EQ(view.closed, 1);
}

TEST_F(PortPvcRefreshTest, APortCountBelowFourStillRefreshesWithinBounds)
{
    // 0, 1 and 3 ports are below four, and 5 is above it.
    for (int32_t ports : {0, 1, 3, 5}) {
        Device device("KWO_L_DC", ports);
        TPortPvcCache fresh;
        RecordingView freshView;
        ASSERT_EQ(RefreshPortPvcCache(fresh, freshView), SnmpResultOk) << ports;
        EXPECT_TRUE(std::all_of(freshView.progress.begin(), freshView.progress.end(),
                                [](int p) { return p >= 0 && p <= 100; }))
            << ports;
        // The first three reports are the 0 from Open and two progress reports, which must not go
        // down.
        EXPECT_TRUE(std::is_sorted(freshView.progress.begin(), freshView.progress.begin() + 3)) << ports;
        EXPECT_EQ(CountSlotPvcs(fresh.Slots[0]), ports >= 1 ? 2 : 0) << ports;
        // 153 = 149 + 4 is port 5's ATM interface. It is cached only when five ports are counted.
        EXPECT_EQ(fresh.Slots[4].AtmIfIndex, ports >= 5 ? 153 : 0) << ports;
    }
}

TEST_F(PortPvcRefreshTest, ModeOctetsOtherThanTheThreeKnownKeepThePreviousRowsMode)
{
    Device device("KWO_L_DC");
    // 0x40 and 0x10 are not among the known mode octets. 0x20 would give mode 2, as the test of a
    // port above PortCount shows.
    device.Give({{1, 0, 35, 7, 0x40}, {1, 0, 36, 7, 0x10}, {1, 0, 37, 1, 0x20}});
    // An empty mode value keeps it as well.
    device.Serve(".1.3.6.1.4.1.5432.1300.8.1.1.4.1.13.149.0.37",
                 snmp::AsnValue::MakeOctets("", snmp::asn::Bits));
    ASSERT_EQ(Refresh(), SnmpResultOk);
    EXPECT_EQ(FindPvcEntry(cache, 1, 0, 35)->PvcMode, 1);
    EXPECT_EQ(FindPvcEntry(cache, 1, 0, 36)->PvcMode, 1);
    // 0/37's empty value also leaves mode 1, while its encapsulation of 1 still arrives.
    EXPECT_EQ(FindPvcEntry(cache, 1, 0, 37)->PvcMode, 1);
    EXPECT_EQ(FindPvcEntry(cache, 1, 0, 37)->EncapsType, 1);
}

TEST_F(PortPvcRefreshTest, WalkStepsAskFromTheirCursor)
{
    Device device("KWO_L_DC");
    AtmLayerCursor atm{160, 0};
    // The next ATM row after 160 is 161, which is port 161 - 149 + 1 = 13.
    ASSERT_EQ(WalkAtmLayerStep(atm), SnmpResultOk);
    EXPECT_EQ(atm.AtmIfIndex, 161);
    EXPECT_EQ(atm.PortNumber, 13);

    PvcWalkCursor pvc;
    pvc.AtmIfIndex = 149;
    pvc.Vpi = 8;
    pvc.Vci = 35;
    // The next row after 149.8.35 is port 2's 150.0.35, the third default PVC, so its interface is
    // 197 + 2 = 199.
    ASSERT_EQ(WalkPvcStep(pvc), SnmpResultOk);
    EXPECT_EQ(pvc.AtmIfIndex, 150);
    EXPECT_EQ(pvc.Vpi, 0);
    EXPECT_EQ(pvc.Vci, 35);
    EXPECT_EQ(pvc.PvcIfIndex, 199);

    IndexValueCursor eoa{0, 587};
    // The six default PVCs hold EOA interfaces 582 to 587, so nothing follows 587.
    EXPECT_EQ(WalkEoaStep(eoa), SnmpResultEndOfTable);

    IndexValueCursor bridge{0, 5};
    // Bridge port 6 maps to 587, the sixth EOA interface.
    ASSERT_EQ(WalkBridgePortStep(bridge), SnmpResultOk);
    EXPECT_EQ(bridge.Value, 587);
    EXPECT_EQ(bridge.Index, 6);
    EXPECT_EQ(WalkBridgePortStep(bridge), SnmpResultEndOfTable);  // bridge port 7: uplink 1
}

}  // namespace
