// The Ethernet interface dialog against the simulated device: what it shows of an uplink, the
// exact SETs of Apply and Delete, the uplinks it offers per model, and the agent list after a
// change of the management address, acknowledged or refused.

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "dialogs/bridge/AddEthernetDlg.h"
#include "dialogs/bridge/EthernetPortConfigurationDlg.h"
#include "dialogs/common/UplinkChoice.h"
#include "snmp/ui/AgentListAccess.h"
#include "tests/snmp_ui/DeviceDialogTest.h"
#include "tests/snmp_ui/GlobalDialog.h"
#include "tools/devicesim/ConfigTables.h"
#include "tools/devicesim/EthernetInterfaceModule.h"

namespace {

using devicesim::Cell;
using devicesim::EthernetIntfEntry;
using devicesim::ParseOid;
using snmp::AsnValue;

snmp::Oid Column(uint32_t column, uint32_t uplink) { return Cell(EthernetIntfEntry(), column, {uplink}); }

// The SET bindings as "oid=type:value" texts.
std::vector<std::string> Bindings(const devicesim::ReceivedRequest& request)
{
    std::vector<std::string> texts;
    for (const auto& binding : request.bindings) {
        std::string value;
        if (binding.value.type == snmp::asn::Integer)
            value = std::to_string(binding.value.number);
        else
            for (unsigned char octet : binding.value.bytes)
                value += (value.empty() ? "" : " ") + std::to_string(octet);
        texts.push_back(OidToText(binding.name) + "=" + std::to_string(binding.value.type) + ":" + value);
    }
    return texts;
}

std::string EntryText(uint32_t column, uint32_t uplink) { return OidToText(Column(column, uplink)); }

class EthernetPortConfigurationTest : public DeviceDialogTest {
protected:
    void SetUp() override
    {
        DeviceDialogTest::SetUp();
        // Every test starts on uplink 1 of KWO_L_DC, already read, with the log and messages
        // clear.
        Choose("KWO_L_DC", 1);
    }
    void TearDown() override
    {
        // Drops the agent-list callbacks a test installed. They capture the test's locals by
        // reference, so they must not outlive the test.
        screen::InstallAgentListAccess({});
        DeviceDialogTest::TearDown();
    }

    // Uplink `uplink` of `model` chosen and read, the log and the messages cleared.
    void Choose(const char* model, int uplink)
    {
        // The list is filled for the model first so the uplink can be chosen from it. The list
        // index is the 1-based uplink minus one.
        RefillUplinkList(*dialog->EthernetInterfaceComboBox, model);
        SelectUplink(*dialog->EthernetInterfaceComboBox, uplink - 1);
        dialog->RefreshBtnClick();
        // Clearing after the read leaves in the log only what the test itself triggers.
        agent->ClearLog();
        user.Clear();
    }

    GlobalDialog<TEthernetPortConfigurationDialog> dialog{EthernetPortConfigurationDialog};
};

TEST_F(EthernetPortConfigurationTest, AnUplinkShowsItsSpeedsAsTheDeviceGivesThem)
{
    struct Case {
        std::string speedOctets;  // column 4
        uint32_t ifSpeed;
        const char* checked;      // the speed button
        const char* kept;         // ReadValues position 9
        const char* lineSpeed;
    };
    const Case cases[] = {
        {std::string("\x40\0\0\0", 4), 1000000000u, "RadioButton1", "80000000", "1000"},
        {std::string("\x20\0\0\0", 4), 100000000u, "RadioButton2", "20000000", "100"},
        {std::string("\x10", 1), 0u, "RadioButton3", "10000000", ""},
        {std::string(), 10000000u, "RadioButton1", "80000000", "10"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kept);
        agent->Mib().Set(Column(4, 1), AsnValue::MakeOctets(c.speedOctets));
        // Line speed is ifSpeed in millions: 1000000000 shows 1000, 10000000 shows 10, and 0
        // leaves the field empty.
        agent->Mib().Set(ParseOid(".1.3.6.1.2.1.2.2.1.5.1"), AsnValue::MakeUnsigned(snmp::asn::Gauge32, c.ifSpeed));
        dialog->RefreshBtnClick();
        EXPECT_TRUE(Find<QRadioButton>(*dialog, c.checked)->isChecked());
        EXPECT_EQ(dialog->ReadValues[0][9], c.kept);
        EXPECT_EQ(dialog->EthernetInterfaceEdit10->text(), c.lineSpeed);
    }
    // These values come from the last read of the simulated device's uplink 1.
    EXPECT_EQ(dialog->EthernetInterfaceEdit1->text(), "192.168.1.1");
    EXPECT_EQ(dialog->EthernetInterfaceEdit3->text(), "false");
    EXPECT_EQ(dialog->EthernetInterfaceEdit4->text(), "net(uplink)");
    EXPECT_EQ(dialog->EthernetInterfaceEdit5->text(), "full");
    EXPECT_EQ(dialog->ReadValues[0][10], "e0000000");
    EXPECT_TRUE(dialog->EthernetInterfaceCheckBox3->isChecked());
    EXPECT_TRUE(user.MessageTexts().isEmpty());
}

// Refresh reads the current agent, not whichever agent another handler left as the default,
// and runs no connection check of its own: one GET, no "Connection lost!" of its own making.
TEST_F(EthernetPortConfigurationTest, RefreshReadsTheCurrentAgentWithoutAConnectionCheck)
{
    SnmpAgentTexts elsewhere = SnmpDefaultAgent();
    elsewhere.agentIP = "127.0.0.99";
    // The default agent is pointed elsewhere. Refresh must still read the agent under test and
    // leave it as the SNMP agent.
    SetSnmpDefaultAgent(elsewhere);
    dialog->EthernetInterfaceEdit1->clear();
    dialog->RefreshBtnClick();
    EXPECT_EQ(SnmpAgentIP(), CurrentAgentIP());
    EXPECT_EQ(dialog->EthernetInterfaceEdit1->text(), "192.168.1.1");
    EXPECT_EQ(Requests(snmp::pdu::GetRequest), 1u);  // the interface row with its speed
    // .1.3.6.1.2.1.1.1.0 is sysDescr.0, and no binding of any request may name it.
    for (const auto& request : agent->Log())
        for (const auto& binding : request.bindings)
            EXPECT_NE(OidToText(binding.name), ".1.3.6.1.2.1.1.1.0");
    EXPECT_TRUE(user.MessageTexts().isEmpty());
}

TEST_F(EthernetPortConfigurationTest, ApplySendsExactlyTheChangedFields)
{
    struct Case {
        const char* name;
        std::function<void(TEthernetPortConfigurationDialog&)> change;
        std::vector<std::string> sent;
        const char* message;
    };
    const Case cases[] = {
        {"rate limit", [](auto& d) { d.EthernetInterfaceEdit6->setText("250"); }, {EntryText(10, 1) + "=2:250"},
         "Set success."},
        {"duplex alone goes with the speed",
         [](auto& d) { d.DuplexComboBox->setCurrentIndex(2); },
         {EntryText(4, 1) + "=4:128 0 0 0", EntryText(8, 1) + "=2:3"}, "Set success."},
        {"speed", [](auto& d) { d.RadioButton3->setChecked(true); },
         {EntryText(4, 1) + "=4:16 0 0 0", EntryText(8, 1) + "=2:3"}, "Set success."},
        {"address, mask, VLAN and priority in order",
         [](auto& d) {
             // The fields are typed in reverse screen order, yet the SET still carries columns 2,
             // 3, 13 and 15 in that order.
             d.EthernetInterfaceEdit9->setText("5");
             d.EthernetInterfaceEdit8->setText("100");
             d.EthernetInterfaceEdit2->setText("255.255.0.0");
             d.EthernetInterfaceEdit1->setText("10.1.1.1");
         },
         {EntryText(2, 1) + "=64:10 1 1 1", EntryText(3, 1) + "=64:255 255 0 0", EntryText(13, 1) + "=2:100",
          EntryText(15, 1) + "=2:5"},
         "Set success."},
        {"nothing", [](auto&) {}, {}, "Nothing changed"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Choose rereads the uplink, but nothing resets the device between cases, so each case
        // starts from what the one before wrote.
        Choose("KWO_L_DC", 1);
        c.change(*dialog);
        dialog->ApplyBtnClick();
        const auto sets = Sets();
        if (c.sent.empty()) {
            EXPECT_TRUE(sets.empty());
        } else {
            ASSERT_EQ(sets.size(), 1u);
            EXPECT_EQ(Bindings(sets[0]), c.sent);
        }
        EXPECT_EQ(user.MessageTexts(), QStringList{c.message});
    }
    // The device holds what was sent, and the screen read it back.
    EXPECT_EQ(dialog->EthernetInterfaceEdit1->text(), "10.1.1.1");
    EXPECT_EQ(Number(Column(10, 1)), 250);
}

// Apply checks no address; the address, the mask and the gateway are written as the SET layer
// reads them (decimal, or hexadecimal after "0x", never octal), and a text it does not take
// fails with nothing sent. The agent list follows with the address in its normal form.
TEST_F(EthernetPortConfigurationTest, ATypedAddressIsWrittenAsTheSetLayerReadsIt)
{
    struct Case {
        const char* typed;
        const char* sent;  // none when refused
    };
    // Leading zeros stay decimal, and "0x" is hexadecimal. These are refused: 256, a space on
    // either side, a "$" prefix, three parts, and an empty text (except for the gateway).
    const Case cases[] = {
        {"10.2.2.010", "10.2.2.10"},  {"10.0.0.0010", "10.0.0.10"}, {"192.168.001.001", "192.168.1.1"},
        {"08.1.1.1", "8.1.1.1"},      {"0x0A.0.0.1", "10.0.0.1"},   {"256.1.1.1", nullptr},
        {" 1.2.3.4", nullptr},        {"1.2.3.4 ", nullptr},        {"1.2.3", nullptr},
        {"$0A.0.0.1", nullptr},       {"", nullptr},
    };
    const auto record = std::make_shared<int>(7);
    std::vector<std::string> readdressed;
    // The list's selected agent has the address column 2 is reset to, so an accepted address
    // change renames it. Each rename is recorded and accepted.
    screen::InstallAgentListAccess(
        {[&]() -> std::optional<screen::ListedAgent> { return screen::ListedAgent{"192.168.1.1", "rack", record}; },
         [&](const screen::ListedAgent&, const platform::net::Ipv4Address& address) {
             readdressed.push_back(address.Dotted());
             return true;
         }});
    using Edit = QLineEdit* TEthernetPortConfigurationDialog::*;
    for (const Edit edit : {&TEthernetPortConfigurationDialog::EthernetInterfaceEdit1,
                            &TEthernetPortConfigurationDialog::EthernetInterfaceEdit2,
                            &TEthernetPortConfigurationDialog::Gateway}) {
        const bool address = edit == &TEthernetPortConfigurationDialog::EthernetInterfaceEdit1;
        const bool gateway = edit == &TEthernetPortConfigurationDialog::Gateway;
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string("\"") + c.typed + (address ? "\" address" : gateway ? "\" gateway" : "\" mask"));
            // An empty gateway is sent as 0.0.0.0.
            const char* const sent = gateway && *c.typed == '\0' ? "0.0.0.0" : c.sent;
            agent->Mib().Set(Column(2, 1), AsnValue::MakeOctets(std::string("\xc0\xa8\x01\x01", 4), snmp::asn::IpAddress));
            Choose("KWO_L_DC", 1);
            readdressed.clear();
            ((*dialog).*edit)->setText(c.typed);
            // The gateway has its own Apply button and its own failure message.
            gateway ? dialog->ApplyGwBtnClick() : dialog->ApplyBtnClick();
            EXPECT_EQ(SentAddresses(), (sent ? std::vector<std::string>{sent} : std::vector<std::string>{}));
            if (!sent) {
                EXPECT_TRUE(Sets().empty());
            }
            const char* const failed =
                gateway ? "Set failed!"
                        : "Set failed maybe because of connection lost or Specified action conflicts with the IP support "
                          "on interface!";
            EXPECT_EQ(user.MessageTexts().value(0), sent ? "Set success." : failed);
            // Only an address change renames the listed agent. A mask or gateway change never
            // does.
            EXPECT_EQ(readdressed, (address && sent ? std::vector<std::string>{sent} : std::vector<std::string>{}));
        }
    }
}

TEST_F(EthernetPortConfigurationTest, ChecksStopApplyBeforeAnythingIsSent)
{
    struct Case {
        QLineEdit* TEthernetPortConfigurationDialog::*edit;
        const char* text;
        const char* message;
    };
    // 0 and 301 lie outside the rate limit's range, 4096 outside the VLAN's, and 8 outside the
    // priority's. An empty priority fails the number check before any range is tried.
    const Case cases[] = {
        {&TEthernetPortConfigurationDialog::EthernetInterfaceEdit6, "0", "Output Rate Limit's value is out of range."},
        {&TEthernetPortConfigurationDialog::EthernetInterfaceEdit6, "301", "Output Rate Limit's value is out of range."},
        {&TEthernetPortConfigurationDialog::EthernetInterfaceEdit8, "4096", "Management VLAN ID's value is out of range."},
        {&TEthernetPortConfigurationDialog::EthernetInterfaceEdit9, "8",
         "Tagged PDU Management Priority's value is out of range."},
        {&TEthernetPortConfigurationDialog::EthernetInterfaceEdit9, "", "'' is not a valid integer value"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Choose("KWO_L_DC", 1);
        ((*dialog).*c.edit)->setText(c.text);
        dialog->ApplyBtn->click();
        EXPECT_TRUE(agent->Log().empty());
        EXPECT_EQ(user.MessageTexts(), QStringList{c.message});
    }
}

TEST_F(EthernetPortConfigurationTest, TheAgentListFollowsAnAcknowledgedChangeOfItsAddressOnly)
{
    struct Case {
        const char* name;
        const char* listed;  // the selected agent's address
        bool refused;
        const char* followed;  // the new address given to the agent, or none
    };
    const Case cases[] = {
        {"acknowledged", "192.168.1.1", false, "10.9.9.9"},
        {"refused", "192.168.1.1", true, nullptr},
        {"another interface's address", "192.168.7.7", false, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        agent->Mib().Set(Column(2, 1), AsnValue::MakeOctets(std::string("\xc0\xa8\x01\x01", 4), snmp::asn::IpAddress));
        auto record = std::make_shared<int>(7);
        std::vector<std::string> readdressed;
        screen::InstallAgentListAccess(
            {[&]() -> std::optional<screen::ListedAgent> { return screen::ListedAgent{c.listed, "rack", record}; },
             [&](const screen::ListedAgent& listed, const platform::net::Ipv4Address& address) {
                 // The rename must come with the record the list gave, so it changes the entry
                 // that was listed.
                 EXPECT_EQ(listed.record, record);
                 readdressed.push_back(address.Dotted());
                 return true;
             }});
        // In the refused case, column 2 refuses SETs, so the address change is not acknowledged.
        if (c.refused)
            RefuseSets(Column(2, 1));
        Choose("KWO_L_DC", 1);
        dialog->EthernetInterfaceEdit1->setText("10.9.9.9");
        dialog->ApplyBtnClick();
        EXPECT_EQ(readdressed, c.followed ? std::vector<std::string>{c.followed} : std::vector<std::string>{});
        EXPECT_EQ(user.MessageTexts().value(0),
                  c.refused ? "Set failed maybe because of connection lost or Specified action conflicts with the IP "
                              "support on interface!"
                            : "Set success.");
        // Removes the set handler on column 2, so a refusal set up in one case does not carry into
        // the next.
        agent->Mib().OnSet(Column(2, 1), nullptr);
    }
}

TEST_F(EthernetPortConfigurationTest, TheThirdUplinkOfAThreeUplinkModelIsShownWithoutAddAndDelete)
{
    UseDevice("KWO_VOVE_M_DC");
    TEthernetPortConfigurationDialog& d = *dialog;
    // Every modal dialog answers 0 at once, so opening from the menu runs without a user.
    user.ScriptModal([](QDialog&) { return 0; });
    // Selecting port 26 on this model picks the third uplink.
    OpenEthernetInterface("KWO_VOVE_M_DC", 26, true);
    ASSERT_EQ(d.EthernetInterfaceComboBox->count(), 3);
    EXPECT_EQ(d.EthernetInterfaceComboBox->currentText(), "Ethernet port-3");
    EXPECT_TRUE(d.AddBtn->isHidden());
    EXPECT_TRUE(d.DeleteBtn->isHidden());
    EXPECT_FALSE(d.ApplyBtn->isHidden());
    // The third uplink's rate limit is read-only and its duplex list is disabled. Its line speed
    // and the gateway are still read.
    EXPECT_TRUE(d.EthernetInterfaceEdit6->isReadOnly());
    EXPECT_FALSE(d.DuplexComboBox->isEnabled());
    EXPECT_EQ(d.EthernetInterfaceEdit10->text(), "1000");
    EXPECT_EQ(d.Gateway->text(), devicesim::SimulatedDefaultGateway);
    // What was read is row 3's.
    bool readThird = false;
    for (const auto& request : agent->Log())
        for (const auto& binding : request.bindings)
            readThird |= OidToText(binding.name) == EntryText(2, 3);
    EXPECT_TRUE(readThird);

    // Apply stays for the third uplink and writes its row.
    agent->ClearLog();
    d.EthernetInterfaceEdit1->setText("10.3.3.3");
    d.ApplyBtnClick();
    ASSERT_EQ(Sets().size(), 1u);
    EXPECT_EQ(Bindings(Sets()[0]), std::vector<std::string>{EntryText(2, 3) + "=64:10 3 3 3"});

    // Uplinks 1 and 2 are written with Add and Delete.
    SelectUplink(*d.EthernetInterfaceComboBox, 1);
    d.RefreshBtnClick();
    EXPECT_FALSE(d.AddBtn->isHidden());
    EXPECT_FALSE(d.DeleteBtn->isHidden());
    EXPECT_FALSE(d.EthernetInterfaceEdit6->isReadOnly());
}

TEST_F(EthernetPortConfigurationTest, TheMenuChoosesTheUplinkPickedOnTheStatusMonitor)
{
    struct Case {
        const char* model;
        int selectedPort;
        bool fromPopup;
        int entries;
        int chosen;
    };
    // KWO_M_DC lists two uplinks. Port 25 chooses index 1, and port 3 chooses index 0 from the
    // menu but none from the popup. Port 50 of KWO_VOVE_L_AC chooses the third of three, and an
    // unknown model lists nothing.
    const Case cases[] = {
        {"KWO_M_DC", 25, false, 2, 1}, {"KWO_M_DC", 3, false, 2, 0}, {"KWO_M_DC", 3, true, 2, -1},
        {"KWO_VOVE_L_AC", 50, false, 3, 2}, {"UNKNOWN", 50, false, 0, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.model) + " " + std::to_string(c.selectedPort));
        user.ScriptModal([](QDialog&) { return 0; });
        OpenEthernetInterface(c.model, c.selectedPort, c.fromPopup);
        EXPECT_EQ(dialog->EthernetInterfaceComboBox->count(), c.entries);
        EXPECT_EQ(dialog->EthernetInterfaceComboBox->currentIndex(), c.chosen);
    }
    // No uplink: the failure state, and no row 0 is asked for.
    EXPECT_TRUE(dialog->EthernetInterfaceEdit1->text().isEmpty());
    EXPECT_TRUE(dialog->EthernetInterfaceEdit1->isReadOnly());
}

TEST_F(EthernetPortConfigurationTest, DeleteRemovesTheBridgePortThenTheInterface)
{
    user.ScriptAnswer(platform::ui::Answer::Yes);
    Choose("KWO_L_DC", 2);
    user.ScriptAnswer(platform::ui::Answer::Yes);
    dialog->DeleteBtnClick();
    const auto sets = Sets();
    // The first SET writes 2 into port 386's interface cell together with 6 in the bridge port's
    // status. The second writes 6 into uplink 2's column 20. The interface row is destroyed only
    // after the bridge port.
    ASSERT_EQ(sets.size(), 2u);
    EXPECT_EQ(Bindings(sets[0]), (std::vector<std::string>{".1.3.6.1.2.1.17.1.4.1.2.386=2:2",
                                                           OidToText(Private(".3.1.1.1.386")) + "=2:6"}));
    EXPECT_EQ(Bindings(sets[1]), std::vector<std::string>{EntryText(20, 2) + "=2:6"});
    // Only the confirmation appears; a successful delete adds no message of its own.
    EXPECT_EQ(user.MessageTexts(), QStringList{"Are you sure you want to delete ethernet port-2?"});
    // The uplink stays listed; its read now fails.
    EXPECT_EQ(Octets(Column(20, 2)), "<none>");
    EXPECT_TRUE(dialog->EthernetInterfaceEdit1->text().isEmpty());

    // Once more: there is nothing to delete, and nothing is written.
    agent->ClearLog();
    user.Clear();
    user.ScriptAnswer(platform::ui::Answer::Yes);
    // A second Delete still asks for confirmation, then finds no row and says so without sending
    // any SET.
    dialog->DeleteBtnClick();
    EXPECT_TRUE(Sets().empty());
    EXPECT_EQ(user.MessageTexts(),
              QStringList({"Are you sure you want to delete ethernet port-2?", "Ethernet port-2 isn't existed"}));
}

TEST_F(EthernetPortConfigurationTest, ARefusedBridgePortLeavesTheInterface)
{
    // Port 385 is uplink 1's bridge port, as 386 is uplink 2's. When it is refused, Delete stops
    // after that first SET.
    RefuseSets(Private(".3.1.1.1.385"));
    user.ScriptAnswer(platform::ui::Answer::Yes);
    dialog->DeleteBtnClick();
    ASSERT_EQ(Sets().size(), 1u);
    // Message 0 is the confirmation, and message 1 is the failure.
    EXPECT_EQ(user.MessageTexts().value(1), "Delete bridge port of ethernet port-1 failed!");
    // Column 20 of uplink 1 still reads 1, and the field still shows the uplink's address.
    EXPECT_EQ(Number(Column(20, 1)), 1);
    EXPECT_EQ(dialog->EthernetInterfaceEdit1->text(), "192.168.1.1");
}

TEST_F(EthernetPortConfigurationTest, AddWarnsOnResidentialBridgingAndStillOpensTheAddDialog)
{
    GlobalDialog<TAddEthernetDialog> add{AddEthernetDialog};
    // Setting this object to 3 gives the residential bridge mode the warning names.
    agent->Mib().Set(Private(".6.2.15.0"), AsnValue::MakeInteger(3));
    dialog->AddBtnClick();
    EXPECT_EQ(user.MessageTexts(),
              QStringList{"Ethernet-1 and ethernet-2 can't work at the same time when bridge mode is residential."});
    const auto& records = user.Records();
    // The Add dialog counts as shown when some modal record bears its name, so the warning does
    // not stop it from opening.
    const bool shown = std::any_of(records.begin(), records.end(), [](const auto& record) {
        return record.kind == platform::ui::UserDialogRecorder::Kind::Modal && record.dialogName == "AddEthernetDialog";
    });
    EXPECT_TRUE(shown);
}

// Tab goes down the form as it reads: from the management priority to the duplex list, the
// three speeds, and only then the line speed below them.
TEST_F(EthernetPortConfigurationTest, TabGoesDownTheFormAsItReads)
{
    std::vector<std::string> order;
    QWidget* at = dialog->EthernetInterfaceEdit9;
    // Each step walks the focus chain past widgets without Tab focus, so it lands where one Tab
    // press would.
    for (int step = 0; step < 5; ++step) {
        do
            at = at->nextInFocusChain();
        while (!(at->focusPolicy() & Qt::TabFocus));
        order.push_back(at->objectName().toStdString());
    }
    EXPECT_EQ(order, (std::vector<std::string>{"DuplexComboBox", "RadioButton1", "RadioButton2", "RadioButton3",
                                               "EthernetInterfaceEdit10"}));
}

}  // namespace
