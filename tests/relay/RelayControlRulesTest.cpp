// The relay agents' control rules: which rule IDs they take, and the requests that make and
// remove a rule.

#include <gtest/gtest.h>

#include "dialogs/relay/RelayControlRules.h"
#include "snmp/ui/ScalarScreen.h"
#include "tests/ElementOf.h"
#include "tests/relay/RelayTest.h"

namespace {

using RuleList = std::vector<std::pair<uint32_t, std::string>>;

// One lookup: name names the instance, rules are loaded on the device, description is the text
// matched, wanted is how many IDs are asked for, and ids is the expected result.
struct FindCase {
    const char* name;
    RuleList rules;
    const char* description;
    int wanted;
    std::vector<int32_t> ids;
};

// Matching is exact and case-sensitive. Matches are taken in walk order, which follows ID order,
// so rules listed as 9, 4, 7, 12 give 7 then 9. When some rule matches, any shortfall is filled
// with 0, so one match at 8 gives {8, 0}. When none matches, the lowest unused IDs are taken
// instead, so with 1, 2, 3 and 5 in use the result is {4, 6}.
const FindCase FindCases[] = {
    {"FreeIdsSkipTheRulesInUse", {{1, "a"}, {2, "b"}, {3, "c"}, {5, "d"}}, "DRA_CNTRL", 2, {4, 6}},
    {"OneFreeIdForPppoe", {{1, "a"}, {2, "b"}, {3, "c"}, {5, "d"}}, "PIA_CTRL", 1, {4}},
    {"TheFirstTwoMatchesInWalkOrder", {{9, "DRA_CNTRL"}, {4, "x"}, {7, "DRA_CNTRL"}, {12, "DRA_CNTRL"}}, "DRA_CNTRL", 2,
     {7, 9}},
    {"OneMatchLeavesTheSecondEmpty", {{8, "DRA_CNTRL"}, {1, "x"}}, "DRA_CNTRL", 2, {8, 0}},
    {"CaseAndTrailingBlankDoNotMatch", {{1, "dra_cntrl"}, {2, "DRA_CNTRL "}}, "DRA_CNTRL", 2, {3, 4}},
    {"AnEmptyTableReadWholeGivesTheLowestIds", {}, "DRA_CNTRL", 2, {1, 2}},
    {"IdsAbove300AreNeverChosen", {{299, "x"}}, "DRA_CNTRL", 2, {1, 2}},
};

class FindRules : public RelayTest, public ::testing::WithParamInterface<FindCase> {};

TEST_P(FindRules, GivesTheIds)
{
    Rules(GetParam().rules);
    // The device handler is begun before each lookup, as every call in these tests does.
    screen::BeginDeviceHandler();
    const FoundRelayRules found = FindRelayControlRules(GetParam().description, GetParam().wanted);
    // No walk is broken here, so every case reads the whole table.
    EXPECT_TRUE(found.wholeTable);
    EXPECT_EQ(found.ids, GetParam().ids);
}

INSTANTIATE_TEST_SUITE_P(Relay, FindRules, ::testing::ValuesIn(FindCases),
                         [](const auto& info) { return std::string(info.param.name); });

using RelayControlRulesTest = RelayTest;

TEST_F(RelayControlRulesTest, EveryIdFrom1To300InUseGivesNone)
{
    RuleList rules;
    // Fills every ID from 1 to MaxChosenRuleId with a rule that does not match, leaving neither a
    // match nor a free ID, so both slots come back 0.
    for (uint32_t id = 1; id <= MaxChosenRuleId; ++id)
        rules.emplace_back(id, "other");
    Rules(rules);
    screen::BeginDeviceHandler();
    EXPECT_EQ(FindRelayControlRules("DRA_CNTRL", 2).ids, (std::vector<int32_t>{0, 0}));
}

TEST_F(RelayControlRulesTest, APartialWalkChoosesNothing)
{
    // The third rule, never read, holds ID 3: a choice from the two read would take it.
    Rules({{1, "a"}, {2, "b"}, {3, "c"}});
    BreakRuleWalkAfterTwoRows();
    screen::BeginDeviceHandler();
    const FoundRelayRules found = FindRelayControlRules("DRA_CNTRL", 2);
    EXPECT_FALSE(found.wholeTable);
    EXPECT_EQ(found.ids, (std::vector<int32_t>{0, 0}));
}

TEST_F(RelayControlRulesTest, CreationOfAPppoeRule)
{
    Rules({});
    screen::BeginDeviceHandler();
    // The log is cleared after loading the rules, so only the creation's four SETs are counted.
    agent->ClearLog();
    CreateRelayControlRule(RelayControlRuleKind::Pppoe, 7);
    EXPECT_EQ(SetTexts(), (std::vector<std::string>{
                              "P.10.1.1.2.7=4 P.10.1.1.3.7='PIA_CTRL' P.10.1.1.6.7=1 P.10.1.1.11.7=2 P.10.1.1.15.7=4",
                              "P.10.2.1.31.7.1=4 P.10.2.1.7.7.1=34915 P.10.2.1.19.7.1=1",
                              "P.10.1.1.5.7=1",
                              "P.10.10.1.5.4294967294.1.7=4",
                          }));
    // Reading the values back from the simulated MIB shows that each request was applied: the
    // rule's description, its sub-rule's value, and the mapping set to 1.
    EXPECT_EQ(Octets(Private(".10.1.1.3.7")), "PIA_CTRL");
    EXPECT_EQ(Number(Private(".10.2.1.7.7.1")), 34915);
    EXPECT_EQ(Number(Private(".10.10.1.5.4294967294.1.7")), 1);
}

TEST_F(RelayControlRulesTest, RemovalOfTheDhcpServerRule)
{
    Rules({});
    screen::BeginDeviceHandler();
    // The rule is created first so there is one to remove; its second request carries 67, the DHCP
    // server port.
    CreateRelayControlRule(RelayControlRuleKind::DhcpServer, 6);
    EXPECT_EQ(ElementOf(SetTexts(), 1), "P.10.7.1.11.6.1=4 P.10.7.1.3.6.1=67 P.10.7.1.7.6.1=1");
    agent->ClearLog();
    RemoveRelayControlRule(RelayControlRuleKind::DhcpServer, 6);
    // Removal runs in the reverse order of creation: the mapping first, then column 5 set to 2,
    // then the sub-rule, then the rule. Afterwards both rows read -1, the value the refused-step
    // test also uses to mean a row is absent.
    EXPECT_EQ(SetTexts(), (std::vector<std::string>{"P.10.10.1.5.4294967293.1.6=6", "P.10.1.1.5.6=2",
                                                    "P.10.7.1.11.6.1=6", "P.10.1.1.15.6=6"}));
    EXPECT_EQ(Number(Private(".10.1.1.15.6")), -1);
    EXPECT_EQ(Number(Private(".10.7.1.11.6.1")), -1);
}

// Each of a creation's four requests refused in turn: no result is looked at, so every other
// request still goes and makes its part; nothing is taken back and nothing is said.
class RelayRuleRefusedStep : public RelayControlRulesTest, public ::testing::WithParamInterface<int> {};

// The parameter is the 1-based position of the refused request among the creation's four.
TEST_P(RelayRuleRefusedStep, SendsTheOtherRequestsAndTakesNothingBack)
{
    Rules({});
    screen::BeginDeviceHandler();
    agent->ClearLog();
    devicesim::Faults faults;
    faults.refusedSet = GetParam();
    agent->SetFaults(faults);
    CreateRelayControlRule(RelayControlRuleKind::Pppoe, 7);
    // All four requests go out and nothing is said. The rule and the sub-rule go when request 1 or
    // request 2 is refused, because the sub-rule needs the rule. The column-5 value misses when
    // request 1 or request 3 is refused, and the mapping is absent when request 1 or request 4 is.
    EXPECT_EQ(Sets().size(), 4u);
    EXPECT_TRUE(user.MessageTexts().isEmpty());
    // The rule, its sub-rule and its mapping, each made unless its own request was refused (a
    // sub-rule or mapping needs its rule).
    EXPECT_EQ(Number(Private(".10.1.1.15.7")) != -1, GetParam() != 1);
    EXPECT_EQ(Number(Private(".10.2.1.31.7.1")) != -1, GetParam() != 1 && GetParam() != 2);
    EXPECT_EQ(Number(Private(".10.1.1.5.7")) == 1, GetParam() != 1 && GetParam() != 3);
    EXPECT_EQ(Number(Private(".10.10.1.5.4294967294.1.7")) != -1, GetParam() != 1 && GetParam() != 4);
}

// One instance for each of the four requests.
INSTANTIATE_TEST_SUITE_P(Steps, RelayRuleRefusedStep, ::testing::Values(1, 2, 3, 4));

}  // namespace
