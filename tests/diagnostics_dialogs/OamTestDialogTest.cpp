// The ATM OAM loopback test against the simulated device: the PVC's index, the result codes of
// one and of two reads, a channel that is not up, and the PVC the port pop-up selects.

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include "dialogs/diagnostics/OAMTestDlg.h"
#include "platform/ui/HandlerGuard.h"
#include "platform/ui/ProgramTimer.h"
#include "snmp/PortPvcCache.h"
#include "tests/ElementOf.h"
#include "tests/diagnostics_dialogs/DiagnosticsDialogTest.h"
#include "tests/snmp_ui/GlobalDialog.h"
#include "tools/devicesim/AtmBridgeModule.h"

namespace {

// Each test drives the one OAM dialog through the fixture's `dialog`. Marking the port/PVC cache
// dirty makes the next showing read ports and PVCs from the device again;
// AFailedPvcReadOffersNoPvcOfAnEarlierShowing depends on this.
class OamTest : public DiagnosticsDialogTest {
protected:
    void SetUp() override
    {
        DiagnosticsDialogTest::SetUp();
        PortPvcCache.Dirty = 1;
    }

    // Picks a PVC by its pop-up label, such as "Port3(0/35)" for port 3's PVC 0/35. A missing
    // label fails with that label shown, but the assertion returns only from Select, so the test
    // goes on with the earlier selection.
    void Select(const QString& label)
    {
        const int item = dialog->OAMTestComboBox->findText(label);
        ASSERT_GE(item, 0) << label.toStdString();
        dialog->OAMTestComboBox->setCurrentIndex(item);
    }

    // Starts the test and waits for its end; the result text.
    QString Run()
    {
        // The button stays disabled while the test waits, so its re-enabling marks the end. A
        // RunUntil timeout is recorded, but whatever text is shown is still returned.
        dialog->OAMTestBtnClick();
        EXPECT_TRUE(RunUntil([this] { return dialog->OAMTestBtn->isEnabled(); }));
        return dialog->OAMTestResult->text();
    }

    GlobalDialog<TOAMTestDialog> dialog{OAMTestDialog};
};

// The result is read 2 seconds after the start and, when the device reports the test still
// running, once more 5 seconds later.
TEST_F(OamTest, TheResultIsReadAfterTwoSecondsAndAgainFiveSecondsLater)
{
    // The first read answers 5, which means still running, and the second answers 2, the
    // end-to-end success shown at the end.
    Module()->SetOamResults({5, 2});
    dialog->FormShow();
    Select("Port3(0/35)");
    agent->ClearLog();
    // This is the result object at the selected PVC's index. Its trailing 0.35 matches the label
    // 0/35.
    const snmp::Oid result = Private(".1.4.1.4.151.0.35");
    // Only GETs with a single binding of that object count, so other reads by the dialog leave the
    // count unchanged.
    const auto reads = [&] {
        size_t gets = 0;
        for (const auto& request : agent->Log())
            gets += request.pduType == snmp::pdu::GetRequest && request.bindings.size() == 1 &&
                    request.bindings[0].name == result;
        return gets;
    };

    dialog->OAMTestBtnClick();
    // The first read is due at exactly 2000 ms: none at 1999 ms, one at 2000 ms.
    Advance(std::chrono::milliseconds(1999));
    EXPECT_EQ(reads(), 0u);
    EXPECT_EQ(dialog->OAMTestResult->text(), "OAM Testing , please waiting for seconds.");
    Advance(std::chrono::milliseconds(1));
    EXPECT_EQ(reads(), 1u);
    EXPECT_EQ(dialog->OAMTestResult->text(), "Test in Progress , wait 5 seconds");
    // The second read is due at 2000 + 5000 = 7000 ms. The button stays disabled for the whole
    // wait.
    Advance(std::chrono::milliseconds(4999));
    EXPECT_EQ(reads(), 1u);
    EXPECT_FALSE(dialog->OAMTestBtn->isEnabled());
    Advance(std::chrono::milliseconds(1));
    EXPECT_EQ(reads(), 2u);
    EXPECT_EQ(dialog->OAMTestResult->text(), "Ene to end loop back Success");
    EXPECT_TRUE(dialog->OAMTestBtn->isEnabled());
    // Ten more seconds with no third read show that no timer stays armed after a final code.
    Advance(std::chrono::milliseconds(10000));
    EXPECT_EQ(reads(), 2u);
}

// `codes` lists the device's answers in read order, and `shown` is the result text expected after
// the last one.
struct OamCase {
    const char* name;
    std::vector<int32_t> codes;
    const char* shown;
};

class OamResults : public OamTest, public ::testing::WithParamInterface<OamCase> {};

TEST_P(OamResults, ThePvcOfPort3IsStartedAtItsIndexAndItsCodeShown)
{
    Module()->SetOamResults(GetParam().codes);
    dialog->FormShow();
    EXPECT_EQ(dialog->OAMTestResult->text(), "Ready to start OAM Test");
    Select("Port3(0/35)");
    agent->ClearLog();

    // The run must end without any message box, whatever the code.
    EXPECT_EQ(Run(), GetParam().shown);
    EXPECT_TRUE(user.MessageTexts().isEmpty());
    // Exactly one SET under the start column, at the PVC's index, carrying 1.
    const auto sets = SetsUnder(Private(".1.4.1.5"));
    ASSERT_EQ(sets.size(), 1u);
    EXPECT_EQ(sets[0].first, Private(".1.4.1.5.151.0.35"));
    EXPECT_EQ(sets[0].second.number, 1);
}

// After a first read of 5, the second read's 2 and 5 get texts, while its 0 shows as the bare
// number "0", as an unknown 9 does after one read.
INSTANTIATE_TEST_SUITE_P(Codes, OamResults,
                         ::testing::Values(OamCase{"SegmentSuccess", {0}, "Segment loop back success"},
                                           OamCase{"EndToEndFailed", {3}, "Ene to end loop back failed"},
                                           OamCase{"NotUpdated", {-1}, "Result not yet updated"},
                                           OamCase{"InProgressThenEndToEnd", {5, 2}, "Ene to end loop back Success"},
                                           OamCase{"InProgressThenSegment", {5, 0}, "0"},
                                           OamCase{"StillInProgress", {5, 5}, "Test in progress"},
                                           OamCase{"UnknownCode", {9}, "9"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(OamTest, AChannelThatIsNotUpIsNotTested)
{
    // Writing 2 into the simulated MIB at this PVC's index makes the dialog treat the channel as
    // not up.
    agent->Mib().Set(devicesim::ParseOid(".1.3.6.1.2.1.37.1.7.1.4.151.0.35"), snmp::AsnValue::MakeInteger(2));
    dialog->FormShow();
    Select("Port3(0/35)");
    agent->ClearLog();

    dialog->OAMTestBtnClick();
    EXPECT_EQ(dialog->OAMTestResult->text(), "Port-3 isn't link up");
    // The refusal comes before any SET, so the device sees no write at all.
    EXPECT_TRUE(Sets().empty());
}

TEST_F(OamTest, ARefusedStartIsToldAndNothingIsRead)
{
    // With the start SET refused, the wait timer never starts and the button stays enabled.
    RefuseSets(Private(".1.4.1.5"));
    dialog->FormShow();
    dialog->OAMTestBtnClick();
    EXPECT_EQ(LastOf(user.MessageTexts()), "Set OAM test start failed!");
    EXPECT_FALSE(dialog->WaitTimer->isActive());
    EXPECT_TRUE(dialog->OAMTestBtn->isEnabled());
}

TEST_F(OamTest, ThePopupOfAPortSelectsItsLastPvc)
{
    OpenFromPopup(0);  // port 1: 0/35 and 8/35
    dialog->FormShow();
    // Port 1 has two PVCs, and the pop-up picks the later one, 8/35.
    EXPECT_EQ(dialog->OAMTestComboBox->currentText(), "Port1(8/35)");
}

TEST_F(OamTest, ClosingTheDialogEndsTheWait)
{
    dialog->FormShow();
    dialog->OAMTestBtnClick();
    ASSERT_TRUE(dialog->WaitTimer->isActive());
    // Shown first because Qt sends no hide event to a widget that is already hidden; the hide is
    // what must stop the wait.
    dialog->show();
    dialog->hide();
    EXPECT_FALSE(dialog->WaitTimer->isActive());
    EXPECT_TRUE(dialog->OAMTestBtn->isEnabled());
}

// A device without PVCs is no failed read: Start has nothing to test and says nothing.
TEST_F(OamTest, StartOnADeviceWithoutPvcsSaysNothing)
{
    // The device has no PVCs, so the pop-up offers nothing to start.
    devicesim::SetPvcs(agent->Mib(), *devicesim::FindModel(agent->Model()), {});
    dialog->FormShow();
    ASSERT_EQ(dialog->OAMTestComboBox->count(), 0);
    Forget();
    platform::ui::RunHandler([this] { dialog->OAMTestBtnClick(); });
    EXPECT_TRUE(user.MessageTexts().isEmpty()) << user.MessageTexts().join(" | ").toStdString();
    // Not even a read is sent to the device.
    EXPECT_TRUE(agent->Log().empty());
}

// A port/PVC read that fails at the next showing offers no PVC of the earlier one to test.
TEST_F(OamTest, AFailedPvcReadOffersNoPvcOfAnEarlierShowing)
{
    dialog->FormShow();
    ASSERT_GE(dialog->OAMTestComboBox->findText("Port3(0/35)"), 0);
    // The fresh read meets a silenced device and fails. The pop-up must then be empty rather than
    // keep Port3(0/35) from the first showing.
    PortPvcCache.Dirty = 1;
    SilenceDevice();
    user.Clear();
    dialog->FormShow();
    EXPECT_EQ(dialog->OAMTestComboBox->count(), 0);
    ASSERT_FALSE(user.MessageTexts().isEmpty());
    EXPECT_EQ(LastOf(user.MessageTexts()), "Get snmp information failed.");
}

}  // namespace
