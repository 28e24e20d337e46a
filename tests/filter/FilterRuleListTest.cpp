// The rule list: the texts of each rule, the hit counters, and the refusals of delete, enable
// and disable.

#include <QApplication>
#include <QTest>
#include <QTreeWidget>

#include "dialogs/filter/FilterRuleDlg.h"
#include "platform/ui/ProgramTimer.h"
#include "tests/ElementOf.h"
#include "tests/filter/FilterDialogTest.h"
#include "tests/snmp_ui/GlobalDialog.h"
#include "tests/snmp_ui/PaintCounter.h"
#include "tests/snmp_ui/ProgramClock.h"

namespace {

using devicesim::SimulatedRule;

// Reads the dialog's rule list back as text, so each test can compare whole rows.
class FilterRuleListTest : public FilterDialogTest {
protected:
    std::vector<std::string> Rows() const
    {
        std::vector<std::string> rows;
        for (int i = 0; i < dialog->FilterRuleListView->topLevelItemCount(); ++i) {
            QStringList cells;
            // There are eleven columns: ID, description, action, priority, TOS value, TOS mask,
            // admin status, direction, packet type, statistics and hit count, as the rows of the
            // first test show.
            for (int column = 0; column < 11; ++column)
                cells << dialog->FilterRuleListView->topLevelItem(i)->text(column);
            rows.push_back(cells.join('|').toStdString());
        }
        return rows;
    }
    // Selecting adds to any earlier selection, so tests that change the chosen row clear the
    // selection first.
    void Select(const QString& rule)
    {
        for (int i = 0; i < dialog->FilterRuleListView->topLevelItemCount(); ++i)
            if (dialog->FilterRuleListView->topLevelItem(i)->text(0) == rule)
                dialog->FilterRuleListView->topLevelItem(i)->setSelected(true);
    }
    size_t HitCounterGets() const
    {
        // Hit counters sit under the private .10.9.1.2 column. The count takes each GET binding in
        // the agent log whose OID text starts there, so a rule read twice counts twice.
        const std::string counters = ".1.3.6.1.4.1." + PrivateMibRoot + ".10.9.1.2.";
        size_t gets = 0;
        for (const auto& request : agent->Log())
            if (request.pduType == snmp::pdu::GetRequest)
                for (const auto& binding : request.bindings)
                    gets += OidToText(binding.name).starts_with(counters);
        return gets;
    }

    GlobalDialog<TFilterRuleDialog> dialog{FilterRuleDialog};
};

TEST_F(FilterRuleListTest, ShowsEachRuleByItsActionAndDirection)
{
    devicesim::AddFilterRule(Mib(), {.id = 5, .description = "out prio", .action = 3, .priority = 4, .direction = 2,
                                     .packetType = 0xA0});
    devicesim::AddFilterRule(Mib(), {.id = 6, .description = "in prio", .action = 3, .priority = 4, .statistics = 2,
                                     .packetType = 0x80});
    devicesim::AddFilterRule(Mib(), {.id = 7, .description = "retag", .action = 5, .priority = 6, .admin = 2});
    devicesim::AddFilterRule(Mib(), {.id = 8, .description = "tos", .action = 11, .tosValue = 184, .tosMask = 255});
    devicesim::AddFilterRule(Mib(), {.id = 301, .description = "dhcp", .action = 4});
    // The log is cleared after setup so that only the refresh's requests are counted.
    agent->ClearLog();

    dialog->RefreshBtnClick();

    // Rules 1 and 2 are the device's own. Priority shows only for rule 6, the inbound set-priority
    // rule; rule 5, which is outbound, and rule 7, the retag rule, show "--". The TOS value and
    // mask appear in decimal and hex only for the modify-tos rule.
    EXPECT_EQ(Rows(), (std::vector<std::string>{
                          "1|IGMP Snooping|send to control|--|--|--|enable|in|UniCast|enable|3",
                          "2|default|allow|--|--|--|enable|in|UniCast|disable|--",
                          "5|out prio|set priority|--|--|--|enable|out|MultiCast & UniCast|enable|3",
                          "6|in prio|set priority|4|--|--|enable|in|UniCast|disable|--",
                          "7|retag|retag priority|--|--|--|disable|in|UniCast|enable|3",
                          "8|tos|modify tos|--|184 (0xB8)|255 (0xFF)|enable|in|UniCast|enable|3",
                          "301|dhcp|send to control|--|--|--|enable|in|UniCast|enable|3",
                      }));
    // One GET per rule that counts its hits, none for the two that do not.
    EXPECT_EQ(HitCounterGets(), 5u);
    // A full read of the list raises no message.
    EXPECT_TRUE(user.MessageTexts().isEmpty());
}

TEST_F(FilterRuleListTest, TheCountersGrowFromOneRefreshToTheNext)
{
    dialog->RefreshBtnClick();
    dialog->RefreshBtnClick();
    // Rule 1's counter reads 3 after one refresh, as the first test shows, and 6 after a second
    // one.
    EXPECT_EQ(dialog->FilterRuleListView->topLevelItem(0)->text(10), "6");
}

// A device that answers within a frame: the list is filled, then painted once with every row,
// not once a row.
TEST_F(FilterRuleListTest, AListReadWithinAFrameIsPaintedOnceWithAllItsRows)
{
    // Rules 3 to 40 plus the device's two give 40 rows.
    for (uint32_t id = 3; id <= 40; ++id)
        devicesim::AddFilterRule(Mib(), {.id = id, .description = "rule"});
    HeldClock clock;
    dialog->show();
    // The dialog's own timer is stopped so that only the refresh below reads and paints the list.
    dialog->FilterRuleTimer->stop();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog.get()));
    // Paints left over from showing the dialog are flushed before the counter starts, so it sees
    // only those of the refresh.
    QApplication::processEvents();
    PaintCounter painted(*dialog->FilterRuleListView);

    dialog->RefreshBtnClick();

    EXPECT_EQ(painted.paints, 1);
    EXPECT_EQ(Rows().size(), 40u);
    dialog->hide();
}

// The list is read 100 ms after each showing, once.
TEST_F(FilterRuleListTest, EachShowingRefreshesOnce100MsAfterIt)
{
    ProgramClock clock;
    // Each pass clears the list and the log, so the second showing must read the device again on
    // its own. At 99 ms nothing has been asked; at 100 ms the device's two rules are shown; ten
    // more seconds bring no further request.
    for (int showing = 1; showing <= 2; ++showing) {
        SCOPED_TRACE(showing);
        dialog->FilterRuleListView->clear();
        agent->ClearLog();
        dialog->FormShow();
        clock.Advance(std::chrono::milliseconds(99));
        EXPECT_TRUE(agent->Log().empty());
        EXPECT_EQ(dialog->FilterRuleListView->topLevelItemCount(), 0);

        clock.Advance(std::chrono::milliseconds(1));
        EXPECT_EQ(Rows().size(), 2u);
        const size_t requests = agent->Log().size();
        EXPECT_GT(requests, 0u);
        clock.Advance(std::chrono::seconds(10));
        EXPECT_EQ(agent->Log().size(), requests);
    }
}

// A model and the number of rows its rule list shows.
struct QosCase {
    const char* model;
    size_t rows;
};

class QosRuleListTest : public FilterRuleListTest, public ::testing::WithParamInterface<QosCase> {};

// On the first model the UpStream and DownStream QoS rules are left out, leaving rules 1 and 2 and
// "[QoS]Other" for 3 rows. On the second model all five rows show.
TEST_P(QosRuleListTest, QosRulesBelongToTheQosDialogsOnThreeUplinkModels)
{
    UseDevice(GetParam().model);
    devicesim::AddFilterRule(Mib(), {.id = 10, .description = "[QoS]UpStream AF11", .action = 11});
    devicesim::AddFilterRule(Mib(), {.id = 11, .description = "[QoS]DownStream AF11", .action = 11});
    devicesim::AddFilterRule(Mib(), {.id = 12, .description = "[QoS]Other", .action = 1});

    dialog->RefreshBtnClick();

    EXPECT_EQ(Rows().size(), GetParam().rows);
}

INSTANTIATE_TEST_SUITE_P(Models, QosRuleListTest,
                         ::testing::Values(QosCase{"KWO_VOVE_L_DC", 3}, QosCase{"KWO_L_DC", 5}));

TEST_F(FilterRuleListTest, ARuleWithAMappingIsNotDeletedAndStaysDisabled)
{
    devicesim::AddFilterRule(Mib(), {.id = 5, .description = "mapped"});
    devicesim::AddRuleMapping(Mib(), 1, 5);
    dialog->RefreshBtnClick();
    Select("5");
    agent->ClearLog();

    // Delete first disables the rule and then destroys it. The mapping makes the destroy fail, and
    // the rule is left disabled.
    dialog->DeleteBtnClick();

    EXPECT_EQ(SetTexts(), (std::vector<std::string>{"P.10.1.1.5.5=2", "P.10.1.1.15.5=6"}));
    EXPECT_EQ(user.MessageTexts(),
              QStringList{"Delete failed!\n\nPlease delete this rule's Sub Rule and Mapping Table first"});
    EXPECT_TRUE(RuleExists(5));
    EXPECT_EQ(RuleColumn(5, 5), 2);
}

// With no sub-rules or mappings the destroy succeeds, and the list is read again down to the
// device's two rules.
TEST_F(FilterRuleListTest, ARuleOnItsOwnIsDeleted)
{
    devicesim::AddFilterRule(Mib(), {.id = 5, .description = "alone"});
    dialog->RefreshBtnClick();
    Select("5");

    dialog->DeleteBtnClick();

    EXPECT_FALSE(RuleExists(5));
    EXPECT_EQ(Rows().size(), 2u);
    EXPECT_TRUE(user.MessageTexts().isEmpty());
}

TEST_F(FilterRuleListTest, TheDevicesOwnRulesAreRefusedBeforeAnyRequest)
{
    // Rules 1 and 2 are refused inside the dialog, so no request at all reaches the agent.
    dialog->RefreshBtnClick();
    Select("1");
    agent->ClearLog();
    dialog->DeleteBtnClick();
    EXPECT_TRUE(agent->Log().empty());

    dialog->EnableBtnClick();
    // Select adds to the selection, so it is cleared before rule 2 is chosen.
    dialog->FilterRuleListView->clearSelection();
    Select("2");
    dialog->DisableBtnClick();
    dialog->DeleteBtnClick();

    EXPECT_TRUE(Sets().empty());
    // The four messages come in click order: delete and enable for rule 1, then disable and delete
    // for rule 2.
    EXPECT_EQ(user.MessageTexts(), (QStringList{"You can't delete the default rule for IGMP Snooping.",
                                                "You can't modify the status of default rule for IGMP Snooping.",
                                                "You can't modify the status for default rule.",
                                                "You can't delete the default rule."}));
}

TEST_F(FilterRuleListTest, WithoutASelectionEachButtonAsksForOne)
{
    // The list read whole, no row of it chosen.
    dialog->FormShow();
    dialog->RefreshBtnClick();
    agent->ClearLog();

    dialog->DeleteBtnClick();
    dialog->ViewBtnClick();
    dialog->EnableBtnClick();
    dialog->DisableBtnClick();

    EXPECT_TRUE(Sets().empty());
    // The delete message spells "rule" in lower case; the other three spell it "Rule".
    EXPECT_EQ(user.MessageTexts(), (QStringList{"Please select a rule", "Please select a Rule", "Please select a Rule",
                                                "Please select a Rule"}));
}

TEST_F(FilterRuleListTest, EnableAndDisableSetTheAdminStatusAndShowIt)
{
    devicesim::AddFilterRule(Mib(), {.id = 9, .description = "off", .admin = 2});
    dialog->RefreshBtnClick();
    Select("9");
    agent->ClearLog();

    dialog->EnableBtnClick();

    // Only the admin status, column 5, is set to 1, and the row is then shown enabled in its
    // place.
    EXPECT_EQ(SetTexts(), std::vector<std::string>{"P.10.1.1.5.9=1"});
    // Row 9 comes third, after the device's rules 1 and 2.
    EXPECT_EQ(ElementOf(Rows(), 2).substr(0, 2), "9|");
    EXPECT_EQ(dialog->FilterRuleListView->topLevelItem(2)->text(6), "enable");
}

TEST_F(FilterRuleListTest, ASilentDeviceLeavesTheRowsShown)
{
    dialog->RefreshBtnClick();
    SilenceDevice();

    // The second refresh gets no answer. The rows from the first refresh stay, and one message
    // reports the lost connection.
    dialog->RefreshBtnClick();

    EXPECT_EQ(Rows().size(), 2u);
    EXPECT_EQ(user.MessageTexts(), QStringList{"Connection lost!"});
}

}  // namespace
