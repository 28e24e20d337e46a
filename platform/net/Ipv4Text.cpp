#include "platform/net/Ipv4Text.h"

#include <array>
#include <cstdint>

namespace platform::net {

std::optional<Ipv4Address> DecimalIpv4(const std::string& text)
{
    std::array<int64_t, 4> numbers{};
    size_t at = 0;
    for (size_t part = 0; part < numbers.size(); ++part) {
        if (part > 0) {
            if (at >= text.size() || text[at] != '.')
                return std::nullopt;
            ++at;
        }
        const size_t start = at;
        int64_t value = 0;
        while (at < text.size() && text[at] >= '0' && text[at] <= '9' && at - start < 3)
            value = value * 10 + (text[at++] - '0');
        if (at == start)
            return std::nullopt;
        numbers[part] = value;
    }
    if (at != text.size())
        return std::nullopt;
    return Ipv4Address::FromNumbers(numbers);
}

std::optional<std::string> NormalIpv4(const std::string& text)
{
    const std::optional<Ipv4Address> address = DecimalIpv4(text);
    return address ? std::optional<std::string>(address->Dotted()) : std::nullopt;
}

bool IsDottedIpv4(const std::string& text) { return Ipv4Address::FromDotted(text).has_value(); }

}  // namespace platform::net
