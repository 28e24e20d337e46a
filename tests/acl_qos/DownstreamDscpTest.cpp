// The downstream DSCP to 802.1p dialog: its rules read back as ticks, Apply's removal of its
// own rules and the exact creation of each ticked DSCP, and what it reports when the device
// refuses a removal or a creation.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>

#include "dialogs/acl_qos/DownstreamDSCPTo1pDlg.h"
#include "tests/acl_qos/QosTest.h"
#include "tests/snmp_ui/DeviceChanges.h"
#include "tests/snmp_ui/GlobalDialog.h"

namespace {

class DownstreamDscpTest : public QosTest {
protected:
    // The device's rules beside its own 1 and 2.
    void Rule(uint32_t id, const std::string& description, int32_t priority = 0)
    {
        devicesim::AddFilterRule(Mib(), {.id = id, .description = description, .action = 3, .priority = priority});
    }
    // A downstream rule as the dialog leaves it.
    void DownstreamRule(uint32_t id, const std::string& dscp, int32_t priority)
    {
        Rule(id, "[QoS]DownStream" + dscp, priority);
        devicesim::AddSubRule(Mib(), 3, id, 1);
        devicesim::AddRuleMapping(Mib(), 1, id);
    }
    void Tick(const char* dscp, int priority)
    {
        dialog->CheckBoxOfDscp(dscp)->setChecked(true);
        dialog->PriorityBoxOfDscp(dscp)->setCurrentIndex(priority);
    }
    static std::vector<std::string> Creation(uint32_t r, const std::string& dscp, int priority, int tos)
    {
        const std::string id = std::to_string(r);
        return {"P.10.1.1.15." + id + "=4 P.10.1.1.2." + id + "=3 P.10.1.1.3." + id + "='[QoS]DownStream" + dscp +
                    "' P.10.1.1.4." + id + "=" + std::to_string(priority),
                "P.10.3.1.20." + id + ".1=4 P.10.3.1.16." + id + ".1=" + std::to_string(tos) + " P.10.3.1.19." + id +
                    ".1=1",
                "P.10.1.1.5." + id + "=1 P.10.1.1.6." + id + "=1",
                "P.10.10.1.5.1.1." + id + "=4 P.10.10.1.4.1.1." + id + "=" + id};
    }

    GlobalDialog<TDownstreamDSCPTo1pDialog> dialog{DownstreamDSCPTo1pDialog};
};

TEST_F(DownstreamDscpTest, RefreshTicksTheDeviceRulesWithTheirPriorities)
{
    DownstreamRule(3, "AF21", 3);
    Rule(4, "[QoS]DownStreamXY", 5);
    Rule(5, "[QoS]UpStreamEF", 6);
    DownstreamRule(6, "EF", 9);
    dialog->RefreshButtonClick();
    EXPECT_TRUE(dialog->CheckBoxOfDscp("AF21")->isChecked());
    EXPECT_EQ(dialog->PriorityBoxOfDscp("AF21")->currentIndex(), 3);
    EXPECT_TRUE(dialog->CheckBoxOfDscp("EF")->isChecked());
    EXPECT_EQ(dialog->PriorityBoxOfDscp("EF")->currentIndex(), -1);
    EXPECT_FALSE(dialog->CheckBoxOfDscp("AF11")->isChecked());
    EXPECT_EQ(dialog->PriorityBoxOfDscp("AF11")->currentIndex(), 0);
    EXPECT_EQ(dialog->CheckBoxOfDscp("ef"), nullptr);
}

// With rules 1 to 5 on the device, none of them downstream, EF and AF11 become rules 6 and 7
// in table order, whatever order they were ticked in.
TEST_F(DownstreamDscpTest, ApplyCreatesEachTickedDscpInTableOrder)
{
    for (uint32_t id = 3; id <= 5; ++id)
        Rule(id, "other");
    dialog->RefreshButtonClick();
    Tick("EF", 5);
    Tick("AF11", 2);
    Forget();
    dialog->ApplyButtonClick();
    std::vector<std::string> expected = Creation(6, "AF11", 2, 40);
    for (const std::string& set : Creation(7, "EF", 5, 184))
        expected.push_back(set);
    EXPECT_EQ(SetTexts(), expected);
    EXPECT_EQ(user.MessageTexts(), QStringList({"Set success."}));
    EXPECT_TRUE(dialog->CheckBoxOfDscp("EF")->isChecked());
    EXPECT_EQ(dialog->PriorityBoxOfDscp("EF")->currentIndex(), 5);
    EXPECT_TRUE(devicesim::HasRuleMapping(Mib(), 1, 7));
}

TEST_F(DownstreamDscpTest, ApplyReplacesTheOwnRulesAndLeavesTheOthers)
{
    DownstreamRule(3, "AF21", 3);
    Rule(4, "[QoS]UpStreamAF21", 1);
    Rule(5, "[QoS]DownStreamXY", 1);
    dialog->RefreshButtonClick();
    dialog->CheckBoxOfDscp("AF21")->setChecked(false);
    Tick("none", 7);
    Forget();
    dialog->ApplyButtonClick();
    EXPECT_FALSE(RuleExists(3));
    EXPECT_TRUE(RuleExists(4));
    EXPECT_EQ(Octets(Private(".10.1.1.3.5")), "[QoS]DownStreamnone");
    EXPECT_FALSE(devicesim::HasRuleMapping(Mib(), 1, 3));
    // Rule 4 is the highest left; the "none" sub-rule selects TOS 0.
    EXPECT_EQ(RuleColumn(4, 5), 7);
    EXPECT_EQ(Number(Private(".10.3.1.16.5.1")), 0);
    EXPECT_EQ(user.MessageTexts(), QStringList({"Set success."}));
}

TEST_F(DownstreamDscpTest, NineTicksAreRefusedAndNothingIsSent)
{
    DownstreamRule(3, "AF21", 3);
    dialog->RefreshButtonClick();
    for (int i = 0; i < 9; ++i)
        dialog->DscpCheckBoxes[static_cast<size_t>(i)]->setChecked(true);
    Forget();
    dialog->ApplyButtonClick();
    EXPECT_EQ(user.MessageTexts(), QStringList({"Exceeds the Max. number, Max. number is 8!"}));
    EXPECT_TRUE(agent->Log().empty());
    EXPECT_TRUE(RuleExists(3));
}

// A priority the device gave outside 0 to 7 is shown as none and never sent as -1.
TEST_F(DownstreamDscpTest, APriorityNotReadIsNeverSent)
{
    DownstreamRule(3, "EF", 12);
    dialog->RefreshButtonClick();
    Forget();
    dialog->ApplyButtonClick();
    EXPECT_TRUE(Sets().empty());
    EXPECT_FALSE(AnySetOf(-1));
    EXPECT_EQ(user.MessageTexts(), QStringList({"Choose an 802.1p priority for every ticked DSCP first."}));
    EXPECT_TRUE(RuleExists(3));
}

// A refused removal does not stop the new rules; the rule left standing makes it a failure.
TEST_F(DownstreamDscpTest, ARefusedRemovalGoesOnToTheNewRules)
{
    DownstreamRule(3, "AF21", 3);
    dialog->RefreshButtonClick();
    RefuseSets(Private(".10.10.1.5.1.1.3"));
    Forget();
    dialog->ApplyButtonClick();
    // The rule keeps its mapping, so the device refuses its destroy too; the new rule takes 4.
    std::vector<std::string> expected{"P.10.10.1.5.1.1.3=6", "P.10.1.1.5.3=2", "P.10.3.1.20.3.1=6",
                                      "P.10.1.1.15.3=6"};
    for (const std::string& set : Creation(4, "AF21", 3, 72))
        expected.push_back(set);
    EXPECT_EQ(SetTexts(), expected);
    EXPECT_EQ(user.MessageTexts(), QStringList({"Set failed!"}));
    EXPECT_TRUE(RuleExists(3));
    EXPECT_EQ(Octets(Private(".10.1.1.3.4")), "[QoS]DownStreamAF21");
}

// A rule table that never ends is not worked through: no new ID is known above it.
TEST_F(DownstreamDscpTest, ARuleTablePastItsMaximumWritesNothing)
{
    dialog->RefreshButtonClick();
    Tick("CS1", 1);
    devicesim::Faults faults;
    faults.endlessEntry = Private(".10.1.1");
    agent->SetFaults(faults);
    Forget();
    dialog->ApplyButtonClick();
    EXPECT_TRUE(Sets().empty());
    EXPECT_EQ(user.MessageTexts(), QStringList({"Get snmp information failed."}));
}

// A refused creation is reported, and what it made is taken back.
TEST_F(DownstreamDscpTest, ARefusedCreationIsReportedAndTakenBack)
{
    dialog->RefreshButtonClick();
    Tick("CS1", 1);
    RefuseSets(Private(".10.3.1.20.3.1"));
    Forget();
    dialog->ApplyButtonClick();
    EXPECT_EQ(user.MessageTexts(), QStringList({"Set failed!"}));
    EXPECT_FALSE(RuleExists(3));
    EXPECT_FALSE(dialog->CheckBoxOfDscp("CS1")->isChecked());
}

// Each of the four SETs that make one DSCP's rule refused in turn (the rule, its sub-rule, the
// enabling, the mapping): the operator is told and the device holds nothing of the rule.
class DownstreamRefusedStep : public DownstreamDscpTest, public ::testing::WithParamInterface<int> {};

TEST_P(DownstreamRefusedStep, LeavesNoRowOfTheRuleOnTheDevice)
{
    dialog->RefreshButtonClick();
    Tick("CS1", 1);
    const DeviceChanges changes(Mib(), {Private(".10")});
    devicesim::Faults faults;
    faults.refusedSet = GetParam();
    agent->SetFaults(faults);
    Forget();
    dialog->ApplyButtonClick();
    EXPECT_EQ(user.MessageTexts(), QStringList({"Set failed!"}));
    EXPECT_EQ(changes.Since(), std::vector<std::string>{});
    EXPECT_FALSE(dialog->CheckBoxOfDscp("CS1")->isChecked());
}

INSTANTIATE_TEST_SUITE_P(Steps, DownstreamRefusedStep, ::testing::Values(1, 2, 3, 4));

}  // namespace
