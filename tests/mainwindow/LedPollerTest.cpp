// The LED poller against a simulated device: the state of each admin/oper pair, the order and
// shape of its requests, a failing block, a restart during a pass, agents it must not poll.

#include <gtest/gtest.h>

#include <atomic>
#include <optional>
#include <vector>

#include <QObject>

#include "MainWindowFixture.h"
#include "mainwindow/PollingLedThreadUnit.h"
#include "platform/Time.h"
#include "platform/snmp/SnmpMgr.h"
#include "snmp/AgentState.h"
#include "snmp/PortIndex.h"
#include "tools/devicesim/DeviceSim.h"
#include "tools/devicesim/InterfacesModule.h"
#include "tools/devicesim/Models.h"
#include "tests/ElementOf.h"

namespace {

using Check = TPollingLedThread::AgentCheckResult;

TEST(LedStateOf, AdminAndOperPairs)
{
    struct Case {
        const char* admin;
        const char* oper;
        PortLedState state;
    };
    const Case cases[] = {
        {"1", "1", LedOn},    {"1", "2", LedAlarm}, {"1", "3", LedAlarm}, {"1", "7", LedAlarm},
        {"2", "1", LedOff},   {"2", "2", LedOff},   {"3", "1", LedOff},   {"", "1", LedOff},
        {"1x", "1", LedOff},  {" 1", "1", LedOff},  {"1", "", LedAlarm},  {"1", "up", LedAlarm},
        {"99999999999999", "1", LedOff},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LedStateOf(c.admin, c.oper), c.state) << c.admin << "/" << c.oper;
}

class LedPollerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        TestApplication();
        // The pause before each pass runs on a test clock: no real wait, and its length is seen.
        clock.emplace();
        LedRestartRequested.store(0);
    }
    void TearDown() override
    {
        poller.reset();
        device.reset();
        clock.reset();
        SetSnmpDefaultAgent({});
        SetCurrentDevice("UNKNOWN", 0);
        IfIndexBaseTable.Clear();
    }

    // A device of `model` as the selected agent with its model detected.
    void Serve(const std::string& model)
    {
        device = std::make_unique<devicesim::Agent>(model, "127.0.0.1", 0);
        snmp::SetAgentPort(device->Port());
        SetSnmpDefaultAgent({"127.0.0.1", "public", "private"});
        const devicesim::ModelInfo* info = devicesim::FindModel(model);
        SetCurrentDevice(model, info->dslPorts);
        IfIndexBaseTable.Fill(model);
        // Port p: on, alarm (oper 2, 3 or 7 in turn) or administratively down, by p mod 3.
        for (int32_t p = 1; p <= info->dslPorts; ++p) {
            const uint32_t ifIndex = devicesim::LineIfIndex(*info, p);
            if (p % 3 == 1)
                devicesim::SetInterfaceStatus(device->Mib(), ifIndex, 1, 1);
            else if (p % 3 == 2)
                devicesim::SetInterfaceStatus(device->Mib(), ifIndex, 1, p % 9 == 2 ? 2 : p % 9 == 5 ? 3 : 7);
            else
                devicesim::SetInterfaceStatus(device->Mib(), ifIndex, 2, 1);
        }
        devicesim::SetInterfaceStatus(device->Mib(), 1, 1, 1);
        devicesim::SetInterfaceStatus(device->Mib(), 2, 1, 2);
        devicesim::SetInterfaceStatus(device->Mib(), 3, 2, 2);
        device->ClearLog();
    }

    static PortLedState Expected(int32_t port)
    {
        return port % 3 == 1 ? LedOn : port % 3 == 2 ? LedAlarm : LedOff;
    }

    void Start(Check check = Check::AgentOnline)
    {
        poller = std::make_unique<TPollingLedThread>(
            &context, TPollingLedThread::UiSteps{[this, check] {
                                                      ++checks;
                                                      return check;
                                                  },
                                                  [this] {
                                                      Snapshot();
                                                      if (onPaint)
                                                          onPaint();
                                                  }});
    }

    void Snapshot()
    {
        std::vector<uint8_t> states;
        for (auto& state : poller->PortLedStates)
            states.push_back(state.load());
        for (auto& state : poller->UplinkLedStates)
            states.push_back(state.load());
        paints.push_back(states);
    }

    bool WaitForPasses(int passes)
    {
        return WaitFor([&] { return poller->Passes() >= passes && poller->Suspended(); });
    }

    // The GETs the device received, each as its OID texts.
    std::vector<std::vector<std::string>> Requests() const
    {
        std::vector<std::vector<std::string>> requests;
        for (const devicesim::ReceivedRequest& request : device->Log()) {
            EXPECT_EQ(request.pduType, snmp::pdu::GetRequest);
            std::vector<std::string> oids;
            for (const snmp::VarBind& binding : request.bindings)
                oids.push_back(OidToText(binding.name));
            requests.push_back(oids);
        }
        return requests;
    }

    std::optional<platform::TestClock> clock;
    QObject context;
    std::unique_ptr<devicesim::Agent> device;
    std::unique_ptr<TPollingLedThread> poller;
    std::vector<std::vector<uint8_t>> paints;
    std::function<void()> onPaint;
    int checks = 0;
};

TEST_F(LedPollerTest, CreatedSuspendedWithEveryLedOff)
{
    Serve("KWO_L_DC");
    Start();
    for (auto& state : poller->PortLedStates)
        EXPECT_EQ(state.load(), LedOff);
    EXPECT_TRUE(poller->Suspended());
    WaitFor([] { return false; }, std::chrono::milliseconds(100));
    EXPECT_TRUE(Requests().empty());
    EXPECT_EQ(checks, 0);
}

TEST_F(LedPollerTest, PassOverA48PortDevice)
{
    Serve("KWO_L_DC");
    Start();
    poller->Resume();
    ASSERT_TRUE(WaitForPasses(1));

    const auto requests = Requests();
    ASSERT_EQ(requests.size(), 14u);  // two uplinks, twelve blocks of four ports
    EXPECT_EQ(requests[0], (std::vector<std::string>{".1.3.6.1.2.1.2.2.1.7.1", ".1.3.6.1.2.1.2.2.1.8.1"}));
    EXPECT_EQ(requests[1], (std::vector<std::string>{".1.3.6.1.2.1.2.2.1.7.2", ".1.3.6.1.2.1.2.2.1.8.2"}));
    EXPECT_EQ(requests[2], (std::vector<std::string>{".1.3.6.1.2.1.2.2.1.7.5", ".1.3.6.1.2.1.2.2.1.8.5",
                                                     ".1.3.6.1.2.1.2.2.1.7.6", ".1.3.6.1.2.1.2.2.1.8.6",
                                                     ".1.3.6.1.2.1.2.2.1.7.7", ".1.3.6.1.2.1.2.2.1.8.7",
                                                     ".1.3.6.1.2.1.2.2.1.7.8", ".1.3.6.1.2.1.2.2.1.8.8"}));
    EXPECT_EQ(LastOf(ElementOf(requests, 13)), ".1.3.6.1.2.1.2.2.1.8.52");

    for (int32_t p = 1; p <= 48; ++p)
        EXPECT_EQ(poller->PortLedStates[static_cast<size_t>(p - 1)].load(), Expected(p)) << "port " << p;
    EXPECT_EQ(poller->UplinkLedStates[0].load(), LedOn);
    EXPECT_EQ(poller->UplinkLedStates[1].load(), LedAlarm);
    EXPECT_EQ(poller->UplinkLedStates[2].load(), LedOff);  // never asked on a two-uplink model

    // Painted after the uplinks (no port read yet), after the last block, and at the pass's end.
    ASSERT_EQ(paints.size(), 3u);
    EXPECT_EQ(paints[0][48], LedOn);
    EXPECT_EQ(paints[0][0], LedOff);
    EXPECT_EQ(paints[1][0], LedOn);
    EXPECT_EQ(checks, 1);
    // Half a second before the pass.
    EXPECT_EQ(clock->Sleeps(), std::vector<int>{500});
}

TEST_F(LedPollerTest, ThreeUplinkModelAndUnknownModel)
{
    Serve("KWO_VOVE_M_DC");
    Start();
    poller->Resume();
    ASSERT_TRUE(WaitForPasses(1));
    auto requests = Requests();
    ASSERT_EQ(requests.size(), 3u + 6u);
    EXPECT_EQ(FirstOf(ElementOf(requests, 2)), ".1.3.6.1.2.1.2.2.1.7.3");
    EXPECT_EQ(FirstOf(ElementOf(requests, 3)), ".1.3.6.1.2.1.2.2.1.7.6");  // base set B: port 1 is interface 6
    EXPECT_EQ(poller->PortLedStates[23].load(), Expected(24));
    EXPECT_EQ(poller->PortLedStates[24].load(), LedOff);

    // An agent that answers but whose model is unknown: the uplinks only.
    SetCurrentDevice("UNKNOWN", 0);
    device->ClearLog();
    poller->Resume();
    ASSERT_TRUE(WaitForPasses(2));
    requests = Requests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(FirstOf(ElementOf(requests, 1)), ".1.3.6.1.2.1.2.2.1.7.2");
}

TEST_F(LedPollerTest, AFailedLaterBlockClearsEveryState)
{
    Serve("KWO_L_DC");
    // Port 9 opens the third block; without its ifOperStatus the device answers noSuchName.
    device->Mib().Remove(devicesim::ParseOid(".1.3.6.1.2.1.2.2.1.8.13"));
    Start();
    poller->Resume();
    ASSERT_TRUE(WaitForPasses(1));

    EXPECT_EQ(Requests().size(), 2u + 3u);
    ASSERT_GE(paints.size(), 2u);
    EXPECT_EQ(paints[0][48], LedOn);  // the uplinks had been read
    for (const auto& states : {paints[paints.size() - 2], paints.back()})
        for (size_t i = 0; i < states.size(); ++i)
            EXPECT_EQ(states[i], LedOff) << "LED " << i;
}

TEST_F(LedPollerTest, AFailedUplinkGoesOn)
{
    Serve("KWO_S_AC");
    device->Mib().Remove(devicesim::ParseOid(".1.3.6.1.2.1.2.2.1.7.1"));
    Start();
    poller->UplinkLedStates[0].store(LedOn);
    poller->Resume();
    ASSERT_TRUE(WaitForPasses(1));
    EXPECT_EQ(Requests().size(), 2u + 4u);
    EXPECT_EQ(poller->UplinkLedStates[0].load(), LedOff);
    EXPECT_EQ(poller->PortLedStates[0].load(), LedOn);
}

TEST_F(LedPollerTest, RestartDuringAPassStopsItAndPollsAgainAtOnce)
{
    Serve("KWO_L_DC");
    Start();
    // The first paint comes after the uplinks; the restart there stops the pass after one block.
    onPaint = [this] {
        if (paints.size() == 1)
            poller->RestartLedPolling();
    };
    poller->Resume();
    ASSERT_TRUE(WaitForPasses(1));

    const auto requests = Requests();
    ASSERT_EQ(requests.size(), 2u + 1u + 14u);
    EXPECT_EQ(FirstOf(ElementOf(requests, 3)), ".1.3.6.1.2.1.2.2.1.7.1");  // the new pass starts from uplink 1
    EXPECT_EQ(checks, 2);
    EXPECT_EQ(clock->Sleeps(), (std::vector<int>{500, 500}));
    EXPECT_EQ(LedRestartRequested.load(), 0);
    // The stopped pass's states were cleared and painted before the new pass.
    EXPECT_EQ(paints[1][48], LedOff);
    EXPECT_EQ(poller->PortLedStates[0].load(), LedOn);
}

TEST_F(LedPollerTest, ResumesWhileAPassRunsStartNoSecondPass)
{
    Serve("KWO_M_AC");
    devicesim::Faults slow;
    slow.delay = std::chrono::milliseconds(20);
    device->SetFaults(slow);
    Start();
    onPaint = [this] { poller->Resume(); };
    poller->Resume();
    // A resume inside the last paint comes before the suspension and is swallowed by it: had it
    // not been, the poller would not be suspended before the second pass had ended.
    ASSERT_TRUE(WaitForPasses(1));
    EXPECT_EQ(poller->Passes(), 1);
    EXPECT_EQ(Requests().size(), 2u + 6u);
}

TEST_F(LedPollerTest, AgentsItMustNotPoll)
{
    for (const Check check : {Check::NoAgentSelected, Check::AgentOffline}) {
        Serve("KWO_L_DC");
        Start(check);
        poller->PortLedStates[0].store(LedOn);
        poller->UplinkLedStates[1].store(LedAlarm);
        poller->Resume();
        ASSERT_TRUE(WaitForPasses(1));
        EXPECT_TRUE(Requests().empty());
        EXPECT_EQ(poller->PortLedStates[0].load(), LedOff);
        EXPECT_EQ(poller->UplinkLedStates[1].load(), LedOff);
        poller.reset();
        paints.clear();
    }
}

}  // namespace
