// The simulated device's sub-rule tables as the add dialogs meet them: a value outside its
// column's range, an operator a field does not take and a transport header that is neither
// word refuse the create; values at the ends of their ranges are taken.

#include "snmp/ui/FilterTables.h"
#include "snmp/ui/ScalarScreen.h"
#include "tests/filter/FilterDialogTest.h"

namespace {

struct ColumnCase {
    const char* name;
    filter::SubRuleKind kind;
    int column;
    int32_t value;  // INTEGER, or the first octet of a 4-octet header when `header`
    bool header;
    bool accepted;
};

const ColumnCase ColumnCases[] = {
    {"VlanId4095", filter::SubRuleKind::Ethernet, 9, 4095, false, true},
    {"VlanId4096", filter::SubRuleKind::Ethernet, 10, 4096, false, false},
    {"Priority7", filter::SubRuleKind::Ethernet, 11, 7, false, true},
    {"Priority8", filter::SubRuleKind::Ethernet, 12, 8, false, false},
    {"IpProtocol256", filter::SubRuleKind::Ip, 7, 256, false, false},
    {"IcmpType256", filter::SubRuleKind::Icmp, 3, 256, false, false},
    {"IcmpTypeInRange", filter::SubRuleKind::Icmp, 5, 8, false, false},
    {"IgmpCodeAny", filter::SubRuleKind::Igmp, 8, 7, false, true},
    {"IgmpGroupInRange", filter::SubRuleKind::Igmp, 9, 8, false, true},
    {"TcpPort65535", filter::SubRuleKind::Tcp, 4, 65535, false, true},
    {"UdpPort65536", filter::SubRuleKind::Udp, 5, 65536, false, false},
    {"PppOperatorTen", filter::SubRuleKind::Ppp, 5, 10, false, false},
    {"HeaderPppoe", filter::SubRuleKind::Tcp, 10, 0x40, true, true},
    {"HeaderNeither", filter::SubRuleKind::Ip, 15, 0x20, true, false},
};

class SubRuleModuleTest : public FilterDialogTest, public ::testing::WithParamInterface<ColumnCase> {};

TEST_P(SubRuleModuleTest, CreateTakesOnlyValuesOfTheColumnsRange)
{
    devicesim::AddFilterRule(Mib(), {.id = 5, .description = "five"});
    screen::BeginDeviceHandler();
    const ColumnCase& c = GetParam();
    const std::string column = filter::SubRuleEntryOid(c.kind) + std::to_string(c.column) + ".5.1";
    const SSnmpOidTypeValue value =
        c.header ? screen::RawOctetsItem(column, std::string{static_cast<char>(c.value), 0, 0, 0})
                 : screen::IntegerItem(column, std::to_string(c.value));
    const std::vector items{screen::IntegerItem(filter::SubRuleRowStatusOid(c.kind) + "5.1", "5"), value};

    EXPECT_EQ(SnmpSetList(items) == SnmpResultOk, c.accepted);
    const auto rowStatus = Number(devicesim::ParseOid(filter::SubRuleRowStatusOid(c.kind) + "5.1"));
    EXPECT_EQ(rowStatus != -1, c.accepted);
}

INSTANTIATE_TEST_SUITE_P(Columns, SubRuleModuleTest, ::testing::ValuesIn(ColumnCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
