// Commit, reboot and factory restore against the simulated device: success, refusal and
// silence, and a reboot that is reported done only when the device was seen to restart. The
// waits run on a test clock, which the one-second steps move on and the device's restart and
// uptime follow: a whole 74-poll reboot wait passes in milliseconds, and each test pins the
// number and length of the steps it saw.

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include <QProgressBar>
#include <QPushButton>

#include "dialogs/system/CommitDlg.h"
#include "dialogs/system/RebootDlg.h"
#include "dialogs/system/RestoreFactoryConfigurationDlg.h"
#include "platform/Time.h"
#include "snmp/AgentState.h"
#include "snmp/PortPvcCache.h"
#include "snmp/ui/ScalarScreen.h"
#include "tests/ElementOf.h"
#include "tests/system/SystemDialogTest.h"

namespace {

using namespace std::chrono_literals;
using platform::ui::Answer;

// The standard MIB-II sysName object; the restart tests write it before a restart and read it
// afterwards to see which configuration the device came back with.
const snmp::Oid SysName = devicesim::ParseOid(".1.3.6.1.2.1.1.5.0");

// Drives the commit, reboot and restore dialogs against the simulated device on a test clock,
// records the connection panel's texts in order, and shortens the device's commit and restart so
// the default device is back long before the first one-second step ends.
class DeviceRestartTest : public SystemDialogTest {
protected:
    void SetUp() override
    {
        SystemDialogTest::SetUp();
        // The clock is created only after the base fixture is set up and is reset only after the
        // base fixture is torn down, so it outlives everything the base fixture owns.
        clock.emplace();
        // Each text the dialogs put on the connection panel is appended in order, so a test can
        // pin a sequence such as {"Rebooting", "Connected"}.
        screen::InstallConnectionPanel([this](const QString& text) { panel << text; });
        devicesim::SystemModuleSettings settings;
        settings.commitTime = 200ms;
        // At 300 ms, well under one step, the device is back with a small uptime at the first
        // poll, which is why a plain reboot ends after one step.
        settings.restartTime = 300ms;
        Module()->SetSettings(settings);
    }
    void TearDown() override
    {
        // A listener exists only if SilentWhileRestarting's restart fired; its lambda captures
        // this, so it must go before the fixture does.
        if (reviveListener != 0)
            platform::RemoveClockListener(reviveListener);
        // Uninstalled before the base teardown because the installed lambda writes into this
        // fixture's panel.
        screen::InstallConnectionPanel(nullptr);
        SystemDialogTest::TearDown();
        clock.reset();
    }

    // The device goes silent when it restarts and answers again `down` later on the program's
    // clock.
    void SilentWhileRestarting(std::chrono::milliseconds down)
    {
        // The silence starts at the moment of the restart, not at this call. With down = 2500 ms
        // and a restart near t = 0, the device answers again once the clock reaches 2.5 s, so the
        // polls at 1 s and 2 s go unanswered and the poll at 3 s is answered.
        Module()->OnRestart([this, down](std::chrono::milliseconds) {
            devicesim::Faults silent;
            silent.noAnswer = true;
            agent->SetFaults(silent);
            const auto backAt = platform::Now() + down;
            // Called on each clock move; it clears the faults only once Now has reached backAt,
            // and stays registered until TearDown removes it.
            reviveListener = platform::AddClockListener([this, backAt] {
                if (platform::Now() >= backAt)
                    agent->SetFaults({});
            });
        });
    }

    // `count` one-second steps.
    static std::vector<int> Seconds(size_t count) { return std::vector<int>(count, 1000); }

    // Accepts the reboot and stays up: a device that did not restart.
    void AcceptRebootButStayUp()
    {
        // This handler takes the place of the object's own SET handling and returns 0, so the SET
        // is answered without a restart.
        agent->Mib().OnSet(Private(".6.6.2.0"),
                           [](devicesim::MibStore&, const snmp::Oid&, const snmp::AsnValue&, bool) { return 0; });
    }

    std::optional<platform::TestClock> clock;
    QStringList panel;
    // Zero means no clock listener is registered.
    int reviveListener = 0;
};

// ---- Commit ---------------------------------------------------------------------------------

class CommitTest : public DeviceRestartTest {
protected:
    // As a member, the dialog is built before SetUp installs the clock and panel, and it is
    // destroyed after TearDown.
    TCommitDialog dialog;
};

TEST_F(CommitTest, AnsweredNoSendsNothingAndTheButtonStillClosesTheDialog)
{
    user.ScriptAnswer(Answer::No);
    dialog.OKBtn->click();
    // Answering No still closes the dialog with Accepted, unlike the factory restore, which stays
    // open.
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_TRUE(Sets().empty());
    EXPECT_TRUE(panel.isEmpty());
}

TEST_F(CommitTest, TheStatusAfterTheWaitDecidesTheOutcome)
{
    struct Case {
        int32_t outcome;
        QString panel;
        QStringList messages;
    };
    // Commit outcomes 1 to 3 each have their own message. Outcome 4 still shows "Commit Error!" on
    // the panel but adds no message.
    const Case cases[] = {
        {0, "Connected", {"Commit success"}},
        {1, "Commit Error!", {"Commit error by Check Sum"}},
        {2, "Commit Error!", {"Commit error by Bad Device"}},
        {3, "Commit Error!", {"Commit error by Unintialized"}},
        {4, "Commit Error!", {}},
    };
    for (const Case& c : cases) {
        // The current settings are copied so that the shortened commit and restart times are kept
        // and only the outcome changes.
        devicesim::SystemModuleSettings settings = Module()->Settings();
        settings.commitOutcome = c.outcome;
        Module()->SetSettings(settings);
        // The dialog is reused across cases, so the user's messages, the panel, the request log
        // and the recorded sleeps are all cleared each time.
        user.Clear();
        panel.clear();
        agent->ClearLog();
        clock->ClearSleeps();
        user.ScriptAnswer(Answer::Yes);
        dialog.OKBtnClick();
        EXPECT_EQ(clock->Sleeps(), Seconds(15)) << c.outcome;
        EXPECT_EQ(panel, QStringList({"Commiting", c.panel})) << c.outcome;
        EXPECT_EQ(user.MessageTexts(), QStringList({"Are you sure you want to commit configuration?"}) + c.messages);
        ASSERT_EQ(Sets().size(), 1u);
        // The commit is a single SET of .6.6.4.0 to 2, whatever the outcome.
        EXPECT_EQ(FirstOf(FirstOf(Sets()).bindings).name, Private(".6.6.4.0"));
        EXPECT_EQ(FirstOf(FirstOf(Sets()).bindings).value.number, 2);
        // After every outcome the bar is back at 0 and both buttons are enabled again.
        EXPECT_EQ(dialog.CommitProgressBar->value(), 0);
        EXPECT_TRUE(dialog.OKBtn->isEnabled());
        EXPECT_TRUE(dialog.CancelBtn->isEnabled());
    }
}

TEST_F(CommitTest, TheStatusIsReadOnceAfterFifteenOneSecondSteps)
{
    // A commit that takes 15.5 s is still in progress when the status is read: an error without
    // a message. One that takes 14.5 s is done by then.
    struct Case {
        std::chrono::milliseconds commitTime;
        QString panel;
        int messages;
    };
    // The status is read once, at 15 s. A commit of 15500 ms is still running then and ends with
    // one message (the question). One of 14500 ms is done and adds "Commit success", for two
    // messages.
    for (const Case& c : {Case{15500ms, "Commit Error!", 1}, Case{14500ms, "Connected", 2}}) {
        devicesim::SystemModuleSettings settings = Module()->Settings();
        settings.commitTime = c.commitTime;
        Module()->SetSettings(settings);
        QList<int> positions;
        // Disconnected after each case, because the lambda holds a reference to this iteration's
        // positions.
        const auto connection = QObject::connect(dialog.CommitProgressBar, &QProgressBar::valueChanged,
                                                 [&](int value) { positions << value; });
        user.Clear();
        panel.clear();
        agent->ClearLog();
        clock->ClearSleeps();
        const auto started = clock->Elapsed();
        user.ScriptAnswer(Answer::Yes);
        dialog.OKBtnClick();
        QObject::disconnect(connection);
        EXPECT_EQ(clock->Elapsed() - started, 15s);
        EXPECT_EQ(panel, QStringList({"Commiting", c.panel})) << c.commitTime.count();
        EXPECT_EQ(user.MessageTexts().size(), c.messages) << c.commitTime.count();
        // The positions are pinned for both cases: the bar moves one per step from 1 to 14, jumps
        // to 20, then returns to 0.
        EXPECT_EQ(positions, QList<int>({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 20, 0}));
        size_t statusReads = 0;
        for (const auto& request : agent->Log())
            statusReads += request.pduType == snmp::pdu::GetRequest && request.bindings.size() == 1 &&
                           request.bindings[0].name == Private(".6.6.3.0");
        EXPECT_EQ(statusReads, 1u);
    }
}

TEST_F(CommitTest, ARefusedOrUnansweredSetIsAFailureWithoutAWait)
{
    // A refused SET gives a failure without any wait: no "Commiting" on the panel, only "Commit
    // Error!".
    RefuseSets(Private(".6.6.4.0"));
    user.ScriptAnswer(Answer::Yes);
    dialog.OKBtnClick();
    EXPECT_EQ(user.MessageTexts(),
              QStringList({"Are you sure you want to commit configuration?", "Set commit failed."}));
    EXPECT_EQ(panel, QStringList({"Commit Error!"}));

    user.Clear();
    panel.clear();
    // A silent device first adds "Connection lost!", then the same failure.
    SilenceDevice();
    user.ScriptAnswer(Answer::Yes);
    dialog.OKBtnClick();
    EXPECT_EQ(user.MessageTexts(), QStringList({"Are you sure you want to commit configuration?",
                                                "Connection lost!", "Set commit failed."}));
    EXPECT_EQ(panel, QStringList({"Commit Error!"}));
}

// ---- Reboot ---------------------------------------------------------------------------------

class RebootTest : public DeviceRestartTest {
protected:
    void SetUp() override
    {
        DeviceRestartTest::SetUp();
        // Cleared so each test can see whether the reboot marks the cache dirty again. TearDown
        // restores 1.
        PortPvcCache.Dirty = 0;
    }
    void TearDown() override
    {
        PortPvcCache.Dirty = 1;
        DeviceRestartTest::TearDown();
    }
    // Compared whole against the user's messages, so it must match the dialog's prompt character
    // for character.
    const QString Question = "Are you sure you want to reboot IP-DSLAM?\n\nAll configuration will be restored to "
                             "which follow the last committed configuration.";
    TRebootDialog dialog;
};

TEST_F(RebootTest, AnsweredNoSendsNothingAndTheButtonStillClosesTheDialog)
{
    user.ScriptAnswer(Answer::No);
    dialog.RebootBtn->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_TRUE(Sets().empty());
    // Answering No leaves the cache untouched. Success, failure and refusal all set it back to 1.
    EXPECT_EQ(PortPvcCache.Dirty, 0);
}

// With the default 300 ms restart, the first poll already sees an uptime below the one read before
// the reboot, so the bar goes 1, then 100, then 0.
TEST_F(RebootTest, ADeviceBackWithASmallerUptimeEndsTheWaitAtTheFirstPoll)
{
    QList<int> positions;
    QObject::connect(dialog.RebootProgressBar, &QProgressBar::valueChanged, [&](int value) { positions << value; });
    user.ScriptAnswer(Answer::Yes);
    dialog.RebootBtnClick();
    EXPECT_EQ(user.MessageTexts(), QStringList({Question, "Reboot success"}));
    EXPECT_EQ(panel, QStringList({"Rebooting", "Connected"}));
    EXPECT_EQ(positions, QList<int>({1, 100, 0}));
    EXPECT_EQ(clock->Sleeps(), Seconds(1));
    EXPECT_EQ(Module()->RestartCount(), 1);
    EXPECT_EQ(PortPvcCache.Dirty, 1);
}

TEST_F(RebootTest, ASilenceThenAnAnswerIsARestart)
{
    // Silent through the polls after 1 and 2 seconds, answering at the third.
    SilentWhileRestarting(2500ms);
    QList<int> positions;
    QObject::connect(dialog.RebootProgressBar, &QProgressBar::valueChanged, [&](int value) { positions << value; });
    user.ScriptAnswer(Answer::Yes);
    dialog.RebootBtnClick();
    EXPECT_EQ(user.MessageTexts(), QStringList({Question, "Reboot success"}));
    EXPECT_EQ(panel, QStringList({"Rebooting", "Connected"}));
    EXPECT_EQ(clock->Sleeps(), Seconds(3));
    EXPECT_EQ(positions, QList<int>({1, 2, 3, 100, 0}));
}

TEST_F(RebootTest, ADeviceThatNeverWentDownIsNotReportedRebooted)
{
    // The whole wait runs: 74 one-second steps each followed by a poll, then the first of the
    // final GETs answers. The device's answers are awaited with the whole SNMP time-out, so an
    // answering device never looks silent on a busy machine.
    AcceptRebootButStayUp();
    QList<int> positions;
    QObject::connect(dialog.RebootProgressBar, &QProgressBar::valueChanged, [&](int value) { positions << value; });
    user.ScriptAnswer(Answer::Yes);
    dialog.RebootBtnClick();
    // No restart is ever seen, so all 74 steps run, taking exactly 74 s on the test clock.
    EXPECT_EQ(clock->Sleeps(), Seconds(74));
    EXPECT_EQ(clock->Elapsed(), 74s);
    ASSERT_EQ(positions.size(), 74 + 2);
    EXPECT_EQ(positions[0], 1);
    // The bar's positions near the end are pinned as they stand: 94 after step 73 and 96 after
    // step 74.
    EXPECT_EQ(positions[72], 94);  // step 73
    EXPECT_EQ(positions[73], 96);  // step 74
    EXPECT_EQ(positions.mid(74), QList<int>({100, 0}));
    size_t polls = 0;
    for (const auto& request : agent->Log())
        polls += request.pduType == snmp::pdu::GetRequest && request.bindings.size() == 2;
    EXPECT_EQ(polls, 74u + 1);
    EXPECT_EQ(user.MessageTexts(), QStringList({Question, "Reboot failed! The device did not restart."}));
    EXPECT_EQ(panel, QStringList({"Rebooting", "Connected"}));
    EXPECT_EQ(PortPvcCache.Dirty, 1);
}

TEST_F(RebootTest, ARefusedRebootIsReportedAndNotWaitedFor)
{
    // A refused reboot leaves the panel empty, marks the cache dirty and re-enables the button.
    RefuseSets(Private(".6.6.2.0"));
    user.ScriptAnswer(Answer::Yes);
    dialog.RebootBtnClick();
    EXPECT_EQ(user.MessageTexts(), QStringList({Question, "Set reboot failed."}));
    EXPECT_TRUE(panel.isEmpty());
    EXPECT_EQ(PortPvcCache.Dirty, 1);
    EXPECT_TRUE(dialog.RebootBtn->isEnabled());
}

TEST_F(RebootTest, ADeviceThatStaysSilentIsPolled74TimesAndThreeMore)
{
    SilenceDevice();
    user.ScriptAnswer(Answer::Yes);
    dialog.RebootBtnClick();
    EXPECT_EQ(user.MessageTexts(), QStringList({Question, "Connection lost!", "Set reboot failed.",
                                                "Reboot passible failed , reply time over 300 seconds."}));
    EXPECT_EQ(panel, QStringList({"Rebooting", "Connection lost"}));
    EXPECT_EQ(PortPvcCache.Dirty, 1);
    // 74 one-second steps, then two one-second pauses between the three final GETs.
    EXPECT_EQ(clock->Sleeps(), Seconds(74 + 2));

    // Each request is sent twice (the time-out's retry): the check, the uptime, the SET,
    // 74 polls and 3 final GETs.
    size_t polls = 0;
    for (const auto& request : agent->Log())
        polls += request.pduType == snmp::pdu::GetRequest && request.bindings.size() == 2;
    // Only two-binding GETs are counted: 74 polls and 3 final GETs, each sent twice.
    EXPECT_EQ(polls, 2u * (74 + 3));
}

TEST_F(RebootTest, TheDeviceComesBackWithItsLastCommittedConfiguration)
{
    // The commit saves "committed"; the later change lives only in the running configuration, and
    // the reboot must restore the saved value.
    agent->Mib().Set(SysName, snmp::AsnValue::MakeOctets("committed"));
    TCommitDialog commit;
    user.ScriptAnswer(Answer::Yes);
    // The commit's 15 s wait also runs on the test clock, so it costs nothing here.
    commit.OKBtnClick();
    agent->Mib().Set(SysName, snmp::AsnValue::MakeOctets("running only"));

    user.ScriptAnswer(Answer::Yes);
    dialog.RebootBtnClick();
    EXPECT_EQ(user.MessageTexts().last(), "Reboot success");
    EXPECT_EQ(Octets(SysName), "committed");
}

// ---- Factory restore ------------------------------------------------------------------------

class FactoryRestoreTest : public DeviceRestartTest {
protected:
    const QString Question = "Are you sure you want to restore IP-DSLAM to factory configurtion?\n\nAll "
                             "configuration will be restored to factory configuration.";
    TRestoreFactoryConfigurationDialog dialog;
};

TEST_F(FactoryRestoreTest, BothObjectsTravelInOneSetAndTheDeviceComesBackWithItsFactoryConfiguration)
{
    agent->Mib().Set(SysName, snmp::AsnValue::MakeOctets("renamed"));
    user.ScriptAnswer(Answer::Yes);
    QList<int> positions;
    QObject::connect(dialog.RebootProgressBar, &QProgressBar::valueChanged, [&](int value) { positions << value; });
    // click() goes through the button's connection to the handler, rather than calling the handler
    // directly as the other tests do.
    dialog.RestoreBtn->click();
    EXPECT_EQ(user.MessageTexts(), QStringList({Question, "Restore success"}));
    EXPECT_EQ(panel, QStringList({"Rebooting", "Connected"}));
    // 80 one-second steps whatever the device does (the bar at 0 to 79), then the final poll.
    EXPECT_EQ(clock->Sleeps(), Seconds(80));
    QList<int> steps;
    for (int step = 1; step < 80; ++step)
        steps << step;
    // Step k puts the bar at k for k from 1 to 79. The 80th step is followed by 100 and then 0.
    EXPECT_EQ(positions, steps + QList<int>({100, 0}));
    const auto sets = Sets();
    ASSERT_EQ(sets.size(), 1u);
    ASSERT_EQ(sets[0].bindings.size(), 2u);
    // Both objects travel in one SET, in this order: .6.6.2.0 set to 2 first, then .6.6.1.0 set to
    // 1.
    EXPECT_EQ(sets[0].bindings[0].name, Private(".6.6.2.0"));
    EXPECT_EQ(sets[0].bindings[0].value.number, 2);
    EXPECT_EQ(sets[0].bindings[1].name, Private(".6.6.1.0"));
    EXPECT_EQ(sets[0].bindings[1].value.number, 1);
    // The restored sysName is the model name the device was set up with.
    EXPECT_EQ(Octets(SysName), "KWO_L_DC");
    EXPECT_EQ(Module()->RestartCount(), 1);
    EXPECT_EQ(dialog.result(), 0);  // stays open
    EXPECT_EQ(dialog.RebootProgressBar->value(), 0);
}

TEST_F(FactoryRestoreTest, AnsweredNoLeavesTheDialogOpenAndSendsNothing)
{
    user.ScriptAnswer(Answer::No);
    dialog.RestoreBtn->click();
    EXPECT_EQ(dialog.result(), 0);
    EXPECT_TRUE(Sets().empty());
}

TEST_F(FactoryRestoreTest, ARefusedSetIsAFailureWithoutAWait)
{
    // One refused binding refuses the whole SET, so no restart happens and there is no wait.
    RefuseSets(Private(".6.6.1.0"), snmp::error::BadValue);
    user.ScriptAnswer(Answer::Yes);
    dialog.RestoreBtnClick();
    EXPECT_EQ(user.MessageTexts(), QStringList({Question, "Set restore factory configuration failed."}));
    EXPECT_TRUE(panel.isEmpty());
    EXPECT_EQ(Module()->RestartCount(), 0);
}

TEST_F(FactoryRestoreTest, ADeviceSilentAfterTheRestoreTimesOut)
{
    // The device is made silent at the restart and never revived, so all 80 steps end in the
    // time-out message.
    Module()->OnRestart([this](std::chrono::milliseconds) {
        devicesim::Faults silent;
        silent.noAnswer = true;
        agent->SetFaults(silent);
    });
    user.ScriptAnswer(Answer::Yes);
    dialog.RestoreBtnClick();
    EXPECT_EQ(user.MessageTexts(), QStringList({Question, "System doesn't reply over 80 seconds. Maybe connection lost."}));
    EXPECT_EQ(panel, QStringList({"Rebooting", "Time out!"}));
    EXPECT_EQ(clock->Sleeps(), Seconds(80));
}

TEST_F(FactoryRestoreTest, ADeviceThatNeverWentDownIsNotReportedRestored)
{
    // Both objects are accepted without a restart, so the wait ends with "did not restart" rather
    // than success.
    for (const char* object : {".6.6.1.0", ".6.6.2.0"})
        agent->Mib().OnSet(Private(object),
                           [](devicesim::MibStore&, const snmp::Oid&, const snmp::AsnValue&, bool) { return 0; });
    user.ScriptAnswer(Answer::Yes);
    dialog.RestoreBtnClick();
    EXPECT_EQ(user.MessageTexts(), QStringList({Question, "Restore failed! The device did not restart."}));
}

// A restore right after an earlier restart: the uptime read before it is small, and by the end
// of the wait the restored device's uptime has grown past it again. The restart is still seen.
TEST_F(FactoryRestoreTest, ARestoreRightAfterARestartIsSeen)
{
    devicesim::SystemModuleSettings settings = Module()->Settings();
    // The earlier reboot lasts 1500 ms. Advancing 1600 ms brings the device back with about 100 ms
    // of uptime when the restore starts.
    settings.restartTime = 1500ms;
    Module()->SetSettings(settings);
    // The SET below goes through the shared SNMP calls, which need the current agent as the
    // default.
    UseCurrentAgentAsDefault();
    const SSnmpOidTypeValue reboot[] = {screen::IntegerItem(".1.3.6.1.4.1." + PrivateMibRoot + ".6.6.2.0", "2")};
    ASSERT_EQ(SnmpSetList(reboot), SnmpResultOk);
    clock->Advance(settings.restartTime + 100ms);  // up again, with a small uptime

    user.ScriptAnswer(Answer::Yes);
    dialog.RestoreBtnClick();
    EXPECT_EQ(user.MessageTexts(), QStringList({Question, "Restore success"}));
    EXPECT_EQ(panel, QStringList({"Rebooting", "Connected"}));
    // Two restarts: the direct reboot and the restore.
    EXPECT_EQ(Module()->RestartCount(), 2);
}

}  // namespace
