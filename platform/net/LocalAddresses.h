#pragma once
// The PC's own IPv4 addresses with their masks, as the TFTP server choice offers them.

#include <string>
#include <vector>

namespace platform::net {

struct Ipv4Interface {
    std::string address;  // dotted decimal
    std::string mask;     // dotted decimal
};

// One entry per IPv4 address of an interface (loopback included), ascending by address;
// empty when the system cannot tell.
std::vector<Ipv4Interface> LocalIpv4Addresses();

}  // namespace platform::net
