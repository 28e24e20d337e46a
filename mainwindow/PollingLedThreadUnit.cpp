/*
 * Runs the LED poller thread. Each resumed pass pauses through platform::Sleep(500), then asks the
 * UI thread whether the selected agent is online. If it is, the pass polls the uplinks and then
 * the DSL ports four at a time with SNMP GETs, stores each interface's LED state in the atomic
 * arrays, and has the UI thread paint them. Suspend and Resume share suspended_ under mutex_ with
 * the condition variable wake_, and passes_ counts finished passes. LedRestartRequested lets
 * RestartLedPolling cut a pass short and start another at once, without waiting for the timer's
 * Resume.
 */
#include "mainwindow/PollingLedThreadUnit.h"

#include <charconv>

#include "platform/Time.h"
#include "snmp/AgentState.h"
#include "snmp/PortIndex.h"
#include "snmp/SharedOids.h"

TPollingLedThread* LedPoller = nullptr;
std::atomic<uint8_t> LedRestartRequested{0};

namespace {


// True only when the whole text parses as the decimal integer 1. "1" is up, while "2", "1x" and "
// 1" are not, because from_chars must succeed and consume every character.
bool IsUp(const std::string& text)
{
    int32_t value = 0;
    const char* end = text.data() + text.size();
    const auto [at, error] = std::from_chars(text.data(), end, value);
    return error == std::errc{} && at == end && value == 1;
}

}  // namespace

// Admin status decides first: an interface not administratively up is LedOff whatever its oper
// status. Admin "1" with oper "1" gives LedOn; admin "1" with oper "2" gives LedAlarm.
PortLedState LedStateOf(const std::string& adminStatus, const std::string& operStatus)
{
    if (!IsUp(adminStatus))
        return LedOff;
    return IsUp(operStatus) ? LedOn : LedAlarm;
}

TPollingLedThread::TPollingLedThread(QObject* uiContext, UiSteps steps)
    : TWorkerThread(uiContext), steps_(std::move(steps))
{
    // States are zeroed before start() so the UI never reads unset values; the thread then blocks
    // in Suspend until the first Resume, since suspended_ starts true.
    ClearLedStates();
    start();
}

void TPollingLedThread::Resume()
{
    {
        std::lock_guard lock(mutex_);
        suspended_ = false;
    }
    // Notifying after the lock is released lets the woken thread take mutex_ at once.
    wake_.notify_all();
}

bool TPollingLedThread::Suspended() const
{
    std::lock_guard lock(mutex_);
    return suspended_;
}

int TPollingLedThread::Passes() const
{
    std::lock_guard lock(mutex_);
    return passes_;
}

bool TPollingLedThread::Suspend()
{
    std::unique_lock lock(mutex_);
    // Blocks until Resume clears suspended_ or termination is requested; false in the latter case
    // makes Execute leave its loop.
    wake_.wait(lock, [this] { return !suspended_ || terminated_; });
    return !terminated_;
}

void TPollingLedThread::ClearLedStates()
{
    for (auto& state : UplinkLedStates)
        state.store(LedOff);
    for (auto& state : PortLedStates)
        state.store(LedOff);
}

void TPollingLedThread::RestartLedPolling()
{
    ClearLedStates();
    // The order matters: the states are cleared, then the flag is raised, then Resume is called. A
    // suspended poller starts a pass; a running one sees the flag at its next check in PollLeds or
    // Execute.
    LedRestartRequested.store(1);
    Resume();
}

bool TPollingLedThread::PaintStatusMonitor() { return Synchronize(steps_.paintStatusMonitor); }

SnmpResult TPollingLedThread::PollUplink(int32_t uplink)
{
    SNMPGet get;
    get.AddOid(IfAdminStatusOid + std::to_string(uplink));
    get.AddOid(IfOperStatusOid + std::to_string(uplink));
    // uplink is 1-based, so uplink 1 maps to entry 0 and only 1 to 3 fall inside the array.
    auto& state = UplinkLedStates[static_cast<size_t>(uplink - 1)];
    const SnmpResult result = get.Get();
    if (result != SnmpResultOk) {
        // A failed GET shows the uplink dark rather than leaving its previous state.
        state.store(LedOff);
        return result;
    }
    state.store(LedStateOf(get.Value(0), get.Value(1)));
    return SnmpResultOk;
}

SnmpResult TPollingLedThread::PollDslPortBlock(int32_t first, int32_t count)
{
    // The ifIndex of port p is p + base - 1; with a base of 1000, port 5 reads ifIndex 1004.
    const int32_t base = IfIndexBaseTable[DslLineIfIndexBase];
    SNMPGet get;
    for (int32_t port = first; port < first + count; ++port) {
        const std::string ifIndex = std::to_string(port + base - 1);
        get.AddOid(IfAdminStatusOid + ifIndex);
        get.AddOid(IfOperStatusOid + ifIndex);
    }
    // One GET carries all 2 × count OIDs, read back by position: admin at 2j and oper at 2j + 1.
    const SnmpResult result = get.Get();
    // On failure no port state is changed here; PollLeds then clears them all.
    if (result != SnmpResultOk)
        return result;
    for (int32_t j = 0; j < count; ++j) {
        const int32_t entry = first - 1 + j;
        // A port count above 48 from a confused detection must not write past the states.
        if (entry < 0 || entry >= static_cast<int32_t>(PortLedStates.size()))
            continue;
        PortLedStates[static_cast<size_t>(entry)].store(LedStateOf(get.Value(2 * j), get.Value(2 * j + 1)));
    }
    return SnmpResultOk;
}

void TPollingLedThread::PollLeds()
{
    const int32_t uplinks = IsThreeUplinkModel(CurrentDeviceModel()) ? 3 : 2;
    for (int32_t uplink = 1; uplink <= uplinks; ++uplink) {
        PollUplink(uplink);
        if (LedRestartRequested.load())
            return;
    }
    // The uplinks are painted before any port is read, so they show while the port blocks run. A
    // false return means the thread is ending.
    if (!PaintStatusMonitor())
        return;
    const int32_t ports = PortCount();
    // Blocks start at ports 1, 5, 9 and so on, and the last block always asks for four ports: with
    // 10 ports the last GET reads ports 9 to 12.
    for (int32_t first = 1; first <= ports; first += 4) {
        if (PollDslPortBlock(first, 4) != SnmpResultOk) {
            // Any failing block clears every LED, and that blank state is painted before the pass
            // ends.
            ClearLedStates();
            PaintStatusMonitor();
            return;
        }
        if (LedRestartRequested.load())
            return;
    }
    PaintStatusMonitor();
}

void TPollingLedThread::Execute()
{
    while (Suspend()) {
        platform::Sleep(500);
        AgentCheckResult check = AgentCheckResult::NoAgentSelected;
        // The agent check runs on the UI thread and is waited for; a false return means the thread
        // must end.
        if (!Synchronize([this, &check] { check = steps_.agentCheck(); }))
            return;
        if (check == AgentCheckResult::AgentOnline)
            PollLeds();
        else
            ClearLedStates();
        if (Terminated())
            return;
        // A restart raised during this pass discards its results. The states are cleared, the flag
        // is lowered, the blank monitor is painted, and the loop goes straight back. Suspend
        // returns at once because suspended_ is still false.
        if (LedRestartRequested.load()) {
            ClearLedStates();
            LedRestartRequested.store(0);
            if (!PaintStatusMonitor())
                return;
            continue;  // the next pass without waiting for the timer
        }
        if (!PaintStatusMonitor())
            return;
        std::lock_guard lock(mutex_);
        // Counted only for passes that reach their final paint.
        ++passes_;
        // A restart raised since the check above is not lost: its pass follows at once.
        suspended_ = LedRestartRequested.load() == 0;
    }
}
