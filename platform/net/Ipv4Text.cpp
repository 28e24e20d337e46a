#include "platform/net/Ipv4Text.h"

#include <charconv>

namespace platform::net {

std::optional<std::string> NormalIpv4(const std::string& text)
{
    std::string normal;
    size_t at = 0;
    for (int part = 0; part < 4; ++part) {
        if (part > 0) {
            if (at >= text.size() || text[at] != '.')
                return std::nullopt;
            ++at;
            normal += '.';
        }
        const size_t start = at;
        while (at < text.size() && text[at] >= '0' && text[at] <= '9' && at - start < 3)
            ++at;
        unsigned value = 0;
        if (at == start || std::from_chars(text.data() + start, text.data() + at, value).ec != std::errc() ||
            value > 255)
            return std::nullopt;
        normal += std::to_string(value);
    }
    if (at != text.size())
        return std::nullopt;
    return normal;
}

bool IsDottedIpv4(const std::string& text)
{
    const std::optional<std::string> normal = NormalIpv4(text);
    return normal && *normal == text;
}

}  // namespace platform::net
