// Commit, reboot and factory restore against the simulated device: success, refusal and
// silence, and a reboot that is reported done only when the device was seen to restart.

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include <QProgressBar>
#include <QPushButton>

#include "dialogs/system/CommitDlg.h"
#include "dialogs/system/RebootDlg.h"
#include "dialogs/system/RestoreFactoryConfigurationDlg.h"
#include "snmp/AgentState.h"
#include "snmp/PortPvcCache.h"
#include "snmp/ui/ScalarScreen.h"
#include "tests/system/SystemDialogTest.h"

namespace {

using namespace std::chrono_literals;
using platform::ui::Answer;

const snmp::Oid SysName = devicesim::ParseOid(".1.3.6.1.2.1.1.5.0");

class DeviceRestartTest : public SystemDialogTest {
protected:
    void SetUp() override
    {
        SystemDialogTest::SetUp();
        screen::InstallConnectionPanel([this](const QString& text) { panel << text; });
        devicesim::SystemModuleSettings settings;
        settings.commitTime = 200ms;
        settings.restartTime = 300ms;
        Module()->SetSettings(settings);
    }
    void TearDown() override
    {
        if (revive.joinable())
            revive.join();
        screen::InstallConnectionPanel(nullptr);
        SystemDialogTest::TearDown();
    }

    // The device goes silent when it restarts and answers again after `down`.
    void SilentWhileRestarting(std::chrono::milliseconds down)
    {
        Module()->OnRestart([this, down](std::chrono::milliseconds) {
            devicesim::Faults silent;
            silent.noAnswer = true;
            agent->SetFaults(silent);
            revive = std::thread([this, down] {
                std::this_thread::sleep_for(down);
                agent->SetFaults({});
            });
        });
    }

    // Accepts the reboot and stays up: a device that did not restart.
    void AcceptRebootButStayUp()
    {
        agent->Mib().OnSet(Private(".6.6.2.0"),
                           [](devicesim::MibStore&, const snmp::Oid&, const snmp::AsnValue&, bool) { return 0; });
    }

    // For the long waits of a device that answers: a one-second step takes 50 ms.
    void ShortenWaits() { platform::SetTimeScale(0.05); }

    QStringList panel;
    std::thread revive;
};

// ---- Commit ---------------------------------------------------------------------------------

class CommitTest : public DeviceRestartTest {
protected:
    TCommitDialog dialog;
};

TEST_F(CommitTest, AnsweredNoSendsNothingAndTheButtonStillClosesTheDialog)
{
    user.ScriptAnswer(Answer::No);
    dialog.OKBtn->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_TRUE(Sets().empty());
    EXPECT_TRUE(panel.isEmpty());
}

TEST_F(CommitTest, TheStatusAfterTheWaitDecidesTheOutcome)
{
    ShortenWaits();
    struct Case {
        int32_t outcome;
        QString panel;
        QStringList messages;
    };
    const Case cases[] = {
        {0, "Connected", {"Commit success"}},
        {1, "Commit Error!", {"Commit error by Check Sum"}},
        {2, "Commit Error!", {"Commit error by Bad Device"}},
        {3, "Commit Error!", {"Commit error by Unintialized"}},
        {4, "Commit Error!", {}},
    };
    for (const Case& c : cases) {
        devicesim::SystemModuleSettings settings = Module()->Settings();
        settings.commitOutcome = c.outcome;
        Module()->SetSettings(settings);
        user.Clear();
        panel.clear();
        agent->ClearLog();
        user.ScriptAnswer(Answer::Yes);
        dialog.OKBtnClick();
        EXPECT_EQ(panel, QStringList({"Commiting", c.panel})) << c.outcome;
        EXPECT_EQ(user.MessageTexts(), QStringList({"Are you sure you want to commit configuration?"}) + c.messages);
        ASSERT_EQ(Sets().size(), 1u);
        EXPECT_EQ(Sets()[0].bindings[0].name, Private(".6.6.4.0"));
        EXPECT_EQ(Sets()[0].bindings[0].value.number, 2);
        EXPECT_EQ(dialog.CommitProgressBar->value(), 0);
        EXPECT_TRUE(dialog.OKBtn->isEnabled());
        EXPECT_TRUE(dialog.CancelBtn->isEnabled());
    }
}

TEST_F(CommitTest, AStatusStillInProgressAfterTheWaitIsAnErrorWithoutAMessage)
{
    devicesim::SystemModuleSettings settings = Module()->Settings();
    settings.commitTime = 60s;
    Module()->SetSettings(settings);
    ShortenWaits();
    user.ScriptAnswer(Answer::Yes);
    dialog.OKBtnClick();
    EXPECT_EQ(panel, QStringList({"Commiting", "Commit Error!"}));
    EXPECT_EQ(user.MessageTexts().size(), 1);
}

TEST_F(CommitTest, ARefusedOrUnansweredSetIsAFailureWithoutAWait)
{
    RefuseSets(Private(".6.6.4.0"));
    user.ScriptAnswer(Answer::Yes);
    dialog.OKBtnClick();
    EXPECT_EQ(user.MessageTexts(),
              QStringList({"Are you sure you want to commit configuration?", "Set commit failed."}));
    EXPECT_EQ(panel, QStringList({"Commit Error!"}));

    user.Clear();
    panel.clear();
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
        PortPvcCache.Dirty = 0;
    }
    void TearDown() override
    {
        PortPvcCache.Dirty = 1;
        DeviceRestartTest::TearDown();
    }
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
    EXPECT_EQ(PortPvcCache.Dirty, 0);
}

TEST_F(RebootTest, ADeviceBackWithASmallerUptimeEndsTheWaitAtTheFirstPoll)
{
    QList<int> positions;
    QObject::connect(dialog.RebootProgressBar, &QProgressBar::valueChanged, [&](int value) { positions << value; });
    user.ScriptAnswer(Answer::Yes);
    dialog.RebootBtnClick();
    EXPECT_EQ(user.MessageTexts(), QStringList({Question, "Reboot success"}));
    EXPECT_EQ(panel, QStringList({"Rebooting", "Connected"}));
    EXPECT_EQ(positions, QList<int>({1, 100, 0}));
    EXPECT_EQ(Module()->RestartCount(), 1);
    EXPECT_EQ(PortPvcCache.Dirty, 1);
}

TEST_F(RebootTest, ASilenceThenAnAnswerIsARestart)
{
    SilentWhileRestarting(600ms);
    user.ScriptAnswer(Answer::Yes);
    dialog.RebootBtnClick();
    EXPECT_EQ(user.MessageTexts(), QStringList({Question, "Reboot success"}));
    EXPECT_EQ(panel.last(), "Connected");
}

TEST_F(RebootTest, ADeviceThatNeverWentDownIsNotReportedRebooted)
{
    // The whole wait of 75 polls runs: one-second steps of 10 ms. The device's answers are awaited
    // with the whole SNMP time-out, so an answering device never looks silent on a busy machine.
    platform::SetTimeScale(0.01);
    AcceptRebootButStayUp();
    user.ScriptAnswer(Answer::Yes);
    dialog.RebootBtnClick();
    EXPECT_EQ(user.MessageTexts(), QStringList({Question, "Reboot failed! The device did not restart."}));
    EXPECT_EQ(panel, QStringList({"Rebooting", "Connected"}));
    EXPECT_EQ(PortPvcCache.Dirty, 1);
}

TEST_F(RebootTest, ARefusedRebootIsReportedAndNotWaitedFor)
{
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

    // Each request is sent twice (the time-out's retry): the check, the uptime, the SET,
    // 74 polls and 3 final GETs.
    size_t polls = 0;
    for (const auto& request : agent->Log())
        polls += request.pduType == snmp::pdu::GetRequest && request.bindings.size() == 2;
    EXPECT_EQ(polls, 2u * (74 + 3));
}

TEST_F(RebootTest, TheDeviceComesBackWithItsLastCommittedConfiguration)
{
    ShortenWaits();
    agent->Mib().Set(SysName, snmp::AsnValue::MakeOctets("committed"));
    TCommitDialog commit;
    user.ScriptAnswer(Answer::Yes);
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
    ShortenWaits();
    agent->Mib().Set(SysName, snmp::AsnValue::MakeOctets("renamed"));
    user.ScriptAnswer(Answer::Yes);
    dialog.RestoreBtn->click();
    EXPECT_EQ(user.MessageTexts(), QStringList({Question, "Restore success"}));
    EXPECT_EQ(panel, QStringList({"Rebooting", "Connected"}));
    const auto sets = Sets();
    ASSERT_EQ(sets.size(), 1u);
    ASSERT_EQ(sets[0].bindings.size(), 2u);
    EXPECT_EQ(sets[0].bindings[0].name, Private(".6.6.2.0"));
    EXPECT_EQ(sets[0].bindings[0].value.number, 2);
    EXPECT_EQ(sets[0].bindings[1].name, Private(".6.6.1.0"));
    EXPECT_EQ(sets[0].bindings[1].value.number, 1);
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
    RefuseSets(Private(".6.6.1.0"), snmp::error::BadValue);
    user.ScriptAnswer(Answer::Yes);
    dialog.RestoreBtnClick();
    EXPECT_EQ(user.MessageTexts(), QStringList({Question, "Set restore factory configuration failed."}));
    EXPECT_TRUE(panel.isEmpty());
    EXPECT_EQ(Module()->RestartCount(), 0);
}

TEST_F(FactoryRestoreTest, ADeviceSilentAfterTheRestoreTimesOut)
{
    ShortenWaits();
    Module()->OnRestart([this](std::chrono::milliseconds) {
        devicesim::Faults silent;
        silent.noAnswer = true;
        agent->SetFaults(silent);
    });
    user.ScriptAnswer(Answer::Yes);
    dialog.RestoreBtnClick();
    EXPECT_EQ(user.MessageTexts(), QStringList({Question, "System doesn't reply over 80 seconds. Maybe connection lost."}));
    EXPECT_EQ(panel, QStringList({"Rebooting", "Time out!"}));
}

TEST_F(FactoryRestoreTest, ADeviceThatNeverWentDownIsNotReportedRestored)
{
    ShortenWaits();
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
    settings.restartTime = 1500ms;
    Module()->SetSettings(settings);
    ShortenWaits();
    UseCurrentAgentAsDefault();
    const SSnmpOidTypeValue reboot[] = {screen::IntegerItem(".1.3.6.1.4.1." + PrivateMibRoot + ".6.6.2.0", "2")};
    ASSERT_EQ(SnmpSetList(reboot), SnmpResultOk);
    std::this_thread::sleep_for(settings.restartTime + 100ms);  // up again, with a small uptime

    user.ScriptAnswer(Answer::Yes);
    dialog.RestoreBtnClick();
    EXPECT_EQ(user.MessageTexts(), QStringList({Question, "Restore success"}));
    EXPECT_EQ(panel, QStringList({"Rebooting", "Connected"}));
    EXPECT_EQ(Module()->RestartCount(), 2);
}

}  // namespace
