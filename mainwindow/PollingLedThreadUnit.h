#pragma once
// The LED poller: one pass over the selected device's uplinks and DSL ports each time it is
// resumed, reading ifAdminStatus and ifOperStatus from the SNMP layer's default agent and
// turning each pair into a LED state, then suspended until the main window's 30-second timer
// or an agent click resumes it. The DSL ports are read four to a request.
//
// The agent check and every paint run on the UI thread, handed over and waited for.

#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <string>

#include "mainwindow/WorkerThread.h"
#include "snmp/Snmpunit.h"

enum PortLedState : uint8_t { LedOff = 0, LedAlarm = 2, LedOn = 3 };

// The state of an interface from the value texts of its ifAdminStatus and ifOperStatus. A text
// that is not a decimal number counts as not up.
PortLedState LedStateOf(const std::string& adminStatus, const std::string& operStatus);

// Raised by RestartLedPolling, lowered by the poller when it acts on it.
extern std::atomic<uint8_t> LedRestartRequested;

class TPollingLedThread final : public TWorkerThread {
public:
    // What the UI thread tells the poller before a pass.
    enum class AgentCheckResult { NoAgentSelected, AgentOnline, AgentOffline };

    struct UiSteps {
        // Reads the selected agent, sets status panel 2 and the device menus.
        std::function<AgentCheckResult()> agentCheck;
        // Draws the status monitor from the LED states.
        std::function<void()> paintStatusMonitor;
    };

    // Created suspended with every state LedOff.
    TPollingLedThread(QObject* uiContext, UiSteps steps);
    ~TPollingLedThread() override { Terminate(); }

    std::array<std::atomic<uint8_t>, 48> PortLedStates;
    std::array<std::atomic<uint8_t>, 3> UplinkLedStates;

    // Starts the next pass when suspended; no effect while one runs.
    void Resume();
    bool Suspended() const;
    // Passes finished so far (each ends with a paint).
    int Passes() const;

    void ClearLedStates();
    // Clears the states and asks a running pass to stop and a new one to follow. UI thread.
    void RestartLedPolling();

    SnmpResult PollUplink(int32_t uplink);
    SnmpResult PollDslPortBlock(int32_t first, int32_t count);
    void PollLeds();

protected:
    void run() override { Execute(); }

private:
    void Execute();
    bool Suspend();
    // Runs the paint on the UI thread; false once the thread is to end.
    bool PaintStatusMonitor();

    UiSteps steps_;
    bool suspended_ = true;
    int passes_ = 0;
};

// The one LED poller, created by the main window.
extern TPollingLedThread* LedPoller;
