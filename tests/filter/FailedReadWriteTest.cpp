// The filter handlers that write from a list read before them (which rows to destroy, which to
// leave), against a read that failed four ways (no answer at the first step, a genErr there, no answer after one row, "Connection lost!"
// and then no answer, while the device still answers the SETs): nothing is written and the
// read's failure is told. The same handlers after a whole read still write.

#include <functional>
#include <string>

#include <QComboBox>
#include <QTreeWidget>

#include "dialogs/filter/FilterRuleDlg.h"
#include "dialogs/filter/FilterSubRuleDlg.h"
#include "dialogs/filter/InterfaceMappingToRuleDlg.h"
#include "platform/ui/HandlerGuard.h"
#include "snmp/SharedOids.h"
#include "tests/ElementOf.h"
#include "tests/filter/FilterDialogTest.h"
#include "tests/snmp_ui/DeleteAfterFailedShowing.h"
#include "tests/snmp_ui/GlobalDialog.h"
#include "tests/snmp_ui/OperatorActs.h"
#include "tests/snmp_ui/ReadFailureModes.h"
#include "tools/devicesim/FaultInjection.h"

namespace {

const char* const ReadFailed = "Get snmp information failed.";

struct Case {
    const char* name;
    const char* table;  // private suffix of the entry the read walks
    // The read before the write, and the write; both run as the program runs a handler.
    std::function<void()> read;
    std::function<void()> write;
    // Where "Connection lost!" stops the read before its walk, the rows of the whole read before
    // it stay listed and the write goes on from them.
    bool writesFromEarlierListAfterLostCheck = false;
    // What the write tells after a whole read.
    QStringList done;
};

const char* const CaseNames[] = {"MappingApply"};

class FailedReadWriteTest : public FilterDialogTest, public ::testing::WithParamInterface<std::tuple<int, read_failure::Read>> {
protected:
    void SetUp() override
    {
        FilterDialogTest::SetUp();
        devicesim::AddFilterRule(Mib(), {.id = 5, .description = "five"});
        devicesim::AddRuleMapping(Mib(), 1, 5);
        devicesim::AddRuleMapping(Mib(), 4294967294u, 5);  // all EOA
    }

    std::vector<Case> Cases();

    GlobalDialog<TInterfaceMappingToRuleDialog> mapping{InterfaceMappingToRuleDialog};
};

std::vector<Case> FailedReadWriteTest::Cases()
{
    const auto pickRule5 = [this] {
        mapping->FormShow();
        mapping->MappingInterfaceComboBox->setCurrentIndex(mapping->MappingInterfaceComboBox->findText("Rule-5"));
        mapping->MappingInterfaceComboBoxChange();
    };
    return {
        // Apply writes every row and group: unread ones would be destroyed.
        {"mapping Apply", ".10.10.1", pickRule5, [this] { mapping->ApplyBtnClick(); }, false, {"Modify success"}},
    };
}

TEST_P(FailedReadWriteTest, NothingIsWrittenFromAReadThatFailed)
{
    const auto [index, read] = GetParam();
    const std::vector<Case> cases = Cases();
    ASSERT_LT(static_cast<size_t>(index), cases.size());
    const Case& c = cases[static_cast<size_t>(index)];
    // The list as the operator saw it before, whole; then read again, as `read` fails it.
    platform::ui::RunHandler(c.read);
    ASSERT_TRUE(user.MessageTexts().isEmpty()) << user.MessageTexts().join(" | ").toStdString();
    agent->SetFaults(read_failure::FaultsFor(read, Private(c.table)));
    if (read)
        ExpectSilentAgent();
    platform::ui::RunHandler(c.read);
    Forget();
    user.ScriptAnswer(platform::ui::Answer::Yes);

    platform::ui::RunHandler(c.write);

    const bool lost = read == read_failure::Mode::ConnectionLostThenNoAnswer;
    QStringList told = user.MessageTexts();
    if (lost) {
        EXPECT_EQ(FirstOf(told), "Connection lost!");
        told.removeAll("Connection lost!");  // the refresh after a write checks again
    }
    if (!read || (lost && c.writesFromEarlierListAfterLostCheck)) {
        EXPECT_FALSE(Sets().empty());
        EXPECT_EQ(told, c.done);
    } else {
        EXPECT_EQ(SetTexts(), std::vector<std::string>{});
        EXPECT_EQ(told, QStringList{ReadFailed});
    }
}

INSTANTIATE_TEST_SUITE_P(Reads, FailedReadWriteTest,
                         ::testing::Combine(::testing::Range(0, 1), ::testing::ValuesIn(read_failure::Reads)),
                         [](const auto& info) { return read_failure::CaseReadName(CaseNames, info); });

// The rule and sub-rule lists' Delete destroys a rule or sub-rule the list showed: after a
// showing whose read of the list failed, also one that "Connection lost!" stopped before it
// cleared the earlier showing's rows, nothing is destroyed and the read's failure is said.
class FilterDeleteTest : public failed_showing::DeleteAfterShowingTest<FilterDialogTest> {
protected:
    // Selects the row whose first two cells are `rule` and `subRule` ("" for any), else none.
    static void Select(QTreeWidget& list, const QString& rule, const QString& subRule = {})
    {
        for (int i = 0; i < list.topLevelItemCount(); ++i) {
            QTreeWidgetItem* item = list.topLevelItem(i);
            if (item->text(0) == rule && (subRule.isEmpty() || item->text(1) == subRule)) {
                list.setCurrentItem(item);
                item->setSelected(true);
            }
        }
    }
    void Fresh()
    {
        UseDevice("KWO_L_DC");
        PortPvcCache.Dirty = 1;
    }

    GlobalDialog<TFilterRuleDialog> rules{FilterRuleDialog};
    GlobalDialog<TFilterSubRuleDialog> subRules{FilterSubRuleDialog};
};

TEST_F(FilterDeleteTest, DeletesOnlyARowOfThisShowingsWholeRead)
{
    const failed_showing::DeleteCase cases[] = {
        {"rule Delete", Private(".10.1.1"),
         [this] {
             devicesim::AddFilterRule(Mib(), {.id = 5, .description = "five"});
             devicesim::AddFilterRule(Mib(), {.id = 6, .description = "six"});
         },
         [this] {
             platform::ui::RunHandler([this] { rules->FormShow(); });
             platform::ui::RunHandler([this] { rules->FilterRuleTimerTimer(); });
         },
         [this] { Select(*rules->FilterRuleListView, "5"); }, [this] { rules->DeleteBtnClick(); }, ReadFailed,
         {"P.10.1.1.5.5=2", "P.10.1.1.15.5=6"}},
        {"sub-rule Delete", Private(".10.2.1"),
         [this] {
             devicesim::AddFilterRule(Mib(), {.id = 5, .description = "five"});
             devicesim::AddSubRule(Mib(), 2, 5, 1);
             devicesim::AddSubRule(Mib(), 2, 5, 2);
         },
         [this] {
             platform::ui::RunHandler([this] { subRules->FormShow(); });
             platform::ui::RunHandler([this] { subRules->FilterSubRuleTimerTimer(); });
         },
         [this] { Select(*subRules->FilterSubRuleListView, "5", "1"); }, [this] { subRules->DeleteSubRuleBtnClick(); },
         ReadFailed, {"P.10.1.1.5.5=2", "P.10.2.1.31.5.1=6"}},
        // A view chosen again empties the list and reads it anew, as a showing does; "Connection
        // lost!" stops that read before its walk.
        {"sub-rule Delete after the view is chosen again", Private(".10.2.1"),
         [this] {
             devicesim::AddFilterRule(Mib(), {.id = 5, .description = "five"});
             devicesim::AddSubRule(Mib(), 2, 5, 1);
             devicesim::AddSubRule(Mib(), 2, 5, 2);
         },
         [this] { operator_acts::Choose(*subRules->FilterSubRuleComboBox, 0); },
         [this] { Select(*subRules->FilterSubRuleListView, "5", "1"); }, [this] { subRules->DeleteSubRuleBtnClick(); },
         ReadFailed, {"P.10.1.1.5.5=2", "P.10.2.1.31.5.1=6"}},
    };
    // Enable and Disable write the selected rule's status as Delete destroys it.
    const auto twoRules = [this] {
        devicesim::AddFilterRule(Mib(), {.id = 5, .description = "five"});
        devicesim::AddFilterRule(Mib(), {.id = 6, .description = "six", .admin = 2});
    };
    const auto showRules = [this] {
        platform::ui::RunHandler([this] { rules->FormShow(); });
        platform::ui::RunHandler([this] { rules->FilterRuleTimerTimer(); });
    };
    const failed_showing::DeleteCase statusCases[] = {
        {"rule Disable", Private(".10.1.1"), twoRules, showRules, [this] { Select(*rules->FilterRuleListView, "5"); },
         [this] { rules->DisableBtnClick(); }, ReadFailed, {"P.10.1.1.5.5=2"}},
        {"rule Enable", Private(".10.1.1"), twoRules, showRules, [this] { Select(*rules->FilterRuleListView, "6"); },
         [this] { rules->EnableBtnClick(); }, ReadFailed, {"P.10.1.1.5.6=1"}},
    };
    for (const auto& c : statusCases)
        DeletesOnlyAfterAWholeShowing(c, [this] { Fresh(); });
    for (const auto& c : cases)
        DeletesOnlyAfterAWholeShowing(c, [this] { Fresh(); });
}

}  // namespace
