// The simulated device's filter tables as a manager meets them: taken rule IDs, rules that
// still have sub-rules or mappings, sub-rules whose activation conflicts, and the mapping
// rows made by row status alone.

#include "snmp/TableBounds.h"
#include "snmp/ui/FilterTables.h"
#include "snmp/ui/ScalarScreen.h"
#include "snmp/ui/TableScreen.h"
#include "tests/filter/FilterDialogTest.h"

namespace {

using snmp::AsnValue;

// Every test here starts from the simulated device with rule 5 already in its rule table, so the
// sets below meet a rule that exists.
class FilterModuleTest : public FilterDialogTest {
protected:
    void SetUp() override
    {
        FilterDialogTest::SetUp();
        screen::BeginDeviceHandler();
        devicesim::AddFilterRule(Mib(), {.id = 5, .description = "five"});
    }
    // Sends one INTEGER set through the same list path the dialogs use, so a single row-status
    // change can be checked on its own.
    static SnmpResult Set(const std::string& oid, int32_t value)
    {
        return SnmpSetList(std::vector{screen::IntegerItem(oid, std::to_string(value))});
    }
    // A sub-rule made as the add dialogs make it: created with its header, then activated.
    SnmpResult AddSubRule(filter::SubRuleKind kind, int header, const std::string& index, const std::string& choice)
    {
        const std::string entry = filter::SubRuleEntryOid(kind);
        const std::string rowStatus = filter::SubRuleRowStatusOid(kind) + index;
        // The row is made first with row status 5, createAndWait, so the header octets can join it
        // in the same request before it is activated.
        std::vector items{screen::IntegerItem(rowStatus, "5")};
        // A header of 0 leaves the transport header out, which is how the PPP sub-rules below are
        // made.
        if (header != 0)
            items.push_back(screen::OctetStringItem(entry + std::to_string(header) + "." + index,
                                                    filter::TransportHeaderOctets(choice)));
        if (SnmpSetList(items) != SnmpResultOk)
            return SnmpResultFailed;
        // Activation is a second request, so a refused activation still leaves the created row
        // behind; the result returned is that of this second set.
        return Set(rowStatus, 1);
    }
};

TEST_F(FilterModuleTest, ATakenRuleIdIsNotCreatedAgain)
{
    // Rule 5 exists from SetUp, so createAndWait on it is refused, while the free ID 6 is
    // accepted.
    EXPECT_NE(Set(filter::FilterRuleRowStatusOid + "5", 5), SnmpResultOk);
    EXPECT_EQ(Set(filter::FilterRuleRowStatusOid + "6", 5), SnmpResultOk);
    // Column 15 holds the row status: a row that was created and is waiting reads 2, notInService,
    // and reads 1 once it is set active.
    EXPECT_EQ(RuleColumn(15, 6), 2);
    EXPECT_EQ(Set(filter::FilterRuleRowStatusOid + "6", 1), SnmpResultOk);
    EXPECT_EQ(RuleColumn(15, 6), 1);
}

TEST_F(FilterModuleTest, ARuleGoesOnlyWithoutSubRulesAndMappings)
{
    ASSERT_EQ(AddSubRule(filter::SubRuleKind::Ppp, 0, "5.1", ""), SnmpResultOk);
    // While rule 5 still has the PPP sub-rule 5.1, the destroy is refused. After that sub-rule is
    // gone a mapping blocks it again, and only with both gone does the rule go.
    EXPECT_NE(Set(filter::FilterRuleRowStatusOid + "5", 6), SnmpResultOk);
    ASSERT_EQ(Set(filter::SubRuleRowStatusOid(filter::SubRuleKind::Ppp) + "5.1", 6), SnmpResultOk);
    // The mapping added here is the row that the AllEthernetInterfaces destroy below removes.
    devicesim::AddRuleMapping(Mib(), 4294967293u, 5);
    EXPECT_NE(Set(filter::FilterRuleRowStatusOid + "5", 6), SnmpResultOk);
    ASSERT_EQ(Set(filter::MappingRowStatusOid(filter::AllEthernetInterfaces, 5), 6), SnmpResultOk);
    EXPECT_EQ(Set(filter::FilterRuleRowStatusOid + "5", 6), SnmpResultOk);
    // Rule 2 is one of the device's own rules and is never destroyed.
    EXPECT_NE(Set(filter::FilterRuleRowStatusOid + "2", 6), SnmpResultOk);
}

TEST_F(FilterModuleTest, ConflictingSubRulesAreNotActivated)
{
    // Within rule 5, an IP sub-rule with an ethernet header lets a TCP one with the same header
    // activate. A UDP one with pppoe and a PPP one with no header are refused.
    ASSERT_EQ(AddSubRule(filter::SubRuleKind::Ip, 15, "5.1", "ethernet"), SnmpResultOk);
    EXPECT_EQ(AddSubRule(filter::SubRuleKind::Tcp, 10, "5.2", "ethernet"), SnmpResultOk);
    EXPECT_NE(AddSubRule(filter::SubRuleKind::Udp, 10, "5.3", "pppoe"), SnmpResultOk);
    EXPECT_NE(AddSubRule(filter::SubRuleKind::Ppp, 0, "5.4", ""), SnmpResultOk);
    // Another rule's sub-rules are no conflict.
    devicesim::AddFilterRule(Mib(), {.id = 6, .description = "six"});
    EXPECT_EQ(AddSubRule(filter::SubRuleKind::Udp, 10, "6.1", "pppoe"), SnmpResultOk);
}

TEST_F(FilterModuleTest, AMappingMadeByRowStatusAloneAnswersInColumnFour)
{
    // AllCpeInterfaces is taken as an interface index and rule 5 exists; interface 3 and rule 77
    // do not.
    ASSERT_EQ(Set(filter::MappingRowStatusOid(filter::AllCpeInterfaces, 5), 5), SnmpResultOk);
    ASSERT_EQ(Set(filter::MappingRowStatusOid(filter::AllCpeInterfaces, 5), 1), SnmpResultOk);
    EXPECT_NE(Set(filter::MappingRowStatusOid(3, 5), 5), SnmpResultOk);      // no such interface
    EXPECT_NE(Set(filter::MappingRowStatusOid(1, 77), 5), SnmpResultOk);     // no such rule

    std::vector<std::string> rows;
    // Only column 4 is walked. The group's interface index comes back as the signed -5, like the
    // -2 in the mapping parse test.
    screen::WalkTable(filter::RuleInterfaceMapEntryOid, {4}, tablemax::RuleMappings,
                      [&](const screen::TableRow& row) { rows.push_back(row.index + "=" + row.Value(0)); });
    EXPECT_EQ(rows, std::vector<std::string>{"-5.1.5=5"});
}

}  // namespace
