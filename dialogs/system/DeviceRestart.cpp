#include "dialogs/system/DeviceRestart.h"

#include <cstring>

#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>

#include "platform/Time.h"
#include "snmp/ReadLedger.h"
#include "snmp/ui/ScalarScreen.h"
#include "snmp/SharedOids.h"

const std::string SystemCommitOid = screen::PrivateOid(".6.6.4.0");
const std::string SystemCommitStatusOid = screen::PrivateOid(".6.6.3.0");
const std::string SystemRebootOid = screen::PrivateOid(".6.6.2.0");
const std::string SystemFactoryDefaultOid = screen::PrivateOid(".6.6.1.0");

namespace device_restart {


// The TimeTicks of a raw value (four bytes in the machine's order), or none for anything else.
std::optional<uint32_t> Ticks(const std::string* raw)
{
    if (raw == nullptr || raw->size() != sizeof(uint32_t))
        return std::nullopt;
    uint32_t ticks = 0;
    std::memcpy(&ticks, raw->data(), sizeof ticks);
    return ticks;
}

}  // namespace device_restart

QProgressBar* NewWaitProgressBar(QWidget* parent, const char* name, int maximum)
{
    auto* bar = new QProgressBar(parent);
    bar->setObjectName(QString::fromLatin1(name));
    bar->setRange(0, maximum);
    bar->setValue(0);
    return bar;
}

QHBoxLayout* StatusRow(QLabel* label, QProgressBar* bar)
{
    auto* row = new QHBoxLayout;
    row->addWidget(label);
    row->addWidget(bar, 1);
    return row;
}

void WaitStep(QDialog& dialog, QProgressBar& progress, int position)
{
    platform::Sleep(1000);
    if (QWidget* mainWindow = dialog.parentWidget())
        mainWindow->repaint();
    dialog.repaint();
    dialog.show();
    dialog.raise();
    progress.setValue(position);
}

void RestartWatch::Start()
{
    // The watch only tells whether the device restarted; what the operator asked of it goes out
    // whatever these reads get.
    const readledger::UnrecordedReads unrecorded;
    screen::ScreenRead read({SysUpTimeOid});
    lastUptime_ = read.Run() ? device_restart::Ticks(read.Raw(0)) : std::nullopt;
    lastAnswerAt_ = platform::Now();
    sawSilence_ = false;
    answered_ = false;
    restarted_ = false;
}

bool RestartWatch::Poll()
{
    // The time between readings is measured on the program's clock, which a simulated device's
    // uptime follows too. The time from the previous answer to this request is less than what
    // passed on the device between its two readings.
    const Clock::time_point sentAt = platform::Now();
    const readledger::UnrecordedReads unrecorded;
    screen::ScreenRead read({SystemRebootOid, SysUpTimeOid});
    answered_ = read.Run();
    if (!answered_) {
        sawSilence_ = true;
        return false;
    }
    const Clock::time_point answeredAt = platform::Now();
    const std::optional<uint32_t> uptime = device_restart::Ticks(read.Raw(1));
    if (sawSilence_) {
        restarted_ = true;
    } else if (uptime && lastUptime_) {
        const auto elapsedTicks =
            static_cast<uint64_t>(std::chrono::duration_cast<std::chrono::milliseconds>(sentAt - lastAnswerAt_).count() / 10);
        if (*uptime < *lastUptime_ || uint64_t{*uptime} + UptimeSlackTicks < uint64_t{*lastUptime_} + elapsedTicks)
            restarted_ = true;
    }
    if (uptime) {
        lastUptime_ = uptime;
        lastAnswerAt_ = answeredAt;
    }
    return true;
}
