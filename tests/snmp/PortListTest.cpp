// Port lists, least significant bit first, never touched beyond their octets.

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>

#include "snmp/PortList.h"

namespace {

TEST(PortListTest, PositionsAreLeastSignificantBitFirst)
{
    std::string list;
    PortListSet(list, 1);
    PortListSet(list, 2);
    PortListSet(list, 9);
    EXPECT_EQ(list, std::string("\x03\x01", 2));

    PortListClear(list, 2);
    EXPECT_EQ(list, std::string("\x01\x01", 2));

    PortListSet(list, 8);
    EXPECT_EQ(static_cast<uint8_t>(list[0]), 0x81);
    EXPECT_TRUE(PortListHas(list, 8));
    EXPECT_FALSE(PortListHas(list, 7));
}

TEST(PortListTest, PositionsOutsideTheListAreNeverReadOrWritten)
{
    std::string list("\xFF", 1);
    EXPECT_FALSE(PortListHas(list, 9));
    EXPECT_FALSE(PortListHas(list, 0));
    EXPECT_FALSE(PortListHas(list, -7));
    PortListClear(list, 9);
    PortListClear(list, 0);
    EXPECT_EQ(list, std::string("\xFF", 1));
    PortListSet(list, 0);
    EXPECT_EQ(list.size(), 1u);

    // Setting a position beyond the list grows it with clear octets.
    PortListSet(list, 24);
    EXPECT_EQ(list, std::string("\xFF\x00\x80", 3));
}

TEST(PortListTest, MaskTableHoldsTheSixteenKnownBytes)
{
    // Setting masks for positions 8 down to 1, then their complements.
    const std::array<uint8_t, 16> known = {0x80, 0x40, 0x20, 0x10, 0x08, 0x04, 0x02, 0x01,
                                           0x7F, 0xBF, 0xDF, 0xEF, 0xF7, 0xFB, 0xFD, 0xFE};
    EXPECT_EQ(PortBitMaskTable, known);
}

}  // namespace
