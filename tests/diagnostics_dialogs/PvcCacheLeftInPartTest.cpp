// The ATM OAM test after a port/PVC cache refresh that stopped inside one of its four walks,
// each way: the showing offers no PVC, of that refresh or of the showing before, and Start then
// reads and starts nothing; a whole refresh offers the device's PVCs again and Start starts the
// chosen one.

#include <cctype>
#include <string>
#include <vector>

#include <QComboBox>
#include <QPushButton>

#include "dialogs/diagnostics/OAMTestDlg.h"
#include "platform/ui/HandlerGuard.h"
#include "platform/ui/ProgramTimer.h"
#include "snmp/PortPvcCache.h"
#include "tests/diagnostics_dialogs/DiagnosticsDialogTest.h"
#include "tests/snmp_ui/GlobalDialog.h"
#include "tests/snmp_ui/PortPvcCacheBreaks.h"

namespace {
// Apart from the helpers of the folder's other test files, compiled in one batch with them.
namespace oam_cache_left_in_part {

const std::vector<cache_break::Case> AllBreaks = cache_break::AllCases();

class OamCacheLeftInPartTest : public DiagnosticsDialogTest, public ::testing::WithParamInterface<int> {
protected:
    void SetUp() override
    {
        DiagnosticsDialogTest::SetUp();
        PortPvcCache = TPortPvcCache{};
        PortPvcCache.CachedAgentIP = "127.0.0.1";
    }

    void Show() { platform::ui::RunHandler([this] { dialog->FormShow(); }); }
    void Start() { platform::ui::RunHandler([this] { dialog->OAMTestBtnClick(); }); }

    GlobalDialog<TOAMTestDialog> dialog{OAMTestDialog};
};

TEST_P(OamCacheLeftInPartTest, NoPvcOfWhatTheRefreshLeftIsOfferedOrStarted)
{
    const cache_break::Case& c = AllBreaks[static_cast<size_t>(GetParam())];
    Show();
    ASSERT_EQ(dialog->OAMTestComboBox->count(), 6);
    ASSERT_TRUE(user.MessageTexts().isEmpty()) << user.MessageTexts().join(" | ").toStdString();

    agent->SetFaults(cache_break::FaultsFor(*c.walk, c.way.way));
    ExpectSilentAgent();
    PortPvcCache.Dirty = 1;
    user.Clear();
    Show();
    EXPECT_TRUE(cache_break::RefreshFailureShown(user.MessageTexts(), c.way.way, "Get snmp information failed."))
        << user.MessageTexts().join(" | ").toStdString();
    EXPECT_EQ(dialog->OAMTestComboBox->count(), 0);

    agent->SetFaults({});
    platform::SetTimeScale(TimeScale);
    Forget();
    // The showing said the failure; with no PVC offered there is nothing to test.
    Start();
    EXPECT_TRUE(agent->Log().empty());
    EXPECT_TRUE(user.MessageTexts().isEmpty()) << user.MessageTexts().join(" | ").toStdString();
    EXPECT_FALSE(dialog->WaitTimer->isActive());

    Show();
    const int port3 = dialog->OAMTestComboBox->findText("Port3(0/35)");
    ASSERT_GE(port3, 0);
    dialog->OAMTestComboBox->setCurrentIndex(port3);
    Forget();
    Start();
    const auto sets = SetsUnder(Private(".1.4.1.5"));
    ASSERT_EQ(sets.size(), 1u);
    EXPECT_EQ(sets[0].first, Private(".1.4.1.5.151.0.35"));
    EXPECT_TRUE(RunUntil([this] { return dialog->OAMTestBtn->isEnabled(); }));
}

INSTANTIATE_TEST_SUITE_P(Breaks, OamCacheLeftInPartTest, ::testing::Range(0, static_cast<int>(AllBreaks.size())),
                         [](const auto& info) {
                             std::string name;
                             for (char ch : AllBreaks[static_cast<size_t>(info.param)].Name())
                                 if (std::isalnum(static_cast<unsigned char>(ch)))
                                     name += ch;
                             return name;
                         });

}  // namespace oam_cache_left_in_part
}  // namespace
