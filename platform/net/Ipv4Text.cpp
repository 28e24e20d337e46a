#include "platform/net/Ipv4Text.h"

namespace platform::net {

std::optional<Ipv4Address> DecimalIpv4(const std::string& text) { return Ipv4Address::FromDecimal(text); }

std::optional<std::string> NormalIpv4(const std::string& text)
{
    const std::optional<Ipv4Address> address = DecimalIpv4(text);
    return address ? std::optional<std::string>(address->Dotted()) : std::nullopt;
}

bool IsDottedIpv4(const std::string& text) { return Ipv4Address::FromDotted(text).has_value(); }

}  // namespace platform::net
