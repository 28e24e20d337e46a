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
#include "tests/traps/TrapTestSupport.h"
#include "tools/devicesim/TrapSender.h"

namespace {

// Builds the main window from the resources folder, then works in a temporary folder of its own;
// the trap port is 0, and the tests read the port actually listened on through TrapListenPort.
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
        // The window's settings file lives in the test's folder.
        form = new TVEQ410EMSForm(nullptr, folder.filePath("kwo.INI"));
        // The window becomes the dialog's parent, so deleting the window deletes the dialog;
        // TearDown only resets the pointer.
        BackupRestoreConfigurationDialog = new TBackupRestoreConfigurationDialog(form);
        QDir::setCurrent(folder.path());
    }
    void TearDown() override
    {
        // The trap listener is closed and its port put back only after the window is gone.
        delete form;  // its workers end first
        BackupRestoreConfigurationDialog = nullptr;
        snmp::SnmpMgrTrapClose();
        snmp::SetTrapPort(162);
        QDir::setCurrent(previous);
        DialogTest::TearDown();
    }

    // Waits up to 60 seconds for at least count lines, then returns every caption, which may be
    // more than count.
    QStringList AlarmCaptions(int count)
    {
        EXPECT_TRUE(QTest::qWaitFor([&] { return form->AlarmListView->topLevelItemCount() >= count; }, 60000));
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
    // Trap lines carry lamp 4.
    EXPECT_EQ(form->AlarmListView->topLevelItem(1)->icon(0).cacheKey(), form->detectImageList[4].cacheKey());
}

// The colour of a lamp: the middle of its 16 x 16 picture.
QColor LampColour(const QIcon& icon) { return icon.pixmap(16, 16).toImage().pixelColor(8, 8); }

TEST_F(MainWindowTraps, LampsHaveTheirColoursAndTrapLinesShowOrange)
{
    // 0 green, 1 dark, 2 red, 3 yellow-green, 4 orange, by hue and brightness.
    const struct {
        int hueFrom, hueTo;  // degrees
        bool dark;
    } lamps[] = {{90, 150, false}, {-1, 360, true}, {345, 360, false}, {60, 89, false}, {20, 45, false}};
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        const QColor colour = LampColour(form->detectImageList[static_cast<size_t>(i)]);
        if (lamps[i].dark) {
            EXPECT_LT(colour.value(), 100);
            continue;
        }
        EXPECT_GT(colour.value(), 150);
        const int hue = colour.hsvHue() < 15 ? colour.hsvHue() + 360 : colour.hsvHue();
        EXPECT_GE(hue, lamps[i].hueFrom) << colour.name().toStdString();
        EXPECT_LE(hue, lamps[i].hueTo + (lamps[i].hueTo == 360 ? 15 : 0)) << colour.name().toStdString();
    }
    ASSERT_TRUE(devicesim::SendTrap(devicesim::SampleTraps(5)[1], "public", "127.0.0.2", "127.0.0.1",
                                    snmp::TrapListenPort()));
    ASSERT_EQ(AlarmCaptions(2).size(), 2);
    EXPECT_EQ(LampColour(form->AlarmListView->topLevelItem(0)->icon(0)),
              LampColour(form->detectImageList[0]));  // the ready line: green
    EXPECT_EQ(LampColour(form->AlarmListView->topLevelItem(1)->icon(0)),
              LampColour(form->detectImageList[4]));  // a trap line: orange
}

TEST_F(MainWindowTraps, ASelectedLineStillShowsItsText)
{
    form->resize(1036, 780);
    form->show();
    QTreeWidget* list = form->AlarmListView;
    QTreeWidgetItem* line = list->topLevelItem(0);
    const QRect row = list->visualItemRect(line);
    // The text lies right of the lamp; count the pixels that differ from the row's background.
    const auto textPixels = [&] {
        const QImage image = list->viewport()->grab().toImage();
        const int from = row.left() + 24;
        const int to = std::min(row.right(), from + list->fontMetrics().horizontalAdvance(line->text(0)));
        const QColor background = image.pixelColor(row.right() - 2, row.center().y());
        int differing = 0;
        for (int x = from; x < to; ++x)
            for (int y = row.top() + 1; y < row.bottom(); ++y)
                differing += image.pixelColor(x, y) != background ? 1 : 0;
        return differing;
    };
    const int unselected = textPixels();
    ASSERT_GT(unselected, 20);
    line->setSelected(true);
    const int selected = textPixels();
    // Selection may change the colours but must leave at least half as many text pixels.
    EXPECT_GT(selected, unselected / 2) << "the selected line must keep its text";
}

TEST_F(MainWindowTraps, SaveAndClearItemsOfTheAlarmListPopUp)
{
    ASSERT_TRUE(devicesim::SendTrap(devicesim::SampleTraps(5)[1], "public", "127.0.0.2", "127.0.0.1",
                                    snmp::TrapListenPort()));
    ASSERT_EQ(AlarmCaptions(2).size(), 2);
    form->MenuItem("MainMenuSaveAlarmList")->trigger();
    QFile saved(folder.filePath("VER1.00_AlarmList.txt"));
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    // The ready line and the one trap.
    EXPECT_EQ(saved.readAll().count('\n'), 2);
    EXPECT_EQ(user.MessageTexts(),
              QStringList{"Saved in " + QDir::toNativeSeparators(saved.fileName()) + "."});

    form->MenuItem("MainMenuClearAlarmList")->trigger();
    EXPECT_EQ(AlarmCaptions(1), QStringList{"Alarm and Trap log ready"});
    // The cleared list's ready line gets lamp 0 again.
    EXPECT_EQ(form->AlarmListView->topLevelItem(0)->icon(0).cacheKey(), form->detectImageList[0].cacheKey());
}

TEST_F(MainWindowTraps, PingAndBackupItemsRunTheirCommands)
{
    // No agent row is selected and no file is scripted, so each command gives its prompt or cancel
    // message.
    form->MenuItem("MainMenuPinganAgent")->trigger();
    form->MenuItem("PopupMenuPinganAgent")->trigger();
    form->MenuItem("MainMenuBackupConfiguration")->trigger();
    form->MenuItem("MainMenuRestoreConfiguration")->trigger();
    EXPECT_EQ(user.MessageTexts(), (QStringList{"Please select an agent in agentlist",
                                                "Please select an agent in agentlist", "Backup cancel",
                                                "Restore cancel"}));
}

}  // namespace
