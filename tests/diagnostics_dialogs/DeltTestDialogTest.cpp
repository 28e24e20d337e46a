// The DELT test against the simulated device: one report and one restore when the line reports
// the test done, the saved settings written back as read, the refusals (a line that is down,
// a second Start, settings that cannot be read), and a run that stays with its agent.

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QProgressBar>

#include "dialogs/diagnostics/DELTRunReportDlg.h"
#include "platform/ui/ProgramTimer.h"
#include "snmp/PortIndex.h"
#include "tests/ElementOf.h"
#include "tests/diagnostics_dialogs/DiagnosticsDialogTest.h"
#include "tests/snmp_ui/GlobalDialog.h"
#include "tools/devicesim/LineModule.h"

namespace {

// Ports 1 and 2 get admin 1 and oper 1. The dialog is shown once and the agent log is then
// cleared, so each test body starts with an empty log.
class DeltTest : public DiagnosticsDialogTest {
protected:
    void SetUp() override
    {
        DiagnosticsDialogTest::SetUp();
        SetLine(1, 1, 1);
        SetLine(2, 1, 1);
        dialog->FormShow();
        agent->ClearLog();
    }

    // The combo lists ports from index 0, so port 1 is index 0.
    void Choose(int32_t port) { dialog->DELTComboBox->setCurrentIndex(port - 1); }

    // The line configuration columns of port `port` (1-based) by their number.
    snmp::Oid Config(int column, int32_t port) const
    {
        // The OID is built from the private root, the column number, the port's key text and a
        // trailing 0. Mask and Control below are keyed by the line's interface index instead.
        return devicesim::ParseOid(".1.3.6.1.4.1." + PrivateMibRoot + ".2.11.1." + std::to_string(column) + "." +
                                   PortKeyOidText(port) + "0");
    }
    snmp::Oid Profile(int column, int32_t port) const
    {
        return devicesim::ParseOid(".1.3.6.1.2.1.10.94.1.1.14.1." + std::to_string(column) + "." + PortKeyOidText(port) + "0");
    }
    snmp::Oid Mask(int32_t port) const { return Private(".2.10.1.11." + std::to_string(Line(port))); }
    snmp::Oid Control(int32_t port) const { return Private(".2.10.1.10." + std::to_string(Line(port))); }

    // What the device holds of the seven settings.
    std::vector<std::string> Settings(int32_t port) const
    {
        // The order is fixed. Index 3 is the mask as raw octets, and the other six are numbers
        // turned to text.
        return {std::to_string(Number(Config(12, port))), std::to_string(Number(Config(29, port))),
                std::to_string(Number(Config(14, port))), Octets(Mask(port)),
                std::to_string(Number(Config(5, port))),  std::to_string(Number(Profile(15, port))),
                std::to_string(Number(Profile(29, port)))};
    }

    GlobalDialog<TDELTRunReportDialog> dialog{DELTRunReportDialog};
};

// The line's state is read every 3 seconds, each read moving the bar on by 2; a run whose line
// never reports the end stops after the hundredth read and restores the line.
TEST_F(DeltTest, TheLineIsPolledEveryThreeSecondsUpToAHundredTimes)
{
    // There are so many training reads that the line never reports the end within the hundred
    // polls.
    Module()->SetDeltTrainingReads(1000000);
    Choose(2);
    const auto before = Settings(2);
    dialog->RunBtnClick();
    ASSERT_TRUE(dialog->Running());
    // The bar starts at 1 and each poll adds 2, so poll n leaves 1 + 2n: 3, then 5. It would pass
    // 100 well before poll 99, so it is capped.
    EXPECT_EQ(dialog->ProgressBar1->value(), 1);
    agent->ClearLog();
    // The GETs of the line's operation state.
    const snmp::Oid state = Private(".2.9.1.1." + std::to_string(Line(2)));
    const auto reads = [&] {
        size_t gets = 0;
        for (const auto& request : agent->Log())
            gets += request.pduType == snmp::pdu::GetRequest && request.bindings.size() == 1 &&
                    request.bindings[0].name == state;
        return gets;
    };

    // The first read comes exactly at 3000 ms of program time, not a millisecond earlier.
    Advance(std::chrono::milliseconds(2999));
    EXPECT_EQ(reads(), 0u);
    Advance(std::chrono::milliseconds(1));
    EXPECT_EQ(reads(), 1u);
    EXPECT_EQ(dialog->ProgressBar1->value(), 3);
    Advance(std::chrono::milliseconds(2999));
    EXPECT_EQ(reads(), 1u);
    Advance(std::chrono::milliseconds(1));
    EXPECT_EQ(reads(), 2u);
    EXPECT_EQ(dialog->ProgressBar1->value(), 5);

    // Polls 3 to 99 take 97 more periods, bringing the count to 99 while the run still goes on.
    for (size_t poll = 3; poll <= 99; ++poll)
        Advance(std::chrono::milliseconds(3000));
    EXPECT_EQ(reads(), 99u);
    EXPECT_EQ(dialog->ProgressBar1->value(), 100);  // it stops at 100
    EXPECT_TRUE(dialog->Running());
    EXPECT_TRUE(user.MessageTexts().isEmpty());

    // The hundredth read ends the run. The timer stops, one message is shown, the saved settings
    // are written back, and the test was started only once.
    Advance(std::chrono::milliseconds(3000));
    EXPECT_FALSE(dialog->Running());
    EXPECT_FALSE(dialog->Timer1->isActive());
    EXPECT_EQ(user.MessageTexts(), QStringList{"The DELT test did not end; the line settings were restored."});
    EXPECT_EQ(Settings(2), before);
    EXPECT_EQ(Module()->DeltStarts(), 1);
    EXPECT_EQ(reads(), 100u);
    // A further 30 s brings no read, so the timer was not left running.
    Advance(std::chrono::milliseconds(30000));
    EXPECT_EQ(reads(), 100u);
}

TEST_F(DeltTest, TrainingThenDoneGivesOneReportAndOneRestore)
{
    // The line answers training for two reads before it reports the test done.
    Module()->SetDeltTrainingReads(2);
    Choose(1);
    const auto before = Settings(1);
    dialog->RunBtnClick();
    ASSERT_TRUE(dialog->Running());
    // Forced while the test runs.
    EXPECT_EQ(Number(Config(12, 1)), 26);
    EXPECT_EQ(Octets(Mask(1)), std::string({0x20, 0, 0, 0x08, 0, 0, 0, 0}));
    // RunUntil moves the program clock on in 100 ms steps until the run ends.
    ASSERT_TRUE(RunUntil([this] { return !dialog->Running(); }));

    EXPECT_TRUE(user.MessageTexts().isEmpty()) << user.MessageTexts().join("|").toStdString();
    EXPECT_EQ(dialog->DELTEdit->text(), "delt");
    EXPECT_EQ(Module()->DeltStarts(), 1);
    // There must be exactly two SETs to the control object, in order: 1 to start the test, then 0.
    const auto controls = SetsUnder(Control(1));
    ASSERT_EQ(controls.size(), 2u);
    EXPECT_EQ(controls[0].second.number, 1);
    EXPECT_EQ(controls[1].second.number, 0);
    // Port 1 runs standard 30: its mask comes back as that standard's octets.
    auto expected = before;
    // Apart from the mask, every setting comes back as it was read before the run.
    expected[3] = std::string({0x20, 0, 0x01, 0x28, 0, 0, 0, static_cast<char>(0x88)});
    EXPECT_EQ(Settings(1), expected);
    EXPECT_EQ(Number(devicesim::ParseOid(".1.3.6.1.2.1.2.2.1.7." + std::to_string(Line(1)))), 1);

    ASSERT_EQ(dialog->Chart2->Points().size(), 32u);
    // Charts 2 and 3 hold 32 points, and charts 5 and 6 hold 256. Hlog is shown as 6 - 0.1 times
    // its value and Qln as -23 - value / 2. Both rates are shown divided by 1000.
    EXPECT_DOUBLE_EQ(dialog->Chart2->Points()[7].value, 6 - 0.1 * devicesim::HlogAt(1, 7));
    ASSERT_EQ(dialog->Chart3->Points().size(), 32u);
    EXPECT_EQ(dialog->Chart3->Points()[3].value, -23 - devicesim::QlnAt(1, 3) / 2);
    EXPECT_EQ(dialog->Chart5->Points().size(), 256u);
    ASSERT_EQ(dialog->Chart6->Points().size(), 256u);
    EXPECT_EQ(dialog->Chart6->Points()[200].value, -23 - devicesim::QlnAt(1, 200) / 2);
    EXPECT_EQ(dialog->DELTEdit2->text(), QString::number(devicesim::AtucAttainableRate(1) / 1000));
    EXPECT_EQ(dialog->DELTEdit3->text(), QString::number(devicesim::AturAttainableRate(1) / 1000));
}

// An attainable rate that the device gives as no number is a failed read of the rates: the
// report says so with its own message, the port choice changes nothing; never the class
// library's conversion error.
TEST_F(DeltTest, ARateThatIsNoNumberIsAFailedReadOfTheRates)
{
    // Port 1's rate object answers with octets that are not a number.
    agent->Mib().Set(devicesim::ParseOid(".1.3.6.1.2.1.10.94.1.1.3.1.8." + std::to_string(Line(1))),
                     snmp::AsnValue::MakeOctets("WRONG"));
    Choose(1);
    dialog->DELTEdit->setText("delt");
    dialog->DELTEdit2->setText("7");
    dialog->DELTEdit3->setText("8");
    // The report must not throw, and the edits keep the 7 and 8 they held.
    EXPECT_NO_THROW(dialog->ReportBtnClick());
    EXPECT_EQ(user.MessageTexts(), QStringList{"Get attainable rate failed."});
    EXPECT_EQ(dialog->DELTEdit2->text(), "7");
    EXPECT_EQ(dialog->DELTEdit3->text(), "8");

    user.Clear();
    EXPECT_NO_THROW(dialog->DELTComboBoxChange());
    for (const QString& text : user.MessageTexts())
        EXPECT_FALSE(text.contains("is not a valid integer value")) << text.toStdString();
}

TEST_F(DeltTest, AStandardWithoutAFixedMaskGetsTheMaskThatWasRead)
{
    // Port 2's standard has no fixed mask, so all seven settings, the mask included, come back as
    // read.
    Choose(2);  // standard 4
    const auto before = Settings(2);
    dialog->RunBtnClick();
    ASSERT_TRUE(RunUntil([this] { return !dialog->Running(); }));
    EXPECT_EQ(Settings(2), before);
}

TEST_F(DeltTest, ALineThatIsDownIsRefusedAndNothingIsWritten)
{
    // Port 3 gets admin 1 and oper 2, and the run is refused before any SET.
    SetLine(3, 1, 2);
    Choose(3);
    dialog->RunBtnClick();
    EXPECT_EQ(LastOf(user.MessageTexts()), "Port-3 is link down, please make it link up first.");
    EXPECT_FALSE(dialog->Running());
    EXPECT_TRUE(Sets().empty());
}

TEST_F(DeltTest, AnAgentThatDoesNotAnswerGetsTheLinkDownMessage)
{
    Choose(2);
    SilenceDevice();
    user.Clear();
    dialog->RunBtnClick();
    // A silent agent first gives the connection message, then the same link-down refusal.
    EXPECT_EQ(user.MessageTexts(),
              (QStringList{"Connection lost!", "Port-2 is link down, please make it link up first."}));
    EXPECT_FALSE(dialog->Running());
    EXPECT_TRUE(Sets().empty());
}

TEST_F(DeltTest, ASecondStartDuringARunKeepsTheFirstSavedSettings)
{
    Module()->SetDeltTrainingReads(3);
    Choose(2);
    const auto before = Settings(2);
    dialog->RunBtnClick();
    // The second click during the run must neither start the test again nor save the forced
    // settings over the first ones.
    dialog->RunBtnClick();
    ASSERT_TRUE(RunUntil([this] { return !dialog->Running(); }));
    EXPECT_EQ(Module()->DeltStarts(), 1);
    EXPECT_EQ(Settings(2), before);
}

TEST_F(DeltTest, SettingsThatCannotBeReadAreNeitherForcedNorRestored)
{
    // One unreadable setting stops the run before anything is forced, so there is nothing to
    // restore.
    agent->Mib().Remove(Config(14, 2));
    Choose(2);
    dialog->RunBtnClick();
    EXPECT_EQ(LastOf(user.MessageTexts()), "Get line settings failed, the test was not started.");
    EXPECT_FALSE(dialog->Running());
    EXPECT_TRUE(Sets().empty());
}

TEST_F(DeltTest, ClosingTheDialogDuringARunRestoresTheLine)
{
    Module()->SetDeltTrainingReads(1000);
    Choose(2);
    const auto before = Settings(2);
    dialog->RunBtnClick();
    dialog->show();
    agent->ClearLog();
    // Hiding ends the run at once. The timer stops and the settings are restored with no further
    // clock moves.
    dialog->hide();
    EXPECT_FALSE(dialog->Running());
    EXPECT_FALSE(dialog->Timer1->isActive());
    EXPECT_EQ(Settings(2), before);
}

TEST_F(DeltTest, ARunStaysWithTheAgentItStartedOnWhenAnotherIsSelected)
{
    // A second simulated agent listens at another address on the same port. Switching the current
    // agent mid-run must leave the run, its restore and all its SETs on the first agent.
    devicesim::Agent other("KWO_L_DC", "127.0.0.2", agent->Port());
    Choose(2);
    const auto before = Settings(2);
    dialog->RunBtnClick();
    SetCurrentAgent({"127.0.0.2", "public", "private"});
    ASSERT_TRUE(RunUntil([this] { return !dialog->Running(); }));
    EXPECT_EQ(Settings(2), before);
    EXPECT_EQ(Module()->DeltStarts(), 1);
    size_t otherSets = 0;
    for (const auto& request : other.Log())
        otherSets += request.pduType == snmp::pdu::SetRequest;
    EXPECT_EQ(otherSets, 0u);
}

TEST_F(DeltTest, OperationStatesAndMasksAreTheDevicesCodes)
{
    // Operation state codes map to names, and an unknown code gives none. A standard with a known
    // mask gives its octets, and another standard gives none.
    EXPECT_EQ(OperationStateText("139"), "deltTraining");
    EXPECT_EQ(OperationStateText("140"), "delt");
    EXPECT_FALSE(OperationStateText("7").has_value());
    EXPECT_EQ(StandardsMaskFor(28), std::string({0x20, 0, 0x01, 0, 0, 0, 0, 0}));
    EXPECT_FALSE(StandardsMaskFor(27).has_value());
}

}  // namespace
