// Port lists, least significant bit first, never touched beyond their octets.

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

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

TEST(PortListTest, BridgePortsTakeTheirOctetAndBitInAListOfFortyNineOctets)
{
    struct Case {
        int32_t bridgePort;
        size_t octet;  // 49 means no octet: the list stays all zero
        uint8_t bit;
    };
    const Case cases[] = {
        {1, 0, 0x01}, {8, 0, 0x80}, {9, 1, 0x01}, {384, 47, 0x80}, {385, 48, 0x01}, {386, 48, 0x02},
        {0, 49, 0}, {-1, 49, 0}, {393, 49, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bridgePort);
        const std::string list = PortListOf({c.bridgePort});
        ASSERT_EQ(list.size(), 49u);
        std::string expected(49, '\0');
        if (c.octet < 49)
            expected[c.octet] = static_cast<char>(c.bit);
        EXPECT_EQ(list, expected);
        EXPECT_EQ(PortListHas(list, c.bridgePort), c.octet < 49);
    }
}

TEST(PortListTest, AVlanOfTwoPvcsAndBothUplinksReadsBackAsItWasWritten)
{
    const std::string list = PortListOf({1, 9, Uplink1BridgePort, Uplink2BridgePort, 0});
    std::string expected(49, '\0');
    expected[0] = 0x01;
    expected[1] = 0x01;
    expected[48] = 0x03;
    EXPECT_EQ(list, expected);
    EXPECT_EQ(PortListPositions(list), (std::vector<int32_t>{1, 9, 385, 386}));
    // A list as short as the agent sent it is read over its own octets only.
    EXPECT_EQ(PortListPositions(std::string("\x00\x81", 2)), (std::vector<int32_t>{9, 16}));
    EXPECT_FALSE(PortListHas(std::string(48, '\xFF'), Uplink1BridgePort));
}

}  // namespace
