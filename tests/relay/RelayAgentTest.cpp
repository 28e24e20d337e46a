// The DHCP relay agent and PPPoE intermediate agent dialogs against the simulated device: the
// port rows they write, the circuit IDs they show, the status Apply with its control rules and
// its input checks.

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>

#include "dialogs/relay/DHCPRelayAgentDlg.h"
#include "dialogs/relay/PPPoEIntermediateAgentDlg.h"
#include "dialogs/relay/RelayControlRules.h"
#include "platform/ui/HandlerGuard.h"
#include "tests/relay/RelayTest.h"
#include "tests/snmp_ui/GlobalDialog.h"

namespace {

// Every test starts from the same three PVCs, bridge ports 1 to 3 at 0/35, 8/35 and 8/35.
// ClearCircuitIdTexts runs both before and after each test, so circuit ID settings that a test
// sets (as CircuitIdPort does) are gone again before the next test.
class RelayAgentTest : public RelayTest {
protected:
    void SetUp() override
    {
        RelayTest::SetUp();
        // Port 1 0/35 (bridge port 1), port 2 8/35 (2), port 3 8/35 (3).
        Give({{1, 0, 35}, {2, 8, 35}, {3, 8, 35}});
        ClearCircuitIdTexts();
    }
    void TearDown() override
    {
        ClearCircuitIdTexts();
        RelayTest::TearDown();
    }

    // Flattens each top-level item into its column texts joined by "|". A five-column row whose
    // last cell is empty therefore ends in "|", as in "Port3(8/35)|Client|Add always|0003-8-35|",
    // and a row with all five cells empty reads "||||".
    static QStringList Rows(const QTreeWidget& list)
    {
        QStringList rows;
        for (int i = 0; i < list.topLevelItemCount(); ++i) {
            QStringList cells;
            for (int column = 0; column < list.columnCount(); ++column)
                cells << list.topLevelItem(i)->text(column);
            rows << cells.join("|");
        }
        return rows;
    }

    // The port chosen and its status set as the operator does.
    static void Choose(TRelayPortDialog& dialog, const QString& port, const QString& status)
    {
        // The port goes first, because PortComboBoxChange sets the status control itself; the
        // status chosen here must come after it to be the one that stays.
        dialog.PortComboBox->setCurrentText(port);
        dialog.PortComboBoxChange();
        dialog.StatusComboBox->setCurrentText(status);
        dialog.StatusComboBoxChange();
    }

    void Shown(TRelayPortDialog& dialog)
    {
        // The show's own reads and messages are cleared after FormShow, so SetTexts and
        // MessageTexts hold only what the later Apply sends and says.
        dialog.FormShow();
        agent->ClearLog();
        user.Clear();
    }
};

// Port 3 has no row on the device. Choosing Client fills the edit with the default remote ID: port
// 3 as 0003, then VPI 8 and VCI 35. Even after the edit is cleared, that default is what goes out,
// and the trailing column-18 varbind is there to create the row.
TEST_F(RelayAgentTest, ClientOnANewRowSendsTheDefaultRemoteIdAndCreatesTheRow)
{
    GlobalDialog<TDHCPRelayAgentDialog> dialog{DHCPRelayAgentDialog};
    Shown(*dialog);
    Choose(*dialog, "Port3(8/35)", "Client");
    EXPECT_EQ(dialog->RemoteIDEdit->text(), "0003-8-35");
    dialog->RemoteIDEdit->clear();
    dialog->ApplyButtonClick();
    EXPECT_EQ(SetTexts(), (std::vector<std::string>{"P.29.5.1.3.3.4097=1 P.29.5.1.4.3.4097=2 P.29.5.1.5.3.4097=2 "
                                                    "P.29.5.1.8.3.4097='0003-8-35' P.29.5.1.18.3.4097=4"}));
    EXPECT_EQ(user.MessageTexts(), QStringList({"Set DRA configuration success."}));
    EXPECT_TRUE(Rows(*dialog->DRAListView).contains("Port3(8/35)|Client|Add always|0003-8-35|"));
}

// The device's row for port 1 was read at the show, so the Apply sends the four field varbinds and
// no creation varbind. With Disable the remote ID goes out empty.
TEST_F(RelayAgentTest, ARowReadSinceTheShowingIsNotCreatedAgain)
{
    GlobalDialog<TDHCPRelayAgentDialog> dialog{DHCPRelayAgentDialog};
    Shown(*dialog);  // the device holds a row for bridge port 1
    Choose(*dialog, "Port1(0/35)", "Disable");
    dialog->ApplyButtonClick();
    EXPECT_EQ(SetTexts(), (std::vector<std::string>{"P.29.5.1.3.1.4097=1 P.29.5.1.4.1.4097=1 P.29.5.1.5.1.4097=1 "
                                                    "P.29.5.1.8.1.4097=''"}));
}

// The number after "/" in the circuit ID is the port number plus 148 on every model.
struct CircuitIdCase {
    // The device model handed to UseDevice.
    const char* model;
    // The expected text of the row's last column.
    const char* cell;
};
class CircuitIdPort : public RelayAgentTest, public ::testing::WithParamInterface<CircuitIdCase> {};

// With base text "DSL " and all three flags set, port 2 at 8/35 gives "DSL /150:8.35": the base
// text, then "/" and 2 + 148 = 150, then ":" and the VPI 8, then "." and the VCI 35.
TEST_P(CircuitIdPort, IsThePortPlus148OnEveryModel)
{
    UseDevice(GetParam().model);
    Give({{1, 0, 35}, {2, 8, 35}});
    // Puts a relay row on the device for bridge port 2 with remote ID "r"; the listed "Client" and
    // "Add if not exists" come from this row.
    devicesim::SetDraPort(agent->Mib(), {2, 2, 3, "r"});
    CircuitIdBaseText = "DSL ";
    CircuitIdHasPort = CircuitIdHasVpi = CircuitIdHasVci = 1;
    GlobalDialog<TDHCPRelayAgentDialog> dialog{DHCPRelayAgentDialog};
    dialog->FormShow();
    EXPECT_TRUE(Rows(*dialog->DRAListView).contains(QString("Port2(8/35)|Client|Add if not exists|r|") + GetParam().cell))
        << Rows(*dialog->DRAListView).join("\n").toStdString();
}

// Each instance is named by its model string, so a failure points at the model.
INSTANTIATE_TEST_SUITE_P(Relay, CircuitIdPort,
                         ::testing::Values(CircuitIdCase{"KWO_L_DC", "DSL /150:8.35"},
                                           CircuitIdCase{"KWO_S_AC", "DSL /150:8.35"},
                                           CircuitIdCase{"KWO_VOVE_M_AC", "DSL /150:8.35"}),
                         [](const auto& info) { return std::string(info.param.model); });

// Writes a row with index 900 into columns 4, 5, 8, 13 and 14, with octets "x" in column 8 and
// integer 1 in the others. Its bridge port matches no listed port, so it is listed as an all-empty
// row and is never recorded in RowSeen, while 385 still is; the check is therefore not that
// nothing at all was recorded.
TEST_F(RelayAgentTest, ARowOfABridgePortBeyondTheUplinksIsListedEmptyAndNeverCountsAsRead)
{
    const snmp::Oid entry = devicesim::DraPortEntry();
    for (uint32_t column : {4u, 5u, 8u, 13u, 14u}) {
        snmp::Oid oid = entry;
        oid.insert(oid.end(), {column, 900, 4097});
        agent->Mib().Set(oid, column == 8 ? snmp::AsnValue::MakeOctets("x") : snmp::AsnValue::MakeInteger(1));
    }
    GlobalDialog<TDHCPRelayAgentDialog> dialog{DHCPRelayAgentDialog};
    dialog->FormShow();
    EXPECT_TRUE(Rows(*dialog->DRAListView).contains("||||"));
    EXPECT_FALSE(dialog->RowSeen.Seen(900));
    EXPECT_TRUE(dialog->RowSeen.Seen(385));
}

TEST_F(RelayAgentTest, EnableWithBothRulesSendsTheirCreationThenTheStatus)
{
    // Both rules already exist as DRA_CNTRL at IDs 2 and 5, and the Apply reuses them. Their
    // creation requests go to 2 with 68 and to 5 with 67, the DHCP client and server ports, at
    // four requests each; the status SET comes last, which makes nine. No field is typed, so the
    // status values are those of the shown device.
    Rules({{2, "DRA_CNTRL"}, {5, "DRA_CNTRL"}});
    GlobalDialog<TDHCPRelayAgentDialog> dialog{DHCPRelayAgentDialog};
    Shown(*dialog);
    dialog->DRAStatusComboBox->setCurrentIndex(0);
    dialog->ApplyDRAStatusButtonClick();
    const auto sets = SetTexts();
    ASSERT_EQ(sets.size(), 9u);
    EXPECT_EQ(sets[1], "P.10.7.1.11.2.1=4 P.10.7.1.3.2.1=68 P.10.7.1.7.2.1=1");
    EXPECT_EQ(sets[5], "P.10.7.1.11.5.1=4 P.10.7.1.3.5.1=67 P.10.7.1.7.5.1=1");
    EXPECT_EQ(sets[8], "P.29.8.1.0=1 P.29.8.2.0=10.0.0.1 P.29.8.3.0=1 P.29.8.6.0=10 P.29.8.7.0=10.0.0.2 P.29.8.8.0=0");
    EXPECT_EQ(user.MessageTexts(), QStringList({"Set DSLAM DRA information success."}));
}

// The status goes with its rules: a rule read that stopped inside the table writes neither.
TEST_F(RelayAgentTest, ABrokenRuleWalkIsReportedAndNothingIsWritten)
{
    // Three rules, none of them DRA_CNTRL. With the walk broken after two rows, any ID chosen from
    // the two rows read could be the unread ID 3.
    Rules({{1, "a"}, {2, "b"}, {3, "c"}});
    GlobalDialog<TDHCPRelayAgentDialog> dialog{DHCPRelayAgentDialog};
    Shown(*dialog);
    dialog->DRAStatusComboBox->setCurrentIndex(1);
    BreakRuleWalkAfterTwoRows();
    platform::ui::RunHandler([&] { dialog->ApplyDRAStatusButtonClick(); });
    EXPECT_EQ(user.MessageTexts(), QStringList({"Get filter rule table failed."}));
    EXPECT_TRUE(SetTexts().empty());
    // Both rule IDs stay 0, so nothing from the broken read is kept for a later Apply.
    EXPECT_EQ(dialog->ClientRuleId, 0);
    EXPECT_EQ(dialog->ServerRuleId, 0);
}

TEST_F(RelayAgentTest, ATypedAddressIsWrittenAsTheNumbersItsCheckRead)
{
    struct Case {
        const char* typed;
        const char* sent;           // none when refused
        const char* serverRefused;  // the messages of a refusal
        const char* agentRefused;
    };
    const Case cases[] = {
        {"10.2.2.010", "10.2.2.10", nullptr, nullptr},
        {"010.0.0.9", "10.0.0.9", nullptr, nullptr},
        {"1.2.3.04", "1.2.3.4", nullptr, nullptr},
        {"08.1.1.1", "8.1.1.1", nullptr, nullptr},
        {" 1.2.3.4", "1.2.3.4", nullptr, nullptr},
        {"256.1.1.1", nullptr, "Failed. Server IP Address is wrong", "Failed. relay agent IP Address is wrong"},
        {"1.2.3", nullptr, "Failed! Server IP Address is wrong", "Failed! Agent IP Address is wrong"},
    };
    GlobalDialog<TDHCPRelayAgentDialog> dialog{DHCPRelayAgentDialog};
    // Each case runs once in the server field and once in the agent field, with the other field
    // holding a valid address. Shown at the top of each pass clears the previous pass's log and
    // messages.
    for (const bool server : {true, false}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.typed) + (server ? " server" : " agent"));
            Shown(*dialog);
            dialog->DRAStatusComboBox->setCurrentIndex(1);
            dialog->ServerIPAddress->setText(server ? c.typed : "10.0.0.9");
            dialog->VLANIDEdit1->setText("10");
            dialog->AgentIpAddress->setText(server ? "10.0.0.8" : c.typed);
            dialog->ApplyDRAStatusButton->click();
            // A null sent value marks a refused case.
            if (c.sent) {
                EXPECT_EQ(SentAddresses(), (server ? std::vector<std::string>{c.sent, "10.0.0.8"}
                                                   : std::vector<std::string>{"10.0.0.9", c.sent}));
                EXPECT_EQ(user.MessageTexts(), QStringList({"Set DSLAM DRA status success."}));
            } else {
                EXPECT_TRUE(Sets().empty());
                EXPECT_EQ(user.MessageTexts(), QStringList({server ? c.serverRefused : c.agentRefused}));
            }
        }
    }
}

struct InputCase {
    // The server address typed.
    const char* server;
    // The VLAN ID typed.
    const char* vlan;
    // The agent address typed.
    const char* agent;
    // The one message expected.
    const char* message;
};
class DraStatusInput : public RelayAgentTest, public ::testing::WithParamInterface<InputCase> {};

// Each bad field stops the Apply before any request: an empty address, a seven-digit string with
// no dots, five parts or a part over 255, VLAN 4095 outside 1 to 4094, or text that is not an
// integer.
TEST_P(DraStatusInput, IsRefusedWithNothingSent)
{
    GlobalDialog<TDHCPRelayAgentDialog> dialog{DHCPRelayAgentDialog};
    Shown(*dialog);
    dialog->ServerIPAddress->setText(GetParam().server);
    dialog->VLANIDEdit1->setText(GetParam().vlan);
    dialog->AgentIpAddress->setText(GetParam().agent);
    dialog->ApplyDRAStatusButton->click();
    EXPECT_EQ(user.MessageTexts(), QStringList({GetParam().message}));
    EXPECT_TRUE(Sets().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Relay, DraStatusInput,
    ::testing::Values(InputCase{"", "1", "10.0.0.2", "Failed! Server IP Address is empty"},
                      InputCase{"10.1.1", "1", "10.0.0.2", "Failed! Server IP Address is wrong"},
                      InputCase{"1234567", "1", "10.0.0.2", "Failed! Server IP Address is wrong"},
                      InputCase{"1.2.3.4.5", "1", "10.0.0.2", "Failed. Server IP Address is wrong"},
                      InputCase{"256.1.1.1", "1", "10.0.0.2", "Failed. Server IP Address is wrong"},
                      InputCase{"10.0.0.1", "4095", "10.0.0.2", "Vlan ID's value isn't between the range : 1~4094."},
                      InputCase{"10.0.0.1", "N/A", "10.0.0.2", "'N/A' is not a valid integer value"},
                      InputCase{"10.0.0.1", "1", "", "Failed! Agent IP Address is empty"},
                      InputCase{"10.0.0.1", "1", "1.2.3.4.5", "Failed. relay agent IP Address is wrong"},
                      InputCase{"10.0.0.1", "1", "1234567", "Failed! Agent IP Address is wrong"}));

TEST_F(RelayAgentTest, EachAgentLabelsTheCircuitIdFormatInItsOwnWords)
{
    GlobalDialog<TDHCPRelayAgentDialog> dra{DHCPRelayAgentDialog};
    GlobalDialog<TPPPoEIntermediateAgentDialog> pia{PPPoEIntermediateAgentDialog};
    // The labels are found by object name, so both dialogs must keep that name; the only expected
    // difference is the capital F.
    const auto* draLabel = dra->findChild<QLabel*>("CIDFormatEditLabel");
    const auto* piaLabel = pia->findChild<QLabel*>("CIDFormatEditLabel");
    ASSERT_NE(draLabel, nullptr);
    ASSERT_NE(piaLabel, nullptr);
    EXPECT_EQ(draLabel->text(), "Circuit ID Format: ");
    EXPECT_EQ(piaLabel->text(), "Circuit ID format: ");
}

// The device holds a row for port 2, so Disable sends no creation varbind. The remote ID column is
// written twice in one SET: first empty, then with the default "0002-8-35".
TEST_F(RelayAgentTest, PppoeDisableSendsTheRemoteIdEmptyThenTheDefault)
{
    GlobalDialog<TPPPoEIntermediateAgentDialog> dialog{PPPoEIntermediateAgentDialog};
    Shown(*dialog);  // the device holds a row for bridge port 2
    Choose(*dialog, "Port2(8/35)", "Disable");
    dialog->ApplyButtonClick();
    EXPECT_EQ(SetTexts(), (std::vector<std::string>{"P.29.2.1.3.2.4097=1 P.29.2.1.4.2.4097=2 P.29.2.1.5.2.4097=1 "
                                                    "P.29.2.1.8.2.4097='' P.29.2.1.8.2.4097='0002-8-35'"}));
    EXPECT_EQ(user.MessageTexts(), QStringList({"Set PIA configuration success."}));
}

// On a row that was already read, Client with an empty remote ID is refused and nothing is sent.
TEST_F(RelayAgentTest, PppoeClientOnARowReadNeedsARemoteId)
{
    GlobalDialog<TPPPoEIntermediateAgentDialog> dialog{PPPoEIntermediateAgentDialog};
    Shown(*dialog);
    Choose(*dialog, "Port2(8/35)", "Client");
    dialog->RemoteIDEdit->clear();
    dialog->ApplyButtonClick();
    EXPECT_EQ(user.MessageTexts(), QStringList({"Mandatory parameter not specified: Remote ID"}));
    EXPECT_TRUE(Sets().empty());
}

// On a new row the typed remote ID is replaced by the default "0003-8-35", and the trailing
// column-17 varbind creates the row; the list then shows the default.
TEST_F(RelayAgentTest, PppoeClientOnANewRowTakesTheDefaultRemoteId)
{
    GlobalDialog<TPPPoEIntermediateAgentDialog> dialog{PPPoEIntermediateAgentDialog};
    Shown(*dialog);
    Choose(*dialog, "Port3(8/35)", "Client");
    dialog->RemoteIDEdit->setText("typed");
    dialog->ApplyButtonClick();
    EXPECT_EQ(SetTexts(), (std::vector<std::string>{"P.29.2.1.3.3.4097=1 P.29.2.1.4.3.4097=1 P.29.2.1.5.3.4097=2 "
                                                    "P.29.2.1.8.3.4097='0003-8-35' P.29.2.1.17.3.4097=4"}));
    EXPECT_TRUE(Rows(*dialog->PIAListView).contains("Port3(8/35)|Client|Add always|0003-8-35|"));
}

TEST_F(RelayAgentTest, PppoeEnableCreatesItsRuleOnAFreeIdThenSetsTheStatus)
{
    // IDs 1, 2, 3 and 5 are in use and none of them is PIA_CTRL, so the rule takes the lowest free
    // ID, 4. Its four creation requests and the status SET make five, and ControlRuleId keeps the
    // 4.
    Rules({{1, "a"}, {2, "b"}, {3, "c"}, {5, "d"}});
    GlobalDialog<TPPPoEIntermediateAgentDialog> dialog{PPPoEIntermediateAgentDialog};
    Shown(*dialog);
    dialog->PIAStatusComboBox->setCurrentIndex(0);
    dialog->ApplyPIAStatusButtonClick();
    const auto sets = SetTexts();
    ASSERT_EQ(sets.size(), 5u);
    EXPECT_EQ(sets[0], "P.10.1.1.2.4=4 P.10.1.1.3.4='PIA_CTRL' P.10.1.1.6.4=1 P.10.1.1.11.4=2 P.10.1.1.15.4=4");
    EXPECT_EQ(sets[4], "P.29.4.1.0=1");
    EXPECT_EQ(user.MessageTexts(), QStringList({"Set DSLAM PIA status success."}));
    EXPECT_EQ(dialog->ControlRuleId, 4);
}

}  // namespace
