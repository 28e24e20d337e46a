/*
 * Checks a typed dotted address step by step, shows the first failing step's message and answers
 * none; a text that passes every step goes to the platform's IPv4 parse.
 */
#include "dialogs/common/DottedAddress.h"

#include <algorithm>

#include "platform/net/Ipv4Text.h"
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
    const std::string typed = text.toStdString();
    const auto dots = std::count(typed.begin(), typed.end(), '.');
    // With an empty missingDot text, a short address goes on to the parse, and the part check then
    // fails instead.
    if (dots < 3 && !texts.missingDot.isEmpty())
        return refuse(texts.missingDot);
    if (dots > 3)
        return refuse(texts.extraDot);
    const std::optional<platform::net::Ipv4Address> address =
        platform::net::TypedIpv4(typed, platform::net::ClassLibraryPart);
    if (!address)
        return refuse(texts.part);
    return address;
}
