// Mapping a rule to interfaces after a port/PVC cache refresh that stopped inside one of its four
// walks, each way: the refresh lists no row of what it left, and Apply, which writes every row
// and group, sends nothing and says the read's failure once; a whole refresh lists the rows again
// and Apply writes them.

#include <string>
#include <vector>

#include <QCheckBox>
#include <QComboBox>
#include <QTreeWidget>

#include "dialogs/filter/InterfaceMappingToRuleDlg.h"
#include "platform/ui/HandlerGuard.h"
#include "tests/ElementOf.h"
#include "tests/filter/FilterDialogTest.h"
#include "tests/snmp_ui/GlobalDialog.h"
#include "tests/snmp_ui/PortPvcCacheBreakTest.h"

namespace {
// Apart from the helpers of the folder's other test files, compiled in one batch with them.
namespace mapping_cache_left_in_part {

class MappingCacheLeftInPartTest : public cache_break::BreakTest<FilterDialogTest>,
                                   public ::testing::WithParamInterface<int> {
protected:
    void SetUp() override
    {
        FilterDialogTest::SetUp();
        devicesim::AddFilterRule(Mib(), {.id = 5, .description = "five"});
    }

    void Refresh() { platform::ui::RunHandler([this] { mapping->RefreshBtnClick(); }); }
    int Rows() const { return mapping->MappingSetListView->topLevelItemCount(); }

    GlobalDialog<TInterfaceMappingToRuleDialog> mapping{InterfaceMappingToRuleDialog};
};

TEST_P(MappingCacheLeftInPartTest, ApplyWritesNoRowOfWhatTheRefreshLeft)
{
    RefusedUntilWhole(
        {.show =
             [this] {
                 platform::ui::RunHandler([this] {
                     mapping->FormShow();
                     mapping->MappingInterfaceComboBox->setCurrentIndex(
                         mapping->MappingInterfaceComboBox->findText("Rule-5"));
                     mapping->MappingInterfaceComboBoxChange();
                 });
                 ASSERT_EQ(Rows(), 8);  // two uplinks and the device's six PVCs
                 ASSERT_TRUE(user.MessageTexts().isEmpty()) << user.MessageTexts().join(" | ").toStdString();
             },
         .failedRead = [this] { mapping->RefreshBtnClick(); },
         // Apply, which writes every row and group.
         .write = [this] { mapping->ApplyBtnClick(); },
         .written =
             [this] {
                 // The rule enabled; each uplink and PVC row destroyed (the PVCs' are covered by
                 // the group); all interfaces destroyed, all EOA created and made active, all
                 // Ethernet destroyed.
                 EXPECT_EQ(SetTexts().size(), 13u);
                 EXPECT_EQ(FirstOf(SetTexts()), "P.10.1.1.5.5=1");
                 EXPECT_EQ(user.MessageTexts(), QStringList{"Modify success"});
             },
         .again =
             [this] {
                 Refresh();
                 ASSERT_EQ(Rows(), 8);
             },
         // The operator maps the rule to every EOA interface.
         .choose = [this] { mapping->AllEoaCheckBox->setChecked(true); },
         .kept = [this] { EXPECT_EQ(Rows(), 0); }},
        cache_break::BreakAt(GetParam()));
}

INSTANTIATE_TEST_SUITE_P(Breaks, MappingCacheLeftInPartTest, cache_break::EveryBreak(), cache_break::BreakName);

}  // namespace mapping_cache_left_in_part
}  // namespace
