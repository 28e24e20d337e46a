#pragma once
// The reachability poller: one pass over the agent list, probing each agent with a GET of
// sysDescr.0 addressed to it with its own read community, then suspended until the main
// window's 30-second timer resumes it. Each answer goes to the UI thread as the agent's icon.

#include <cstdint>
#include <functional>
#include <string>

#include "mainwindow/AgentInfo.h"
#include "mainwindow/WorkerThread.h"

// True exactly when the agent at `address` answered a GET of sysDescr.0 with `readCommunity`.
// An empty address means the SNMP layer's default agent.
bool ProbeAgent(const std::string& address, const std::string& readCommunity);

class TPollingThread final : public TWorkerThread {
public:
    // Runs on the UI thread after each probe: the record probed and the image to show for it
    // (0 it answered, 1 it did not).
    using UpdateAgentIconStep = std::function<void(const AgentRecord& agent, int32_t agentImage)>;

    // `createSuspended` false starts the first pass at once.
    TPollingThread(bool createSuspended, QObject* uiContext, UpdateAgentIconStep updateAgentIcon);
    // The thread ends before the members it runs on go.
    ~TPollingThread() override { Terminate(); }

    // Starts the next pass when the thread is suspended; no effect while a pass runs.
    void Resume();
    bool Suspended() const;

protected:
    void run() override { Execute(); }

private:
    void Execute();
    // Waits until resumed; false when the thread is to end.
    bool Suspend();

    UpdateAgentIconStep updateAgentIcon_;
    bool suspended_;
    int32_t AgentIndex = 0;  // position in AgentInfoList of the agent being probed
    int32_t AgentImage = 1;  // 0 it answered, 1 it did not
};

// The one reachability poller, created by the main window.
extern TPollingThread* ReachabilityPoller;
