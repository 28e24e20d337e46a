// A save whose sync or close fails, as a failing disk or NFS makes them fail: the save says so
// with the system's reason; a replaced file stays exactly as it was, with nothing left beside
// it. (In place, the old bytes are gone by then: the save can only say that it failed.) The
// old file's attributes as another process changes them during the save, and a listing of them
// that fails.

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cerrno>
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
std::string SavedFailing(Call call, const QString& path, bool beside, const QByteArray& bytes, int error = 0)
{
    FailNext(call, QFile::encodeName(path).toStdString(), beside, error);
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

// Another process changes the old file's attributes between the size a read asks and the read
// itself: the new file gets the value that was read, never the size's worth of NUL bytes, and an
// attribute the file gains during the save is copied under its name.
TEST(FileSaveLastSteps, AnAttributeChangedDuringTheSaveIsCopiedAsItWasRead)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString path = folder.filePath("agents.INI");
    const QByteArray name = QFile::encodeName(path);
    const struct {
        const char* name;
        bool hadIt;   // the file had the attribute, empty, before the save
        bool ofList;  // the change comes after the listing's size query, else the attribute's
    } cases[] = {{"an empty attribute set to abc", true, false}, {"the first attribute, added", false, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(path);  // a file of its own, with no attribute of the case before
        ASSERT_TRUE(Written(path, "[AgentList]\r\nAgentCount=1\r\n", 0644));
        ASSERT_EQ(::listxattr(name.constData(), nullptr, 0), 0);
        if (c.hadIt && ::setxattr(name.constData(), "user.rack", "", 0, 0) != 0)
            GTEST_SKIP() << "the file system keeps no user attributes";
        SwitchAfterSizeQuery(name.toStdString(), c.ofList, "user.rack", "abc");
        EXPECT_EQ(Saved(path, "[AgentList]\r\nAgentCount=0\r\n"), "written");
        EXPECT_EQ(Attribute(path, "user.rack"), "abc");
        EXPECT_EQ(Contents(path), "[AgentList]\r\nAgentCount=0\r\n");
    }
}

// A listing of the attributes that fails otherwise than by a file system without them (E2BIG: a
// list longer than 64 KiB) refuses the save and says that the list could not be read, for a
// file the user may read and for one they may only write (listed through its /proc name).
TEST(FileSaveLastSteps, AnAttributeListThatCannotBeReadIsNamed)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QByteArray folderName = QFile::encodeName(folder.path());
    const QString path = folder.filePath("agents.INI");
    const QByteArray old = "[AgentList]\r\nAgentCount=1\r\n";
    const std::string refused = "refused: Its extended attribute list cannot be read (Argument list too long).";
    ASSERT_TRUE(Written(path, old, 0644));
    EXPECT_EQ(SavedFailing(Call::ListAttributes, path, false, "[AgentList]\r\nAgentCount=0\r\n", E2BIG), refused);
    EXPECT_EQ(Contents(path), old);

    if (::geteuid() != 0)
        GTEST_SKIP() << "only root may hand the folder and the file to an ordinary user";
    ASSERT_TRUE(Written(path, old, 0200));
    ASSERT_EQ(::chmod(folderName.constData(), 0755), 0);
    if (!OrdinaryUserReaches(folder.path().toStdString()))
        GTEST_SKIP() << "an ordinary user cannot reach " << folder.path().toStdString() << " on this machine";
    ASSERT_EQ(::chown(folderName.constData(), NobodyId, NobodyId), 0);
    ASSERT_EQ(::chown(QFile::encodeName(path).constData(), NobodyId, NobodyId), 0);
    EXPECT_EQ(AsOrdinaryUser([&] {
                  return SavedFailing(Call::ListAttributes, path, false, "[AgentList]\r\nAgentCount=0\r\n", E2BIG);
              }),
              refused);
    ::chown(folderName.constData(), 0, 0);
    ::chmod(folderName.constData(), 0700);
    ::chmod(QFile::encodeName(path).constData(), 0600);
    EXPECT_EQ(Contents(path), old);
}

}  // namespace
