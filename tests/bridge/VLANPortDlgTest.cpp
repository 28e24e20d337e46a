// The VLAN ports dialog against the simulated device: what it shows for a port, the SETs of a
// PVC range and of an uplink, and what the operator is told when the device refuses.

#include <QComboBox>
#include <QLineEdit>

#include "dialogs/bridge/VLANPortDlg.h"
#include "platform/ClassLibrary.h"
#include "tests/bridge/BridgeDialogTest.h"
#include "tests/snmp_ui/GetsOf.h"
#include "tests/snmp_ui/GlobalDialog.h"

namespace {

// Appended to every message of an Apply that set at least one port, whether fully or partly.
const QString Reminder = "\nPay attention to \"Is the VLAN ID you assigned was created?\"";

class VLANPortDlgTest : public BridgeDialogTest {
protected:
    QStringList Items(const QComboBox& list) const
    {
        QStringList items;
        for (int i = 0; i < list.count(); ++i)
            items << list.itemText(i);
        return items;
    }
    // Five edits in a fixed order: the read's status text, the PVID, the frame types, the
    // filtering, and a fifth field.
    QStringList Shown() const
    {
        return {dialog->VLANPortsEdit3->text(), dialog->VLANPortsEdit6->text(), dialog->VLANPortsEdit4->text(),
                dialog->VLANPortsEdit5->text(), dialog->VLANPortsEdit9->text()};
    }
    // Only the index changes here. The dialog's change handler is not run, so a test that needs it
    // calls it itself.
    void Choose(QComboBox& list, int index) { list.setCurrentIndex(index); }

    GlobalDialog<TVLANPortDialog> dialog{VLANPortDialog};
};

// These are the simulated device's PVCs in bridge port order, so item i is bridge port i+1:
// Port1(8/35) is 2 and Port2(8/35) is 4.
const QStringList DefaultLabels = {"Port1(0/35)", "Port1(8/35)", "Port2(0/35)",
                                   "Port2(8/35)", "Port3(0/35)", "Port4(0/35)"};

TEST_F(VLANPortDlgTest, ShowingListsThePvcsAndReadsUplink1AndThePvids)
{
    // A row is bridge port, PVID, frame types, filtering, and a fifth value. Port 385 is uplink 1,
    // whose frame type 2 shows as tagged-only and filtering 1 as true.
    devicesim::SetPortVlan(agent->Mib(), {385, 20, 2, 1, 2});
    devicesim::SetPortVlan(agent->Mib(), {1, 30, 1, 2, 2});

    dialog->FormShow();

    EXPECT_EQ(Items(*dialog->VLANPortsComboBox1), DefaultLabels);
    EXPECT_EQ(Items(*dialog->VLANPortsComboBox2), DefaultLabels);
    // The port list puts the two Ethernet ports before the PVCs, so its item 1 is Ethernet port-2
    // and item 5 is Port2(8/35).
    EXPECT_EQ(Items(*dialog->VLANPortsComboBox8), QStringList({"Ethernet port-1", "Ethernet port-2"}) + DefaultLabels);
    EXPECT_EQ(dialog->VLANPortsComboBox8->currentIndex(), 0);
    EXPECT_EQ(Shown(), QStringList({"Get VLAN port information ok.", "20", "tagged-only", "true", "0"}));
    // The range Apply's PVID edit starts from bridge port 1's PVID (30), and the uplink Apply's
    // edit starts from uplink 1's (20).
    EXPECT_EQ(dialog->VLANPortsEdit2->text(), "20");
    EXPECT_EQ(dialog->VLANPortsEdit1->text(), "30");
    EXPECT_TRUE(user.MessageTexts().isEmpty());
}

TEST_F(VLANPortDlgTest, APortShowsItsSettingsOrThatItIsNotThere)
{
    dialog->FormShow();
    const struct {
        int item;
        devicesim::PortVlanRow row;
        QStringList shown;
    } cases[] = {
        {1, {386, 4095, 1, 2, 2}, {"Get VLAN port information ok.", "4095", "all", "false", "0"}},
        {3, {2, 7, 3, 0, 2}, {"Get VLAN port information ok.", "7", "3", "0", "0"}},
    };
    for (const auto& c : cases) {
        devicesim::SetPortVlan(agent->Mib(), c.row);
        Choose(*dialog->VLANPortsComboBox8, c.item);
        dialog->VLANPortsComboBox8Change();
        EXPECT_EQ(Shown(), c.shown) << c.item;
    }

    // Port2(8/35) is bridge port 4, which has lost its row.
    agent->Mib().RemoveSubtree(PortVlan(1, 4));
    Choose(*dialog->VLANPortsComboBox8, 5);
    dialog->RefreshBtnClick();
    // A missing row is reported only in the status edit, with the other four fields cleared and no
    // message box.
    EXPECT_EQ(Shown(), QStringList({"port-4 isn't existed", "", "", "", ""}));
    EXPECT_TRUE(user.MessageTexts().isEmpty());
}

TEST_F(VLANPortDlgTest, ARangeSetsEachPvcInOneRequest)
{
    dialog->FormShow();
    agent->ClearLog();
    // Items 1 and 2 are bridge ports 2 and 3. Each combo index i is written as value i+1, so index
    // 1 of the frame type and filtering lists sends 2.
    Choose(*dialog->VLANPortsComboBox1, 1);
    Choose(*dialog->VLANPortsComboBox2, 2);
    Choose(*dialog->VLANPortsComboBox3, 1);
    Choose(*dialog->VLANPortsComboBox4, 1);
    dialog->VLANPortsEdit1->setText("100");

    dialog->ApplyBtnClick();

    // This is the Q-BRIDGE port VLAN entry, where column 1 is the PVID (sent as a Gauge32), 2 the
    // acceptable frame types and 3 the ingress filtering.
    const std::string q = ".1.3.6.1.2.1.17.7.1.4.5.1.";
    EXPECT_EQ(SetTexts(), (std::vector<std::string>{
                              q + "1.2=g100 " + q + "2.2=2 " + q + "3.2=2",
                              q + "1.3=g100 " + q + "2.3=2 " + q + "3.3=2",
                          }));
    EXPECT_EQ(user.MessageTexts(), QStringList{"Set VLAN port status all ok." + Reminder});
    // The range stays chosen after Apply, and the device now holds PVID 100 for bridge port 3.
    EXPECT_EQ(dialog->VLANPortsComboBox1->currentIndex(), 1);
    EXPECT_EQ(Number(PortVlan(1, 3)), 100);
}

// The frame types and the filtering differ (tagged-only 2, true 1; all 1, false 2), and the
// range ends on the model's last DSL port: each value lands in its own column of its own port.
class VLANPortsOfAModel : public VLANPortDlgTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(VLANPortsOfAModel, EachSettingGoesToItsOwnColumnOfEachPort)
{
    UseDevice(GetParam());
    const int32_t last = devicesim::FindModel(GetParam())->dslPorts;
    // Four PVCs make bridge ports 1 to 4, so the range of items 1 and 2 covers bridge ports 2 and
    // 3, which are Port2(0/35) and the last port's first PVC.
    Give({{.port = 1}, {.port = 2}, {.port = last}, {.port = last, .vpi = 8}});  // bridge ports 1 to 4
    dialog->FormShow();
    const QString lastLabel = QString("Port%1(0/35)").arg(last);
    ASSERT_EQ(Items(*dialog->VLANPortsComboBox2),
              QStringList({"Port1(0/35)", "Port2(0/35)", lastLabel, QString("Port%1(8/35)").arg(last)}));
    agent->ClearLog();
    Choose(*dialog->VLANPortsComboBox1, 1);
    Choose(*dialog->VLANPortsComboBox2, 2);
    Choose(*dialog->VLANPortsComboBox3, 1);
    Choose(*dialog->VLANPortsComboBox4, 0);
    dialog->VLANPortsEdit1->setText("100");
    // Uplink index 1 is bridge port 386, and the two combos send 1 and 2, the opposite of the
    // range's 2 and 1.
    Choose(*dialog->VLANPortsComboBox5, 1);
    Choose(*dialog->VLANPortsComboBox6, 0);
    Choose(*dialog->VLANPortsComboBox7, 1);
    dialog->VLANPortsEdit2->setText("200");

    dialog->ApplyBtnClick();
    dialog->ApplyBtn2Click();

    const std::string q = ".1.3.6.1.2.1.17.7.1.4.5.1.";
    EXPECT_EQ(SetTexts(), (std::vector<std::string>{
                              q + "1.2=g100 " + q + "2.2=2 " + q + "3.2=1",
                              q + "1.3=g100 " + q + "2.3=2 " + q + "3.3=1",
                              q + "1.386=g200 " + q + "2.386=1 " + q + "3.386=2",
                          }));
    EXPECT_EQ(user.MessageTexts(), QStringList({"Set VLAN port status all ok." + Reminder,
                                                "Set VLAN ethernet port-2 configuration all ok." + Reminder}));
}

INSTANTIATE_TEST_SUITE_P(Models, VLANPortsOfAModel, ::testing::Values("KWO_S_DC", "KWO_L_DC"));

TEST_F(VLANPortDlgTest, WrongInputIsRefusedBeforeAnythingIsSent)
{
    dialog->FormShow();
    const struct {
        int start;
        int end;
        const char* vlan;
        QString message;
    } cases[] = {
        {2, 1, "100", "End Port_PVC's value can't be smaller than Start Port_PVC's value"},
        {0, 0, "0", "VLAN ID should be between 1~4095"},
        {0, 0, "4096", "VLAN ID should be between 1~4095"},
    };
    for (const auto& c : cases) {
        user.Clear();
        agent->ClearLog();
        Choose(*dialog->VLANPortsComboBox1, c.start);
        Choose(*dialog->VLANPortsComboBox2, c.end);
        dialog->VLANPortsEdit1->setText(c.vlan);
        dialog->VLANPortsEdit2->setText(c.vlan);
        dialog->ApplyBtnClick();
        // The uplink Apply is skipped when the range itself is wrong, because with VLAN 100 it
        // would send SETs of its own.
        if (c.start <= c.end)
            dialog->ApplyBtn2Click();
        EXPECT_TRUE(Sets().empty()) << c.vlan;
        EXPECT_EQ(user.MessageTexts().first(), c.message) << c.vlan;
    }
    agent->ClearLog();
    // An empty PVID makes the integer conversion throw instead of giving a message, and still
    // nothing is sent.
    dialog->VLANPortsEdit1->setText("");
    EXPECT_THROW(dialog->ApplyBtnClick(), platform::EConvertError);
    EXPECT_TRUE(Sets().empty());
}

TEST_F(VLANPortDlgTest, ARefusedPvcIsNamedAndNeverReportedAsSet)
{
    dialog->FormShow();
    // Port1(8/35) (bridge port 2) has lost its row; the device refuses VLAN 4000 on Port2(0/35)
    // (bridge port 3), whose PVID can still be read.
    agent->Mib().RemoveSubtree(PortVlan(1, 2));
    // The range 0 to 3 covers bridge ports 1 to 4. Port 2 has no row and port 3 is refused, so
    // only ports 1 and 4 take VLAN 4000, and the message names the other two.
    RefuseSets(PortVlan(1, 3), snmp::error::BadValue);
    Choose(*dialog->VLANPortsComboBox1, 0);
    Choose(*dialog->VLANPortsComboBox2, 3);
    dialog->VLANPortsEdit1->setText("4000");

    dialog->ApplyBtnClick();

    EXPECT_EQ(user.MessageTexts(), QStringList{"Set VLAN port status ok.\nBut Port_PVC Port1(8/35) is not existed,"
                                               "\nThe device refused the settings of Port_PVC Port2(0/35)." +
                                               Reminder});
    EXPECT_EQ(Number(PortVlan(1, 1)), 4000);
    EXPECT_EQ(Number(PortVlan(1, 4)), 4000);

    // Nothing set at all is not reported as set.
    user.Clear();
    // When the range is port 3 alone, every SET is refused, so the message says failed rather than
    // ok.
    Choose(*dialog->VLANPortsComboBox1, 2);
    Choose(*dialog->VLANPortsComboBox2, 2);
    dialog->ApplyBtnClick();
    EXPECT_EQ(user.MessageTexts(),
              QStringList{"Set VLAN port status failed.\nThe device refused the settings of Port_PVC Port2(0/35)." +
                          Reminder});
}

TEST_F(VLANPortDlgTest, AnUplinkIsSetInOneRequestAndARefusalIsReported)
{
    dialog->FormShow();
    agent->ClearLog();
    Choose(*dialog->VLANPortsComboBox5, 1);
    Choose(*dialog->VLANPortsComboBox6, 1);
    Choose(*dialog->VLANPortsComboBox7, 0);
    // The conversion reads "$10" as hex, so 16 is sent.
    dialog->VLANPortsEdit2->setText("$10");

    dialog->ApplyBtn2Click();

    const std::string q = ".1.3.6.1.2.1.17.7.1.4.5.1.";
    EXPECT_EQ(SetTexts(), std::vector<std::string>{q + "1.386=g16 " + q + "2.386=2 " + q + "3.386=1"});
    EXPECT_EQ(user.MessageTexts(), QStringList{"Set VLAN ethernet port-2 configuration all ok." + Reminder});

    // Any refusal is named as a missing uplink, and nothing is read to tell.
    Forget();
    RefuseSets(PortVlan(1, 385), snmp::error::BadValue);
    // Uplink 1 is chosen this time and its SET is refused, which is reported as a missing port.
    Choose(*dialog->VLANPortsComboBox5, 0);
    dialog->ApplyBtn2Click();
    EXPECT_EQ(user.MessageTexts(), QStringList{"Ethernet port-1 is not existed"});
    EXPECT_EQ(GetsOf(*agent, PortVlan(1, 385)), 0u);
}

TEST_F(VLANPortDlgTest, WithoutPvcsTheRangeListsAreEmptyAndNothingIsSent)
{
    // With no PVCs the range lists stay empty, and Apply throws on the empty range instead of
    // sending.
    Give({});
    dialog->FormShow();
    EXPECT_EQ(dialog->VLANPortsComboBox1->count(), 0);
    EXPECT_EQ(Items(*dialog->VLANPortsComboBox8), QStringList({"Ethernet port-1", "Ethernet port-2"}));

    agent->ClearLog();
    dialog->VLANPortsEdit1->setText("10");
    EXPECT_THROW(dialog->ApplyBtnClick(), platform::EConvertError);
    EXPECT_TRUE(Sets().empty());
}

}  // namespace
