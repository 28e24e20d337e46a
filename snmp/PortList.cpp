/*
 * Tests, sets and clears bits of a port list held as a byte string, one bit per 1-based position.
 * Position p lives in octet (p - 1) / 8 at bit (p - 1) % 8, whose masks come from
 * PortBitMaskTable.
 */
#include "snmp/PortList.h"

namespace {

size_t OctetOf(int32_t position) { return static_cast<size_t>(position - 1) / 8; }
size_t BitOf(int32_t position) { return static_cast<size_t>(position - 1) % 8; }

}  // namespace

bool PortListHas(const std::string& list, int32_t position)
{
    if (position < 1 || OctetOf(position) >= list.size())
        return false;
    // Position 10 reads octet 1 with the mask at index 7 - 1 = 6; a position past the list's end
    // reads as absent.
    return (static_cast<uint8_t>(list[OctetOf(position)]) & PortBitMaskTable[7 - BitOf(position)]) != 0;
}

void PortListSet(std::string& list, int32_t position)
{
    if (position < 1)
        return;
    // Only setting grows the list, padding with zero octets; clearing past the end changes
    // nothing.
    if (OctetOf(position) >= list.size())
        list.resize(OctetOf(position) + 1, '\0');
    list[OctetOf(position)] = static_cast<char>(static_cast<uint8_t>(list[OctetOf(position)]) |
                                                PortBitMaskTable[7 - BitOf(position)]);
}

void PortListClear(std::string& list, int32_t position)
{
    if (position < 1 || OctetOf(position) >= list.size())
        return;
    // Clearing masks with entries 8 to 15 of the table, at 15 - bit.
    list[OctetOf(position)] = static_cast<char>(static_cast<uint8_t>(list[OctetOf(position)]) &
                                                PortBitMaskTable[15 - BitOf(position)]);
}
