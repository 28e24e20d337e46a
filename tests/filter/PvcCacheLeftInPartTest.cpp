// Mapping a rule to interfaces after a port/PVC cache refresh that stopped inside one of its four
// walks, each way: the refresh lists no row of what it left, and Apply, which writes every row
// and group, sends nothing and says the read's failure once; a whole refresh lists the rows again
// and Apply writes them.

#include <cctype>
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
#include "tests/snmp_ui/PortPvcCacheBreaks.h"

namespace {
// Apart from the helpers of the folder's other test files, compiled in one batch with them.
namespace mapping_cache_left_in_part {

const char* const ReadFailed = "Get snmp information failed.";
const std::vector<cache_break::Case> AllBreaks = cache_break::AllCases();

class MappingCacheLeftInPartTest : public FilterDialogTest, public ::testing::WithParamInterface<int> {
protected:
    void SetUp() override
    {
        FilterDialogTest::SetUp();
        devicesim::AddFilterRule(Mib(), {.id = 5, .description = "five"});
    }

    void Refresh() { platform::ui::RunHandler([this] { mapping->RefreshBtnClick(); }); }
    // The operator maps the rule to every EOA interface and applies.
    void ApplyAllEoa()
    {
        mapping->AllEoaCheckBox->setChecked(true);
        platform::ui::RunHandler([this] { mapping->ApplyBtnClick(); });
    }
    int Rows() const { return mapping->MappingSetListView->topLevelItemCount(); }

    GlobalDialog<TInterfaceMappingToRuleDialog> mapping{InterfaceMappingToRuleDialog};
};

TEST_P(MappingCacheLeftInPartTest, ApplyWritesNoRowOfWhatTheRefreshLeft)
{
    const cache_break::Case& c = AllBreaks[static_cast<size_t>(GetParam())];
    platform::ui::RunHandler([this] {
        mapping->FormShow();
        mapping->MappingInterfaceComboBox->setCurrentIndex(mapping->MappingInterfaceComboBox->findText("Rule-5"));
        mapping->MappingInterfaceComboBoxChange();
    });
    ASSERT_EQ(Rows(), 8);  // two uplinks and the device's six PVCs
    ASSERT_TRUE(user.MessageTexts().isEmpty()) << user.MessageTexts().join(" | ").toStdString();

    agent->SetFaults(cache_break::FaultsFor(*c.walk, c.way.way));
    ExpectSilentAgent();
    PortPvcCache.Dirty = 1;
    user.Clear();
    Refresh();
    EXPECT_TRUE(cache_break::RefreshFailureShown(user.MessageTexts(), c.way.way, ReadFailed))
        << user.MessageTexts().join(" | ").toStdString();
    EXPECT_EQ(Rows(), 0);

    agent->SetFaults({});
    platform::SetTimeScale(TimeScale);
    Forget();
    ApplyAllEoa();
    EXPECT_TRUE(Sets().empty());
    EXPECT_EQ(user.MessageTexts(), QStringList{ReadFailed});

    Refresh();
    ASSERT_EQ(Rows(), 8);
    Forget();
    ApplyAllEoa();
    // The rule enabled; each uplink and PVC row destroyed (the PVCs' are covered by the group);
    // all interfaces destroyed, all EOA created and made active, all Ethernet destroyed.
    EXPECT_EQ(SetTexts().size(), 13u);
    EXPECT_EQ(FirstOf(SetTexts()), "P.10.1.1.5.5=1");
    EXPECT_EQ(user.MessageTexts(), QStringList{"Modify success"});
}

INSTANTIATE_TEST_SUITE_P(Breaks, MappingCacheLeftInPartTest, ::testing::Range(0, static_cast<int>(AllBreaks.size())),
                         [](const auto& info) {
                             std::string name;
                             for (char ch : AllBreaks[static_cast<size_t>(info.param)].Name())
                                 if (std::isalnum(static_cast<unsigned char>(ch)))
                                     name += ch;
                             return name;
                         });

}  // namespace mapping_cache_left_in_part
}  // namespace
