// The spanning tree dialog against the simulated device: the bridge timers in whole seconds,
// the priority's item, the exact SETs of each of the three Apply buttons, and what a refused
// status change says: what the device holds, or a failure, never a guess.

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include "dialogs/bridge/SpanningTreeProtocolDlg.h"
#include "tests/ElementOf.h"
#include "tests/bridge/SpanningTreeTest.h"
#include "tests/snmp_ui/GetsOf.h"
#include "tests/snmp_ui/GlobalDialog.h"

namespace {

using devicesim::Dot1dStpScalar;
using devicesim::DslamStpReset;
using devicesim::DslamStpStatus;
using devicesim::UplinkStpColumn;

class SpanningTreeProtocolTest : public SpanningTreeTest {
protected:
    void SetUp() override
    {
        SpanningTreeTest::SetUp();
        // Each test starts with the first uplink chosen.
        dialog->STPPortComboBox->setCurrentIndex(0);
    }
    // Refresh reads through the dialog, then clears the agent's log and the user's messages, so
    // what a test checks starts after that read.
    void Refresh()
    {
        dialog->RefreshBtnClick();
        agent->ClearLog();
        user.Clear();
    }
    // Edits 2, 3 and 4 hold the max age, the hello time and the forward delay, in whole seconds.
    void Timers(const char* maxAge, const char* hello, const char* forwardDelay)
    {
        dialog->STPStatusEdit2->setText(maxAge);
        dialog->STPStatusEdit3->setText(hello);
        dialog->STPStatusEdit4->setText(forwardDelay);
    }

    GlobalDialog<TSpanningTreeProtocolDialog> dialog{SpanningTreeProtocolDialog};
};

TEST_F(SpanningTreeProtocolTest, TimersShowWholeSecondsAndThePriorityItsItem)
{
    // The priority 32769 shows as the list item 32768, while edit 1 keeps it as read.
    SetInteger(Dot1dStpScalar(2), 32769);
    // Timers are read in hundredths and cut to whole seconds: 1550 shows as 15, 50 as 0 and 2000
    // as 20.
    SetInteger(Dot1dStpScalar(12), 1550);
    SetInteger(Dot1dStpScalar(13), 50);
    SetInteger(Dot1dStpScalar(14), 2000);
    SetInteger(Dot1dStpScalar(8), 2000);
    Refresh();
    EXPECT_EQ(dialog->PriorityComboBox->currentText(), "32768");
    EXPECT_EQ(dialog->STPStatusEdit1->text(), "32769");
    EXPECT_EQ(dialog->STPStatusEdit2->text(), "15");  // dropped, not rounded
    EXPECT_EQ(dialog->STPStatusEdit3->text(), "0");
    EXPECT_EQ(dialog->STPStatusEdit4->text(), "20");
    EXPECT_EQ(dialog->STPStatusEdit9->text(), "2000");  // the non-bridge timers as received
    EXPECT_EQ(dialog->STPStatusEdit6->text(), "ieee8021d");
    EXPECT_EQ(dialog->STPStatusEdit7->text(), "10 00 00 0e 2e 44 55 66");
    EXPECT_EQ(dialog->STPStatusEdit8->text(), "1-Days 1-Hr 1-Min 1-Sec");

    // Neither the priority nor "15" was touched: only the hello time goes.
    dialog->STPStatusEdit3->setText("3");
    dialog->ApplyBtnClick();
    // Only the edited hello time goes out, back in hundredths: 3 becomes 300.
    EXPECT_EQ(SentSets(), SetTexts{{T(Dot1dStpScalar(13)) + "=300"}});
    EXPECT_EQ(user.MessageTexts(), QStringList{"Apply ok."});
}

TEST_F(SpanningTreeProtocolTest, ARootShorterThanEightOctetsShowsTheOctetsItHas)
{
    // A three-octet root is shown octet by octet, not padded to eight.
    agent->Mib().Set(Dot1dStpScalar(5), snmp::AsnValue::MakeOctets(std::string("\xab\x01\x02", 3)));
    // 7 has no protocol name, so edit 6 shows the number itself.
    SetInteger(Dot1dStpScalar(1), 7);
    Refresh();
    EXPECT_EQ(dialog->STPStatusEdit7->text(), "ab 01 02");
    EXPECT_EQ(dialog->STPStatusEdit6->text(), "7");
}

TEST_F(SpanningTreeProtocolTest, BridgeParametersGoInOneSetInTheirOrder)
{
    Refresh();
    dialog->PriorityComboBox->setCurrentIndex(1);
    Timers("21", "3", "16");
    dialog->ApplyBtnClick();
    // One SET, in this order: item 1 of the priority list is 4096, and 21, 3 and 16 seconds go as
    // 2100, 300 and 1600.
    EXPECT_EQ(SentSets(), (SetTexts{{T(Dot1dStpScalar(2)) + "=4096", T(Dot1dStpScalar(12)) + "=2100",
                                     T(Dot1dStpScalar(13)) + "=300", T(Dot1dStpScalar(14)) + "=1600"}}));
    EXPECT_EQ(Number(Dot1dStpScalar(12)), 2100);
    // The refresh after "Apply ok." shows what the device now holds.
    EXPECT_EQ(dialog->STPStatusEdit2->text(), "21");
}

TEST_F(SpanningTreeProtocolTest, TheFormulasComeBeforeTheRangesAndEachSendsNothing)
{
    struct Case {
        const char* maxAge;
        const char* hello;
        const char* forwardDelay;
        QString message;
    };
    // Rows 3 to 5 pass both formulas before failing a range: 41, 2, 30 gives 2*(30-1)=58 >= 41; 6,
    // 0, 15 gives 2*(15-1)=28 >= 6 and 6 >= 2*(0+1)=2 before hello 0 fails.
    const Case cases[] = {
        {"20", "2", "10", "Parameters is against formula : 2*(Bridge forward delay - 1) >= Bridge max age"},
        {"20", "10", "15", "Parameters is against formula : Bridge max age >= 2*(Bridge hello time + 1)"},
        {"41", "2", "30", "\"Bridge Max Age\" should be between 6~40 seconds"},
        {"6", "0", "15", "\"Bridge Hello Time\" should be between 1~10 seconds."},
        {"20", "2", "31", "\"Bridge Forward Delay\" should be between 4~30 seconds."},
        {"20", "", "15", "'' is not a valid integer value"},
    };
    Refresh();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message.toStdString());
        Timers(c.maxAge, c.hello, c.forwardDelay);
        user.Clear();
        dialog->ApplyBtn->click();
        EXPECT_EQ(user.MessageTexts(), QStringList{c.message});
        // No check failure reaches the device.
        EXPECT_TRUE(Sets().empty());
    }
}

// A timer a failed first read left blank says that read's failure.
TEST_F(SpanningTreeProtocolTest, TheBridgeApplyAfterAFirstShowingWhoseReadFailedSaysThatFailure)
{
    BlankTimersSayTheReadsFailure(BridgeTimers<TSpanningTreeProtocolDialog>{
        &TSpanningTreeProtocolDialog::RefreshBtnClick, &TSpanningTreeProtocolDialog::ApplyBtnClick,
        &TSpanningTreeProtocolDialog::STPStatusEdit2, &TSpanningTreeProtocolDialog::STPStatusEdit3, Dot1dStpScalar(1),
        "Get STP Status Information failed"});
}

TEST_F(SpanningTreeProtocolTest, NothingChangedSaysSoAndReadsAgain)
{
    Refresh();
    // Apply with no edit since the refresh.
    dialog->ApplyBtnClick();
    EXPECT_TRUE(Sets().empty());
    EXPECT_EQ(user.MessageTexts(), QStringList{"Nothing changed."});
    // It still reads again: the last GET is the status of bridge port 385, the first uplink.
    EXPECT_EQ(LastOf(Gets()), std::vector<std::string>{T(UplinkStpColumn(1, 385))});
}

TEST_F(SpanningTreeProtocolTest, ARefusedBridgeSetKeepsTheOperatorsValues)
{
    Refresh();
    // Only the hello time's SET is refused.
    RefuseSets(Dot1dStpScalar(13));
    dialog->STPStatusEdit3->setText("3");
    dialog->ApplyBtnClick();
    EXPECT_EQ(user.MessageTexts(), QStringList{"Set Spanning tree protocol failed."});
    // After the refusal the edit keeps the 3 typed rather than a value read back.
    EXPECT_EQ(dialog->STPStatusEdit3->text(), "3");
}

TEST_F(SpanningTreeProtocolTest, ChoosingTheSecondUplinkReadsTheBridgeThenBridgePort386)
{
    SetInteger(UplinkStpColumn(1, 386), 2);
    agent->ClearLog();
    dialog->STPPortComboBox->setCurrentIndex(1);
    dialog->STPPortComboBoxChange();
    const auto gets = Gets();
    ASSERT_GE(gets.size(), 2u);
    // The next-to-last GET is the 15-name bridge read, ending with the DSLAM STP status; the last
    // reads only bridge port 386's status.
    ASSERT_EQ(gets[gets.size() - 2].size(), 15u);
    EXPECT_EQ(gets[gets.size() - 2][14], T(DslamStpStatus()));
    EXPECT_EQ(gets.back(), std::vector<std::string>{T(UplinkStpColumn(1, 386))});
    // The 2 held for port 386 shows as disable.
    EXPECT_EQ(dialog->STPStatusComboBox->currentText(), "disable");
}

TEST_F(SpanningTreeProtocolTest, AnUnknownDeviceStatusLeavesTheList)
{
    dialog->StatusSTPComboBox->setCurrentIndex(1);
    SetInteger(DslamStpStatus(), 3);
    Refresh();
    // Item 1, chosen before the refresh, stays: 3 matches no item.
    EXPECT_EQ(dialog->StatusSTPComboBox->currentIndex(), 1);
}

// The device refuses the state it already holds: a refusal is named as that state, unread.
TEST_F(SpanningTreeProtocolTest, TheDeviceStatusSaysWhatHappened)
{
    struct Case {
        int held;
        bool refusesAll;
        int chosen;
        QString message;
    };
    // The value sent is the item plus one, 1 for enable and 2 for disable: held 1 with chosen 0
    // sends the 1 already held, so the device refuses it and the message names enable.
    const Case cases[] = {
        {1, false, 1, "Set STP Status success"},
        {1, false, 0, "STP Status was set to enable originally"},
        {2, false, 1, "STP Status was set to disable originally"},
        {1, true, 1, "STP Status was set to disable originally"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message.toStdString());
        SetInteger(DslamStpStatus(), c.held);
        // Only the last row refuses, so the earlier rows' SETs reach the device.
        if (c.refusesAll)
            RefuseSets(DslamStpStatus());
        dialog->StatusSTPComboBox->setCurrentIndex(c.chosen);
        agent->ClearLog();
        user.Clear();
        dialog->ApplyBtn1Click();
        // Status and reset=1 go together in one SET whatever the outcome.
        EXPECT_EQ(SentSets(), (SetTexts{{T(DslamStpStatus()) + "=" + std::to_string(c.chosen + 1),
                                         T(DslamStpReset()) + "=1"}}));
        EXPECT_EQ(user.MessageTexts(), QStringList{c.message});
        if (!c.message.startsWith("Set")) {
            // A refusal message comes without reading the status back.
            EXPECT_EQ(GetsOf(*agent, DslamStpStatus()), 0u);
        }
    }
}

TEST_F(SpanningTreeProtocolTest, AnUplinksStatusSaysWhatHappened)
{
    struct Case {
        int uplink;  // item of the list
        int held;    // 0: the device has no row
        int chosen;
        bool refuseStatus;
        bool refuseReset;
        QString message;
        QString state;  // STPStatusEdit afterwards
        size_t sets;
    };
    // sets is 2 when the reset follows as its own second SET; a status SET the device refuses, or
    // a missing row, stops after the first.
    const Case cases[] = {
        {0, 1, 1, false, false, "Set Ethernet port-1 STP status success.", "", 2},
        {1, 2, 0, false, false, "Set Ethernet port-2 STP status success!", "", 2},
        {0, 1, 0, false, false, "Ethernet port-1's STP status is set to enable originally",
         "Ethernet port-1's STP status is enabled", 1},
        {1, 2, 1, false, false, "Ethernet port-2's STP status is set to disable originally",
         "Ethernet port-2's STP status is disabled", 1},
        {0, 1, 1, true, false, "Ethernet port-1's STP status is set to disable originally",
         "Ethernet port-1's STP status is disabled", 1},
        {1, 0, 1, false, false, "Ethernet port-2 isn't existed", "Ethernet port-2 isn't existed", 1},
        {0, 2, 0, false, true, "Set STP reset status failed!", "", 2},
        {1, 2, 0, false, true, "Set STP reset status failed", "", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message.toStdString());
        UseDevice("KWO_L_DC");
        // Item 0 is bridge port 385, item 1 port 386.
        const uint32_t port = 385 + static_cast<uint32_t>(c.uplink);
        if (c.held == 0) {
            // held 0: both the status and the reset rows are taken out of the simulated device.
            agent->Mib().Remove(UplinkStpColumn(1, port));
            agent->Mib().Remove(UplinkStpColumn(2, port));
        } else {
            SetInteger(UplinkStpColumn(1, port), c.held);
        }
        if (c.refuseStatus)
            RefuseSets(UplinkStpColumn(1, port));
        if (c.refuseReset)
            RefuseSets(UplinkStpColumn(2, port));
        dialog->STPPortComboBox->setCurrentIndex(c.uplink);
        dialog->STPStatusComboBox->setCurrentIndex(c.chosen);
        // Cleared first, so an empty expected state means this Apply wrote nothing to the edit.
        dialog->STPStatusEdit->clear();
        user.Clear();
        dialog->ApplyBtn2Click();
        EXPECT_EQ(user.MessageTexts(), QStringList{c.message});
        EXPECT_EQ(dialog->STPStatusEdit->text(), c.state);
        SetTexts expected{{T(UplinkStpColumn(1, port)) + "=" + std::to_string(c.chosen + 1)}};
        // The reset goes as a second, separate SET.
        if (c.sets == 2)
            expected.push_back({T(UplinkStpColumn(2, port)) + "=1"});
        EXPECT_EQ(SentSets(), expected);
    }
}

}  // namespace
