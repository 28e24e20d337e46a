// The ATM OAM test after a port/PVC cache refresh that stopped inside one of its four walks,
// each way: the showing offers no PVC, of that refresh or of the showing before, and Start then
// says that read's failure and reads and starts nothing; a whole refresh offers the device's PVCs
// again and Start starts the chosen one.

#include <string>
#include <vector>

#include <QComboBox>
#include <QPushButton>

#include "dialogs/diagnostics/OAMTestDlg.h"
#include "platform/ui/HandlerGuard.h"
#include "platform/ui/ProgramTimer.h"
#include "snmp/PortPvcCache.h"
#include "tests/ElementOf.h"
#include "tests/diagnostics_dialogs/DiagnosticsDialogTest.h"
#include "tests/snmp_ui/GlobalDialog.h"
#include "tests/snmp_ui/PortPvcCacheBreakTest.h"

namespace {
// Apart from the helpers of the folder's other test files, compiled in one batch with them.
namespace oam_cache_left_in_part {

class OamCacheLeftInPartTest : public cache_break::BreakTest<DiagnosticsDialogTest>,
                               public ::testing::WithParamInterface<int> {
protected:
    void SetUp() override
    {
        DiagnosticsDialogTest::SetUp();
        PortPvcCache = TPortPvcCache{};
        PortPvcCache.CachedAgentIP = "127.0.0.1";
    }

    void Show() { platform::ui::RunHandler([this] { dialog->FormShow(); }); }

    GlobalDialog<TOAMTestDialog> dialog{OAMTestDialog};
};

TEST_P(OamCacheLeftInPartTest, NoPvcOfWhatTheRefreshLeftIsOfferedOrStarted)
{
    RefusedUntilWhole({.show =
                           [this] {
                               Show();
                               ASSERT_EQ(dialog->OAMTestComboBox->count(), 6);
                               ASSERT_TRUE(user.MessageTexts().isEmpty())
                                   << user.MessageTexts().join(" | ").toStdString();
                           },
                       .failedRead = [this] { dialog->FormShow(); },
                       .write = [this] { dialog->OAMTestBtnClick(); },
                       .written =
                           [this] {
                               const auto sets = SetsUnder(Private(".1.4.1.5"));
                               ASSERT_EQ(sets.size(), 1u);
                               EXPECT_EQ(FirstOf(sets).first, Private(".1.4.1.5.151.0.35"));
                               EXPECT_TRUE(RunUntil([this] { return dialog->OAMTestBtn->isEnabled(); }));
                           },
                       .again =
                           [this] {
                               Show();
                               const int port3 = dialog->OAMTestComboBox->findText("Port3(0/35)");
                               ASSERT_GE(port3, 0);
                               dialog->OAMTestComboBox->setCurrentIndex(port3);
                           },
                       .kept = [this] { EXPECT_EQ(dialog->OAMTestComboBox->count(), 0); },
                       .refused =
                           [this] {
                               EXPECT_TRUE(agent->Log().empty());
                               EXPECT_FALSE(dialog->WaitTimer->isActive());
                           }},
                      cache_break::BreakAt(GetParam()));
}

INSTANTIATE_TEST_SUITE_P(Breaks, OamCacheLeftInPartTest, cache_break::EveryBreak(), cache_break::BreakName);

}  // namespace oam_cache_left_in_part
}  // namespace
