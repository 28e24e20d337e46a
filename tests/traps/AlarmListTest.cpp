// The alarm list's save and clear.

#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTreeWidget>

#include "mainwindow/AlarmList.h"
#include "tests/platform_ui/DialogTestHarness.h"

namespace {

class AlarmList : public DialogTest {
protected:
    void SetUp() override
    {
        DialogTest::SetUp();
        ASSERT_TRUE(folder.isValid());
        previous = QDir::currentPath();
        QDir::setCurrent(folder.path());
        ClearAlarmList(list, QIcon());
    }
    void TearDown() override
    {
        QDir::setCurrent(previous);
        DialogTest::TearDown();
    }

    QByteArray SavedFile() const
    {
        QFile file(folder.filePath("VER1.00_AlarmList.txt"));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }

    QTemporaryDir folder;
    QString previous;
    QTreeWidget list;
};

TEST_F(AlarmList, SavingRightAfterStartWritesTheReadyLineAndNamesTheFolderWrittenTo)
{
    EXPECT_TRUE(SaveAlarmList(list));
    EXPECT_EQ(SavedFile(), "Alarm and Trap log ready\n");
    const QString path = QDir(folder.path()).absoluteFilePath("VER1.00_AlarmList.txt");
    EXPECT_EQ(user.MessageTexts(), QStringList{"Saved in " + QDir::toNativeSeparators(path) + "."});
}

TEST_F(AlarmList, SavingTwiceOverwritesWithTheListOfThatMoment)
{
    AppendAlarmLines(list, QIcon(), {"IP:10.0.0.1    Cold start trap"});
    ASSERT_TRUE(SaveAlarmList(list));
    AppendAlarmLines(list, QIcon(), {"IP:10.0.0.2    Warm start trap", "IP:10.0.0.2    port-1 Link Up"});
    ASSERT_TRUE(SaveAlarmList(list));
    const QList<QByteArray> lines = SavedFile().split('\n');
    ASSERT_EQ(lines.size(), 5);  // four lines and what follows the last line end
    EXPECT_EQ(lines[0], "Alarm and Trap log ready");
    EXPECT_TRUE(lines[1].endsWith("    IP:10.0.0.1    Cold start trap"));
    EXPECT_TRUE(lines[3].endsWith("    IP:10.0.0.2    port-1 Link Up"));
    EXPECT_EQ(lines[4], "");
    EXPECT_EQ(list.topLevelItemCount(), 4) << "saving does not change the list";
}

TEST_F(AlarmList, TheSavedListIsForItsOwnerOnly)
{
    // Also when it replaces a file that others could read.
    QFile old(folder.filePath("VER1.00_AlarmList.txt"));
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.close();
    ASSERT_EQ(::chmod(QFile::encodeName(old.fileName()).constData(), 0644), 0);
    ASSERT_TRUE(SaveAlarmList(list));
    struct stat status {};
    ASSERT_EQ(::stat(QFile::encodeName(old.fileName()).constData(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0600u);
}

TEST_F(AlarmList, CaptionsOutsideAsciiAreWrittenByteForByte)
{
    AppendAlarmLines(list, QIcon(), {QString::fromUtf8("IP:10.0.0.1    Port \xC3\xA9t\xC3\xA9")});
    ASSERT_TRUE(SaveAlarmList(list));
    EXPECT_TRUE(SavedFile().endsWith("Port \xC3\xA9t\xC3\xA9\n"));
}

TEST_F(AlarmList, AFailedSaveIsReportedAndLeavesListAndOldFileAlone)
{
    // A folder in the way of the file: nothing can be written under that name.
    ASSERT_TRUE(QDir(folder.path()).mkdir("VER1.00_AlarmList.txt"));
    AppendAlarmLines(list, QIcon(), {"IP:10.0.0.1    Cold start trap"});
    EXPECT_FALSE(SaveAlarmList(list));
    ASSERT_EQ(user.MessageTexts().size(), 1);
    EXPECT_TRUE(user.MessageTexts()[0].startsWith("Save alarm list to " +
                                                  QDir::toNativeSeparators(folder.filePath("VER1.00_AlarmList.txt")) +
                                                  " failed"))
        << user.MessageTexts()[0].toStdString();
    EXPECT_EQ(list.topLevelItemCount(), 2);
}

TEST_F(AlarmList, ClearLeavesOnlyTheReadyLineAndTheNextTrapIsSecond)
{
    const QIcon ready = QIcon(QPixmap(16, 16));
    AppendAlarmLines(list, QIcon(), {"a", "b", "c"});
    ClearAlarmList(list, ready);
    ASSERT_EQ(list.topLevelItemCount(), 1);
    EXPECT_EQ(list.topLevelItem(0)->text(0), "Alarm and Trap log ready");
    EXPECT_EQ(list.topLevelItem(0)->icon(0).cacheKey(), ready.cacheKey());
    AppendAlarmLines(list, QIcon(), {"IP:10.0.0.1    Warm start trap"});
    ASSERT_EQ(list.topLevelItemCount(), 2);
    EXPECT_TRUE(list.topLevelItem(1)->text(0).endsWith("    IP:10.0.0.1    Warm start trap"));
}

}  // namespace
