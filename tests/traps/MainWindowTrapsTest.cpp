// The main window with its trap receiver, alarm list commands, backup and restore and ping
// commands wired to their menu items.

#include <QAction>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

#include "mainwindow/BackupRestoreConfigurationDlg.h"
#include "mainwindow/TrapThreadUnit.h"
#include "mainwindow/VEQEMSUnit.h"
#include "tests/platform_ui/DialogTestHarness.h"
#include "tests/traps/QtPrinters.h"
#include "tests/traps/TrapTestSupport.h"
#include "tools/devicesim/TrapSender.h"

namespace {

class MainWindowTraps : public DialogTest {
protected:
    void SetUp() override
    {
        DialogTest::SetUp();
        ASSERT_TRUE(folder.isValid());
        previous = QDir::currentPath();
        snmp::SetTrapPort(0);
        // The window reads its pictures from the working directory; the alarm list is then
        // saved to a folder of the test's own.
        QDir::setCurrent(KWO_BINARY_DIR "/resources");
        form = new TVEQ410EMSForm(nullptr, folder.filePath("kwo.INI"));
        BackupRestoreConfigurationDialog = new TBackupRestoreConfigurationDialog(form);
        QDir::setCurrent(folder.path());
    }
    void TearDown() override
    {
        delete form;  // its workers end first
        BackupRestoreConfigurationDialog = nullptr;
        snmp::SnmpMgrTrapClose();
        snmp::SetTrapPort(162);
        QDir::setCurrent(previous);
        DialogTest::TearDown();
    }

    QStringList AlarmCaptions(int count)
    {
        EXPECT_TRUE(QTest::qWaitFor([&] { return form->AlarmListView->topLevelItemCount() >= count; }, 5000));
        QStringList captions;
        for (int i = 0; i < form->AlarmListView->topLevelItemCount(); ++i)
            captions.append(form->AlarmListView->topLevelItem(i)->text(0));
        return captions;
    }

    QTemporaryDir folder;
    QString previous;
    TVEQ410EMSForm* form = nullptr;
};

TEST_F(MainWindowTraps, TrapsFromSnmptrapAndTheSimulatedDeviceReachTheAlarmListDecoded)
{
    ASSERT_NE(TrapReceiver, nullptr);
    ASSERT_NE(TrapReceiver->TrapEvent(), nullptr);
    EXPECT_TRUE(user.MessageTexts().isEmpty());
    const uint16_t port = snmp::TrapListenPort();
    ASSERT_TRUE(RunSnmptrap(port, {".1.3.6.1.4.1.5432", "0.0.0.0", "3", "0", "1", ".1.3.6.1.2.1.2.2.1.8.1", "i", "1"},
                            "127.0.0.8"));
    ASSERT_TRUE(devicesim::SendTrap(devicesim::SampleTraps(5)[0], "public", "127.0.0.2", "127.0.0.1", port));

    const QStringList captions = AlarmCaptions(3);
    ASSERT_EQ(captions.size(), 3);
    EXPECT_EQ(captions[0], "Alarm and Trap log ready");
    EXPECT_TRUE(captions[1].endsWith("    IP:127.0.0.8    ethernet port-1 Link Up")) << captions[1].toStdString();
    EXPECT_TRUE(captions[2].endsWith("    IP:127.0.0.2    Cold start trap")) << captions[2].toStdString();
    EXPECT_EQ(form->AlarmListView->topLevelItem(1)->icon(0).cacheKey(), form->detectImageList[4].cacheKey());
}

TEST_F(MainWindowTraps, SaveAndClearItemsOfTheAlarmListPopUp)
{
    ASSERT_TRUE(devicesim::SendTrap(devicesim::SampleTraps(5)[1], "public", "127.0.0.2", "127.0.0.1",
                                    snmp::TrapListenPort()));
    ASSERT_EQ(AlarmCaptions(2).size(), 2);
    form->MenuItem("MainMenuSaveAlarmList")->trigger();
    QFile saved(folder.filePath("VER1.00_AlarmList.txt"));
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    EXPECT_EQ(saved.readAll().count('\n'), 2);
    EXPECT_EQ(user.MessageTexts(),
              QStringList{"Saved in " + QDir::toNativeSeparators(saved.fileName()) + "."});

    form->MenuItem("MainMenuClearAlarmList")->trigger();
    EXPECT_EQ(AlarmCaptions(1), QStringList{"Alarm and Trap log ready"});
    EXPECT_EQ(form->AlarmListView->topLevelItem(0)->icon(0).cacheKey(), form->detectImageList[0].cacheKey());
}

TEST_F(MainWindowTraps, PingAndBackupItemsRunTheirCommands)
{
    form->MenuItem("MainMenuPinganAgent")->trigger();
    form->MenuItem("PopupMenuPinganAgent")->trigger();
    form->MenuItem("MainMenuBackupConfiguration")->trigger();
    form->MenuItem("MainMenuRestoreConfiguration")->trigger();
    EXPECT_EQ(user.MessageTexts(), (QStringList{"Please select an agent in agentlist",
                                                "Please select an agent in agentlist", "Backup cancel",
                                                "Restore cancel"}));
}

}  // namespace
