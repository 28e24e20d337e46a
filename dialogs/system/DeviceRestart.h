#pragma once
// What the commit, reboot and factory restore dialogs share: the objects they write, the
// progress bar and its status row, the one-second wait step, and how a restart of the device
// is seen.
//
// A device counts as restarted only when it was seen to restart: it failed to answer and then
// answered again, or its sysUpTime fell behind the time that passed since the previous reading
// (it went down, or grew by less than the time between the two readings). A device that answers
// all along with an uptime that keeps pace has not restarted, whatever it said to the SET. The
// device is polled through the wait, since a restart that is over before the wait ends shows
// neither a silence nor, after a recent restart, a smaller uptime at its end.

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>

class QDialog;
class QHBoxLayout;
class QLabel;
class QProgressBar;
class QWidget;

extern const std::string SystemCommitOid;
extern const std::string SystemCommitStatusOid;
extern const std::string SystemRebootOid;
extern const std::string SystemFactoryDefaultOid;

// A long wait's progress bar named `name`, empty, running from 0 to `maximum`.
QProgressBar* NewWaitProgressBar(QWidget* parent, const char* name, int maximum);
// The status label beside its progress bar, which takes the room.
QHBoxLayout* StatusRow(QLabel* label, QProgressBar* bar);

// One step of a long wait: a one-second sleep on the platform clock, a repaint of the main
// window and of the dialog (painting only, no input), the dialog shown and brought to the
// front, and the progress bar moved to `position`.
void WaitStep(QDialog& dialog, QProgressBar& progress, int position);

// Watches a device through an operation that should restart it.
class RestartWatch {
public:
    // Reads the uptime before the operation (none when the device does not answer).
    void Start();
    // One GET of the reboot object and sysUpTime; true when the device answered.
    bool Poll();
    bool Answered() const { return answered_; }
    // Seen restarted: down and then answering again.
    bool Restarted() const { return restarted_; }
    // Seen going down (silent, or a restarted uptime); a later answer makes it Restarted.
    bool WentDown() const { return sawSilence_ || restarted_; }

    // How far the uptime may fall behind the time between two readings before it counts as a
    // restart: the TimeTicks' rounding and a device clock that runs a little slow.
    static constexpr uint32_t UptimeSlackTicks = 50;

private:
    using Clock = std::chrono::steady_clock;
    // The last answered uptime and when its answer arrived.
    std::optional<uint32_t> lastUptime_;
    Clock::time_point lastAnswerAt_;
    bool sawSilence_ = false;
    bool answered_ = false;
    bool restarted_ = false;
};
