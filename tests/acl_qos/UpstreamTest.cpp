// The upstream QoS dialogs: the exact SETs of an add (a new rule or the one already there, the
// bindings of each ticked PVC), the bindings read back grouped by DSCP, priority and profile,
// and delete, which reports a refused step instead of success.

#include <gtest/gtest.h>

#include <QComboBox>
#include <QListWidget>
#include <QPushButton>
#include <QTreeWidget>

#include "dialogs/acl_qos/AddUpstreamDlg.h"
#include "dialogs/acl_qos/UpstreamDlg.h"
#include "snmp/PortPvcWalk.h"
#include "tests/ElementOf.h"
#include "tests/snmp/BrokenWalk.h"
#include "tests/acl_qos/QosTest.h"
#include "tests/snmp_ui/DeviceChanges.h"
#include "tests/snmp_ui/GlobalDialog.h"

namespace {

const std::string DefaultPriority = ".1.3.6.1.2.1.17.6.1.2.1.1.1.";

class UpstreamTest : public QosTest {
protected:
    // A binding as the add dialog leaves it: the PVC k (0-based, of the device's default PVCs)
    // with its default priority, bound to `profile` and to upstream rule `rule`.
    void Bind(uint32_t k, uint32_t rule, int32_t priority, const std::string& profile = "default")
    {
        devicesim::AddIrlBinding(Mib(), 198 + k, profile);
        Mib().Set(devicesim::ParseOid(DefaultPriority + std::to_string(k + 1)), snmp::AsnValue::MakeInteger(priority));
        devicesim::AddRuleMapping(Mib(), 583 + k, rule);
    }
    void UpstreamRule(uint32_t id, const std::string& dscp)
    {
        devicesim::AddFilterRule(Mib(), {.id = id, .description = "[QoS]UpStream" + dscp, .action = 11});
        devicesim::AddSubRule(Mib(), 3, id, 1);
    }
    std::vector<QString> Row(int row) const
    {
        std::vector<QString> texts;
        QTreeWidgetItem* item = list->UpstreamListView->topLevelItem(row);
        for (int c = 0; item != nullptr && c < item->columnCount(); ++c)
            texts.push_back(item->text(c));
        return texts;
    }
    // Shows the add dialog, ticks the PVCs at `positions`, chooses the DSCP and priority, adds.
    void Add(const char* dscp, int priority, std::vector<int> positions)
    {
        add->FormShow();
        add->DSCPName->setCurrentText(dscp);
        add->Priority->setCurrentIndex(priority);
        for (int position : positions)
            add->PVC->item(position)->setCheckState(Qt::Checked);
        Forget();
        add->AddButtonClick();
    }

    GlobalDialog<TUpstreamDialog> list{UpstreamDialog};
    GlobalDialog<TAddUpstreamDialog> add{AddUpstreamDialog};
};

TEST_F(UpstreamTest, AddCreatesTheRuleAndBindsEachTickedPvc)
{
    Add("AF11", 3, {0});
    EXPECT_EQ(SetTexts(),
              (std::vector<std::string>{
                  "P.10.1.1.15.3=4 P.10.1.1.3.3='[QoS]UpStreamAF11' P.10.1.1.2.3=11 P.10.1.1.13.3=40 P.10.1.1.14.3=255",
                  "P.10.3.1.20.3.1=4",
                  "P.10.1.1.5.3=1 P.10.1.1.6.3=1",
                  "P.3.7.1.4.1=2",
                  DefaultPriority + "1=3",
                  "P.3.7.1.4.1=1",
                  "P.9.1.1.3.198=4 P.9.1.1.2.198='default'",
                  "P.10.10.1.5.583.1.3=4 P.10.10.1.4.583.1.3=3",
              }));
    EXPECT_TRUE(user.MessageTexts().isEmpty());
    EXPECT_EQ(devicesim::IrlBindingOf(Mib(), 198), "default");
    list->RefreshBtnClick();
    ASSERT_EQ(list->UpstreamListView->topLevelItemCount(), 1);
    EXPECT_EQ(Row(0), (std::vector<QString>{"AF11", "3", "default", "Port1(0/35)"}));
}

TEST_F(UpstreamTest, AnExistingRuleIsUsedAsItIsAndABoundPvcIsSkipped)
{
    UpstreamRule(3, "EF");
    Bind(0, 3, 2);
    Add("EF", 2, {0, 2});
    EXPECT_EQ(SetTexts(), (std::vector<std::string>{
                              "P.3.7.1.4.3=2",
                              DefaultPriority + "3=2",
                              "P.3.7.1.4.3=1",
                              "P.9.1.1.3.200=4 P.9.1.1.2.200='default'",
                              "P.10.10.1.5.585.1.3=4 P.10.10.1.4.585.1.3=3",
                          }));
    EXPECT_EQ(user.MessageTexts(), QStringList({"PVC Port1(0/35) mapping has already existed!"}));
    list->RefreshBtnClick();
    ASSERT_EQ(list->UpstreamListView->topLevelItemCount(), 1);
    EXPECT_EQ(Row(0), (std::vector<QString>{"EF", "2", "default", "Port1(0/35)", "Port2(0/35)"}));
}

TEST_F(UpstreamTest, ANewRuleTakesTheIdAboveTheLastOne)
{
    devicesim::AddFilterRule(Mib(), {.id = 301, .description = "other"});
    Add("none", 0, {});
    EXPECT_EQ(FirstOf(SetTexts()), "P.10.1.1.15.302=4 P.10.1.1.3.302='[QoS]UpStreamnone' P.10.1.1.2.302=11 "
                                  "P.10.1.1.13.302=0 P.10.1.1.14.302=255");
    EXPECT_EQ(RuleColumn(5, 302), 1);
}

// A rule that cannot get its sub-rule is taken back: left there, every later add would find it
// by its description and use it without one.
TEST_F(UpstreamTest, ARefusedSubRuleTakesTheRuleBack)
{
    RefuseSets(Private(".10.3.1.20.3.1"));
    Add("AF11", 3, {0});
    EXPECT_EQ(user.MessageTexts(), QStringList({"Add failed!"}));
    EXPECT_FALSE(RuleExists(3));
    EXPECT_EQ(devicesim::IrlBindingOf(Mib(), 198), "");
}

// One step of an add refused by the device: the SET refused, counted from the add's first, and
// what the operator is told. Afterwards the device holds nothing of the step's rows: a rule left
// without its sub-rule or disabled would be found by its description and used by every later
// add, and a PVC left with its IRL row but no rule mapping is listed nowhere and refused by every
// later add as bound already.
struct UpstreamRefusal {
    const char* name;
    bool ruleExists;  // the AF11 rule is on the device before the add
    int refusedSet;
    QStringList messages;
};

const UpstreamRefusal UpstreamRefusals[] = {
    {"Rule", false, 1, {"Add failed!"}},
    {"SubRule", false, 2, {"Add failed!"}},
    {"RuleEnabling", false, 3, {"Add failed!"}},
    // The bridge port's admin status and priority (SETs 1 to 3) are not examined.
    {"IrlBinding", true, 4, {"Add Port1(0/35) IRL Interface Map failed!"}},
    {"RuleMapping", true, 5, {"Add Port1(0/35) Filter Interface Map failed!"}},
};

class UpstreamRefusedStep : public UpstreamTest, public ::testing::WithParamInterface<UpstreamRefusal> {};

TEST_P(UpstreamRefusedStep, LeavesNoRowOfTheAddOnTheDevice)
{
    if (GetParam().ruleExists)
        UpstreamRule(3, "AF11");
    const DeviceChanges changes(Mib(), {Private(".10"), Private(".9.1")});
    devicesim::Faults faults;
    faults.refusedSet = GetParam().refusedSet;
    agent->SetFaults(faults);
    Add("AF11", 3, {0});
    EXPECT_EQ(user.MessageTexts(), GetParam().messages);
    EXPECT_EQ(changes.Since(), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(Steps, UpstreamRefusedStep, ::testing::ValuesIn(UpstreamRefusals),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(UpstreamTest, WithoutAProfileAddIsNotOffered)
{
    Mib().RemoveSubtree(Private(".9.2.1"));
    list->AddBtnClick();
    EXPECT_EQ(user.MessageTexts(), QStringList({"No IRL Profile"}));
    add->FormShow();
    EXPECT_FALSE(add->AddButton->isEnabled());
}

// A profile read that the device refuses or leaves unanswered at its first step is no empty
// profile table: it says the read failed, and the add dialog is not shown.
TEST_F(UpstreamTest, AProfileReadThatFailsIsNoMissingProfile)
{
    for (const int32_t status : {snmp::error::NoError, snmp::error::GenErr}) {
        SCOPED_TRACE(status);
        devicesim::Faults faults;
        faults.walkBreak = devicesim::WalkBreak{Private(".9.2.1"), 0, status};
        agent->SetFaults(faults);
        ExpectSilentAgent();
        user.Clear();
        list->AddBtnClick();
        EXPECT_EQ(user.MessageTexts(), QStringList({"Get snmp information failed."}));
        EXPECT_EQ(user.Records().size(), 1u) << "the message alone: no dialog shown";
    }
}

TEST_F(UpstreamTest, RowsAreGroupedByDscpPriorityAndProfile)
{
    devicesim::AddIrlProfile(Mib(), {.name = "gold"});
    UpstreamRule(3, "EF");
    UpstreamRule(4, "AF11");
    Bind(0, 3, 5);
    Bind(2, 3, 5, "gold");
    Bind(4, 4, 1);
    devicesim::AddRuleMapping(Mib(), 583, 4);
    list->RefreshBtnClick();
    ASSERT_EQ(list->UpstreamListView->topLevelItemCount(), 4);
    EXPECT_EQ(Row(0), (std::vector<QString>{"AF11", "1", "default", "Port3(0/35)"}));
    EXPECT_EQ(Row(1), (std::vector<QString>{"AF11", "5", "default", "Port1(0/35)"}));
    EXPECT_EQ(Row(2), (std::vector<QString>{"EF", "5", "default", "Port1(0/35)"}));
    EXPECT_EQ(Row(3), (std::vector<QString>{"EF", "5", "gold", "Port2(0/35)"}));
}

// The PVC of a binding is looked up by a walk of the PVC table; a device that answers the first
// PVC again ends that walk there, so the binding of the third PVC is not found and not listed.
TEST_F(UpstreamTest, APvcTableWalkThatRepeatsARowEndsThere)
{
    UpstreamRule(3, "EF");
    Bind(2, 3, 5);
    const auto pvcs = Mib().Subtree(devicesim::ParseOid(PvcAal5IfIndexOid.substr(0, PvcAal5IfIndexOid.size() - 1)));
    ASSERT_GE(pvcs.size(), 3u);
    list->RefreshBtnClick();
    ASSERT_EQ(list->UpstreamListView->topLevelItemCount(), 1);

    BreakWalk(*agent, pvcs[0].name, pvcs[0].name);
    list->RefreshBtnClick();
    EXPECT_EQ(list->UpstreamListView->topLevelItemCount(), 0);
}

TEST_F(UpstreamTest, DeleteTakesTheBindingsAndTheRuleNoLongerUsed)
{
    UpstreamRule(3, "EF");
    Bind(0, 3, 5);
    list->RefreshBtnClick();
    list->UpstreamListView->setCurrentItem(list->UpstreamListView->topLevelItem(0));
    Forget();
    list->DeleteBtnClick();
    EXPECT_EQ(SetTexts(), (std::vector<std::string>{"P.9.1.1.3.198=6", "P.3.7.1.4.1=2", DefaultPriority + "1=0",
                                                    "P.3.7.1.4.1=1", "P.10.10.1.5.583.1.3=6", "P.10.1.1.5.3=2",
                                                    "P.10.3.1.20.3.1=6", "P.10.1.1.15.3=6"}));
    EXPECT_EQ(user.MessageTexts(), QStringList({"Set success."}));
    EXPECT_FALSE(RuleExists(3));
    EXPECT_EQ(list->UpstreamListView->topLevelItemCount(), 0);
}

// A bridge port whose admin status reads down is not touched before or after its priority.
TEST_F(UpstreamTest, ABridgePortThatIsDownIsNotTouchedByAddOrDelete)
{
    UpstreamRule(3, "EF");
    Mib().Set(Private(".3.7.1.4.1"), snmp::AsnValue::MakeInteger(2));
    Add("EF", 4, {0});
    EXPECT_EQ(SetTexts(), (std::vector<std::string>{
                              DefaultPriority + "1=4",
                              "P.9.1.1.3.198=4 P.9.1.1.2.198='default'",
                              "P.10.10.1.5.583.1.3=4 P.10.10.1.4.583.1.3=3",
                          }));
    EXPECT_TRUE(user.MessageTexts().isEmpty());

    list->RefreshBtnClick();
    list->UpstreamListView->setCurrentItem(list->UpstreamListView->topLevelItem(0));
    Forget();
    list->DeleteBtnClick();
    EXPECT_EQ(SetTexts(), (std::vector<std::string>{"P.9.1.1.3.198=6", DefaultPriority + "1=0",
                                                    "P.10.10.1.5.583.1.3=6", "P.10.1.1.5.3=2",
                                                    "P.10.3.1.20.3.1=6", "P.10.1.1.15.3=6"}));
    EXPECT_EQ(user.MessageTexts(), QStringList({"Set success."}));
    EXPECT_EQ(Number(Private(".3.7.1.4.1")), 2);
}

TEST_F(UpstreamTest, ARefusedDeleteIsReportedNotCalledSuccess)
{
    UpstreamRule(3, "EF");
    Bind(0, 3, 5);
    list->RefreshBtnClick();
    list->UpstreamListView->setCurrentItem(list->UpstreamListView->topLevelItem(0));
    RefuseSets(Private(".9.1.1.3.198"));
    Forget();
    list->DeleteBtnClick();
    EXPECT_EQ(user.MessageTexts(), QStringList({"Delete IRL Mapping failed!", "Delete failed!"}));
    EXPECT_TRUE(RuleExists(3));
    list->UpstreamListView->clearSelection();
    list->UpstreamListView->setCurrentItem(nullptr);
    Forget();
    list->DeleteBtnClick();
    EXPECT_EQ(user.MessageTexts(), QStringList({"Please select one rule to delete!"}));
    EXPECT_TRUE(Sets().empty());
}

}  // namespace
