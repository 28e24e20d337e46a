/*
 * Runs detection on a worker thread started in the constructor. RequestDetection sets a flag under
 * the mutex and wakes Execute, which takes the flag, GETs sysObjectID.0 from the default agent and
 * stores the model and port count, UNKNOWN with 0 when no value comes back. It then runs
 * detectionDone_ on the UI thread and counts the detection.
 */
#include "mainwindow/PollingDslamThreadUnit.h"

#include "mainwindow/ModelDetection.h"
#include "snmp/AgentModels.h"
#include "snmp/AgentState.h"
#include "snmp/Snmpunit.h"

TPollingDslamThread* ModelDetector = nullptr;

TPollingDslamThread::TPollingDslamThread(QObject* uiContext, std::function<void()> detectionDone)
    : TWorkerThread(uiContext), detectionDone_(std::move(detectionDone))
{
    start();
}

void TPollingDslamThread::RequestDetection()
{
    {
        std::lock_guard lock(mutex_);
        requestPending_ = true;
    }
    wake_.notify_all();
}

int TPollingDslamThread::Detections() const
{
    std::lock_guard lock(mutex_);
    return detections_;
}

bool TPollingDslamThread::WaitForRequest()
{
    std::unique_lock lock(mutex_);
    // Clearing the flag once awake merges every request made meanwhile into this one detection.
    wake_.wait(lock, [this] { return requestPending_ || terminated_; });
    requestPending_ = false;
    // Termination wins over a pending request.
    return !terminated_;
}

void TPollingDslamThread::Execute()
{
    while (WaitForRequest()) {
        // The agent asked is remembered with its answer: the trap receiver reads that agent's
        // traps with its model while another agent is current.
        const SnmpAgentTexts asked = SnmpDefaultAgent();
        TextList oids{SysObjectIdOid};
        TextList values;
        const bool answered =
            SnmpGetListFrom(oids, values, {}, asked.agentIP, asked.readCommunity) == SnmpResultOk && !values.empty();
        const DetectedModel detected = answered ? ModelOfObjectId(values.front()) : DetectedModel{UnknownModel, 0};
        if (answered)
            RememberAgentModel(asked.agentIP, detected.model);
        SetCurrentDevice(detected.model, detected.portCount);
        // A failed Synchronize ends the thread without counting this detection.
        if (!Synchronize(detectionDone_))
            return;
        // Counted only after the UI step, so Detections never includes a detection whose refresh
        // has not run.
        std::lock_guard lock(mutex_);
        ++detections_;
    }
}
