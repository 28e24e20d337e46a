#include "dialogs/alarm/AlarmObjects.h"

#include <charconv>

std::optional<uint32_t> AlarmBits(const std::string& valueText)
{
    int64_t number = 0;
    const char* end = valueText.data() + valueText.size();
    const auto [stop, error] = std::from_chars(valueText.data(), end, number);
    if (valueText.empty() || error != std::errc() || stop != end)
        return std::nullopt;
    if (number < INT32_MIN || number > int64_t{UINT32_MAX})
        return std::nullopt;
    return static_cast<uint32_t>(number);
}
