#include "snmp/ui/PortPvcCacheRefresh.h"

#include <QApplication>
#include <QProgressBar>
#include <QWidget>

#include "platform/ui/UserDialogs.h"
#include "snmp/PortPvcRefresh.h"
#include "snmp/ReadLedger.h"
#include "snmp/ui/RepaintPacer.h"
#include "snmp/ui/WaitingDlg.h"

namespace {

QWidget* MainWindow()
{
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window->objectName() == QLatin1String("VEQ410EMSForm"))
            return window;
    return nullptr;
}

// The refresh processes no input while it works; it only paints the waiting dialog and the
// main window behind it, so that the operator sees the progress and the window stays drawn.
// A row takes far less than a frame, so the paints are paced to the screen's rate.
class WaitingDialogView final : public PortPvcRefreshView {
public:
    WaitingDialogView() : pacer_{WaitingDialog, MainWindow()} {}

    void ConnectionLost() override { platform::ui::ShowMessage("Connection lost!"); }
    void Open() override { OpenWaitingDialog(); }
    void Progress(int percent) override
    {
        if (WaitingDialog != nullptr)
            WaitingDialog->ProgressBar->setValue(percent);
        pacer_.Request();
    }
    void Close() override { CloseWaitingDialog(); }

private:
    screen::RepaintPacer pacer_;
};

}  // namespace

SnmpResult RefreshPortPvcCache(TPortPvcCache& cache)
{
    WaitingDialogView view;
    return RefreshPortPvcCache(cache, view);
}

bool RefreshPortPvcCacheOrSay(TPortPvcCache& cache, const QString& failureText)
{
    if (RefreshPortPvcCache(cache) == SnmpResultOk)
        return true;
    platform::ui::ShowMessage(failureText);
    readledger::NoteFailureShown(failureText.toStdString());
    return false;
}

bool PreparePortPvcCacheForReading(TPortPvcCache& cache, const QString& failureText)
{
    if (cache.Dirty == 1 || !PortPvcCacheWhole(cache)) {
        if (!RefreshPortPvcCacheOrSay(cache, failureText))
            return false;
        PortPvcCacheIsValid(cache);
    }
    return true;
}

bool ReadPortPvcCacheAgainIfLeftInPart(TPortPvcCache& cache, const QString& failureText)
{
    return PortPvcCacheWhole(cache) || PreparePortPvcCacheForReading(cache, failureText);
}
