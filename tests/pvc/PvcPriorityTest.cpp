// A PVC's priority: the default user priority and traffic classes of its bridge port.

#include <optional>
#include <string>

#include <QComboBox>

#include "dialogs/pvc/ModifyPriorityDlg.h"
#include "dialogs/pvc/PVCManagementDlg.h"
#include "platform/ui/HandlerGuard.h"
#include "tests/pvc/PvcDialogTest.h"
#include "tests/snmp_ui/GlobalDialog.h"
#include "tests/snmp_ui/ReadFailureModes.h"

namespace {

// Port 1's PVC 8/35 sits on bridge port 2.
const std::vector<std::string> PriorityFiveOnBridgePort2 = {
    "P.3.7.1.4.2=2",
    ".1.3.6.1.2.1.17.6.1.2.1.1.1.2=5",
    ".1.3.6.1.2.1.17.6.1.2.3.1.2.2.0=2 .1.3.6.1.2.1.17.6.1.2.3.1.2.2.1=2 .1.3.6.1.2.1.17.6.1.2.3.1.2.2.2=2 "
    ".1.3.6.1.2.1.17.6.1.2.3.1.2.2.3=2",
    ".1.3.6.1.2.1.17.6.1.2.3.1.2.2.4=2 .1.3.6.1.2.1.17.6.1.2.3.1.2.2.5=2 .1.3.6.1.2.1.17.6.1.2.3.1.2.2.6=2 "
    ".1.3.6.1.2.1.17.6.1.2.3.1.2.2.7=2",
    "P.3.7.1.4.2=1",
};

class PvcPriorityTest : public PvcDialogTest {
protected:
    void Open(int32_t port, int32_t vpi, int32_t vci)
    {
        ReadCache();
        PriorityPvcPort = port;
        PriorityPvcVpi = vpi;
        PriorityPvcVci = vci;
        dialog->FormShow();
        agent->ClearLog();
    }

    GlobalDialog<TModifyPvcPriorityDlg> dialog{ModifyPvcPriorityDlg};
};

TEST_F(PvcPriorityTest, ShowsThePvcAndItsPriority)
{
    agent->Mib().Set(devicesim::ParseOid(".1.3.6.1.2.1.17.6.1.2.1.1.1.2"), snmp::AsnValue::MakeInteger(3));

    Open(1, 8, 35);

    EXPECT_EQ(dialog->PriorityComboBox->currentIndex(), 3);
    EXPECT_TRUE(user.MessageTexts().isEmpty());
}

TEST_F(PvcPriorityTest, WritesPriorityAndTrafficClassesWithTheBridgePortDisabled)
{
    Open(1, 8, 35);
    dialog->PriorityComboBox->setCurrentIndex(5);

    dialog->ModifyBtnClick();

    EXPECT_EQ(SetTexts(), PriorityFiveOnBridgePort2);
    EXPECT_EQ(user.MessageTexts(), QStringList{"Apply ok."});
    EXPECT_EQ(Number(devicesim::ParseOid(".1.3.6.1.2.1.17.6.1.2.3.1.2.2.7")), 2);
    EXPECT_EQ(Number(Private(".3.7.1.4.2")), 1);
}

// The bridge port is enabled at the end whatever it was: disabled before, or its status not
// readable (the device does not answer for it).
TEST_F(PvcPriorityTest, TheBridgePortIsEnabledAtTheEndWhateverItWasBefore)
{
    for (const bool unreadable : {false, true}) {
        SCOPED_TRACE(unreadable ? "status not readable" : "disabled before");
        agent->SetFaults({});
        Open(1, 8, 35);
        user.Clear();
        agent->Mib().Set(Private(".3.7.1.4.2"), snmp::AsnValue::MakeInteger(2));
        if (unreadable)
            SilenceGetsUnder(Private(".3.7.1.4"));
        dialog->PriorityComboBox->setCurrentIndex(5);

        dialog->ModifyBtnClick();

        EXPECT_EQ(SetTexts(), PriorityFiveOnBridgePort2);
        EXPECT_EQ(Number(Private(".3.7.1.4.2")), 1);
        EXPECT_EQ(user.MessageTexts(), QStringList{"Apply ok."});
    }
}

TEST_F(PvcPriorityTest, ThreeUplinkModelKeepsTheTrafficClasses)
{
    UseDevice("KWO_VOVE_M_AC");
    Open(1, 8, 35);
    dialog->PriorityComboBox->setCurrentIndex(5);

    dialog->ModifyBtnClick();

    EXPECT_EQ(SetTexts(), (std::vector<std::string>{PriorityFiveOnBridgePort2[0], PriorityFiveOnBridgePort2[1],
                                                    PriorityFiveOnBridgePort2[4]}));
}

TEST_F(PvcPriorityTest, FailedStepIsNotReportedAsApplied)
{
    Open(1, 8, 35);
    RefuseSets(devicesim::ParseOid(".1.3.6.1.2.1.17.6.1.2.1.1.1.2"));
    dialog->PriorityComboBox->setCurrentIndex(5);

    dialog->ModifyBtnClick();

    EXPECT_EQ(user.MessageTexts(), QStringList{"Set port default user priority failed"});
    EXPECT_EQ(Number(Private(".3.7.1.4.2")), 1);
}

TEST_F(PvcPriorityTest, NoPriorityChosenSendsNothing)
{
    agent->Mib().Set(devicesim::ParseOid(".1.3.6.1.2.1.17.6.1.2.1.1.1.2"), snmp::AsnValue::MakeInteger(9));
    Open(1, 8, 35);
    ASSERT_EQ(dialog->PriorityComboBox->currentIndex(), -1);

    dialog->ModifyBtnClick();

    EXPECT_TRUE(SetTexts().empty());
    EXPECT_EQ(user.MessageTexts(), QStringList{"Please select a priority first."});
}

TEST_F(PvcPriorityTest, PvcWithoutKnownBridgePortSendsNothing)
{
    Open(1, 7, 77);
    user.Clear();
    dialog->PriorityComboBox->setCurrentIndex(5);

    dialog->ModifyBtnClick();

    EXPECT_TRUE(SetTexts().empty());
    EXPECT_EQ(user.MessageTexts(), QStringList{"The PVC has no bridge port on the device; nothing was changed."});
}

// ---- Modify after a priority read that failed ----------------------------------------------------

// How the showing's read of the priority fails: a way of read_failure aimed at the second GET of
// bridge port 2 (traffic classes of user priorities 4 to 7, then the default user priority);
// "no answer" leaves the first GET, of the traffic classes of user priorities 0 to 3, answered.
class PvcPriorityReadFailedTest : public PvcPriorityTest, public ::testing::WithParamInterface<read_failure::Mode> {
protected:
    // The showing's read, failed as the parameter says; then the device answers again.
    void ShowFailed()
    {
        ReadCache();
        PriorityPvcPort = 1;
        PriorityPvcVpi = 8;
        PriorityPvcVci = 35;
        platform::ui::RunHandler([this] { dialog->FormShow(); });  // a whole read first: nothing of it may stand
        ASSERT_EQ(dialog->PriorityComboBox->currentIndex(), 0);
        const std::optional<devicesim::Faults> faults =
            read_failure::GetFaultsFor(GetParam(), devicesim::ParseOid(".1.3.6.1.2.1.17.6.1.2.3.1.2.2.4"));
        ASSERT_TRUE(faults.has_value());
        agent->SetFaults(*faults);
        ExpectSilentAgent();
        Forget();
        platform::ui::RunHandler([this] { dialog->FormShow(); });
        const QStringList said = GetParam() == read_failure::Mode::NoAnswerAtFirstStep
                                     ? QStringList{"Get priority failed!"}
                                     : QStringList{"Get priority failed!", "Get priority failed!"};
        EXPECT_EQ(user.MessageTexts(), said);
        EXPECT_EQ(dialog->PriorityComboBox->currentIndex(), -1);
        agent->SetFaults({});
        platform::SetTimeScale(TimeScale);
        Forget();
    }
};

// No priority was read and the operator chose none: Modify sends nothing and says the read's
// failure.
TEST_P(PvcPriorityReadFailedTest, ModifySendsNoPriorityThatNoReadShowed)
{
    ShowFailed();

    platform::ui::RunHandler([this] { dialog->ModifyBtnClick(); });

    EXPECT_TRUE(SetTexts().empty()) << SetTexts().size() << " SETs";
    EXPECT_EQ(user.MessageTexts(), QStringList{"Get priority failed!"});
}

// The priority the operator chose after the failed read is theirs, and goes out.
TEST_P(PvcPriorityReadFailedTest, ModifySendsThePriorityTheOperatorChoseSince)
{
    ShowFailed();
    dialog->PriorityComboBox->setCurrentIndex(5);
    emit dialog->PriorityComboBox->activated(5);

    platform::ui::RunHandler([this] { dialog->ModifyBtnClick(); });

    EXPECT_EQ(SetTexts(), PriorityFiveOnBridgePort2);
    EXPECT_EQ(user.MessageTexts(), QStringList{"Apply ok."});
}

INSTANTIATE_TEST_SUITE_P(Reads, PvcPriorityReadFailedTest,
                         ::testing::Values(read_failure::Mode::NoAnswerAtFirstStep, read_failure::Mode::GenErrAtFirstStep,
                                           read_failure::Mode::ConnectionLostThenNoAnswer),
                         [](const auto& info) { return std::string(read_failure::NameOf(info.param)); });

// Only the traffic classes of user priorities 0 to 3 went unanswered: the priority shown was read,
// and Modify writes what it shows.
TEST_F(PvcPriorityTest, APriorityReadWholeIsWrittenWhenOnlyTheFirstTrafficClassesWentUnanswered)
{
    agent->Mib().Set(devicesim::ParseOid(".1.3.6.1.2.1.17.6.1.2.1.1.1.2"), snmp::AsnValue::MakeInteger(5));
    ReadCache();
    PriorityPvcPort = 1;
    PriorityPvcVpi = 8;
    PriorityPvcVci = 35;
    SilenceGetsUnder(devicesim::ParseOid(".1.3.6.1.2.1.17.6.1.2.3.1.2.2.0"));
    platform::ui::RunHandler([this] { dialog->FormShow(); });
    ASSERT_EQ(user.MessageTexts(), QStringList{"Get priority failed!"});
    ASSERT_EQ(dialog->PriorityComboBox->currentIndex(), 5);
    agent->SetFaults({});
    platform::SetTimeScale(TimeScale);
    Forget();

    platform::ui::RunHandler([this] { dialog->ModifyBtnClick(); });

    EXPECT_EQ(SetTexts(), PriorityFiveOnBridgePort2);
    EXPECT_EQ(user.MessageTexts(), QStringList{"Apply ok."});
}

// A PVC whose bridge port the cache does not know has no priority to read: Modify without the
// operator's choice says so again.
TEST_F(PvcPriorityTest, APvcWithoutKnownBridgePortOffersNoPriorityToWrite)
{
    ReadCache();
    PriorityPvcPort = 1;
    PriorityPvcVpi = 7;
    PriorityPvcVci = 77;
    platform::ui::RunHandler([this] { dialog->FormShow(); });
    ASSERT_EQ(user.MessageTexts(), QStringList{"Get priority failed!"});
    Forget();

    platform::ui::RunHandler([this] { dialog->ModifyBtnClick(); });

    EXPECT_TRUE(SetTexts().empty());
    EXPECT_EQ(user.MessageTexts(), QStringList{"Get priority failed!"});
}

}  // namespace
