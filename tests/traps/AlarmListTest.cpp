// The alarm list's save and clear.

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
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
#include "tests/ReaderThatStops.h"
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

TEST_F(AlarmList, ANewListIsForItsOwnerOnlyAndAReplacedOneKeepsItsBits)
{
    const QString path = folder.filePath("VER1.00_AlarmList.txt");
    ASSERT_TRUE(SaveAlarmList(list));
    struct stat status {};
    ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &status), 0);
    EXPECT_EQ(status.st_mode & 07777, 0600u);
    // Shared with the operator's group on purpose: it stays so.
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0640), 0);
    ASSERT_TRUE(SaveAlarmList(list));
    ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &status), 0);
    EXPECT_EQ(status.st_mode & 07777, 0640u);
}

// A log linked to a device or a pipe is written into, as a shell redirection writes; the link
// and what it names stay. (A pipe stands for the null device here: the machine's /dev is left
// alone.)
TEST_F(AlarmList, AListLinkedToAPipeIsWrittenIntoAndThePipeStays)
{
    const QString pipe = folder.filePath("log pipe");
    const QString path = folder.filePath("VER1.00_AlarmList.txt");
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    ASSERT_EQ(::symlink("log pipe", QFile::encodeName(path).constData()), 0);
    // Opened without waiting for a writer; the list fits the pipe, so the save does not wait either.
    const int reader = ::open(QFile::encodeName(pipe).constData(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    EXPECT_TRUE(SaveAlarmList(list));
    char buffer[256] = {};
    const ssize_t n = ::read(reader, buffer, sizeof buffer);
    ::close(reader);
    EXPECT_EQ(QByteArray(buffer, n > 0 ? static_cast<qsizetype>(n) : 0), "Alarm and Trap log ready\n");
    EXPECT_EQ(user.MessageTexts(), QStringList{"Saved in " + QDir::toNativeSeparators(QDir(folder.path()).absoluteFilePath(
                                                                 "VER1.00_AlarmList.txt")) + "."});
    struct stat status {};
    ASSERT_EQ(::lstat(QFile::encodeName(path).constData(), &status), 0);
    EXPECT_TRUE(S_ISLNK(status.st_mode));
    ASSERT_EQ(::lstat(QFile::encodeName(pipe).constData(), &status), 0);
    EXPECT_TRUE(S_ISFIFO(status.st_mode));
}

// A reader at the pipe that takes a hundred bytes of a long list and goes: the save fails with the
// reason and the program lives on (the save runs in a child: a SIGPIPE would end only that).
TEST_F(AlarmList, AListInAPipeWhoseReaderStopsIsAFailedSaveNotTheProgramsEnd)
{
    const std::string path = QFile::encodeName(folder.filePath("VER1.00_AlarmList.txt")).toStdString();
    ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
    QStringList lines;
    for (int i = 0; i < 5000; ++i)
        lines.append(QString("IP:10.0.0.1    port-%1 Link Up").arg(i % 48 + 1));
    AppendAlarmLines(list, QIcon(), lines);
    const std::string told = AnswerFromChild([&] {
        const pid_t reader = ReaderThatStops(path, 100);
        if (reader < 0)
            return std::string("no reader");
        const bool saved = SaveAlarmList(list);
        ::waitpid(reader, nullptr, 0);
        return (saved ? "saved: " : "not saved: ") + user.MessageTexts().join(" | ").toStdString();
    });
    EXPECT_EQ(told, "not saved: Save alarm list to " +
                        QDir::toNativeSeparators(folder.filePath("VER1.00_AlarmList.txt")).toStdString() +
                        " failed: Broken pipe.");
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

// Where the list cannot be saved: when the working directory was removed under the program, the
// save says why, names no folder it does not write in, and nothing is written anywhere else (not
// in "/"); on a full file system the old export stays and the operator is told why, not "Saved in".
TEST_F(AlarmList, AWorkingDirectoryRemovedUnderTheProgramTakesNoFile)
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

TEST_F(AlarmList, OnAFullFileSystemTheOldExportStaysAndTheOperatorIsToldWhy)
{
    ASSERT_TRUE(QDir(folder.path()).mkdir("full"));
    const QString full = folder.filePath("full");
    const QByteArray old = "IP:10.0.0.1    Cold start trap\n";
    AppendAlarmLines(list, QIcon(), {"IP:10.0.0.2    Link down trap"});
    std::string why;
    const std::optional<std::string> outcome =
        InPrivateMount(full.toStdString(), "tmpfs", "size=64k,mode=0700", [&]() -> std::string {
            QFile file(full + "/VER1.00_AlarmList.txt");
            if (!file.open(QIODevice::WriteOnly) || file.write(old) != old.size() || !file.flush())
                return "the old export could not be made";
            file.close();
            if (const std::string filled = FillUp(full.toStdString() + "/filler"); !filled.empty())
                return "not filled: " + filled;
            if (!QDir::setCurrent(full))
                return "cannot stand in the file system";
            const bool saved = SaveAlarmList(list);
            QFile after(full + "/VER1.00_AlarmList.txt");
            const bool kept = after.open(QIODevice::ReadOnly) && after.readAll() == old;
            return std::string(saved ? "saved" : "not saved") + "; " + user.MessageTexts().join('|').toStdString() + "; " +
                   (kept ? "kept" : "lost");
        }, why);
    if (!outcome)
        GTEST_SKIP() << why;
    EXPECT_EQ(*outcome, "not saved; Save alarm list to " + QDir::toNativeSeparators(full).toStdString() +
                            "/VER1.00_AlarmList.txt failed: No space left on device.; kept");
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
