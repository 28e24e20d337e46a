#include "mainwindow/TrapThreadUnit.h"

#include <chrono>

#include <QTreeWidget>

#include "mainwindow/AlarmList.h"
#include "mainwindow/TrapDecoder.h"
#include "platform/Time.h"
#include "platform/snmp/SnmpTrap.h"
#include "platform/ui/UserDialogs.h"

TTrapThread* TrapReceiver = nullptr;

namespace {
// How often a waiting receiver looks whether it is asked to end.
constexpr std::chrono::milliseconds TerminationCheck(100);
}  // namespace

TTrapThread::TTrapThread(QTreeWidget* alarmList, const QIcon& trapIcon)
    : TWorkerThread(alarmList), alarmList_(alarmList), trapIcon_(trapIcon)
{
    trapEvent_ = snmp::SnmpMgrTrapListen();
    lostNoted_ = snmp::TrapCounters().overflow;
    if (trapEvent_ == nullptr)
        platform::ui::ShowMessage("You have to install Trap Service for receiving trap.");
}

TTrapThread::~TTrapThread() { Terminate(); }

void TTrapThread::AddTrapToAlarmList()
{
    AppendAlarmLines(*alarmList_, trapIcon_, trapTexts_);
    linesAdded_ += static_cast<uint64_t>(trapTexts_.size());
}

void TTrapThread::NoteLostTraps()
{
    // Traps that found the queue full never reach the list: the list says how many, so that
    // it does not pass for every trap the devices sent.
    const uint64_t lost = snmp::TrapCounters().overflow;
    if (lost <= lostNoted_)
        return;
    trapTexts_.append(QString("%1 traps were lost: the trap queue was full.").arg(lost - lostNoted_));
    lostNoted_ = lost;
}

void TTrapThread::run()
{
    if (trapEvent_ == nullptr)
        return;
    while (!Terminated()) {
        if (!snmp::WaitTrapEvent(trapEvent_, TerminationCheck))
            continue;
        snmp::ResetTrapEvent(trapEvent_);
        snmp::ReceivedTrap trap;
        bool more = true;
        while (more) {
            trapTexts_.clear();
            while (trapTexts_.size() < MaxLinesPerStep && (more = snmp::SnmpMgrGetTrapEx(trap))) {
                // The local host's own traps are not shown.
                if (IsLoopbackTrapSource(trap.sourceAddress))
                    continue;
                for (const std::string& text : TrapAlarmTexts(trap.sourceAddress, trap.genericTrap, trap.bindings))
                    trapTexts_.append(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
            }
            NoteLostTraps();
            if (trapTexts_.isEmpty())
                continue;
            if (!Synchronize([this] { AddTrapToAlarmList(); }))
                return;
            // A breath between steps of a burst, so that the UI thread also paints and takes
            // input rather than only the next lines.
            if (more)
                platform::Sleep(StepPauseMs);
        }
    }
}
