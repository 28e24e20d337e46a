// The GVRP dialog against the simulated device: what it shows of a port, and what it reports
// after a refused SET: the status the device already held, or a failure, never "ok" for one.

#include <QComboBox>
#include <QLineEdit>

#include "dialogs/bridge/GVRPPortsDlg.h"
#include "dialogs/bridge/VlanMembers.h"
#include "snmp/PortPvcCache.h"
#include "tests/snmp_ui/DeviceDialogTest.h"
#include "tests/snmp_ui/GlobalDialog.h"
#include "tools/devicesim/VlanModule.h"

namespace {

using devicesim::ParseOid;

// Builds a per-port OID by appending the bridge port as the last arc. 386 is the port the messages
// call Ethernet port-2, and a PVC uses the position that MemberPosition gives its caption.
snmp::Oid PortGvrp(int32_t bridgePort) { return ParseOid(".1.3.6.1.2.1.17.7.1.4.5.1.4." + std::to_string(bridgePort)); }

class GvrpPortsTest : public DeviceDialogTest {
protected:
    void SetUp() override
    {
        DeviceDialogTest::SetUp();
        // The cache is flagged dirty before FormShow reads it. The showing's messages are then
        // cleared, so each test compares only its own.
        PortPvcCache.Dirty = 1;
        dialog->FormShow();
        user.Clear();
    }

    GlobalDialog<TGVRPPortsDialog> dialog{GVRPPortsDialog};
};

TEST_F(GvrpPortsTest, APortShowsItsStatusAndItsLastPduOriginInLowerCase)
{
    // The length 6 is passed because the octets begin with a zero byte, which the const char*
    // constructor alone would treat as the end.
    agent->Mib().Set(ParseOid(".1.3.6.1.2.1.17.7.1.4.5.1.6.385"), snmp::AsnValue::MakeOctets(std::string("\x00\x1a\x2b\x3c\x4d\x5e", 6)));
    agent->Mib().Set(devicesim::Dot1qGvrpStatus(), snmp::AsnValue::MakeInteger(1));
    // Refresh reads again, because SetUp's showing read the device before these values were set.
    dialog->RefreshBtnClick();
    EXPECT_EQ(dialog->GVRPInfoEdit3->text(), "00:1a:2b:3c:4d:5e");
    EXPECT_EQ(dialog->GVRPInfoEdit1->text(), "Ethernet port-1 GVRP Status is disable");
    EXPECT_EQ(dialog->GVRPInfoEdit2->text(), "0");
    EXPECT_EQ(dialog->StatusGVRPComboBox->currentText(), "enable");
}

TEST_F(GvrpPortsTest, ARefusedGlobalStatusSaysWhatTheDeviceHolds)
{
    struct Case {
        int held;       // the device's status
        bool refuses;   // refuses every SET besides its own rule
        int chosen;     // item of the list
        const char* message;
    };
    // The cases run in order on one dialog and one device, and only the last one refuses. The
    // first shows that choosing the status the device already holds gives the "originally"
    // message, not success.
    const Case cases[] = {
        {1, false, 0, "GVRP Status was set to enable originally"},
        {2, false, 0, "Set GVRP Status success"},
        {2, true, 0, "GVRP Status was set to enable originally"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        agent->Mib().Set(devicesim::Dot1qGvrpStatus(), snmp::AsnValue::MakeInteger(c.held));
        if (c.refuses)
            RefuseSets(devicesim::Dot1qGvrpStatus());
        dialog->StatusGVRPComboBox->setCurrentIndex(c.chosen);
        user.Clear();
        dialog->ApplyBtn1Click();
        EXPECT_EQ(user.MessageTexts(), QStringList{c.message});
    }
}

// A refused uplink SET is named by the status the uplink holds, or its absence.
TEST_F(GvrpPortsTest, ARefusedUplinkIsNamedByTheStatusItHolds)
{
    struct Case {
        int held;  // 0: no row
        const char* message;
    };
    const Case cases[] = {
        {2, "Ethernet port-2 GVRP status was set to disable originally"},
        {1, "Ethernet port-2 GVRP status was set to enable originally"},
        {0, "Ethernet port-2 is not existed"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        if (c.held == 0)
            agent->Mib().Remove(PortGvrp(386));
        else
            agent->Mib().Set(PortGvrp(386), snmp::AsnValue::MakeInteger(c.held));
        // Every case refuses the SET, so the message depends on what the dialog finds of the
        // uplink: its status 2 or 1, or the row removed for held 0.
        RefuseSets(PortGvrp(386));
        dialog->GVRPInfoComboBox4->setCurrentIndex(1);
        dialog->GVRPInfoComboBox5->setCurrentIndex(0);
        Forget();
        dialog->ApplyBtn2Click();
        EXPECT_EQ(user.MessageTexts(), QStringList{c.message});
        // Exactly one SET goes out per Apply, even when the row is gone.
        EXPECT_EQ(Requests(snmp::pdu::SetRequest), 1u);
    }
}

TEST_F(GvrpPortsTest, APvcRangeNamesAPvcWhoseSetFailed)
{
    // At least three PVCs are needed, so that items 0 to 2 form a range with a second PVC to check
    // below.
    ASSERT_GE(dialog->GVRPInfoComboBox1->count(), 3);
    dialog->GVRPInfoComboBox1->setCurrentIndex(0);
    dialog->GVRPInfoComboBox2->setCurrentIndex(2);
    dialog->GVRPInfoComboBox3->setCurrentIndex(0);  // enable; the device holds disable
    dialog->ApplyBtnClick();
    EXPECT_EQ(user.MessageTexts(), QStringList{"Set Port_PVC's GVRP status all ok."});
    const int32_t second = MemberPosition(dialog->GVRPInfoComboBox1->itemText(1).toStdString());
    // The device now holds 1 for the second PVC, so enable went through.
    EXPECT_EQ(Number(PortGvrp(second)), 1);

    // Back to disable, with the second PVC's SET refused: it still holds enable.
    RefuseSets(PortGvrp(second));
    dialog->GVRPInfoComboBox3->setCurrentIndex(1);
    user.Clear();
    dialog->ApplyBtnClick();
    ASSERT_EQ(user.MessageTexts().size(), 1);
    EXPECT_NE(user.MessageTexts()[0], "Set Port_PVC's GVRP status all ok.");
    // The one message is not the all-ok one and names the refused PVC by its caption.
    EXPECT_TRUE(user.MessageTexts()[0].contains(dialog->GVRPInfoComboBox1->itemText(1)));
}

TEST_F(GvrpPortsTest, AStartAfterTheEndSendsNothing)
{
    // Start item 2 lies after end item 1, so the order check stops Apply before any SET.
    dialog->GVRPInfoComboBox1->setCurrentIndex(2);
    dialog->GVRPInfoComboBox2->setCurrentIndex(1);
    agent->ClearLog();
    dialog->ApplyBtnClick();
    EXPECT_TRUE(Sets().empty());
    EXPECT_EQ(user.MessageTexts(), QStringList{"End Port_PVC's value can't be smaller than Start Port_PVC's value."});
}

}  // namespace
