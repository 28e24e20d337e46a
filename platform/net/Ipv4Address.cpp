/*
 * Builds addresses from numbers or decimal text and writes them back as text or octets. Every way
 * in ends in FromNumbers, the one place here that makes an Ipv4Address, so the 0 to 255 check
 * happens once; FromDotted reuses FromDecimal and keeps a text only when Dotted() gives it back
 * unchanged.
 */
#include "platform/net/Ipv4Address.h"

namespace platform::net {

std::optional<Ipv4Address> Ipv4Address::FromNumbers(std::span<const int64_t> numbers)
{
    if (numbers.size() != 4)
        return std::nullopt;
    std::array<uint8_t, 4> octets{};
    for (size_t i = 0; i < octets.size(); ++i) {
        if (numbers[i] < 0 || numbers[i] > 255)
            return std::nullopt;
        octets[i] = static_cast<uint8_t>(numbers[i]);
    }
    return Ipv4Address(octets);
}

std::optional<Ipv4Address> Ipv4Address::FromDecimal(const std::string& text)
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
        // The three-digit cap stops the loop before a fourth digit, so "1234.1.1.1" reads 123 and
        // then fails at the '4' where a dot must stand; up to 999 can pass here, and FromNumbers
        // refuses anything above 255.
        while (at < text.size() && text[at] >= '0' && text[at] <= '9' && at - start < 3)
            value = value * 10 + (text[at++] - '0');
        if (at == start)
            return std::nullopt;
        numbers[part] = value;
    }
    // Anything after the fourth number, such as a fifth part or a blank, refuses the whole text.
    if (at != text.size())
        return std::nullopt;
    return FromNumbers(numbers);
}

std::optional<Ipv4Address> Ipv4Address::FromDotted(const std::string& text)
{
    std::optional<Ipv4Address> address = FromDecimal(text);
    if (!address || address->Dotted() != text)
        return std::nullopt;
    return address;
}

std::string Ipv4Address::Dotted() const
{
    std::string text;
    for (uint8_t octet : octets_)
        text += (text.empty() ? "" : ".") + std::to_string(octet);
    return text;
}

std::string Ipv4Address::Octets() const { return std::string(octets_.begin(), octets_.end()); }

}  // namespace platform::net
