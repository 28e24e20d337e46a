#pragma once
// What the commit, reboot and factory restore dialogs share: the objects they write, the
// progress bar and its status row, the one-second wait step, and how a restart of the device
// is seen.
//
// A device counts as restarted only when it was seen to restart: its sysUpTime went below
// the value read just before the operation, or it failed to answer and then answered again.
// A device that answers all along with a growing uptime has not restarted, whatever it said
// to the SET.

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
    bool Restarted() const { return restarted_; }

private:
    std::optional<uint32_t> uptimeBefore_;
    bool sawSilence_ = false;
    bool answered_ = false;
    bool restarted_ = false;
};
