/*
 * Runs the reachability poller. Each pass, started by Resume, walks AgentInfoList from position 0
 * and probes each agent with a GET of SysDescrOid. It stores the answer in the agent's Online
 * flag, hands the record and its image number to the UI thread, and waits for that step to finish.
 * The pass then sets suspended_ again. Suspend and Resume share suspended_ under mutex_ with the
 * condition variable wake_.
 */
#include "mainwindow/PollingThreadUnit.h"

#include "snmp/ConnectionCheck.h"
#include "snmp/Snmpunit.h"

TPollingThread* ReachabilityPoller = nullptr;

bool ProbeAgent(const std::string& address, const std::string& readCommunity)
{
    std::string description;
    // Only the result code counts; the description that was read is discarded.
    return SnmpGetValueFrom(SysDescrOid, description, address, readCommunity) == SnmpResultOk;
}

TPollingThread::TPollingThread(bool createSuspended, QObject* uiContext, UpdateAgentIconStep updateAgentIcon)
    : TWorkerThread(uiContext), updateAgentIcon_(std::move(updateAgentIcon)), suspended_(createSuspended)
{
    // With createSuspended true, the thread waits in Suspend until the first Resume.
    start();
}

void TPollingThread::Resume()
{
    {
        std::lock_guard lock(mutex_);
        suspended_ = false;
    }
    wake_.notify_all();
}

bool TPollingThread::Suspended() const
{
    std::lock_guard lock(mutex_);
    return suspended_;
}

bool TPollingThread::Suspend()
{
    std::unique_lock lock(mutex_);
    wake_.wait(lock, [this] { return !suspended_ || terminated_; });
    return !terminated_;
}

void TPollingThread::Execute()
{
    while (Suspend()) {
        AgentIndex = 0;
        // The pass ends at the first position where At yields no record.
        while (const AgentRecord agent = AgentInfoList.At(AgentIndex)) {
            const bool online = ProbeAgent(agent->IPAddress, agent->ReadCommunity);
            agent->Online.store(online ? 1 : 0);
            AgentImage = online ? 0 : 1;
            const int32_t image = AgentImage;
            // image is captured by value, so the UI step shows this probe's result even if a later
            // probe changes AgentImage.
            if (!Synchronize([this, agent, image] { updateAgentIcon_(agent, image); }))
                return;
            // Go on after the agent's present row: rows before it may have been deleted
            // meanwhile. An agent no longer listed leaves its successor at its old position.
            const int row = AgentInfoList.IndexOf(agent);
            AgentIndex = row >= 0 ? row + 1 : AgentIndex;
        }
        std::lock_guard lock(mutex_);
        suspended_ = true;
    }
}
