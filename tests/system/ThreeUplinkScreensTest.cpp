// The VLAN mode, temperature threshold and remote DSLAM dialogs against the simulated device,
// the last two on a three-uplink model.

#include <gtest/gtest.h>

#include <QComboBox>
#include <QPushButton>
#include <QLineEdit>
#include <QRadioButton>
#include <QTreeWidget>

#include "dialogs/system/RemoteDSLAMDlg.h"
#include "dialogs/system/TempThresholdDlg.h"
#include "dialogs/system/VLANModeConfigurationDlg.h"
#include "platform/ui/HandlerGuard.h"
#include "snmp/ui/UpDown.h"
#include "tests/ElementOf.h"
#include "tests/system/SystemDialogTest.h"

namespace {

using snmp::AsnValue;

// The dialog is a fixture member, so it is built before SetUp runs.
class VlanModeTest : public SystemDialogTest {
protected:
    TVLANModeConfigurationDialog dialog;
};

// Value 2 selects "Double"; 3 matches no item, so the earlier "Double" stands and no message is
// shown.
TEST_F(VlanModeTest, RefreshSelectsTheModeAndAnUnknownValueLeavesTheSelection)
{
    EXPECT_EQ(dialog.VlanModeComboBox->currentText(), "Single");
    agent->Mib().Set(Private(".6.2.30.0"), AsnValue::MakeInteger(2));
    dialog.RefreshButtonClick();
    EXPECT_EQ(dialog.VlanModeComboBox->currentText(), "Double");
    agent->Mib().Set(Private(".6.2.30.0"), AsnValue::MakeInteger(3));
    dialog.RefreshButtonClick();
    EXPECT_EQ(dialog.VlanModeComboBox->currentText(), "Double");
    EXPECT_TRUE(user.MessageTexts().isEmpty());
}

// Index 1 is written as 2. After the refused SET, the read-back shows the device's 2, not the
// "Single" chosen.
TEST_F(VlanModeTest, ApplySetsTheModeThenReadsItBack)
{
    dialog.VlanModeComboBox->setCurrentIndex(1);
    dialog.ApplyButtonClick();
    EXPECT_EQ(user.MessageTexts(),
              QStringList({"Set VLAN mode success. The option will work after commit and reboot."}));
    EXPECT_EQ(Number(Private(".6.2.30.0")), 2);

    user.Clear();
    RefuseSets(Private(".6.2.30.0"));
    dialog.VlanModeComboBox->setCurrentIndex(0);
    dialog.ApplyButtonClick();
    EXPECT_EQ(user.MessageTexts(), QStringList({"Set VLAN mode failed."}));
    EXPECT_EQ(dialog.VlanModeComboBox->currentText(), "Double");  // read back
}

// A failed read shows two messages and keeps index 1 as the operator left it.
TEST_F(VlanModeTest, ASilentDeviceSaysSoAndKeepsTheSelection)
{
    dialog.VlanModeComboBox->setCurrentIndex(1);
    SilenceDevice();
    dialog.RefreshButtonClick();
    EXPECT_EQ(user.MessageTexts(), QStringList({"Connection lost!", "Get VLAN mode failed! Maybe connection lost."}));
    EXPECT_EQ(dialog.VlanModeComboBox->currentIndex(), 1);
}

// The temperature objects are read from the "KWO_VOVE_L_DC" model.
class TemperatureTest : public SystemDialogTest {
protected:
    void SetUp() override
    {
        SystemDialogTest::SetUp();
        UseDevice("KWO_VOVE_L_DC");
    }
    // Local current, remote current, local threshold, remote threshold, in that order.
    QStringList Fields() const
    {
        return {dialog.LocalTempCurr->text(), dialog.RemoteTempCurr->text(), dialog.LocalTempThreshold->text(),
                dialog.RemoteTempThreshold->text()};
    }
    TTempThresholdDialog dialog;
};

// Before the showing every field holds "0"; showing the dialog reads all four values from the
// device.
TEST_F(TemperatureTest, ShowingTheDialogReadsTheFourObjects)
{
    EXPECT_EQ(Fields(), QStringList({"0", "0", "0", "0"}));
    dialog.show();
    EXPECT_EQ(Fields(), QStringList({"41", "38", "70", "65"}));
    dialog.hide();
}

// One SET carries both thresholds, local first: 80 as typed, and 65 for the remote threshold,
// unchanged from the refresh.
TEST_F(TemperatureTest, ApplySendsBothThresholdsAndTheDeviceDecides)
{
    dialog.RefreshBtnClick();
    dialog.LocalTempThreshold->setText("80");
    dialog.ApplyBtnClick();
    EXPECT_EQ(user.MessageTexts(), QStringList({"Set success."}));
    ASSERT_EQ(Sets().size(), 1u);
    ASSERT_EQ(Sets()[0].bindings.size(), 2u);
    EXPECT_EQ(Sets()[0].bindings[0].name, Private2(".2.2.5.0"));
    EXPECT_EQ(Sets()[0].bindings[0].value.number, 80);
    EXPECT_EQ(Sets()[0].bindings[1].value.number, 65);

    // 200 is sent as typed; this device refuses it, and the read-back shows what it holds.
    user.Clear();
    // The refused 200 is replaced by the read-back, which shows the 80 the device kept.
    dialog.LocalTempThreshold->setText("200");
    dialog.ApplyBtnClick();
    EXPECT_EQ(user.MessageTexts(), QStringList({"Set failed!"}));
    EXPECT_EQ(FirstOf(LastOf(Sets()).bindings).value.number, 200);
    EXPECT_EQ(dialog.LocalTempThreshold->text(), "80");
}

// Run through RunHandler, the text that is no number ends the handler with that message, before
// any SET and with no read-back.
TEST_F(TemperatureTest, AThresholdThatIsNoNumberStopsBeforeAnythingIsSent)
{
    dialog.LocalTempThreshold->setText("warm");
    platform::ui::RunHandler([this] { dialog.ApplyBtnClick(); });
    EXPECT_EQ(user.MessageTexts(), QStringList({"'warm' is not a valid integer value"}));
    EXPECT_TRUE(Sets().empty());
    EXPECT_EQ(dialog.LocalTempThreshold->text(), "warm");  // no read-back
}

// Clicks stop at 127 going up (126 plus two clicks gives 127) and at 0 going down.
TEST_F(TemperatureTest, TheUpDownButtonsKeepToTheRange)
{
    dialog.LocalTempThreshold->setText("126");
    dialog.UpDown1->Click(+1);
    dialog.UpDown1->Click(+1);
    EXPECT_EQ(dialog.LocalTempThreshold->text(), "127");
    dialog.RemoteTempThreshold->setText("0");
    dialog.UpDown2->Click(-1);
    EXPECT_EQ(dialog.RemoteTempThreshold->text(), "0");
}

// On "KWO_L_DC" the read fails, and the typed "55" is overwritten with "0" like the other three
// fields.
TEST_F(TemperatureTest, ADeviceWithoutTheObjectsLeavesFourZeros)
{
    UseDevice("KWO_L_DC");
    dialog.LocalTempThreshold->setText("55");
    dialog.RefreshBtnClick();
    EXPECT_EQ(user.MessageTexts(), QStringList({"Get Temperature Thresholds failed!"}));
    EXPECT_EQ(Fields(), QStringList({"0", "0", "0", "0"}));
}

// The remote DSLAM objects are read from the "KWO_VOVE_M_AC" model.
class RemoteDslamTest : public SystemDialogTest {
protected:
    void SetUp() override
    {
        SystemDialogTest::SetUp();
        UseDevice("KWO_VOVE_M_AC");
    }
    // The three columns of a row, or an empty list when the row does not exist.
    QStringList Row(int row) const
    {
        const QTreeWidgetItem* item = dialog.DSLAMListView->topLevelItem(row);
        return item ? QStringList({item->text(0), item->text(1), item->text(2)}) : QStringList();
    }
    TRemoteDSLAMDialog dialog;
};

// The header starts with a space; the showing lists two rows, sets the status radio and leaves Add
// disabled.
TEST_F(RemoteDslamTest, ShowingTheDialogListsTheRemoteDslamsAndTheStatus)
{
    EXPECT_EQ(dialog.DSLAMListView->headerItem()->text(0), " IP Address");
    dialog.show();
    ASSERT_EQ(dialog.DSLAMListView->topLevelItemCount(), 2);
    EXPECT_EQ(Row(0), QStringList({"10.0.0.2", "161", "1161"}));
    EXPECT_EQ(Row(1), QStringList({"10.0.0.3", "161", "1162"}));
    EXPECT_TRUE(dialog.rbEnable->isChecked());
    EXPECT_FALSE(dialog.AddBtn->isEnabled());
    dialog.hide();
}

// The only row has the one-number index ".7": the middle column stays empty, and column ".3" fills
// the third.
TEST_F(RemoteDslamTest, ARowIndexOfOneNumberLeavesThePortEmpty)
{
    agent->Mib().RemoveSubtree(Private2(".6.2.1"));
    agent->Mib().Set(Private2(".6.2.1.2.7"), AsnValue::MakeOctets(std::string("\x0A\x00\x00\x09", 4), snmp::asn::IpAddress));
    agent->Mib().Set(Private2(".6.2.1.3.7"), AsnValue::MakeInteger(1170));
    dialog.RefreshButtonClick();
    EXPECT_EQ(Row(0), QStringList({"10.0.0.9", "", "1170"}));
}

TEST_F(RemoteDslamTest, StatusValuesAndApply)
{
    agent->Mib().Set(Private2(".6.1.1.0"), AsnValue::MakeInteger(2));
    dialog.RefreshButtonClick();
    EXPECT_TRUE(dialog.rbEnable->isChecked());  // anything but 0 reads as enabled

    // Disable is written as 0, and the read that follows keeps Disable checked.
    dialog.rbDisable->setChecked(true);
    dialog.btnApplyClick();
    EXPECT_EQ(user.MessageTexts(), QStringList({"Set success."}));
    EXPECT_EQ(Number(Private2(".6.1.1.0")), 0);
    EXPECT_TRUE(dialog.rbDisable->isChecked());
}

// "KWO_M_DC" lacks the objects: the failed read clears the list and unchecks both radios,
// including the Enable set just before.
TEST_F(RemoteDslamTest, ADeviceWithoutTheObjectsShowsAnEmptyListAndNoStatus)
{
    UseDevice("KWO_M_DC");
    dialog.rbEnable->setChecked(true);
    dialog.RefreshButtonClick();
    EXPECT_EQ(user.MessageTexts(), QStringList({"Get Status failed!"}));
    EXPECT_EQ(dialog.DSLAMListView->topLevelItemCount(), 0);
    EXPECT_FALSE(dialog.rbEnable->isChecked());
    EXPECT_FALSE(dialog.rbDisable->isChecked());

    // Neither chosen, after the failed read: Apply writes no status nobody chose.
    user.Clear();
    // With no radio checked, Apply sends nothing and repeats the failed-read message.
    platform::ui::RunHandler([this] { dialog.btnApplyClick(); });
    EXPECT_TRUE(Sets().empty());
    EXPECT_EQ(user.MessageTexts(), QStringList({"Get Status failed!"}));
}

}  // namespace
