#pragma once
// The trap receiver: waits on the trap listener's event, takes every queued trap, decodes its
// bindings and hands the alarm lines to the main window's alarm list on the UI thread. Traps
// the listener had to drop (its queue full) are told there by their number.

#include <atomic>
#include <cstdint>

#include <QIcon>
#include <QStringList>

#include "mainwindow/WorkerThread.h"

class QTreeWidget;

namespace snmp {
class TrapEvent;
}

class TTrapThread final : public TWorkerThread {
public:
    // Starts listening for traps (UI thread); when the trap port cannot be had, says so once
    // and never shows a trap. The caller starts the thread. `alarmList` and `trapIcon` are the
    // main window's alarm list and its trap lamp.
    TTrapThread(QTreeWidget* alarmList, const QIcon& trapIcon);
    ~TTrapThread() override;

    // The event of the trap listener; nullptr when listening failed.
    snmp::TrapEvent* TrapEvent() const { return trapEvent_; }

    // Appends the lines taken out of the last traps (UI thread, through the synchronised call).
    void AddTrapToAlarmList();

    // Lines handed to the alarm list so far.
    uint64_t LinesAdded() const { return linesAdded_.load(); }

    // Lines handed to the UI thread in one synchronised call at most: a burst reaches the list
    // in steps short enough that the window stays responsive.
    static constexpr int MaxLinesPerStep = 500;
    // The pause after a step when more lines wait.
    static constexpr int StepPauseMs = 2;

protected:
    void run() override;

private:
    // Adds a line for the traps dropped since the last one it noted (worker thread).
    void NoteLostTraps();

    snmp::TrapEvent* trapEvent_ = nullptr;
    QTreeWidget* alarmList_;
    QIcon trapIcon_;
    QStringList trapTexts_;  // what AddTrapToAlarmList is about to add
    std::atomic<uint64_t> linesAdded_{0};
    uint64_t lostNoted_ = 0;  // the listener's count of dropped traps when last noted
};

// The main window's one trap receiver; null until it is created.
extern TTrapThread* TrapReceiver;
