// The alarm list's save where it cannot be written: on a full file system the old export stays
// and the operator is told why, not "Saved in"; when the working directory was removed under the
// program, the save says why, names no folder it does not write in, and nothing is written
// anywhere else (not in "/").

#include <unistd.h>

#include <optional>
#include <string>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTreeWidget>

#include "mainwindow/AlarmList.h"
#include "tests/InPrivateMount.h"
#include "tests/platform_ui/DialogTestHarness.h"

namespace {

// Each test gets a fresh temporary folder and an empty list; the working directory is saved
// because both tests change it.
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
        // Restored before the base teardown, since a test can leave the working directory in a
        // removed folder or inside a mount.
        QDir::setCurrent(previous);
        DialogTest::TearDown();
    }

    QTemporaryDir folder;
    QString previous;
    QTreeWidget list;
};

TEST_F(AlarmListFolder, AWorkingDirectoryRemovedUnderTheProgramTakesNoFile)
{
    // The file must not already be in "/", or the check at the end could not tell whether this
    // save wrote it.
    ASSERT_FALSE(QFileInfo::exists("/VER1.00_AlarmList.txt"));
    const QString gone = folder.filePath("gone");
    // Entering "gone" and then removing it leaves a working directory that names no existing
    // folder.
    ASSERT_TRUE(QDir(folder.path()).mkdir("gone"));
    ASSERT_TRUE(QDir::setCurrent(gone));
    ASSERT_TRUE(QDir(folder.path()).rmdir("gone"));

    EXPECT_FALSE(SaveAlarmList(list));
    ASSERT_TRUE(QDir::setCurrent(folder.path()));
    // The message names only the bare file name, since the save had no folder to name.
    EXPECT_EQ(user.MessageTexts(),
              QStringList{"Save alarm list to VER1.00_AlarmList.txt failed: No such file or directory."});
    EXPECT_FALSE(QFileInfo::exists("/VER1.00_AlarmList.txt"));
    // Hidden and system entries are counted too: the folder must be wholly empty, with "gone"
    // removed and nothing written beside it.
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{});
}

TEST_F(AlarmListFolder, OnAFullFileSystemTheOldExportStaysAndTheOperatorIsToldWhy)
{
    ASSERT_TRUE(QDir(folder.path()).mkdir("full"));
    const QString full = folder.filePath("full");
    // An old export is written first so the test can see afterwards whether the failed save kept
    // it or lost it.
    const QByteArray old = "IP:10.0.0.1    Cold start trap\n";
    AppendAlarmLines(list, QIcon(), {"IP:10.0.0.2    Link down trap"});
    std::string why;
    const std::optional<std::string> outcome =
        InPrivateMount(full.toStdString(), "tmpfs", "size=64k,mode=0700", [&]() -> std::string {
            QFile file(full + "/VER1.00_AlarmList.txt");
            // Each set-up step that fails returns its own text, so the single comparison below
            // shows which step broke.
            if (!file.open(QIODevice::WriteOnly) || file.write(old) != old.size() || !file.flush())
                return "the old export could not be made";
            file.close();
            // FillUp returns an empty string once the file system is full, and its reason
            // otherwise.
            if (const std::string filled = FillUp(full.toStdString() + "/filler"); !filled.empty())
                return "not filled: " + filled;
            if (!QDir::setCurrent(full))
                return "cannot stand in the file system";
            const bool saved = SaveAlarmList(list);
            QFile after(full + "/VER1.00_AlarmList.txt");
            const bool kept = after.open(QIODevice::ReadOnly) && after.readAll() == old;
            // Saved or not, the messages and kept or lost are joined into one string, so one
            // EXPECT_EQ reports all three.
            return std::string(saved ? "saved" : "not saved") + "; " + user.MessageTexts().join('|').toStdString() + "; " +
                   (kept ? "kept" : "lost");
        }, why);
    // When the private mount cannot be made, the test is skipped with the reason left in why.
    if (!outcome)
        GTEST_SKIP() << why;
    EXPECT_EQ(*outcome, "not saved; Save alarm list to " + QDir::toNativeSeparators(full).toStdString() +
                            "/VER1.00_AlarmList.txt failed: No space left on device.; kept");
}

}  // namespace
