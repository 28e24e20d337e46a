/*
 * Checks a dotted IPv4 address text rule by rule, shows the caller's message for the first rule it
 * breaks and answers false. Length and characters are checked before the dots are counted, and the
 * text is split into its four parts only after exactly three dots are found.
 */
#include "dialogs/system/CheckIpAddressText.h"

#include <algorithm>
#include <array>

#include "platform/ClassLibrary.h"
#include "platform/ui/UserDialogs.h"

namespace check_ip_address_text {

constexpr size_t ShortestAddress = 7;
constexpr size_t LongestAddress = 15;

bool Refuse(const QString& message)
{
    platform::ui::ShowMessage(message);
    return false;
}

}  // namespace check_ip_address_text

bool CheckIpAddressText(const std::string& text, const QString& shortFormMessage, const QString& partMessage,
                        bool allZeroRule)
{
    using namespace check_ip_address_text;
    if (text.size() < ShortestAddress || text.size() > LongestAddress)
        return Refuse(shortFormMessage);
    if (!std::all_of(text.begin(), text.end(), [](char c) { return (c >= '0' && c <= '9') || c == '.'; }))
        return Refuse(shortFormMessage);
    if (std::count(text.begin(), text.end(), '.') != 3)
        return Refuse(partMessage);

    std::array<std::string, 4> parts;
    size_t start = 0;
    for (size_t i = 0; i < parts.size(); ++i) {
        const size_t dot = i < 3 ? text.find('.', start) : text.size();
        parts[i] = text.substr(start, dot - start);
        start = dot + 1;
    }
    // Parts are converted one at a time and only as far as a rule needs them.
    if (allZeroRule && std::all_of(parts.begin(), parts.end(), [](const std::string& part) {
            return platform::StrToInt(part) == 0;
        }))
        return Refuse("Failed. IP Address is wrong");
    for (const std::string& part : parts) {
        const int32_t value = platform::StrToInt(part);
        if (value < 0 || value > 255)
            return Refuse(partMessage);
    }
    return true;
}
