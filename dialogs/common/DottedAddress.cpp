#include "dialogs/common/DottedAddress.h"

#include <array>

#include <QStringList>

#include "platform/ClassLibrary.h"
#include "platform/ui/UserDialogs.h"

std::optional<platform::net::Ipv4Address> CheckDottedAddress(const QString& text, const DottedAddressTexts& texts)
{
    auto refuse = [](const QString& message) {
        platform::ui::ShowMessage(message);
        return std::nullopt;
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
    std::array<int64_t, 4> numbers{};
    for (size_t i = 0; i < numbers.size(); ++i) {
        numbers[i] = platform::StrToInt(parts[static_cast<qsizetype>(i)].toStdString());
        if (numbers[i] < 0 || numbers[i] > 255)
            return refuse(texts.part);
    }
    return platform::net::Ipv4Address::FromNumbers(numbers);
}
