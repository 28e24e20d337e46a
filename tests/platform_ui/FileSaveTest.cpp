// The one way files are written: whole or not at all, links followed and kept, owner, group and
// mode kept, a new file for its owner only, written in place where only the file may be written,
// a read-only file written only when the operator says so, and a device or pipe never replaced:
// written into or refused, as the writer's rule says.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <string>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "platform/ui/FileSave.h"
#include "platform/ui/UserDialogs.h"
#include "tests/AsOrdinaryUser.h"
#include "tests/platform_ui/DialogTestHarness.h"

namespace {

using platform::FileSave;
using platform::NonRegularFile;
using platform::ui::Answer;

struct Status {
    mode_t type = 0;
    mode_t mode = 0;  // the bits, set-ID bits included
    uid_t owner = 0;
    gid_t group = 0;
};

Status StatusOf(const QString& path, bool followLinks = true)
{
    struct stat status {};
    const QByteArray name = QFile::encodeName(path);
    if ((followLinks ? ::stat(name.constData(), &status) : ::lstat(name.constData(), &status)) != 0)
        return {};
    return {status.st_mode & S_IFMT, status.st_mode & 07777, status.st_uid, status.st_gid};
}

QByteArray Contents(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(unreadable)");
}

void Put(const QString& path, const QByteArray& bytes, mode_t mode)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(file.write(bytes), bytes.size());
    file.close();
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), mode), 0);
}

class FileSaveTest : public DialogTest {
protected:
    void SetUp() override
    {
        DialogTest::SetUp();
        ASSERT_TRUE(folder.isValid());
    }
    QString Path(const char* name) const { return folder.filePath(name); }
    // What the folder holds besides `expected`: no file of the toolkit's left beside.
    QStringList Entries() const { return QDir(folder.path()).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot); }

    platform::ui::UserDialogRecorder user;
    QTemporaryDir folder;
};

TEST_F(FileSaveTest, AReplacedFileKeepsItsBitsAndANewOneIsForItsOwnerOnly)
{
    // Not the umask's doing.
    const mode_t umaskBefore = ::umask(0);
    const struct {
        const char* name;
        mode_t before;  // 0: no file
        mode_t after;
    } cases[] = {
        {"new", 0, 0600}, {"shared", 0664, 0664}, {"others", 0604, 0604}, {"program", 0755, 0755},
        // The bit that makes new files in a shared folder take its group.
        {"set-group-ID", 02660, 02660},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.before != 0)
            Put(Path(c.name), "old", c.before);
        FileSave save(Path(c.name), NonRegularFile::Refuse);
        EXPECT_TRUE(save.Write("new text"));
        EXPECT_EQ(save.Reason(), "");
        EXPECT_EQ(Contents(Path(c.name)), "new text");
        EXPECT_EQ(StatusOf(Path(c.name)).mode, c.after);
    }
    ::umask(umaskBefore);
    EXPECT_EQ(Entries(), (QStringList{"new", "others", "program", "set-group-ID", "shared"}));
    EXPECT_EQ(user.MessageTexts(), QStringList{});
}

TEST_F(FileSaveTest, ALinkIsFollowedAndStays)
{
    ASSERT_TRUE(QDir(folder.path()).mkdir("elsewhere"));
    Put(Path("elsewhere/target"), "old", 0640);
    ASSERT_EQ(::symlink("elsewhere/target", QFile::encodeName(Path("link")).constData()), 0);
    ASSERT_EQ(::symlink("link", QFile::encodeName(Path("chain")).constData()), 0);
    ASSERT_EQ(::symlink("elsewhere/absent", QFile::encodeName(Path("dangling")).constData()), 0);

    EXPECT_TRUE(FileSave(Path("chain"), NonRegularFile::Refuse).Write("through two links"));
    EXPECT_EQ(Contents(Path("elsewhere/target")), "through two links");
    EXPECT_EQ(StatusOf(Path("elsewhere/target")).mode, 0640u);
    EXPECT_TRUE(FileSave(Path("dangling"), NonRegularFile::Refuse).Write("made where it points"));
    EXPECT_EQ(Contents(Path("elsewhere/absent")), "made where it points");
    EXPECT_EQ(StatusOf(Path("elsewhere/absent")).mode, 0600u);
    for (const char* name : {"link", "chain", "dangling"})
        EXPECT_EQ(StatusOf(Path(name), false).type, mode_t(S_IFLNK)) << name;
    EXPECT_EQ(QDir(Path("elsewhere")).entryList(QDir::Files), (QStringList{"absent", "target"}));
}

// Run as root, as the program usually is (traps arrive on port 162): a file of another user,
// or one shared by a group, stays theirs.
TEST_F(FileSaveTest, RunAsRootAReplacedFileKeepsItsOwnerAndGroup)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "only root may give a file to another user";
    const struct {
        const char* name;
        uid_t owner;
        gid_t group;
        mode_t mode;
    } cases[] = {{"operator's", NobodyId, NobodyId, 0640}, {"group's", 0, 100, 02664}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Put(Path(c.name), "old", c.mode);
        ASSERT_EQ(::chown(QFile::encodeName(Path(c.name)).constData(), c.owner, c.group), 0);
        ASSERT_EQ(::chmod(QFile::encodeName(Path(c.name)).constData(), c.mode), 0);
        EXPECT_TRUE(FileSave(Path(c.name), NonRegularFile::Refuse).Write("new"));
        const Status after = StatusOf(Path(c.name));
        EXPECT_EQ(after.owner, c.owner);
        EXPECT_EQ(after.group, c.group);
        EXPECT_EQ(after.mode, c.mode);
        EXPECT_EQ(Contents(Path(c.name)), "new");
    }
}

// Installed by root, handed to the operator: the folder is root's, the file the operator's.
TEST_F(FileSaveTest, AFileItsUserMayWriteInAFolderTheyMayNotIsWrittenInPlace)
{
    ASSERT_EQ(::chmod(QFile::encodeName(folder.path()).constData(), 0755), 0);
    if (!OrdinaryUserReaches(folder.path().toStdString()))
        GTEST_SKIP() << "an ordinary user cannot reach " << folder.path().toStdString() << " on this machine";
    const struct {
        const char* name;
        mode_t mode;
        const char* outcome;
        const char* contents;
    } cases[] = {{"writable", 0644, "written", "new"}, {"read-only", 0444, "refused: Permission denied", "old"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = Path(c.name);
        Put(path, "old", c.mode);
        if (::geteuid() == 0) {
            ASSERT_EQ(::chown(QFile::encodeName(path).constData(), NobodyId, NobodyId), 0);
        } else {
            ASSERT_EQ(::chmod(QFile::encodeName(folder.path()).constData(), 0555), 0);
        }
        const std::string outcome = AsOrdinaryUser([&path] {
            FileSave save(path, NonRegularFile::Refuse);
            return save.Write("new") ? std::string("written") : "refused: " + save.Reason().toStdString();
        });
        ::chmod(QFile::encodeName(folder.path()).constData(), 0700);
        EXPECT_EQ(outcome, c.outcome);
        EXPECT_EQ(Contents(path), c.contents);
        EXPECT_EQ(StatusOf(path).mode, c.mode);
    }
    EXPECT_EQ(Entries(), (QStringList{"read-only", "writable"}));
}

TEST_F(FileSaveTest, RunAsRootAReadOnlyFileIsWrittenOnlyWhenTheOperatorSaysSo)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "an ordinary user may not write it at all";
    const QString path = Path("kept");
    Put(path, "old", 0444);
    const QString question = "\"" + path + "\" is read-only. Write it all the same?";

    user.ScriptAnswer(Answer::No);
    FileSave refused(path, NonRegularFile::Refuse);
    EXPECT_FALSE(refused.Write("new"));
    EXPECT_TRUE(refused.Declined());
    EXPECT_EQ(refused.Reason(), "");
    EXPECT_EQ(Contents(path), "old");

    user.ScriptAnswer(Answer::Yes);
    EXPECT_TRUE(FileSave(path, NonRegularFile::Refuse).Write("new"));
    EXPECT_EQ(Contents(path), "new");
    EXPECT_EQ(StatusOf(path).mode, 0444u);
    EXPECT_EQ(user.MessageTexts(), (QStringList{question, question}));
}

// A pipe stands for any file that is not a regular one; reached directly and through a link.
TEST_F(FileSaveTest, APipeIsWrittenIntoOrRefusedNeverReplaced)
{
    ASSERT_EQ(::mkfifo(QFile::encodeName(Path("pipe")).constData(), 0600), 0);
    ASSERT_EQ(::symlink("pipe", QFile::encodeName(Path("link")).constData()), 0);
    ASSERT_TRUE(QDir(folder.path()).mkdir("folder"));
    const struct {
        const char* name;
        NonRegularFile rule;
        bool reader;
        const char* reason;  // empty: written
    } cases[] = {
        {"pipe", NonRegularFile::Refuse, true, "it is not a regular file"},
        {"link", NonRegularFile::Refuse, true, "it is not a regular file"},
        {"pipe", NonRegularFile::WriteInto, true, ""},
        {"link", NonRegularFile::WriteInto, true, ""},
        {"link", NonRegularFile::WriteInto, false, "nothing reads from it"},
        {"folder", NonRegularFile::WriteInto, false, "it is not a regular file"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.name) + (c.rule == NonRegularFile::Refuse ? ", refused" : ", written into"));
        // Opened without waiting for a writer; what fits the pipe is written without waiting either.
        const int reader = c.reader ? ::open(QFile::encodeName(Path("pipe")).constData(), O_RDONLY | O_NONBLOCK) : -1;
        ASSERT_EQ(reader >= 0, c.reader);
        FileSave save(Path(c.name), c.rule);
        EXPECT_EQ(save.Write("alarm line\n"), *c.reason == '\0');
        EXPECT_EQ(save.Reason(), c.reason);
        if (reader >= 0) {
            char buffer[64] = {};
            const ssize_t n = ::read(reader, buffer, sizeof buffer);
            EXPECT_EQ(std::string(buffer, n > 0 ? static_cast<size_t>(n) : 0), *c.reason ? "" : "alarm line\n");
            ::close(reader);
        }
    }
    EXPECT_EQ(StatusOf(Path("pipe"), false).type, mode_t(S_IFIFO));
    EXPECT_EQ(StatusOf(Path("link"), false).type, mode_t(S_IFLNK));
    EXPECT_EQ(StatusOf(Path("folder"), false).type, mode_t(S_IFDIR));
    EXPECT_EQ(Entries(), (QStringList{"folder", "link", "pipe"}));
}

// A log linked to the null device, in a mount namespace of the test's own: the machine's /dev
// is never touched.
TEST_F(FileSaveTest, ALinkToTheNullDeviceLeavesTheDeviceAsItIs)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "only root may make a device node";
    const QByteArray root = QFile::encodeName(folder.path());
    const pid_t child = ::fork();
    if (child == 0) {
        // 2: no namespace of its own here, nothing shown; 1: a check failed.
        if (::unshare(CLONE_NEWNS) != 0 || ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
            ::mount("tmpfs", root.constData(), "tmpfs", 0, "mode=0700") != 0)
            ::_exit(2);
        const QByteArray device = root + "/null";
        const QByteArray link = root + "/alarms.txt";
        if (::mknod(device.constData(), S_IFCHR | 0666, ::makedev(1, 3)) != 0 || ::chmod(device.constData(), 0666) != 0 ||
            ::symlink(device.constData(), link.constData()) != 0)
            ::_exit(2);
        FileSave into(QFile::decodeName(link), NonRegularFile::WriteInto);
        FileSave refused(QFile::decodeName(link), NonRegularFile::Refuse);
        const bool outcomes = into.Write("thrown away\n") && !refused.Write("kept\n") &&
                              refused.Reason() == "it is not a regular file";
        struct stat status {};
        const bool deviceStays = ::stat(device.constData(), &status) == 0 && S_ISCHR(status.st_mode) &&
                                 status.st_rdev == ::makedev(1, 3) && (status.st_mode & 07777) == 0666;
        const bool linkStays = ::lstat(link.constData(), &status) == 0 && S_ISLNK(status.st_mode);
        ::_exit(outcomes && deviceStays && linkStays ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    if (WEXITSTATUS(status) == 2)
        GTEST_SKIP() << "no mount namespace of its own here";
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

}  // namespace
