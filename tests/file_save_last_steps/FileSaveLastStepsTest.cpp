// A save whose sync or close fails, as a failing disk or NFS makes them fail: the save says so
// with the system's reason; a replaced file stays exactly as it was, with nothing left beside
// it. (In place, the old bytes are gone by then: the save can only say that it failed.)

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <string>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "platform/ui/FileSave.h"
#include "tests/AsOrdinaryUser.h"
#include "tests/file_save_last_steps/FailingCalls.h"
#include "tests/platform_ui/FileSaveProbes.h"

namespace {

// The save's outcome, and whether the armed failure reached it.
std::string SavedFailing(Call call, const QString& path, bool beside, const QByteArray& bytes)
{
    FailNext(call, QFile::encodeName(path).toStdString(), beside);
    const std::string said = Saved(path, bytes);
    return said + (FailureGiven() ? "" : " (the failure was never given)");
}

TEST(FileSaveLastSteps, AReplacedFileWhoseSyncOrCloseFailsStaysWhole)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString path = folder.filePath("agents.INI");
    const QByteArray old = "[AgentList]\r\nAgentCount=1\r\n";
    for (const Call call : {Call::Sync, Call::Close}) {
        SCOPED_TRACE(call == Call::Sync ? "sync" : "close");
        ASSERT_TRUE(Written(path, old, 0644));
        EXPECT_EQ(SavedFailing(call, path, true, "[AgentList]\r\nAgentCount=0\r\n"), "refused: Input/output error.");
        EXPECT_EQ(Contents(path), old);
        EXPECT_EQ(QDir(folder.path()).entryList(Everything), QStringList{"agents.INI"});
    }
}

// Installed by root, handed to the operator: only the file may be written, so it is in place.
TEST(FileSaveLastSteps, InPlaceASyncOrCloseThatFailsFailsTheSave)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QByteArray folderName = QFile::encodeName(folder.path());
    ASSERT_EQ(::chmod(folderName.constData(), 0755), 0);
    if (!OrdinaryUserReaches(folder.path().toStdString()))
        GTEST_SKIP() << "an ordinary user cannot reach " << folder.path().toStdString() << " on this machine";
    const QString path = folder.filePath("agents.INI");
    for (const Call call : {Call::Sync, Call::Close}) {
        SCOPED_TRACE(call == Call::Sync ? "sync" : "close");
        ::chmod(folderName.constData(), 0755);
        ASSERT_TRUE(Written(path, "[AgentList]\r\nAgentCount=1\r\n", 0644));
        const ino_t before = InodeOf(path);
        if (::geteuid() == 0) {
            ASSERT_EQ(::chown(QFile::encodeName(path).constData(), NobodyId, NobodyId), 0);
        } else {
            ASSERT_EQ(::chmod(folderName.constData(), 0555), 0);
        }
        EXPECT_EQ(AsOrdinaryUser([&] { return SavedFailing(call, path, false, "[AgentList]\r\nAgentCount=0\r\n"); }),
                  "refused: Input/output error.");
        EXPECT_EQ(InodeOf(path), before);  // it was in place
    }
    ::chmod(folderName.constData(), 0700);
}

// A file system that keeps no extended attributes says so when they are listed (ENOTSUP): the old
// file has none to give, and the save is written, whether its user may read the file or only
// write it (its attributes are then listed through its /proc name).
TEST(FileSaveLastSteps, AFileSystemThatKeepsNoAttributesTakesTheSave)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QByteArray folderName = QFile::encodeName(folder.path());
    const QString path = folder.filePath("agents.INI");
    const struct {
        const char* name;
        bool writeOnly;  // an ordinary user's file, which they may write but not read
    } cases[] = {{"readable", false}, {"write-only", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(Written(path, "[AgentList]\r\nAgentCount=1\r\n", c.writeOnly ? 0200 : 0644));
        const QByteArray bytes = "[AgentList]\r\nAgentCount=0\r\n";
        if (!c.writeOnly) {
            EXPECT_EQ(SavedFailing(Call::ListAttributes, path, false, bytes), "written");
        } else {
            if (::geteuid() != 0)
                GTEST_SKIP() << "only root may hand the folder and the file to an ordinary user";
            ASSERT_EQ(::chmod(folderName.constData(), 0755), 0);
            if (!OrdinaryUserReaches(folder.path().toStdString()))
                GTEST_SKIP() << "an ordinary user cannot reach " << folder.path().toStdString() << " on this machine";
            ASSERT_EQ(::chown(folderName.constData(), NobodyId, NobodyId), 0);
            ASSERT_EQ(::chown(QFile::encodeName(path).constData(), NobodyId, NobodyId), 0);
            EXPECT_EQ(AsOrdinaryUser([&] { return SavedFailing(Call::ListAttributes, path, false, bytes); }), "written");
            ::chown(folderName.constData(), 0, 0);
            ::chmod(folderName.constData(), 0700);
        }
        EXPECT_EQ(Contents(path), bytes);
        EXPECT_EQ(QDir(folder.path()).entryList(Everything), QStringList{"agents.INI"});
    }
}

}  // namespace
