// The hidden DHCP relay configuration dialog against the simulated device: switching the relay on
// and off with its rule 301, the address checks and the remote ID page.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "dialogs/relay/DHCPRelayConfigurationDlg.h"
#include "snmp/ui/ScalarScreen.h"
#include "tests/relay/RelayTest.h"
#include "tests/snmp_ui/GlobalDialog.h"

namespace {

// The SETs that create rule 301, in the order the dialog sends them. Rows are created with status
// 4 and the sub-row carries 67; the last entry is created only after the rule's column 5 is set to
// 1.
const std::vector<std::string> RuleCreation = {
    "P.10.1.1.2.301=4 P.10.1.1.3.301='dhcp' P.10.1.1.6.301=1 P.10.1.1.15.301=4",
    "P.10.7.1.5.301.1=67 P.10.7.1.8.301.1=1 P.10.7.1.11.301.1=4",
    "P.10.1.1.5.301=1",
    "P.10.10.1.5.4294967294.1.301=4",
};
// The same rows torn down in reverse order: status 6 on the last entry created, column 5 back to
// 2, then the sub-row, then the rule itself.
const std::vector<std::string> RuleRemoval = {
    "P.10.10.1.5.4294967294.1.301=6",
    "P.10.1.1.5.301=2",
    "P.10.7.1.11.301.1=6",
    "P.10.1.1.15.301=6",
};

class DhcpRelayConfigurationTest : public RelayTest {
protected:
    // Every test starts from a showing of the relay switched off. The log and the messages are
    // cleared, so only the test's own SETs and messages are counted.
    void SetUp() override
    {
        RelayTest::SetUp();
        screen::BeginDeviceHandler();
        dialog->FormShow();  // the device starts with the relay off
        agent->ClearLog();
        user.Clear();
    }
    GlobalDialog<TDHCPRelayConfigurationDialog> dialog{DHCPRelayConfigurationDialog};
};

TEST_F(DhcpRelayConfigurationTest, AReadOfARelayOffGreysItsControls)
{
    // A relay read as off leaves RadioButton2 checked and the circuit ID greyed, with the server
    // and circuit ID at their defaults.
    EXPECT_TRUE(dialog->RadioButton2->isChecked());
    EXPECT_TRUE(dialog->CheckBox2->isChecked());
    EXPECT_FALSE(dialog->CircuitIDEdit->isEnabled());
    EXPECT_EQ(dialog->ServerIPAddress->text(), "0.0.0.0");
    EXPECT_EQ(dialog->CircuitIDEdit->text(), "ipdslam-port-vpi-vci");
}

TEST_F(DhcpRelayConfigurationTest, SwitchOnCreatesTheRuleThenSendsTheScalars)
{
    dialog->RadioButton1->setChecked(true);  // its handler enables the controls
    EXPECT_TRUE(dialog->CircuitIDEdit->isEnabled());
    dialog->ServerIPAddress->setText("10.0.0.9");
    dialog->AgentIPAddress->setText("10.0.0.8");
    dialog->ApplyBtn->click();
    auto expected = RuleCreation;
    // The scalars go out in one SET after the four rule SETs: status 1, the server and agent
    // addresses, and the default circuit ID.
    expected.push_back("Q.1.1.1.0=1 Q.1.1.3.0=10.0.0.9 Q.1.1.4.0=10.0.0.8 Q.1.1.5.0='ipdslam-port-vpi-vci'");
    EXPECT_EQ(SetTexts(), expected);
    EXPECT_EQ(user.MessageTexts(), QStringList({"Apply success."}));
    EXPECT_EQ(Octets(Private(".10.1.1.3.301")), "dhcp");
    EXPECT_EQ(Number(Private2(".1.1.1.0")), 1);
}

TEST_F(DhcpRelayConfigurationTest, AFailedSwitchOnRemovesTheRule)
{
    dialog->RadioButton1->setChecked(true);
    RefuseSets(Private2(".1.1"));
    dialog->ApplyBtn->click();
    EXPECT_EQ(user.MessageTexts(), QStringList({"Set DHCP Relay configuration failed"}));
    const auto sets = SetTexts();
    // 9 = 4 rule-creation SETs + 1 refused scalar SET + 4 removal SETs; the rule is removed
    // because the switch-on failed.
    ASSERT_EQ(sets.size(), 9u);
    EXPECT_EQ(std::vector<std::string>(sets.end() - 4, sets.end()), RuleRemoval);
    EXPECT_EQ(Number(Private(".10.1.1.15.301")), -1);
}

TEST_F(DhcpRelayConfigurationTest, SwitchOffRemovesTheRuleOnlyWhenTheRelayWentOff)
{
    dialog->RadioButton1->setChecked(true);
    dialog->ApplyBtn->click();
    dialog->RadioButton2->setChecked(true);
    agent->ClearLog();
    user.Clear();
    RefuseSets(Private2(".1.1"));
    dialog->ApplyBtn->click();
    EXPECT_EQ(user.MessageTexts(), QStringList({"Set DHCP Relay configuration failed"}));
    // Switching off sends the scalar SET first. When that SET is refused, no removal follows and
    // the rule stays at status 1.
    EXPECT_EQ(SetTexts(), (std::vector<std::string>{"Q.1.1.1.0=0"}));
    EXPECT_EQ(Number(Private(".10.1.1.15.301")), 1);

    // Clearing the handler lifts the refusal, so the retried Apply succeeds and then removes the
    // rule.
    agent->Mib().OnSet(Private2(".1.1"), nullptr);
    agent->ClearLog();
    user.Clear();
    dialog->ApplyBtn->click();
    auto expected = std::vector<std::string>{"Q.1.1.1.0=0"};
    expected.insert(expected.end(), RuleRemoval.begin(), RuleRemoval.end());
    EXPECT_EQ(SetTexts(), expected);
    EXPECT_EQ(user.MessageTexts(), QStringList({"Apply success."}));
}

TEST_F(DhcpRelayConfigurationTest, ATypedAddressIsWrittenAsTheNumbersItsCheckRead)
{
    struct Case {
        const char* typed;
        const char* sent;     // none when refused
        const char* refused;  // the message after "Failed" and before the field's name
    };
    // Leading zeros are dropped from each number and a leading space is accepted. 256 is out of
    // range and refused with "Failed. ", while three numbers are refused with "Failed! ".
    const Case cases[] = {
        {"10.2.2.010", "10.2.2.10", nullptr}, {"010.0.0.9", "10.0.0.9", nullptr}, {"1.2.3.04", "1.2.3.4", nullptr},
        {"08.1.1.1", "8.1.1.1", nullptr},     {" 1.2.3.4", "1.2.3.4", nullptr},   {"256.1.1.1", nullptr, "Failed. "},
        {"1.2.3", nullptr, "Failed! "},
    };
    for (const bool server : {true, false}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.typed) + (server ? " server" : " agent"));
            // SetUp is rerun for each case, so one case's SETs, messages and field contents do not
            // carry into the next.
            SetUp();
            dialog->RadioButton1->setChecked(true);
            dialog->ServerIPAddress->setText(server ? c.typed : "10.0.0.9");
            dialog->AgentIPAddress->setText(server ? "10.0.0.8" : c.typed);
            dialog->ApplyBtn->click();
            if (c.sent) {
                // The address under test appears in its own position, server or agent, next to the
                // fixed address in the other field.
                EXPECT_EQ(SentAddresses(), (server ? std::vector<std::string>{c.sent, "10.0.0.8"}
                                                   : std::vector<std::string>{"10.0.0.9", c.sent}));
                EXPECT_EQ(user.MessageTexts(), QStringList({"Apply success."}));
            } else {
                EXPECT_TRUE(Sets().empty());
                EXPECT_EQ(user.MessageTexts(),
                          QStringList({QString(c.refused) + (server ? "Server" : "Agent") + " IP Address is wrong"}));
            }
        }
    }
}

// One refused combination: the server address and its box, the agent address, the circuit ID and
// the exact message expected.
struct AddressCase {
    const char* server;
    bool serverBox;
    const char* agent;
    const char* circuit;
    const char* message;
};
class DhcpRelayAddress : public DhcpRelayConfigurationTest, public ::testing::WithParamInterface<AddressCase> {};

TEST_P(DhcpRelayAddress, IsRefusedWithNothingSent)
{
    dialog->RadioButton1->setChecked(true);
    dialog->CheckBox3->setChecked(false);  // empties the agent edit
    dialog->CheckBox2->setChecked(GetParam().serverBox);
    dialog->ServerIPAddress->setText(GetParam().server);
    dialog->AgentIPAddress->setText(GetParam().agent);
    dialog->CircuitIDEdit->setText(GetParam().circuit);
    dialog->ApplyBtn->click();
    EXPECT_EQ(user.MessageTexts(), QStringList({GetParam().message}));
    EXPECT_TRUE(Sets().empty());
}

// The cases: a server with no agent breaks the both-or-none rule, three numbers give "Failed!",
// five numbers, 256 or an empty part give "Failed.", an empty circuit ID is refused, and a letter
// fails the integer conversion.
INSTANTIATE_TEST_SUITE_P(
    Relay, DhcpRelayAddress,
    ::testing::Values(
        AddressCase{"10.0.0.1", true, "", "c", "Server IP and agent IP must be set to [0.0.0.0] both or none of them."},
        AddressCase{"1.2.3", true, "1.2.3.4", "c", "Failed! Server IP Address is wrong"},
        AddressCase{"1.2.3.4.5", true, "1.2.3.4", "c", "Failed. Server IP Address is wrong"},
        AddressCase{"1.2.256.4", true, "1.2.3.4", "c", "Failed. Server IP Address is wrong"},
        AddressCase{"1.2..3.4", true, "1.2.3.4", "c", "Failed. Server IP Address is wrong"},
        AddressCase{"1.2.3.45", true, "1.2.3.4", "", "Circuit ID can't be empty."},
        AddressCase{"1.2.3.x", true, "1.2.3.4", "c", "'x' is not a valid integer value"}));

TEST_F(DhcpRelayConfigurationTest, TheRemoteIdPageListsThePvcsAndWritesTheChosenOne)
{
    // The list is sorted, so Port1(0/33), which is bridge port 3, comes first, and its remote ID
    // rid-3 is what gets shown.
    Give({{2, 8, 35}, {1, 0, 35}, {1, 0, 33}});  // bridge ports 1, 2, 3
    agent->Mib().Set(Private2(".1.2.1.2.3"), snmp::AsnValue::MakeOctets("rid-3"));
    dialog->PageControl1->setCurrentIndex(1);
    QStringList labels;
    for (int i = 0; i < dialog->RemoteIDComboBox->count(); ++i)
        labels << dialog->RemoteIDComboBox->itemText(i);
    EXPECT_EQ(labels, QStringList({"Port1(0/33)", "Port1(0/35)", "Port2(8/35)"}));
    EXPECT_EQ(dialog->RemoteIDEdit->text(), "rid-3");
    // Index 2 is Port2(8/35) on bridge port 1, so the write lands under .1.2.1.2.1.
    dialog->RemoteIDComboBox->setCurrentIndex(2);
    dialog->RemoteIDEdit->setText("new");
    dialog->ApplyBtn2->click();
    EXPECT_EQ(Octets(Private2(".1.2.1.2.1")), "new");
    EXPECT_EQ(user.MessageTexts(), QStringList({"Set success."}));
}

}  // namespace
