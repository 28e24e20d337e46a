#pragma once
// Dotted IPv4 texts (from a device, a file or the operator). Only such a text may become a host
// in a command line or a URL; anything else could be read there as an option, a host name or a
// path.

#include <optional>
#include <string>

#include "platform/net/Ipv4Address.h"

namespace platform::net {

// Four decimal numbers from 0 to 255 (at most three digits each) joined by dots, nothing else:
// "01.002.3.4" is 1.2.3.4. None for anything else (Ipv4Address::FromDecimal).
std::optional<Ipv4Address> DecimalIpv4(const std::string& text);

// The same in its normal form: "01.002.3.4" gives "1.2.3.4".
std::optional<std::string> NormalIpv4(const std::string& text);

// Already in its normal form, as "10.1.2.3": leading zeros are refused, since other tools read
// such a part as octal.
bool IsDottedIpv4(const std::string& text);

}  // namespace platform::net
