#pragma once
// Whether a text (from a device, a file or the operator) is a plain dotted IPv4 address such
// as "10.1.2.3": four decimal parts from 0 to 255, nothing else. Only such a text may become a
// host in a command line or a URL; anything else could be read there as an option, a host
// name or a path.

#include <arpa/inet.h>

#include <string>

namespace platform::net {

inline bool IsDottedIpv4(const std::string& text)
{
    // inet_pton would stop at a zero byte; the character check keeps out everything but digits
    // and dots, and inet_pton refuses leading zeros, which other tools read as octal.
    if (text.empty() || text.size() > 15 || text.find_first_not_of("0123456789.") != std::string::npos)
        return false;
    in_addr address{};
    return inet_pton(AF_INET, text.c_str(), &address) == 1;
}

}  // namespace platform::net
