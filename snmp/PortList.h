#pragma once
// The device's port lists: one codec for every reader and writer of the system, the
// simulated device included (so it is kept in this header, with no library behind it).
//
// A port list is an octet string holding a set of numbered positions, least significant bit
// first: position n (from 1) is the bit of value 1 << ((n - 1) mod 8) in octet (n - 1) div 8.
// Position 1 is 0x01 of octet 0, position 9 is 0x01 of octet 1. This is not the Q-BRIDGE
// PortList order (most significant bit first).
//
// In the VLAN and static multicast tables a position is a bridge port: the PVCs' bridge ports
// 1 to 384 in octets 0 to 47, uplinks 1 and 2 as bridge ports 385 and 386 (0x01 and 0x02 of
// octet 48). Such a list is written as exactly PortListOctets octets; a list read is taken as
// long as the agent sent it. Bridge port 0 stands for "no bridge port" and is never a position.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// 0x80 ... 0x01, then their complements. With k = (n - 1) mod 8, entry 7 - k sets or tests
// position n and entry 15 - k clears it.
inline constexpr std::array<uint8_t, 16> PortBitMaskTable = {0x80, 0x40, 0x20, 0x10, 0x08, 0x04, 0x02, 0x01,
                                                             0x7F, 0xBF, 0xDF, 0xEF, 0xF7, 0xFB, 0xFD, 0xFE};

// Octets of a bridge-port list as the system writes it.
inline constexpr size_t PortListOctets = 49;
// Bridge ports of uplinks 1 and 2, the only uplinks that have positions.
inline constexpr int32_t Uplink1BridgePort = 385;
inline constexpr int32_t Uplink2BridgePort = 386;

namespace portlist_detail {
inline size_t OctetOf(int32_t position) { return static_cast<size_t>(position - 1) / 8; }
inline size_t BitOf(int32_t position) { return static_cast<size_t>(position - 1) % 8; }
}  // namespace portlist_detail

// Whether position n is set; false for a position below 1 or beyond the list's octets.
inline bool PortListHas(const std::string& list, int32_t position)
{
    using namespace portlist_detail;
    if (position < 1 || OctetOf(position) >= list.size())
        return false;
    return (static_cast<uint8_t>(list[OctetOf(position)]) & PortBitMaskTable[7 - BitOf(position)]) != 0;
}

// Sets position n, first growing the list with zero octets when it is too short for it.
// A position below 1 changes nothing.
inline void PortListSet(std::string& list, int32_t position)
{
    using namespace portlist_detail;
    if (position < 1)
        return;
    if (OctetOf(position) >= list.size())
        list.resize(OctetOf(position) + 1, '\0');
    list[OctetOf(position)] = static_cast<char>(static_cast<uint8_t>(list[OctetOf(position)]) |
                                                PortBitMaskTable[7 - BitOf(position)]);
}

// Clears position n; a position below 1 or beyond the list's octets changes nothing.
inline void PortListClear(std::string& list, int32_t position)
{
    using namespace portlist_detail;
    if (position < 1 || OctetOf(position) >= list.size())
        return;
    list[OctetOf(position)] = static_cast<char>(static_cast<uint8_t>(list[OctetOf(position)]) &
                                                PortBitMaskTable[15 - BitOf(position)]);
}

// A bridge-port list of PortListOctets zero octets.
inline std::string EmptyPortList() { return std::string(PortListOctets, '\0'); }

// A bridge-port list of PortListOctets octets with these positions set; a position that has no
// bit in it (0, negative, beyond octet 48) is left out rather than growing the list.
inline std::string PortListOf(const std::vector<int32_t>& positions)
{
    std::string list = EmptyPortList();
    for (const int32_t position : positions)
        if (position >= 1 && static_cast<size_t>(position) <= PortListOctets * 8)
            PortListSet(list, position);
    return list;
}

// Every position set in a list, ascending, read over all the octets the list has.
inline std::vector<int32_t> PortListPositions(const std::string& list)
{
    std::vector<int32_t> positions;
    for (size_t octet = 0; octet < list.size(); ++octet)
        for (int32_t bit = 0; bit < 8; ++bit)
            if (static_cast<uint8_t>(list[octet]) & (1u << bit))
                positions.push_back(static_cast<int32_t>(octet * 8) + bit + 1);
    return positions;
}
