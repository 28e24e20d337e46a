// The filter tables' texts: the TOS form, the index texts, the mapping index and the sub-rule
// descriptions and cells.

#include <map>

#include <gtest/gtest.h>

#include "snmp/ui/FilterTables.h"

namespace {

using filter::SubRuleKind;
using filter::SubRuleRow;

// Builds raw bytes from ints; the cast keeps values from 128 to 255 as single bytes.
std::string Octets(std::initializer_list<int> octets)
{
    std::string bytes;
    for (int octet : octets)
        bytes.push_back(static_cast<char>(octet));
    return bytes;
}

// A row of `kind` with value texts by walk position and raw octets at some positions.
SubRuleRow Row(SubRuleKind kind, std::map<int, std::string> values, std::map<int, std::string> raws = {})
{
    // Every column of the kind's table gets a value, "0" where none is given, and a raw copy,
    // empty where none is given, so the row has the full width that the formatters read.
    const size_t columns = filter::SubRuleTableOf(kind).columns.size();
    SubRuleRow row;
    for (size_t position = 0; position < columns; ++position) {
        row.values.push_back(values.contains(static_cast<int>(position)) ? values[static_cast<int>(position)] : "0");
        row.raws.push_back(raws.contains(static_cast<int>(position)) ? RawCopy(raws[static_cast<int>(position)])
                                                                     : RawCopy());
    }
    return row;
}

TEST(FilterTables, TosTextShowsTwoUpperCaseHexDigits)
{
    // The hex form always has two upper-case digits, so 0 reads 0x00; 300 does not fit in one byte
    // and keeps only its decimal.
    EXPECT_EQ(filter::TosText("184"), "184 (0xB8)");
    EXPECT_EQ(filter::TosText("0"), "0 (0x00)");
    EXPECT_EQ(filter::TosText("252"), "252 (0xFC)");
    EXPECT_EQ(filter::TosText("300"), "300");
}

TEST(FilterTables, AnIndexTextIsADecimalSubIdentifier)
{
    EXPECT_EQ(filter::IndexText("12"), "12");
    // Refused are an empty text, a leading space, a dotted text, a sign, a non-digit, a trailing
    // letter, and 4294967296, one past the 32-bit maximum.
    for (const char* refused : {"", " 1", "1.2", "-1", "$10", "4294967296", "1a"})
        EXPECT_FALSE(filter::IndexText(refused).has_value()) << refused;
}

TEST(FilterTables, MappingRowOfAGroupComesBackSigned)
{
    // A group index goes out in its unsigned 32-bit form, 4294967294, and parses back signed as
    // -2, while the rule stays 7.
    EXPECT_EQ(filter::MappingRowStatusOid(filter::AllEoaInterfaces, 7),
              ".1.3.6.1.4.1." + PrivateMibRoot + ".10.10.1.5.4294967294.1.7");
    const auto index = filter::ParseMappingIndex("-2.1.7");
    ASSERT_TRUE(index.has_value());
    EXPECT_EQ(index->interfaceText, "-2");
    EXPECT_EQ(index->ruleText, "7");
    // An index that ends in an empty part is refused.
    EXPECT_FALSE(filter::ParseMappingIndex("583.1.").has_value());
}

TEST(FilterTables, QosRulesAreTheThreeUplinkModelsOnly)
{
    // A rule counts as QoS only by its UpStream or DownStream prefix and only on certain models:
    // "[QoS]Other" does not count, nor does an UpStream rule on a model outside that set.
    EXPECT_TRUE(filter::IsQosRule("KWO_VOVE_L_DC", "[QoS]UpStream AF11"));
    EXPECT_TRUE(filter::IsQosRule("VEQ420_SD", "[QoS]DownStream"));
    EXPECT_FALSE(filter::IsQosRule("KWO_VOVE_L_DC", "[QoS]Other"));
    EXPECT_FALSE(filter::IsQosRule("KWO_L_DC", "[QoS]UpStream"));
}

struct DescriptionCase {
    const char* name;
    SubRuleKind kind;
    std::map<int, std::string> values;
    std::map<int, std::string> raws;
    const char* description;
};

// Values are keyed by walk position, not column number, and raws hold octet fields such as the MAC
// and the transport header. In the Ethernet case, position 10 at 8 with bounds 100 and 200 reads
// "in range: 100~200"; in the cells test, 1 with 10 reads "equal: 10".
const DescriptionCase Descriptions[] = {
    {"Ethernet", SubRuleKind::Ethernet,
     {{8, "1"}, {9, "7"}, {10, "8"}, {4, "100"}, {5, "200"}, {11, "7"}, {14, "1"}, {12, "2048"}},
     {{0, Octets({0x00, 0x0A, 0x95, 0x9D, 0x68, 0x16})}},
     "SA equal: 00:0a:95:9d:68:16, VLAN ID in range: 100~200, Ethernet type equal: 0x0800"},
    {"IpHeaderOnly", SubRuleKind::Ip, {{6, "7"}, {7, "7"}, {8, "7"}}, {{9, Octets({0x80, 0, 0, 0})}},
     "Transport header: ethernet"},
    {"Tcp", SubRuleKind::Tcp, {{4, "7"}, {5, "4"}, {2, "1024"}}, {{6, Octets({0x40, 0, 0, 0})}},
     "Destination port less than and equal: 1024, Transport header: pppoe"},
    {"Icmp", SubRuleKind::Icmp, {{2, "1"}, {0, "8"}, {3, "7"}}, {{4, Octets({0x80, 0, 0, 0})}},
     "Type equal: 8, Transport header: ethernet"},
    {"IgmpTypeCodeThreeIsLeftOut", SubRuleKind::Igmp,
     {{4, "3"}, {0, "17"}, {5, "7"}, {6, "9"}, {2, "224.0.0.1"}, {3, "224.0.0.9"}}, {{7, Octets({0, 0, 0, 0})}},
     "Group Address out range: 224.0.0.1~224.0.0.9"},
    {"PppAny", SubRuleKind::Ppp, {{2, "7"}}, {}, "None"},
    {"BothHeaderBitsReadEthernet", SubRuleKind::Udp, {{4, "7"}, {5, "7"}}, {{6, Octets({0xC0, 0, 0, 0})}},
     "Transport header: ethernet"},
    {"EqualBoundsStillShowBoth", SubRuleKind::Ppp, {{2, "8"}, {0, "5"}, {1, "5"}}, {}, "Protocol type in range: 5~5"},
    {"ShortMacStopsAtItsLength", SubRuleKind::Ethernet,
     {{8, "1"}, {9, "7"}, {10, "7"}, {11, "7"}, {14, "7"}}, {{0, Octets({0xAB, 0xCD})}}, "SA equal: ab:cd"},
};

class SubRuleDescription : public ::testing::TestWithParam<DescriptionCase> {};

TEST_P(SubRuleDescription, NamesEveryFieldThatTakesPart)
{
    const DescriptionCase& c = GetParam();
    // The description names only the fields that take part, joined by ", "; a row with none reads
    // "None", as the PPP case shows.
    EXPECT_EQ(filter::SubRuleDescription(c.kind, Row(c.kind, c.values, c.raws)), c.description);
}

INSTANTIATE_TEST_SUITE_P(Rows, SubRuleDescription, ::testing::ValuesIn(Descriptions),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(FilterTables, TheRuleViewNamesTheIpProtocolItsOwnWay)
{
    const SubRuleRow ip = Row(SubRuleKind::Ip, {{6, "7"}, {7, "7"}, {8, "1"}, {4, "6"}});
    // A label passed in replaces the name of the IP protocol field, while PPP keeps its own
    // "Protocol type".
    EXPECT_EQ(filter::SubRuleDescription(SubRuleKind::Ip, ip, "Protoco type"), "Protoco type equal: 6");
    const SubRuleRow ppp = Row(SubRuleKind::Ppp, {{2, "1"}, {0, "6"}});
    EXPECT_EQ(filter::SubRuleDescription(SubRuleKind::Ppp, ppp, "Protoco type"), "Protocol type equal: 6");
}

TEST(FilterTables, CellsKeepEveryFieldUnderItsColumn)
{
    const SubRuleRow icmp = Row(SubRuleKind::Icmp, {{2, "3"}, {0, "8"}, {3, "7"}});
    // Cells come one per field in column order; for this ICMP row the middle cell reads "--" and
    // the other two are empty.
    EXPECT_EQ(filter::SubRuleFieldText(SubRuleKind::Icmp, icmp, false), (std::vector<std::string>{"", "--", ""}));

    const SubRuleRow ethernet = Row(SubRuleKind::Ethernet, {{8, "7"}, {9, "7"}, {10, "1"}, {4, "10"}, {11, "7"},
                                                            {14, "9"}, {12, "2048"}, {13, "2054"}});
    EXPECT_EQ(filter::SubRuleFieldText(SubRuleKind::Ethernet, ethernet, false),
              (std::vector<std::string>{"--", "--", "equal: 10", "--", "out range: 0x0800~0x0806"}));
    // With the flag true the VLAN cell turns to "--", as the outbound rule's did in the Ethernet
    // view, while the description below still names it.
    EXPECT_EQ(filter::SubRuleFieldText(SubRuleKind::Ethernet, ethernet, true),
              (std::vector<std::string>{"--", "--", "--", "--", "out range: 0x0800~0x0806"}));
    EXPECT_EQ(filter::SubRuleDescription(SubRuleKind::Ethernet, ethernet),
              "VLAN ID equal: 10, Ethernet type out range: 0x0800~0x0806");
}

}  // namespace
