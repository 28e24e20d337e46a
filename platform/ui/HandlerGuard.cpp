#include "platform/ui/HandlerGuard.h"

#include <exception>

#include <QString>

#include "platform/ui/UserDialogs.h"

namespace platform::ui {

bool RunHandler(const std::function<void()>& handler)
{
    try {
        handler();
        return true;
    } catch (const std::exception& error) {
        ShowError(QString::fromUtf8(error.what()));
    } catch (...) {
        ShowError(QStringLiteral("Unknown error"));
    }
    return false;
}

}  // namespace platform::ui
