#pragma once
// The device's port lists and the row status values that the table dialogs write.
//
// A port list is an octet string holding a set of numbered positions, least significant bit
// first: position n (from 1) is the bit of value 1 << ((n - 1) mod 8) in octet (n - 1) div 8.
// Position 1 is 0x01 of octet 0, position 9 is 0x01 of octet 1. This is not the Q-BRIDGE
// PortList order (most significant bit first).

#include <array>
#include <cstdint>
#include <string>

// 0x80 ... 0x01, then their complements. With k = (n - 1) mod 8, entry 7 - k sets or tests
// position n and entry 15 - k clears it.
inline constexpr std::array<uint8_t, 16> PortBitMaskTable = {0x80, 0x40, 0x20, 0x10, 0x08, 0x04, 0x02, 0x01,
                                                             0x7F, 0xBF, 0xDF, 0xEF, 0xF7, 0xFB, 0xFD, 0xFE};

// Whether position n is set; false for a position below 1 or beyond the list's octets.
bool PortListHas(const std::string& list, int32_t position);
// Sets position n, first growing the list with zero octets when it is too short for it.
// A position below 1 changes nothing.
void PortListSet(std::string& list, int32_t position);
// Clears position n; a position below 1 or beyond the list's octets changes nothing.
void PortListClear(std::string& list, int32_t position);

