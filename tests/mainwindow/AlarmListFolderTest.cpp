// The alarm list's save by its bare name: when the working directory was removed under the
// program, the save says why, names no folder it does not write in, and nothing is written
// anywhere else (not in "/").

#include <unistd.h>

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTreeWidget>

#include "mainwindow/AlarmList.h"
#include "tests/platform_ui/DialogTestHarness.h"

namespace {

class AlarmListFolder : public DialogTest {
protected:
    void SetUp() override
    {
        DialogTest::SetUp();
        ASSERT_TRUE(folder.isValid());
        previous = QDir::currentPath();
        ClearAlarmList(list, QIcon());
    }
    void TearDown() override
    {
        QDir::setCurrent(previous);
        DialogTest::TearDown();
    }

    QTemporaryDir folder;
    QString previous;
    QTreeWidget list;
};

TEST_F(AlarmListFolder, AWorkingDirectoryRemovedUnderTheProgramTakesNoFile)
{
    ASSERT_FALSE(QFileInfo::exists("/VER1.00_AlarmList.txt"));
    const QString gone = folder.filePath("gone");
    ASSERT_TRUE(QDir(folder.path()).mkdir("gone"));
    ASSERT_TRUE(QDir::setCurrent(gone));
    ASSERT_TRUE(QDir(folder.path()).rmdir("gone"));

    EXPECT_FALSE(SaveAlarmList(list));
    ASSERT_TRUE(QDir::setCurrent(folder.path()));
    EXPECT_EQ(user.MessageTexts(),
              QStringList{"Save alarm list to VER1.00_AlarmList.txt failed: No such file or directory."});
    EXPECT_FALSE(QFileInfo::exists("/VER1.00_AlarmList.txt"));
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{});
}

}  // namespace
