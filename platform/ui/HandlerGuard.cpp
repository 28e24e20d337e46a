#include "platform/ui/HandlerGuard.h"

#include <exception>

#include <QString>

#include "platform/HandlerScope.h"
#include "platform/ui/UserDialogs.h"

namespace platform::ui {

bool RunHandler(const std::function<void()>& handler)
{
    const platform::HandlerRun run;
    try {
        handler();
        return true;
    } catch (const platform::HandlerStop& stop) {
        // The handler stopped on purpose; its message (if any) is the operator's to read.
        if (!stop.message.empty())
            ShowMessage(QString::fromStdString(stop.message));
        return false;
    } catch (const std::exception& error) {
        ShowError(QString::fromUtf8(error.what()));
    } catch (...) {
        ShowError(QStringLiteral("Unknown error"));
    }
    return false;
}

}  // namespace platform::ui
