#include "platform/net/Ipv4Address.h"

#include "platform/net/Ipv4Text.h"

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

std::optional<Ipv4Address> Ipv4Address::FromDotted(const std::string& text)
{
    std::optional<Ipv4Address> address = DecimalIpv4(text);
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
