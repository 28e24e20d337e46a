// The RSTP dialog against the simulated device: what it shows of the bridge and an uplink, the
// six and the four items its two Apply buttons always send, their checks, and the uplink
// chosen from the status monitor.

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include "dialogs/bridge/RSTPConfigurationDlg.h"
#include "dialogs/common/PortChoice.h"
#include "platform/ui/HandlerGuard.h"
#include "tests/ElementOf.h"
#include "tests/bridge/SpanningTreeTest.h"
#include "tests/snmp_ui/NoPortOpener.h"
#include "tests/snmp_ui/GlobalDialog.h"

namespace {

using devicesim::RstpPortColumn;
using devicesim::RstpScalar;

class RstpConfigurationTest : public SpanningTreeTest {
protected:
    // Every showing in these tests goes through FormShow and then Forget, before the test's own
    // checks.
    void Show()
    {
        dialog->FormShow();
        Forget();
    }

    // Declared before dialog, so it is constructed before the dialog wrapper and destroyed after
    // it.
    NoPortOpener noPortOpener;
    GlobalDialog<TRSTPConfigurationDialog> dialog{RSTPConfigurationDialog};
};

TEST_F(RstpConfigurationTest, ShowsTheBridgeAndTheUplinkInTheirForms)
{
    SetInteger(RstpScalar(1), 0);
    // 32769 is 0x8001, the port ID shown; the 0 in column 10 shows with the same four hex digits,
    // as 0x0000.
    SetInteger(RstpPortColumn(2, 1), 32769);
    SetInteger(RstpPortColumn(10, 1), 0);
    // The 130 read is not shown as such: the uplink priority list shows its item 128.
    SetInteger(RstpPortColumn(3, 1), 130);
    SetInteger(RstpPortColumn(4, 1), 3);
    Show();
    EXPECT_EQ(dialog->RSTPStatusComboBox->currentText(), "Disable");
    EXPECT_EQ(dialog->STPVersionComboBox->currentText(), "RSTP");
    EXPECT_EQ(dialog->PriorityComboBox->currentText(), "32768");
    EXPECT_EQ(dialog->BridgeIDEdit->text(), "80 00 00 0e 2e 11 22 33");
    EXPECT_EQ(dialog->EthRSTPPortIDEdit->text(), "0x8001");
    EXPECT_EQ(dialog->EthDesignatedPortIDEdit->text(), "0x0000");
    EXPECT_EQ(dialog->EthPriorityComboBox->currentText(), "128");
    EXPECT_EQ(dialog->EthPortStateEdit->text(), "Learning");

    // Values outside the lists' encodings leave the controls.
    SetInteger(RstpScalar(2), 1);
    // 5 is not a port state, as 1 is not a version for scalar 2, so the second showing keeps the
    // first one's RSTP and Learning.
    SetInteger(RstpPortColumn(4, 1), 5);
    Show();
    EXPECT_EQ(dialog->STPVersionComboBox->currentText(), "RSTP");
    EXPECT_EQ(dialog->EthPortStateEdit->text(), "Learning");
}

TEST_F(RstpConfigurationTest, TheBridgeApplySendsItsSixItemsInOrder)
{
    Show();
    dialog->RSTPStatusComboBox->setCurrentIndex(1);
    dialog->ApplyDSLAMButtonClick();
    // One inner list, so all six go in a single SET and in this order: item 1 of the status list
    // goes out as 0, and the other five as the showing left them.
    EXPECT_EQ(SentSets(), (SetTexts{{T(RstpScalar(1)) + "=0", T(RstpScalar(2)) + "=2", T(RstpScalar(4)) + "=32768",
                                     T(RstpScalar(12)) + "=20", T(RstpScalar(13)) + "=2", T(RstpScalar(14)) + "=15"}}));
    EXPECT_EQ(user.MessageTexts(), QStringList{"Apply ok."});
    // The simulated device now holds the 0 sent.
    EXPECT_EQ(Number(RstpScalar(1)), 0);
}

// A timer a failed first read left blank says that read's failure.
TEST_F(RstpConfigurationTest, TheBridgeApplyAfterAFirstShowingWhoseReadFailedSaysThatFailure)
{
    BlankTimersSayTheReadsFailure(BridgeTimers<TRSTPConfigurationDialog>{
        &TRSTPConfigurationDialog::FormShow, &TRSTPConfigurationDialog::ApplyDSLAMButtonClick,
        &TRSTPConfigurationDialog::BridgeMaxAgeEdit, &TRSTPConfigurationDialog::BridgeHelloTimeEdit, RstpScalar(1),
        "Get snmp information failed."});
}

TEST_F(RstpConfigurationTest, TheBridgeChecksRunInTheirOrderAndSendNothing)
{
    struct Case {
        const char* maxAge;
        const char* hello;
        const char* forwardDelay;
        QString message;
    };
    // Each row breaks just one check, so the message shows where the order stops: 20, 2, 10 passes
    // the ranges but 2*(10-1)=18 is below 20; 20, 10, 15 passes the first formula, 28 >= 20, but
    // 20 is below 2*(10+1)=22.
    const Case cases[] = {
        {"41", "2", "30", "Bridge max age's value should be 6~40."},
        {"20", "11", "15", "Bridge hello time's value should be 1~10."},
        {"20", "2", "3", "Bridge forward delay's value should be 4~30."},
        {"20", "2", "10", "Parameters is against formula : 2*(Bridge forward delay - 1) >= Bridge max age"},
        {"20", "10", "15", "Parameters is against formula : Bridge max age >= 2*(Bridge hello time + 1)"},
        {"x", "2", "15", "'x' is not a valid integer value"},
    };
    Show();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message.toStdString());
        dialog->BridgeMaxAgeEdit->setText(c.maxAge);
        dialog->BridgeHelloTimeEdit->setText(c.hello);
        dialog->BridgeForwardDelayEdit->setText(c.forwardDelay);
        // Cleared each round so the expected list holds only this case's message.
        user.Clear();
        dialog->ApplyDSLAMButton->click();
        EXPECT_EQ(user.MessageTexts(), QStringList{c.message});
        EXPECT_TRUE(Sets().empty());
    }
}

TEST_F(RstpConfigurationTest, TheUplinkApplySendsItsFourItemsForTheChosenUplink)
{
    SetInteger(RstpPortColumn(3, 2), 130);
    // Item 1 is chosen before the showing, so the showing and the Apply use row 2, where 130 was
    // set.
    dialog->EthernetPortComboBox->setCurrentIndex(1);
    Show();
    dialog->EthPortPathCostEdit->setText("200000000");
    dialog->ApplyEthernetButtonClick();
    // All four go in one SET for row 2: the 130 read goes back as 128, the priority list's item,
    // and 200000000, the top of the range, is accepted.
    EXPECT_EQ(SentSets(), (SetTexts{{T(RstpPortColumn(5, 2)) + "=1", T(RstpPortColumn(11, 2)) + "=0",
                                     T(RstpPortColumn(3, 2)) + "=128", T(RstpPortColumn(6, 2)) + "=200000000"}}));
    EXPECT_EQ(user.MessageTexts(), QStringList{"Apply ok."});

    // Each lies one step outside 1~200000000.
    for (const char* refused : {"0", "200000001"}) {
        // The log is cleared so Sets sees only this round's traffic.
        agent->ClearLog();
        user.Clear();
        dialog->EthPortPathCostEdit->setText(refused);
        dialog->ApplyEthernetButtonClick();
        EXPECT_EQ(user.MessageTexts(), QStringList{"Port path cost's value should be 1~200000000."}) << refused;
        EXPECT_TRUE(Sets().empty()) << refused;
    }
}

TEST_F(RstpConfigurationTest, ARefusedSetSaysSoAndReadsAgain)
{
    Show();
    RefuseSets(RstpPortColumn(6, 1));
    dialog->ApplyEthernetButtonClick();
    EXPECT_EQ(user.MessageTexts(), QStringList{"Set RSTP port configuration failed."});
    // After the refusal and its message the dialog reads again: the last GET asks for 24 names.
    EXPECT_EQ(LastOf(Gets()).size(), 24u);
}

TEST_F(RstpConfigurationTest, OpenedForAnUplinkShowsThatUplink)
{
    struct Case {
        int selectedPort;
        int item;  // -1: none
    };
    // 48 DSL ports: the uplinks are 48, 49 and (on three-uplink models) 50.
    const Case cases[] = {{49, 1}, {48, 0}, {3, 0}, {50, -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.selectedPort);
        // Each round starts from item 1, so a result of 0 or -1 shows that the opener moved the
        // list.
        dialog->EthernetPortComboBox->setCurrentIndex(1);
        InstallPortOpener([&c] { return PortOpener{true, c.selectedPort}; });
        Show();
        EXPECT_EQ(dialog->EthernetPortComboBox->currentIndex(), c.item);
    }
    // With no uplink chosen there is no row to write: its read failed.
    platform::ui::RunHandler([this] { dialog->ApplyEthernetButtonClick(); });
    EXPECT_TRUE(Sets().empty());

    // From the main menu the uplink chosen before stays.
    dialog->EthernetPortComboBox->setCurrentIndex(1);
    InstallPortOpener({});
    Show();
    // The empty opener keeps item 1, set just before the showing.
    EXPECT_EQ(dialog->EthernetPortComboBox->currentIndex(), 1);
}

}  // namespace
