#include "snmp/ui/PortPvcCacheRefresh.h"

#include <QApplication>
#include <QWidget>

#include "platform/ui/UserDialogs.h"
#include "snmp/PortPvcRefresh.h"
#include "snmp/ui/WaitingDlg.h"

namespace {

// The refresh processes no input while it works; it only paints, so that the operator sees
// the progress and the windows behind the waiting dialog stay drawn.
class WaitingDialogView final : public PortPvcRefreshView {
public:
    void ConnectionLost() override { platform::ui::ShowMessage("Connection lost!"); }
    void Open() override { OpenWaitingDialog(); }
    void Progress(int percent) override
    {
        SetWaitingProgress(percent);
        for (QWidget* window : QApplication::topLevelWidgets())
            if (window != WaitingDialog && window->isVisible())
                window->repaint();
    }
    void Close() override { CloseWaitingDialog(); }
};

}  // namespace

SnmpResult RefreshPortPvcCache(TPortPvcCache& cache)
{
    WaitingDialogView view;
    return RefreshPortPvcCache(cache, view);
}

bool PreparePortPvcCacheForReading(TPortPvcCache& cache, const QString& failureText)
{
    if (cache.Dirty == 1) {
        if (RefreshPortPvcCache(cache) != SnmpResultOk) {
            platform::ui::ShowMessage(failureText);
            return false;
        }
        PortPvcCacheIsValid(cache);
    }
    return true;
}
