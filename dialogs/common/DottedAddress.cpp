#include "dialogs/common/DottedAddress.h"

#include <QStringList>

#include "platform/ClassLibrary.h"
#include "platform/ui/UserDialogs.h"

bool CheckDottedAddress(const QString& text, const DottedAddressTexts& texts)
{
    auto refuse = [](const QString& message) {
        platform::ui::ShowMessage(message);
        return false;
    };
    if (text.isEmpty())
        return refuse(texts.empty);
    if (text.size() < 7 || text.size() > 15)
        return refuse(texts.length);
    QStringList parts = text.split('.');
    if (parts.size() < 4) {
        if (!texts.missingDot.isEmpty())
            return refuse(texts.missingDot);
        while (parts.size() < 4)
            parts << QString();
    }
    if (parts.size() > 4)
        return refuse(texts.extraDot);
    for (const QString& part : parts) {
        const int32_t value = platform::StrToInt(part.toStdString());
        if (value < 0 || value > 255)
            return refuse(texts.part);
    }
    return true;
}
