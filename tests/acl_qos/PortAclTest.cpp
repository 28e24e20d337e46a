// The port access control list against the simulated device, with its default PVCs: Port1(0/35)
// and Port1(8/35) on bridge ports 1 and 2, Port2(0/35) and Port2(8/35) on 3 and 4, Port3(0/35)
// on 5, Port4(0/35) on 6; the uplinks on 385 and 386.

#include <QComboBox>
#include <QLineEdit>
#include <QTreeWidget>

#include "dialogs/acl_qos/PortACLConfigurationDlg.h"
#include "platform/ui/HandlerGuard.h"
#include "tests/acl_qos/AclTest.h"
#include "tests/snmp_ui/GlobalDialog.h"

namespace {

// Message shown when a row's key or the chosen entry names no port in the cache; Delete and Add
// expect it at the tests below.
const QString NotKnown = "The Port/PVC is not known. Please refresh and choose a Port/PVC.";

class PortAclTest : public AclTest {
protected:
    // Entry texts of the Port/PVC choice, in the order the combo box holds them.
    QStringList Entries() const
    {
        QStringList entries;
        for (int i = 0; i < dialog->ACLPortPVCComboBox->count(); ++i)
            entries << dialog->ACLPortPVCComboBox->itemText(i);
        return entries;
    }
    // Each list row as its first column, a space, then its second column, so a key with no port
    // gives a row that starts with a space.
    QStringList Rows() const
    {
        QStringList rows;
        for (int i = 0; i < dialog->ACLPortPVCListView->topLevelItemCount(); ++i)
            rows << dialog->ACLPortPVCListView->topLevelItem(i)->text(0) + " " +
                        dialog->ACLPortPVCListView->topLevelItem(i)->text(1);
        return rows;
    }
    // Writes a pair row straight into the simulated MIB under Private(".13.2.1.3"), with the key
    // and then the six address octets, holding 1. For example, key 3 and {0,1,2,3,4,5} give
    // .13.2.1.3.3.0.1.2.3.4.5.
    void GiveRow(uint32_t key, std::initializer_list<uint32_t> mac)
    {
        snmp::Oid name = Private(".13.2.1.3");
        name.push_back(key);
        name.insert(name.end(), mac);
        agent->Mib().Set(name, snmp::AsnValue::MakeInteger(1));
    }
    // Shows the form, then clears the agent log and the user's messages, so each test sees only
    // what follows the showing.
    void Open()
    {
        dialog->FormShow();
        agent->ClearLog();
        user.Clear();
    }
    // Selects the item with that text without emitting activated, unlike the operator's choice at
    // the placeholder test.
    void Choose(const QString& entry) { dialog->ACLPortPVCComboBox->setCurrentText(entry); }
    GlobalDialog<TPortACLConfigurationDialog> dialog{PortACLConfigurationDialog};
};

// The cached PVCs come first, in cache order, then both uplinks, and the first entry starts
// selected.
TEST_F(PortAclTest, TheListOffersEveryCachedPvcThenTheTwoUplinks)
{
    Open();
    EXPECT_EQ(Entries(), QStringList({"Port1(0/35)", "Port1(8/35)", "Port2(0/35)", "Port2(8/35)", "Port3(0/35)",
                                      "Port4(0/35)", "ethernet-1", "ethernet-2"}));
    EXPECT_EQ(dialog->ACLPortPVCComboBox->currentText(), "Port1(0/35)");
}

// The port chosen before the dialog opens, and the entry the choice must start on.
struct Preselection {
    int selectedPort;
    const char* entry;
};

class PortAclFromPopup : public PortAclTest, public ::testing::WithParamInterface<Preselection> {};

TEST_P(PortAclFromPopup, PreselectsThePortsLastPvc)
{
    OpenFromPopup(GetParam().selectedPort);
    Open();
    EXPECT_EQ(dialog->ACLPortPVCComboBox->currentText(), GetParam().entry);
}

// As these cases show, 1 picks Port2, whose last PVC is 8/35, and 3 picks Port4, which has only
// 0/35.
INSTANTIATE_TEST_SUITE_P(Ports, PortAclFromPopup,
                         ::testing::Values(Preselection{1, "Port2(8/35)"}, Preselection{3, "Port4(0/35)"},
                                           // A port without PVCs and an uplink start at the first entry.
                                           Preselection{10, "Port1(0/35)"}, Preselection{48, "Port1(0/35)"}));

TEST_F(PortAclTest, AddWritesThePairUnderTheChosenEntrysBridgePort)
{
    Open();
    // Port2(8/35) sits on bridge port 4 and ethernet-2 on 386, so each key comes from the entry,
    // not from its position in the list. The address becomes six decimal octets, 00:11:22:33:44:55
    // giving 0.17.34.51.68.85, and is sent with the value 4.
    for (const auto& [entry, key] : {std::pair{"Port2(8/35)", "4"}, std::pair{"ethernet-2", "386"}}) {
        agent->ClearLog();
        Choose(entry);
        dialog->MACAddressEdit->setText("00:11:22:33:44:55");
        dialog->AddBtnClick();
        EXPECT_EQ(SetTexts(), std::vector<std::string>{std::string("P.13.2.1.3.") + key + ".0.17.34.51.68.85=4"});
        EXPECT_TRUE(dialog->MACAddressEdit->text().isEmpty());
    }
    EXPECT_TRUE(user.MessageTexts().isEmpty());
    EXPECT_EQ(Rows(), QStringList({"Port2(8/35) 00:11:22:33:44:55", "ethernet-2 00:11:22:33:44:55"}));
}

TEST_F(PortAclTest, RowsAreNamedByTheirKey)
{
    // Key 6 maps to Port4(0/35), key 300 maps to no entry and so gets an empty name, and key 385
    // maps to ethernet-1. Addresses are shown in uppercase hex.
    GiveRow(6, {0, 1, 2, 3, 4, 5});
    GiveRow(300, {0, 1, 2, 3, 4, 6});
    GiveRow(385, {0xaa, 0xbb, 0xcc, 0xdd, 0xee, 0xf0});
    Open();
    EXPECT_EQ(Rows(), QStringList({"Port4(0/35) 00:01:02:03:04:05", " 00:01:02:03:04:06", "ethernet-1 AA:BB:CC:DD:EE:F0"}));
}

TEST_F(PortAclTest, DeleteNeedsASelectedRowAndRemovesThatRowsPair)
{
    GiveRow(3, {0, 1, 2, 3, 4, 5});
    GiveRow(385, {0, 1, 2, 3, 4, 6});
    Open();
    dialog->DeleteBtnClick();
    EXPECT_EQ(user.MessageTexts(), QStringList({"Please select a MAC address first."}));
    EXPECT_TRUE(Sets().empty());

    // Rows are listed in key order, so row 1 is key 385. Selecting it fills the address box.
    dialog->ACLPortPVCListView->topLevelItem(1)->setSelected(true);
    EXPECT_EQ(dialog->MACAddressEdit->text(), "00:01:02:03:04:06");
    Choose("Port1(0/35)");  // the choice takes no part in Delete
    user.Clear();
    dialog->DeleteBtnClick();
    // The SET takes its key and address from the selected row, sends 6, and the list reloads
    // without that row.
    EXPECT_EQ(SetTexts(), std::vector<std::string>{"P.13.2.1.3.385.0.1.2.3.4.6=6"});
    EXPECT_EQ(Rows(), QStringList({"Port2(0/35) 00:01:02:03:04:05"}));

    // After the reload no row is selected.
    agent->ClearLog();
    dialog->DeleteBtnClick();
    EXPECT_EQ(user.MessageTexts(), QStringList({"Please select a MAC address first."}));
    EXPECT_TRUE(Sets().empty());
}

TEST_F(PortAclTest, APairOfAnUnknownPortIsNeverSent)
{
    GiveRow(300, {0, 1, 2, 3, 4, 5});
    // Key 300 is in no cache entry, so Delete refuses before sending.
    Open();
    dialog->ACLPortPVCListView->topLevelItem(0)->setSelected(true);
    dialog->DeleteBtnClick();
    EXPECT_EQ(user.MessageTexts(), QStringList({NotKnown}));
    EXPECT_TRUE(Sets().empty());
}

// A placeholder the failed read left is no port: Add says the read failed. The operator's own
// choice of it names no port either.
TEST_F(PortAclTest, APlaceholderLeftByAFailedCacheReadIsNeverSent)
{
    SilenceDevice();
    platform::ui::RunHandler([this] { dialog->FormShow(); });
    EXPECT_EQ(user.MessageTexts().last(), "Get snmp information failed.");
    // A failed showing leaves placeholder entries such as "port-1" in place of real ports.
    EXPECT_EQ(dialog->ACLPortPVCComboBox->currentText(), "port-1");
    // The device answers again and time runs at the test's scale, yet Add still stands on the
    // failed read.
    agent->SetFaults({});
    platform::SetTimeScale(TimeScale);
    user.Clear();
    agent->ClearLog();
    dialog->MACAddressEdit->setText("00:11:22:33:44:55");
    platform::ui::RunHandler([this] { dialog->AddBtnClick(); });
    EXPECT_EQ(user.MessageTexts(), QStringList({"Get snmp information failed."}));
    EXPECT_TRUE(Sets().empty());

    user.Clear();
    dialog->ACLPortPVCComboBox->setCurrentIndex(0);
    // The activated signal stands in for the operator picking the placeholder.
    emit dialog->ACLPortPVCComboBox->activated(0);
    platform::ui::RunHandler([this] { dialog->AddBtnClick(); });
    EXPECT_EQ(user.MessageTexts(), QStringList({NotKnown}));
    EXPECT_TRUE(Sets().empty());
}

TEST_F(PortAclTest, AWrongAddressIsRefusedBeforeTheEntryIsLookedAt)
{
    Open();
    // With no entries at all, the length check still comes first.
    dialog->ACLPortPVCComboBox->clear();
    dialog->MACAddressEdit->setText("00:11:22");
    dialog->AddBtnClick();
    EXPECT_EQ(user.MessageTexts(), QStringList({"MAC Address length is wrong"}));
    EXPECT_TRUE(Sets().empty());
}

TEST_F(PortAclTest, TheDeviceRefusesAPairOfNoBridgePort)
{
    Open();
    // The device lost Port4(0/35) since the cache was read.
    GivePvcs({{1, 0, 35}});
    Choose("Port4(0/35)");
    dialog->MACAddressEdit->setText("00:11:22:33:44:55");
    dialog->AddBtnClick();
    ASSERT_EQ(Sets().size(), 1u);
    EXPECT_EQ(user.MessageTexts(),
              QStringList({"Add MAC address to Port/PVC ACL table failed!\n\n1.Please check is the Port/PVC "
                           "existed.\n\n2.Maybe the MAC Address is not a unicast MAC address or table is full."}));
}

}  // namespace
