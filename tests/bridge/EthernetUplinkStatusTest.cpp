// The uplink enable/disable dialog and the bridging status dialog against the simulated
// device: which uplink is chosen on opening, what a refusal reports, and which changes of the
// bridging status list warn.

#include <functional>

#include <QComboBox>
#include <QLineEdit>

#include "dialogs/bridge/BridgeStatusDlg.h"
#include "dialogs/bridge/EnableDisableEthernetPortDlg.h"
#include "dialogs/common/PortChoice.h"
#include "tests/ElementOf.h"
#include "tests/snmp_ui/DeviceDialogTest.h"
#include "tests/snmp_ui/GlobalDialog.h"

namespace {

using devicesim::ParseOid;
using snmp::AsnValue;

// Appends the interface number to the standard interface admin-status column; these tests expect 1
// there after Enable and 2 after Disable.
snmp::Oid UplinkAdmin(int uplink) { return ParseOid(".1.3.6.1.2.1.2.2.1.7." + std::to_string(uplink)); }

class EnableDisableEthernetPortTest : public DeviceDialogTest {
protected:
    // Clears the opener before the base teardown, so no later test opens with this fixture's port.
    void TearDown() override
    {
        InstallPortOpener({});
        DeviceDialogTest::TearDown();
    }
    // The opener must be installed before FormShow, because showing the form is what reads it to
    // choose the uplink.
    void OpenFrom(bool fromPopup, int selectedPort)
    {
        InstallPortOpener([=] { return PortOpener{fromPopup, selectedPort}; });
        dialog->FormShow();
    }

    GlobalDialog<TEnableDisableEthernetPortDialog> dialog{EnableDisableEthernetPortDialog};
};

TEST_F(EnableDisableEthernetPortTest, TheThirdUplinkPickedOnTheStatusMonitorIsChosenAndRead)
{
    UseDevice("KWO_VOVE_M_AC");
    // Sets uplink 3 to 2 before showing, so the form can only show "Disable" by reading the
    // device.
    agent->Mib().Set(UplinkAdmin(3), AsnValue::MakeInteger(2));
    // On this model, port 26 from the pop-up is the third uplink, as the combo text below
    // confirms.
    OpenFrom(true, 26);
    ASSERT_EQ(dialog->EthernetPortComboBox->count(), 3);
    EXPECT_EQ(dialog->EthernetPortComboBox->currentText(), "Ethernet port-3");
    EXPECT_EQ(dialog->EnableDisablePortEdit->text(), "Disable");

    // Enable writes 1 and then reads the status back, so the edit changes only if that read
    // returns the new value.
    dialog->EnableButtonClick();
    EXPECT_EQ(Number(UplinkAdmin(3)), 1);
    EXPECT_EQ(user.MessageTexts(), QStringList{"Ethernet port-3 status is enable now."});
    EXPECT_EQ(dialog->EnableDisablePortEdit->text(), "Enable");
}

TEST_F(EnableDisableEthernetPortTest, TheOpenerChoosesTheUplink)
{
    struct Case {
        bool fromPopup;
        int selectedPort;
        int chosen;
    };
    // With no pop-up, port 49 is ignored and index 0 is chosen. From the pop-up, port 49 picks
    // index 1, and port 3 is no uplink, so nothing is chosen (-1).
    const Case cases[] = {{false, 49, 0}, {true, 49, 1}, {true, 3, -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.selectedPort);
        // Seeds the edit so a case that reads nothing still shows "kept".
        dialog->EnableDisablePortEdit->setText("kept");
        OpenFrom(c.fromPopup, c.selectedPort);
        EXPECT_EQ(dialog->EthernetPortComboBox->count(), 2);
        EXPECT_EQ(dialog->EthernetPortComboBox->currentIndex(), c.chosen);
        EXPECT_EQ(dialog->EnableDisablePortEdit->text(), c.chosen < 0 ? "kept" : "Enable");
    }
}

TEST_F(EnableDisableEthernetPortTest, ARefusedDisableSaysItFailedAndReadsTheStatusAgain)
{
    OpenFrom(true, 49);
    user.Clear();
    agent->ClearLog();
    // Makes the device refuse writes to uplink 2's status; the refusal still applies to the Enable
    // click further down.
    RefuseSets(UplinkAdmin(2));
    dialog->DisableButtonClick();
    EXPECT_EQ(user.MessageTexts(),
              QStringList{"Set Ethernet port-2'status to disable failed! Maybe it's disable originally."});
    // Exactly one write is sent: the refusal causes no retry.
    EXPECT_EQ(Requests(snmp::pdu::SetRequest), 1u);
    // The status is read again after the failure and still shows the device's unchanged 1.
    EXPECT_EQ(dialog->EnableDisablePortEdit->text(), "Enable");
    EXPECT_EQ(Number(UplinkAdmin(2)), 1);

    user.Clear();
    dialog->EnableButtonClick();
    EXPECT_EQ(user.MessageTexts(),
              QStringList{"Set Ethernet port-2'status to enable failed! Maybe it's enable originally."});
}

TEST_F(EnableDisableEthernetPortTest, WithNoUplinkChosenTheButtonsWriteInterfaceZeroAndSayTheDeviceRefusedIt)
{
    // Port 3 is no uplink, so the combo's index stays at -1.
    OpenFrom(true, 3);  // a DSL port's pop-up: no uplink chosen
    ASSERT_EQ(dialog->EthernetPortComboBox->currentIndex(), -1);
    dialog->EnableDisablePortEdit->setText("kept");
    struct Case {
        std::function<void()> click;
        int64_t value;
        QString message;
    };
    const Case cases[] = {
        {[&] { dialog->EnableButtonClick(); }, 1,
         "Set Ethernet port-0'status to enable failed! Maybe it's enable originally."},
        {[&] { dialog->DisableButtonClick(); }, 2,
         "Set Ethernet port-0'status to disable failed! Maybe it's disable originally."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        Forget();
        c.click();
        const auto sets = Sets();
        // With index -1, the write goes to interface 0 (one binding, value 1 or 2), so the message
        // names port-0.
        ASSERT_EQ(sets.size(), 1u);
        ASSERT_EQ(FirstOf(sets).bindings.size(), 1u);
        EXPECT_EQ(FirstOf(FirstOf(sets).bindings).name, UplinkAdmin(0));
        EXPECT_EQ(FirstOf(FirstOf(sets).bindings).value.number, c.value);
        EXPECT_EQ(user.MessageTexts(), QStringList{c.message});
        size_t statusReads = 0;  // the status read again, refused as well
        // Counts single-binding gets of interface 0's status: the read-back after the failed write
        // must happen exactly once.
        for (const auto& request : agent->Log())
            statusReads += request.pduType == snmp::pdu::GetRequest && request.bindings.size() == 1 &&
                           request.bindings[0].name == UplinkAdmin(0);
        EXPECT_EQ(statusReads, 1u);
        // The read-back is refused as well, so the edit keeps its seeded text.
        EXPECT_EQ(dialog->EnableDisablePortEdit->text(), "kept");
    }
    EXPECT_EQ(Number(UplinkAdmin(0)), -1);
}

class BridgingStatusTest : public DeviceDialogTest {
protected:
    GlobalDialog<TBridgingStatusSetupDialog> dialog{BridgingStatusSetupDialog};
};

TEST_F(BridgingStatusTest, OnlyTheOperatorsChoiceWarnsAboutCommitAndReboot)
{
    // The bridging status 3 shows as "residential", and 1 shows as "restricted".
    agent->Mib().Set(Private(".6.2.15.0"), AsnValue::MakeInteger(3));
    dialog->FormShow();
    EXPECT_EQ(dialog->BridgeComboBox->currentText(), "residential");
    EXPECT_EQ(dialog->StatusBridgeEdit->text(), "Status of full bridging is residential.");
    agent->Mib().Set(Private(".6.2.15.0"), AsnValue::MakeInteger(1));
    // A refresh that changes the shown choice must not warn.
    dialog->RefreshBtnClick();
    EXPECT_EQ(dialog->BridgeComboBox->currentText(), "restricted");
    EXPECT_TRUE(user.MessageTexts().isEmpty());

    dialog->BridgeComboBox->setCurrentIndex(1);
    // setCurrentIndex does not emit activated, which Qt emits only for a user's choice, so the
    // test emits it to act as the operator.
    emit dialog->BridgeComboBox->activated(1);
    EXPECT_EQ(user.MessageTexts(),
              QStringList{"Attention! This option will work \"after commit and reboot\" IP-DSLAM."});
}

TEST_F(BridgingStatusTest, ApplySendsTheChoiceEvenWhenTheDeviceHoldsIt)
{
    dialog->FormShow();
    agent->ClearLog();
    // Apply writes even though the choice equals what the device holds.
    dialog->ApplyBtnClick();
    ASSERT_EQ(Requests(snmp::pdu::SetRequest), 1u);
    EXPECT_EQ(user.MessageTexts(), QStringList{"Set Bridging Status success. It'll work after commit and reboot."});

    // A value outside the list leaves the choice.
    agent->Mib().Set(Private(".6.2.15.0"), AsnValue::MakeInteger(9));
    dialog->RefreshBtnClick();
    // The choice stays "unrestricted", the value it showed before this refresh.
    EXPECT_EQ(dialog->BridgeComboBox->currentText(), "unrestricted");
}

}  // namespace
