// A PVC's priority: the default user priority and traffic classes of its bridge port.

#include <QComboBox>

#include "dialogs/pvc/ModifyPriorityDlg.h"
#include "dialogs/pvc/PVCManagementDlg.h"
#include "tests/pvc/PvcDialogTest.h"
#include "tests/snmp_ui/GlobalDialog.h"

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

}  // namespace
