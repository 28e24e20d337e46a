/*
 * Lists the machine's IPv4 addresses through getifaddrs, keeps each address with its mask as
 * dotted text, and sorts the list by address number.
 */
#include "platform/net/LocalAddresses.h"

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <netinet/in.h>

#include <algorithm>
#include <cstdint>
#include <utility>

namespace platform::net {

namespace {

std::string Dotted(const sockaddr* address)
{
    if (address == nullptr || address->sa_family != AF_INET)
        return "0.0.0.0";
    char text[INET_ADDRSTRLEN] = {};
    const auto* ipv4 = reinterpret_cast<const sockaddr_in*>(address);
    inet_ntop(AF_INET, &ipv4->sin_addr, text, sizeof text);
    return text;
}

}  // namespace

std::vector<Ipv4Interface> LocalIpv4Addresses()
{
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0)
        return {};
    std::vector<std::pair<uint32_t, Ipv4Interface>> found;
    for (const ifaddrs* entry = list; entry != nullptr; entry = entry->ifa_next) {
        if (entry->ifa_addr == nullptr || entry->ifa_addr->sa_family != AF_INET)
            continue;
        const uint32_t number = ntohl(reinterpret_cast<const sockaddr_in*>(entry->ifa_addr)->sin_addr.s_addr);
        found.push_back({number, {Dotted(entry->ifa_addr), Dotted(entry->ifa_netmask)}});
    }
    // The texts are already copied, so the list can be freed before sorting.
    freeifaddrs(list);
    // The stable sort keeps the system's order for entries that carry the same address.
    std::stable_sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<Ipv4Interface> addresses;
    for (auto& [number, interface] : found)
        addresses.push_back(std::move(interface));
    return addresses;
}

}  // namespace platform::net
