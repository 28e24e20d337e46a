// The one way files are written: whole or not at all (also on a full file system), links followed
// and kept (a loop and another user's link in a sticky folder refused), owner, group, mode and
// extended attributes kept, a new file for its owner only, written in place where only the file
// may be written, a read-only file written only when the operator says so, a relative name kept in
// the current folder, and a device or pipe never replaced: written into or refused, as the
// writer's rule says.

#include <gtest/gtest.h>

#include <dirent.h>
#include <fcntl.h>
#include <grp.h>
#include <linux/capability.h>
#include <poll.h>
#include <pthread.h>
#include <sched.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "platform/ui/FileSave.h"
#include "platform/ui/UserDialogs.h"
#include "tests/AsOrdinaryUser.h"
#include "tests/InPrivateMount.h"
#include "tests/ReaderThatStops.h"
#include "tests/platform_ui/DialogTestHarness.h"
#include "tests/platform_ui/FileSaveProbes.h"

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

void Put(const QString& path, const QByteArray& bytes, mode_t mode) { ASSERT_TRUE(Written(path, bytes, mode)) << path.toStdString(); }

// The system's form of an ACL: version 2, then {tag, permissions, id} little-endian.
enum AclTag : uint16_t { AclOwner = 0x01, AclUser = 0x02, AclGroup = 0x04, AclMask = 0x10, AclOthers = 0x20 };
constexpr uint32_t NoId = 0xFFFFFFFF;
struct AclEntry {
    AclTag tag;
    uint16_t permissions;
    uint32_t id;
};

QByteArray Acl(std::initializer_list<AclEntry> entries)
{
    QByteArray acl("\x02\0\0\0", 4);
    for (const AclEntry& e : entries) {
        const unsigned char bytes[] = {static_cast<unsigned char>(e.tag), static_cast<unsigned char>(e.tag >> 8),
                                       static_cast<unsigned char>(e.permissions), 0,
                                       static_cast<unsigned char>(e.id), static_cast<unsigned char>(e.id >> 8),
                                       static_cast<unsigned char>(e.id >> 16), static_cast<unsigned char>(e.id >> 24)};
        acl += QByteArray(reinterpret_cast<const char*>(bytes), sizeof bytes);
    }
    return acl;
}

class FileSaveTest : public DialogTest {
protected:
    void SetUp() override
    {
        DialogTest::SetUp();
        ASSERT_TRUE(folder.isValid());
    }
    QString Path(const char* name) const { return folder.filePath(name); }
    // What the folder holds: no file of the save's own left beside (hidden ones included).
    QStringList Entries() const { return QDir(folder.path()).entryList(Everything); }
    // The folder opened to others, for a test run as an ordinary user: "" when they reach it, or
    // why not (a root whose own top folder is closed to others, a bare chroot made by mktemp).
    std::string OpenToOrdinaryUser() const
    {
        const std::string path = folder.path().toStdString();
        if (::chmod(path.c_str(), 0755) != 0) {
            ADD_FAILURE() << "cannot open " << path << ": " << std::strerror(errno);
            return "cannot open " + path;
        }
        return OrdinaryUserReaches(path) ? std::string() : "an ordinary user cannot reach " + path + " on this machine";
    }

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
    if (const std::string why = OpenToOrdinaryUser(); !why.empty())
        GTEST_SKIP() << why;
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

// The old file is replaced, not rewritten: whatever cuts the save short leaves it whole. A reader
// that had it open still reads the old bytes, and a hard link to it keeps them too (the links are
// split, as an editor's save splits them).
TEST_F(FileSaveTest, AFileInAFolderThatMayBeWrittenIsReplacedNotRewritten)
{
    const QString path = Path("alarms.txt");
    Put(path, "old text", 0644);
    ASSERT_EQ(::link(QFile::encodeName(path).constData(), QFile::encodeName(Path("hard link")).constData()), 0);
    const ino_t before = InodeOf(path);
    const int reader = ::open(QFile::encodeName(path).constData(), O_RDONLY);
    ASSERT_GE(reader, 0);

    EXPECT_EQ(Saved(path, "new text, longer than the old"), "written");
    char buffer[64] = {};
    const ssize_t n = ::pread(reader, buffer, sizeof buffer, 0);
    ::close(reader);
    EXPECT_EQ(std::string(buffer, n > 0 ? static_cast<size_t>(n) : 0), "old text");
    EXPECT_NE(InodeOf(path), before);
    EXPECT_EQ(Contents(path), "new text, longer than the old");
    EXPECT_EQ(Contents(Path("hard link")), "old text");
    EXPECT_EQ(Entries(), (QStringList{"alarms.txt", "hard link"}));
}

// In place, the file stays the one it was (its inode, its hard links) and ends where the new
// text ends, longer or shorter.
TEST_F(FileSaveTest, AFileWrittenInPlaceStaysTheSameFileAndTakesTheNewLength)
{
    if (const std::string why = OpenToOrdinaryUser(); !why.empty())
        GTEST_SKIP() << why;
    const QString path = Path("agents.INI");
    Put(path, "the old text of the file", 0644);
    ASSERT_EQ(::link(QFile::encodeName(path).constData(), QFile::encodeName(Path("hard link")).constData()), 0);
    if (::geteuid() == 0) {
        ASSERT_EQ(::chown(QFile::encodeName(path).constData(), NobodyId, NobodyId), 0);
    } else {
        ASSERT_EQ(::chmod(QFile::encodeName(folder.path()).constData(), 0555), 0);
    }
    const ino_t before = InodeOf(path);
    for (const char* text : {"a new text, longer than the one it replaces", "short", ""}) {
        SCOPED_TRACE(text);
        const QByteArray bytes(text);
        EXPECT_EQ(AsOrdinaryUser([&path, &bytes] { return Saved(path, bytes); }), "written");
        EXPECT_EQ(Contents(path), bytes);
        EXPECT_EQ(Contents(Path("hard link")), bytes);
        EXPECT_EQ(InodeOf(path), before);
    }
    ::chmod(QFile::encodeName(folder.path()).constData(), 0700);
    EXPECT_EQ(Entries(), (QStringList{"agents.INI", "hard link"}));
}

// A file system filled to the brim, as the operator met it: the old file stays exactly as it was
// and the save says why it was not written, whether the file is replaced (its folder may be
// written) or written in place (only the file may be). In place, a text that fits in the blocks
// the file already holds is written.
TEST_F(FileSaveTest, OnAFullFileSystemTheOldFileIsKeptAndTheSaveSaysWhy)
{
    ASSERT_TRUE(QDir(folder.path()).mkdir("full"));
    // The ordinary user who writes in place reaches the file system through the test's folder.
    const bool ordinaryUserReaches = OpenToOrdinaryUser().empty();
    const std::string mount = Path("full").toStdString();
    const QString path = Path("full/agents.INI");
    const QByteArray old = "[AgentList]\r\nAgentCount=1\r\nIPAddress1=10.0.0.1\r\n";
    const struct {
        const char* name;
        bool inPlace;
        QByteArray bytes;
        const char* outcome;
    } cases[] = {
        {"replaced", false, QByteArray(100, 'n'), "refused: No space left on device.; agents.INI filler; old"},
        // More than the block the file holds.
        {"in place", true, QByteArray(6000, 'n'), "refused: No space left on device.; agents.INI filler; old"},
        {"in place, within its own block", true, "[AgentList]\r\nAgentCount=0\r\n", "written; agents.INI filler; new"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string why;
        const std::optional<std::string> outcome = InPrivateMount(mount, "tmpfs", "size=64k,mode=0755", [&]() -> std::string {
            const QByteArray name = QFile::encodeName(path);
            if (!Written(path, old, 0644))
                return "the old file could not be made";
            if (c.inPlace && (::geteuid() != 0 || !ordinaryUserReaches || ::chown(name.constData(), NobodyId, NobodyId) != 0))
                return "in place needs root to hand the file to an ordinary user who reaches it";
            if (const std::string full = FillUp(mount + "/filler"); !full.empty())
                return "not filled: " + full;
            const auto save = [&] { return Saved(path, c.bytes); };
            const std::string said = c.inPlace ? AsOrdinaryUser(save) : save();
            const QByteArray after = Contents(path);
            const QStringList entries = QDir(QString::fromStdString(mount)).entryList(Everything);
            return said + "; " + entries.join(' ').toStdString() + "; " +
                   (after == old ? "old" : after == c.bytes ? "new" : "damaged: " + after.left(40).toStdString());
        }, why);
        if (!outcome)
            GTEST_SKIP() << why;
        if (c.inPlace && *outcome == "in place needs root to hand the file to an ordinary user who reaches it")
            GTEST_SKIP() << *outcome;
        EXPECT_EQ(*outcome, c.outcome);
    }
}

// Where the file system cannot reserve room (a ramfs here; NFS, or an ext3 file, elsewhere), in
// place: a text no longer than the old one goes into the blocks the file already holds; a longer
// one could run out of room half way, so it is refused before any old byte is touched.
TEST_F(FileSaveTest, InPlaceWhereNoRoomCanBeReservedOnlyATextNoLongerThanTheOldIsWritten)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "only root may hand the file to an ordinary user";
    ASSERT_TRUE(QDir(folder.path()).mkdir("ramfs"));
    if (const std::string why = OpenToOrdinaryUser(); !why.empty())
        GTEST_SKIP() << why;
    const std::string mount = Path("ramfs").toStdString();
    const QString path = Path("ramfs/agents.INI");
    const QByteArray old = "[AgentList]\r\nAgentCount=0\r\n";
    const struct {
        const char* name;
        QByteArray bytes;
        const char* outcome;
    } cases[] = {
        {"shorter", "[AgentList]\r\n", "written; new"},
        {"as long", "[AgentList]\r\nAgentCount=9\r\n", "written; new"},
        {"longer", "[AgentList]\r\nAgentCount=10\r\n",
         "refused: Its file system cannot reserve the room for the longer text.; old"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string why;
        const std::optional<std::string> outcome = InPrivateMount(mount, "ramfs", "mode=0755", [&]() -> std::string {
            if (!Written(path, old, 0644) || ::chown(QFile::encodeName(path).constData(), NobodyId, NobodyId) != 0)
                return "the old file could not be made";
            const std::string said = AsOrdinaryUser([&] { return Saved(path, c.bytes); });
            const QByteArray after = Contents(path);
            return said + "; " + (after == old ? "old" : after == c.bytes ? "new" : "damaged: " + after.toStdString());
        }, why);
        if (!outcome)
            GTEST_SKIP() << why;
        EXPECT_EQ(*outcome, c.outcome);
    }
}

// A link that leads back to itself, directly or through another: refused with the system's
// reason, by either rule, and every link stays as it was.
TEST_F(FileSaveTest, ALinkLoopIsRefusedAndTheLinksStay)
{
    ASSERT_EQ(::symlink("loop-b", QFile::encodeName(Path("loop-a")).constData()), 0);
    ASSERT_EQ(::symlink("loop-a", QFile::encodeName(Path("loop-b")).constData()), 0);
    ASSERT_EQ(::symlink("self", QFile::encodeName(Path("self")).constData()), 0);
    // A loop on the way to the file, in a folder's place.
    ASSERT_EQ(::symlink("self/file", QFile::encodeName(Path("into-loop")).constData()), 0);
    for (const char* name : {"loop-a", "self", "into-loop"}) {
        for (const NonRegularFile rule : {NonRegularFile::Refuse, NonRegularFile::WriteInto}) {
            SCOPED_TRACE(std::string(name) + (rule == NonRegularFile::Refuse ? ", refused" : ", written into"));
            EXPECT_EQ(Saved(Path(name), "alarm line\n", rule), "refused: Too many levels of symbolic links.");
        }
    }
    for (const char* name : {"loop-a", "loop-b", "self", "into-loop"})
        EXPECT_EQ(StatusOf(Path(name), false).type, mode_t(S_IFLNK)) << name;
    EXPECT_EQ(Entries(), (QStringList{"into-loop", "loop-a", "loop-b", "self"}));
}

// The system's rule for a sticky folder that everyone may write (/tmp): a link there is followed
// only when the process or the folder's owner owns it, at every link on the way, whatever the
// machine's fs.protected_symlinks says.
TEST_F(FileSaveTest, RunAsRootAnotherUsersLinkInAStickyFolderIsNotFollowed)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "only root may make a link that another user owns";
    const auto folderOf = [this](const char* name, mode_t mode, uid_t owner) {
        ASSERT_TRUE(QDir(folder.path()).mkdir(name));
        ASSERT_EQ(::chown(QFile::encodeName(Path(name)).constData(), owner, owner), 0);
        ASSERT_EQ(::chmod(QFile::encodeName(Path(name)).constData(), mode), 0);
    };
    const auto link = [this](const char* target, const char* name, uid_t owner) {
        const QByteArray at = QFile::encodeName(Path(name));
        ASSERT_EQ(::symlink(target, at.constData()), 0);
        ASSERT_EQ(::lchown(at.constData(), owner, owner), 0);
    };
    folderOf("shared", 01777, 0);
    folderOf("theirs", 01777, NobodyId);
    folderOf("open", 0777, 0);
    link("../secret", "shared/by-them", NobodyId);
    link("../secret", "shared/by-root", 0);
    link("../secret", "theirs/by-the-folders-owner", NobodyId);
    link("../secret", "open/by-them", NobodyId);
    link("..", "shared/folder-by-them", NobodyId);
    link("shared/by-them", "chain", 0);
    const std::string refused = "refused: It is a link of another user in a folder that everyone may write.";
    const struct {
        const char* path;
        std::string outcome;
    } cases[] = {
        {"shared/by-them", refused},
        {"shared/folder-by-them/secret", refused},  // in a folder's place
        {"chain", refused},                          // further down the chain
        {"shared/by-root", "written"},
        {"theirs/by-the-folders-owner", "written"},
        {"open/by-them", "written"},                 // not sticky
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        Put(Path("secret"), "root's", 0600);
        EXPECT_EQ(Saved(Path(c.path), "through the link"), c.outcome);
        EXPECT_EQ(Contents(Path("secret")), c.outcome == "written" ? "through the link" : "root's");
    }
    for (const char* name : {"shared/by-them", "shared/folder-by-them", "chain"})
        EXPECT_EQ(StatusOf(Path(name), false).type, mode_t(S_IFLNK)) << name;
    EXPECT_EQ(QDir(Path("shared")).entryList(Everything), (QStringList{"by-root", "by-them", "folder-by-them"}));
}

// An access ACL that gives another user the file: after the save that user may still write it
// (the ACL's mask is the mode's group bits, and both came over), and a user attribute came too.
TEST_F(FileSaveTest, TheAccessAclAndExtendedAttributesGoToTheReplacingFile)
{
    ASSERT_EQ(::chmod(QFile::encodeName(folder.path()).constData(), 0755), 0);
    const QString path = Path("alarms.txt");
    const QByteArray name = QFile::encodeName(path);
    Put(path, "old", 0644);
    // The owner rw, nobody rw, the group r, the mask rw, others r.
    const QByteArray acl =
        Acl({{AclOwner, 6, NoId}, {AclUser, 6, NobodyId}, {AclGroup, 4, NoId}, {AclMask, 6, NoId}, {AclOthers, 4, NoId}});
    if (::setxattr(name.constData(), "system.posix_acl_access", acl.constData(), static_cast<size_t>(acl.size()), 0) != 0)
        GTEST_SKIP() << "no access ACL on this file system: " << std::strerror(errno);
    if (::setxattr(name.constData(), "user.rack", "east", 4, 0) != 0)
        GTEST_SKIP() << "no user attributes on this file system: " << std::strerror(errno);
    const auto attribute = [&path](const char* key) { return Attribute(path, key); };
    const QByteArray aclBefore = attribute("system.posix_acl_access");
    ASSERT_EQ(StatusOf(path).mode, 0664u);
    const ino_t before = InodeOf(path);

    EXPECT_EQ(Saved(path, "new"), "written");
    EXPECT_NE(InodeOf(path), before);
    EXPECT_EQ(attribute("system.posix_acl_access").toHex(), aclBefore.toHex());
    EXPECT_EQ(attribute("user.rack"), "east");
    EXPECT_EQ(StatusOf(path).mode, 0664u);
    if (::geteuid() == 0 && OrdinaryUserReaches(folder.path().toStdString())) {
        EXPECT_EQ(AsOrdinaryUser([&name] { return std::string(::access(name.constData(), W_OK) == 0 ? "may write" : "may not"); }),
                  "may write");
    }
    ::chmod(QFile::encodeName(folder.path()).constData(), 0700);
}

// The program's current folder removed under it: a relative name is written nowhere, not in a
// folder of the same path made since, not in "/", not where ".." led.
TEST_F(FileSaveTest, ARelativeNameWhoseFolderWasRemovedIsWrittenNowhere)
{
    const QString gone = Path("gone");
    ASSERT_TRUE(QDir(folder.path()).mkdir("gone"));
    char* const before = ::getcwd(nullptr, 0);
    ASSERT_NE(before, nullptr);
    ASSERT_EQ(::chdir(QFile::encodeName(gone).constData()), 0);
    const bool removed = ::rmdir(QFile::encodeName(gone).constData()) == 0;
    std::vector<std::string> outcomes;
    for (const char* name : {"x-saved-in-a-removed-folder.txt", "../x-saved-in-a-removed-folder.txt"})
        outcomes.push_back(removed ? Saved(name, "lost") : "not removed");
    const bool back = ::chdir(before) == 0;
    std::free(before);
    ASSERT_TRUE(back);
    EXPECT_EQ(outcomes, (std::vector<std::string>(2, "refused: No such file or directory.")));
    EXPECT_EQ(Entries(), QStringList{});
    EXPECT_FALSE(QFileInfo::exists("/x-saved-in-a-removed-folder.txt"));
}

// A reader that takes a hundred bytes and goes: the save ends with the system's reason and the
// program lives on (run in a child, so that a SIGPIPE ends the child, not the test program), with
// no SIGPIPE left waiting for it or held.
TEST_F(FileSaveTest, APipeWhoseReaderStopsEndsTheSaveNotTheProgram)
{
    const std::string pipe = QFile::encodeName(Path("pipe")).toStdString();
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    const QByteArray text(1 << 20, 'x');  // more than a pipe holds
    const std::string outcome = AnswerFromChild([&] {
        const pid_t reader = ReaderThatStops(pipe, 100);
        if (reader < 0)
            return std::string("no reader");
        std::string saved = Saved(Path("pipe"), text, NonRegularFile::WriteInto);
        ::waitpid(reader, nullptr, 0);
        sigset_t pending, held;
        if (::sigpending(&pending) == 0 && ::sigismember(&pending, SIGPIPE) == 1)
            saved += ", SIGPIPE waiting";
        if (::pthread_sigmask(SIG_BLOCK, nullptr, &held) == 0 && ::sigismember(&held, SIGPIPE) == 1)
            saved += ", SIGPIPE held";
        return saved;
    });
    EXPECT_EQ(outcome, "refused: Broken pipe.");
    EXPECT_EQ(StatusOf(Path("pipe"), false).type, mode_t(S_IFIFO));
}

// A folder whose default ACL gives another user the files made in it: the replacing file is made
// there, but takes the old file's access only, for root and for the file's own user alike.
TEST_F(FileSaveTest, AFoldersDefaultAclGivesTheReplacingFileNothingTheOldHadNot)
{
    const bool root = ::geteuid() == 0;
    if (const std::string why = OpenToOrdinaryUser(); root && !why.empty())
        GTEST_SKIP() << why;
    ASSERT_TRUE(QDir(folder.path()).mkdir("shared"));
    const QString shared = Path("shared");
    const QString path = Path("shared/agents.ini");
    Put(path, "old", 0640);  // made before the default ACL: it has none
    const QByteArray byDefault = Acl({{AclOwner, 7, NoId},
                                      {AclUser, 6, NobodyId},
                                      {AclUser, 6, 100},
                                      {AclGroup, 5, NoId},
                                      {AclMask, 7, NoId},
                                      {AclOthers, 5, NoId}});
    if (::setxattr(QFile::encodeName(shared).constData(), "system.posix_acl_default", byDefault.constData(),
                   static_cast<size_t>(byDefault.size()), 0) != 0)
        GTEST_SKIP() << "no default ACL on this file system: " << std::strerror(errno);
    ASSERT_EQ(Attribute(path, "system.posix_acl_access"), "(none)");
    const auto nobodyMayRead = [&path] {
        return AsOrdinaryUser([&path] { return std::string(::access(QFile::encodeName(path).constData(), R_OK) == 0 ? "yes" : "no"); });
    };
    const std::string readerBefore = nobodyMayRead();

    // Root's save, then the file's own user's (root hands folder and file to that user).
    EXPECT_EQ(Saved(path, "root's"), "written");
    EXPECT_EQ(Attribute(path, "system.posix_acl_access"), "(none)");
    EXPECT_EQ(StatusOf(path).mode, 0640u);
    EXPECT_EQ(nobodyMayRead(), readerBefore);
    if (root) {
        ASSERT_EQ(::chown(QFile::encodeName(shared).constData(), NobodyId, NobodyId), 0);
        ASSERT_EQ(::chown(QFile::encodeName(path).constData(), NobodyId, NobodyId), 0);
        EXPECT_EQ(AsOrdinaryUser([&path] { return Saved(path, "nobody's"); }), "written");
        EXPECT_EQ(Contents(path), "nobody's");
        EXPECT_EQ(Attribute(path, "system.posix_acl_access"), "(none)");
        EXPECT_EQ(StatusOf(path).mode, 0640u);
    }
    ::chmod(QFile::encodeName(folder.path()).constData(), 0700);
}

// A file its own user may write but not read, shared with another user by its ACL (whose mask
// is the mode's group bits): the ACL is read without reading the file (through /proc) and goes to
// the replacing file; a user attribute, which cannot be read so, refuses the save and the old
// file stays whole, and so does a save where /proc is not mounted (nothing reads the ACL there).
TEST_F(FileSaveTest, AFileItsUserMayNotReadKeepsItsAclOrIsNotReplaced)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "only root may read the file back and hand it to an ordinary user";
    if (const std::string why = OpenToOrdinaryUser(); !why.empty())
        GTEST_SKIP() << why;
    ASSERT_TRUE(QDir(folder.path()).mkdir("drop"));
    ASSERT_EQ(::chown(QFile::encodeName(Path("drop")).constData(), NobodyId, NobodyId), 0);
    // The owner w, user 100 rw, the group nothing, the mask rw, others nothing: mode 0260.
    const QByteArray acl =
        Acl({{AclOwner, 2, NoId}, {AclUser, 6, 100}, {AclGroup, 0, NoId}, {AclMask, 6, NoId}, {AclOthers, 0, NoId}});
    // An attribute's name is the file's text: control bytes, broken UTF-8 and a backslash in it,
    // and more of it than a message shows.
    const std::string hostile = "user.\x1b]0;owned\x07\xc3\x28\\" + std::string(60, 'x');
    const struct {
        const char* name;
        std::string attribute;  // a user attribute besides the ACL, or none
        bool withoutProc;       // saved where /proc is not mounted
        const char* outcome;
        const char* contents;
    } cases[] = {
        {"drop/acl only", "", false, "written", "new"},
        {"drop/acl and attribute", "user.rack", false,
         "refused: Its extended attribute user.rack cannot be read (Permission denied).", "old"},
        {"drop/acl and hostile attribute", hostile, false,
         "refused: Its extended attribute user.\\x1b]0;owned\\x07\\xc3(\\\\xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx... "
         "cannot be read (Permission denied).",
         "old"},
        {"drop/acl only, no proc", "", true,
         "refused: Its access cannot be read (the file is not readable and /proc is not mounted).", "old"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = Path(c.name);
        const QByteArray name = QFile::encodeName(path);
        Put(path, "old", 0200);
        ASSERT_EQ(::chown(name.constData(), NobodyId, NobodyId), 0);
        if (::setxattr(name.constData(), "system.posix_acl_access", acl.constData(), static_cast<size_t>(acl.size()), 0) != 0)
            GTEST_SKIP() << "no access ACL on this file system: " << std::strerror(errno);
        if (!c.attribute.empty() && ::setxattr(name.constData(), c.attribute.c_str(), "east", 4, 0) != 0)
            GTEST_SKIP() << "no user attributes on this file system: " << std::strerror(errno);
        ASSERT_EQ(StatusOf(path).mode, 0260u);
        const QByteArray aclBefore = Attribute(path, "system.posix_acl_access");
        const ino_t before = InodeOf(path);

        const auto save = [&path] { return AsOrdinaryUser([&path] { return Saved(path, "new"); }); };
        std::string outcome;
        if (c.withoutProc) {
            // An empty file system over /proc, in a mount namespace of the test's own.
            std::string why;
            const std::optional<std::string> saved = InPrivateMount("/proc", "tmpfs", "size=4k,mode=0755", save, why);
            if (!saved)
                GTEST_SKIP() << why;
            outcome = *saved;
        } else {
            outcome = save();
        }
        EXPECT_EQ(outcome, c.outcome);
        EXPECT_EQ(Contents(path), c.contents);
        EXPECT_EQ(Attribute(path, "system.posix_acl_access").toHex(), aclBefore.toHex());
        EXPECT_EQ(StatusOf(path).mode, 0260u);
        EXPECT_EQ(StatusOf(path).owner, NobodyId);
        if (!c.attribute.empty()) {
            EXPECT_EQ(Attribute(path, c.attribute.c_str()), "east");
        }
        EXPECT_EQ(Attribute(path, "user.rack"), c.attribute == "user.rack" ? "east" : "(none)");
        if (std::string(c.outcome) == "written") {
            EXPECT_NE(InodeOf(path), before);
        } else {
            EXPECT_EQ(InodeOf(path), before);
        }
    }
    EXPECT_EQ(QDir(Path("drop")).entryList(Everything),
              (QStringList{"acl and attribute", "acl and hostile attribute", "acl only", "acl only, no proc"}));
    ::chmod(QFile::encodeName(folder.path()).constData(), 0700);
}

// Drops `capability` from this (child) process's effective and permitted sets.
bool WithoutCapability(int capability)
{
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct data[_LINUX_CAPABILITY_U32S_3] = {};
    if (::syscall(SYS_capget, &header, data) != 0)
        return false;
    const uint32_t bit = 1u << (capability % 32);
    data[capability / 32].effective &= ~bit;
    data[capability / 32].permitted &= ~bit;
    return ::syscall(SYS_capset, &header, data) == 0;
}

// Root without the capability to act on files it does not own (a service whose capabilities are
// bounded) may give the replacing file the old one's owner, and then no ACL. The save is
// refused: written, the file would carry what the folder's default ACL gives a new file (another
// user's read and write) instead of its own.
TEST_F(FileSaveTest, RunAsRootAnAccessAclThatCannotBeGivenRefusesTheSave)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "only root may give the file to another user and then lack the capability";
    ASSERT_TRUE(QDir(folder.path()).mkdir("shared"));
    const QString shared = Path("shared");
    const QString path = Path("shared/agents.ini");
    const QByteArray name = QFile::encodeName(path);
    Put(path, "old", 0640);
    ASSERT_EQ(::chown(name.constData(), NobodyId, NobodyId), 0);
    // Its own: the owner rw, user 100 r, the group r, the mask r, others nothing.
    const QByteArray own =
        Acl({{AclOwner, 6, NoId}, {AclUser, 4, 100}, {AclGroup, 4, NoId}, {AclMask, 4, NoId}, {AclOthers, 0, NoId}});
    if (::setxattr(name.constData(), "system.posix_acl_access", own.constData(), static_cast<size_t>(own.size()), 0) != 0)
        GTEST_SKIP() << "no access ACL on this file system: " << std::strerror(errno);
    // The folder's for new files: user 100 rw, others rw.
    const QByteArray byDefault =
        Acl({{AclOwner, 7, NoId}, {AclUser, 6, 100}, {AclGroup, 5, NoId}, {AclMask, 7, NoId}, {AclOthers, 6, NoId}});
    ASSERT_EQ(::setxattr(QFile::encodeName(shared).constData(), "system.posix_acl_default", byDefault.constData(),
                         static_cast<size_t>(byDefault.size()), 0),
              0);
    const QByteArray aclBefore = Attribute(path, "system.posix_acl_access");
    const ino_t before = InodeOf(path);

    EXPECT_EQ(AnswerFromChild([&path] {
                  return WithoutCapability(CAP_FOWNER) ? Saved(path, "new") : std::string("the capability stays");
              }),
              "refused: Its access ACL cannot be given to the new file (Operation not permitted).");
    EXPECT_EQ(Contents(path), "old");
    EXPECT_EQ(InodeOf(path), before);
    EXPECT_EQ(Attribute(path, "system.posix_acl_access").toHex(), aclBefore.toHex());
    EXPECT_EQ(StatusOf(path).owner, NobodyId);
    EXPECT_EQ(QDir(shared).entryList(Everything), QStringList{"agents.ini"});
}

// Stands in for the operator and, while the question is open, puts a link to another file in
// place of the one asked about (another user may do so in a folder of theirs).
class SwapWhileAsking final : public platform::ui::UserDialogs {
public:
    explicit SwapWhileAsking(std::function<void()> swap) : swap_(std::move(swap)), previous_(platform::ui::InstallUserDialogs(this)) {}
    ~SwapWhileAsking() override { platform::ui::InstallUserDialogs(previous_); }
    SwapWhileAsking(const SwapWhileAsking&) = delete;
    SwapWhileAsking& operator=(const SwapWhileAsking&) = delete;

    Answer Message(const platform::ui::MessageRequest& request) override
    {
        questions.append(request.text);
        swap_();
        return Answer::Yes;
    }
    std::optional<QString> ChooseFile(const platform::ui::FileDialogRequest&) override { return std::nullopt; }
    int ShowModal(QDialog&) override { return 0; }

    QStringList questions;

private:
    std::function<void()> swap_;
    platform::ui::UserDialogs* previous_;
};

// The save writes the file it looked at (and asked about) or nothing: a link to another file put
// in its place since, another file, or a file where there was none, is refused and left alone.
TEST_F(FileSaveTest, AFileSwappedSinceItWasCheckedIsNotWritten)
{
    ASSERT_TRUE(QDir(folder.path()).mkdir("private"));
    const QString victim = Path("private/secret");
    Put(victim, "root's", 0600);
    const auto swapForLink = [this, &victim](const char* name) {
        const QByteArray beside = QFile::encodeName(Path("swap"));
        ASSERT_EQ(::symlink(QFile::encodeName(victim).constData(), beside.constData()), 0);
        ASSERT_EQ(::rename(beside.constData(), QFile::encodeName(Path(name)).constData()), 0);
    };
    const auto swapForFile = [this](const char* name) {
        Put(Path("swap"), "another", 0644);
        ASSERT_EQ(::rename(QFile::encodeName(Path("swap")).constData(), QFile::encodeName(Path(name)).constData()), 0);
    };

    // The question answered Yes while a link took the read-only file's place (only root is asked).
    if (::geteuid() == 0) {
        Put(Path("read-only"), "old", 0444);
        SwapWhileAsking operatorAndSwap([&] { swapForLink("read-only"); });
        FileSave save(Path("read-only"), NonRegularFile::Refuse);
        EXPECT_FALSE(save.Write("program's"));
        EXPECT_EQ(save.ReasonSentence(), "It changed since it was checked.");
        EXPECT_EQ(operatorAndSwap.questions.size(), 1);
        EXPECT_EQ(StatusOf(Path("read-only"), false).type, mode_t(S_IFLNK));
    }
    // Looked at before a writer's long work (a transfer, a collection), changed during it.
    enum class Before { Nothing, File, Pipe };
    const struct {
        const char* name;
        Before before;
        std::function<void(const char*)> swap;
        NonRegularFile rule;
    } cases[] = {
        {"existing, then a link", Before::File, swapForLink, NonRegularFile::Refuse},
        {"none, then a link", Before::Nothing, swapForLink, NonRegularFile::Refuse},
        {"existing, then another file", Before::File, swapForFile, NonRegularFile::WriteInto},
        {"none, then a file", Before::Nothing, swapForFile, NonRegularFile::Refuse},
        // Written into, not replaced: the link would be written through.
        {"a pipe, then a link", Before::Pipe, swapForLink, NonRegularFile::WriteInto},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.before == Before::File)
            Put(Path(c.name), "old", 0644);
        if (c.before == Before::Pipe) {
            ASSERT_EQ(::mkfifo(QFile::encodeName(Path(c.name)).constData(), 0600), 0);
        }
        FileSave save(Path(c.name), c.rule);
        ASSERT_TRUE(save.Prepare());
        c.swap(c.name);
        EXPECT_FALSE(save.Write("program's"));
        EXPECT_EQ(save.ReasonSentence(), "It changed since it was checked.");
    }
    EXPECT_EQ(Contents(victim), "root's");
    EXPECT_EQ(Contents(Path("existing, then another file")), "another");
    EXPECT_EQ(StatusOf(victim).mode, 0600u);
    EXPECT_EQ(QDir(Path("private")).entryList(Everything), QStringList{"secret"});
}

// The folder a new file goes into is the one looked at: a folder of root's put at its name since,
// itself or by a link, takes no file.
TEST_F(FileSaveTest, AFolderSwappedSinceItWasCheckedTakesNoFile)
{
    ASSERT_TRUE(QDir(folder.path()).mkdir("private"));
    ASSERT_EQ(::chmod(QFile::encodeName(Path("private")).constData(), 0700), 0);
    Put(Path("private/secret"), "root's", 0600);
    const auto byLink = [this] {
        ASSERT_EQ(::symlink(QFile::encodeName(Path("private")).constData(), QFile::encodeName(Path("logs")).constData()), 0);
    };
    const auto itself = [this] {
        ASSERT_EQ(::rename(QFile::encodeName(Path("private")).constData(), QFile::encodeName(Path("logs")).constData()), 0);
    };
    const struct {
        const char* name;
        std::function<void()> swap;
    } cases[] = {{"by a link", byLink}, {"itself", itself}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(QDir(folder.path()).mkdir("logs"));
        FileSave save(Path("logs/alarms.txt"), NonRegularFile::Refuse);
        ASSERT_TRUE(save.Prepare());
        ASSERT_EQ(::rename(QFile::encodeName(Path("logs")).constData(), QFile::encodeName(Path("looked at")).constData()), 0);
        c.swap();
        EXPECT_FALSE(save.Write("program's"));
        EXPECT_EQ(save.ReasonSentence(), "It changed since it was checked.");
        // Each back where it was.
        const QByteArray logs = QFile::encodeName(Path("logs"));
        if (StatusOf(Path("logs"), false).type == S_IFLNK)
            ASSERT_EQ(::unlink(logs.constData()), 0);
        else
            ASSERT_EQ(::rename(logs.constData(), QFile::encodeName(Path("private")).constData()), 0);
        ASSERT_TRUE(QDir(folder.path()).rmdir("looked at"));
    }
    EXPECT_EQ(QDir(Path("private")).entryList(Everything), QStringList{"secret"});
    EXPECT_EQ(Contents(Path("private/secret")), "root's");
    EXPECT_EQ(Entries(), QStringList{"private"});
}

// A relative name is asked about by its whole path, in the current folder.
TEST_F(FileSaveTest, RunAsRootTheReadOnlyQuestionNamesARelativeFileByItsWholePath)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "an ordinary user is not asked: the system refuses";
    Put(Path("VER1.00_AlarmList.txt"), "old", 0444);
    const QString before = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(folder.path()));
    user.ScriptAnswer(Answer::No);
    FileSave save("VER1.00_AlarmList.txt", NonRegularFile::WriteInto);
    const bool written = save.Write("new");
    QDir::setCurrent(before);
    EXPECT_FALSE(written);
    EXPECT_EQ(user.MessageTexts(),
              QStringList{"\"" + folder.path() + "/VER1.00_AlarmList.txt\" is read-only. Write it all the same?"});
}

// A file a group shares, in a folder the group may write (with no set-group-ID bit, which would
// give the new file the group by itself): a member's save may not give it root, but gives it the
// group, and the bits with it.
TEST_F(FileSaveTest, RunAsRootAGroupMembersSaveKeepsTheSharedFilesGroup)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "only root may make a shared file and a member of its group";
    if (const std::string why = OpenToOrdinaryUser(); !why.empty())
        GTEST_SKIP() << why;
    ASSERT_TRUE(QDir(folder.path()).mkdir("shared"));
    const QByteArray shared = QFile::encodeName(Path("shared"));
    ASSERT_EQ(::chown(shared.constData(), 0, 100), 0);
    ASSERT_EQ(::chmod(shared.constData(), 0775), 0);
    const QString path = Path("shared/agents.ini");
    Put(path, "old", 0664);
    ASSERT_EQ(::chown(QFile::encodeName(path).constData(), 0, 100), 0);

    EXPECT_EQ(AsOrdinaryUserInGroups({100}, [&path] { return Saved(path, "the member's"); }), "written");
    EXPECT_EQ(Contents(path), "the member's");
    EXPECT_EQ(StatusOf(path).group, 100u);
    EXPECT_EQ(StatusOf(path).mode, 0664u);
    EXPECT_EQ(QDir(Path("shared")).entryList(Everything), QStringList{"agents.ini"});
    ::chmod(QFile::encodeName(folder.path()).constData(), 0700);
}

// Root's change of owner clears the set-user-ID bit, and the set-group-ID bit of a file its group
// may run: the bits are given after the owner, so that they stay.
TEST_F(FileSaveTest, RunAsRootSetIdBitsThatAChangeOfOwnerClearsAreKept)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "only root may give a file to another user";
    for (const mode_t mode : {mode_t(02775), mode_t(04755)}) {
        const QString path = Path(mode == 02775 ? "set-group-ID" : "set-user-ID");
        SCOPED_TRACE(path.toStdString());
        Put(path, "old", 0644);
        ASSERT_EQ(::chown(QFile::encodeName(path).constData(), NobodyId, NobodyId), 0);
        ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), mode), 0);
        ASSERT_EQ(StatusOf(path).mode, mode);

        EXPECT_EQ(Saved(path, "new"), "written");
        EXPECT_EQ(Contents(path), "new");
        EXPECT_EQ(StatusOf(path).owner, NobodyId);
        EXPECT_EQ(StatusOf(path).mode, mode);
    }
}

// An ordinary user's own link in a sticky folder that everyone may write and root owns (/tmp):
// the system follows it, and so does the road.
TEST_F(FileSaveTest, AnOrdinaryUsersOwnLinkInRootsStickyFolderIsFollowed)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "only root may make a sticky folder of root's and files of another user";
    if (const std::string why = OpenToOrdinaryUser(); !why.empty())
        GTEST_SKIP() << why;
    for (const char* name : {"sticky", "mine"})
        ASSERT_TRUE(QDir(folder.path()).mkdir(name));
    ASSERT_EQ(::chmod(QFile::encodeName(Path("sticky")).constData(), 01777), 0);
    ASSERT_EQ(::chown(QFile::encodeName(Path("mine")).constData(), NobodyId, NobodyId), 0);
    const QString target = Path("mine/alarms.txt");
    Put(target, "old", 0644);
    ASSERT_EQ(::chown(QFile::encodeName(target).constData(), NobodyId, NobodyId), 0);
    const QString link = Path("sticky/alarms.txt");
    EXPECT_EQ(AsOrdinaryUser([&] {
                  return std::string(::symlink("../mine/alarms.txt", QFile::encodeName(link).constData()) == 0 ? "made"
                                                                                                             : std::strerror(errno));
              }),
              "made");
    ASSERT_EQ(StatusOf(link, false).owner, NobodyId);

    EXPECT_EQ(AsOrdinaryUser([&link] { return Saved(link, "through my link"); }), "written");
    EXPECT_EQ(Contents(target), "through my link");
    EXPECT_EQ(StatusOf(link, false).type, mode_t(S_IFLNK));
    ::chmod(QFile::encodeName(folder.path()).constData(), 0700);
}

// The system call the thread `thread` of this process is in: its number, or -1 while it runs
// (or is stopped outside one), or nothing where the system does not tell.
std::optional<long> SystemCallOf(pid_t thread)
{
    QFile file(QString("/proc/self/task/%1/syscall").arg(thread));
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray first = file.readAll().split(' ').value(0).trimmed();
    if (first.isEmpty())
        return std::nullopt;
    bool number = false;
    const long call = first.toLong(&number);
    return number ? call : -1;
}

// A reader that lets the pipe fill up before it reads: the road waits for it, as a shell
// redirection does, and the reader gets every byte (a write that did not wait would stop where
// the pipe was full).
TEST_F(FileSaveTest, APipeWhoseReaderIsSlowGetsEveryByte)
{
    const pid_t saver = ::gettid();
    if (!SystemCallOf(saver))
        GTEST_SKIP() << "the system does not tell which system call a thread is in";
    const QByteArray pipe = QFile::encodeName(Path("pipe"));
    ASSERT_EQ(::mkfifo(pipe.constData(), 0600), 0);
    QByteArray text(256 * 1024, '\0');
    for (qsizetype i = 0; i < text.size(); ++i)
        text[i] = static_cast<char>('a' + (i * 7 + i / 4096) % 26);
    // Opened before the save, which does not wait for a reader at its open.
    const int reader = ::open(pipe.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    ASSERT_GE(reader, 0);
    const int capacity = ::fcntl(reader, F_GETPIPE_SZ);
    ASSERT_GT(capacity, 0);
    ASSERT_LT(capacity, text.size());
    std::atomic<bool> saved{false};
    QByteArray received;
    std::thread slowReader([&] {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        // Nothing is read before the pipe is full and the saving thread is in a write that has
        // to wait for room (a write that does not wait fails there and the save ends).
        const auto writerWaits = [&] {
            int queued = 0;
            return ::ioctl(reader, FIONREAD, &queued) == 0 && queued >= capacity && SystemCallOf(saver) == SYS_write;
        };
        while (!saved && !writerWaits() && std::chrono::steady_clock::now() < deadline)
            std::this_thread::yield();
        char buffer[4096];
        while (std::chrono::steady_clock::now() < deadline) {
            const ssize_t n = ::read(reader, buffer, sizeof buffer);
            if (n > 0) {
                received.append(buffer, n);
            } else if (n == 0) {
                break;  // the writer has closed: all it wrote was read
            } else if (errno == EAGAIN) {
                pollfd ready{reader, POLLIN, 0};
                ::poll(&ready, 1, 1000);
            } else if (errno != EINTR) {
                break;
            }
        }
    });
    const std::string outcome = Saved(Path("pipe"), text, NonRegularFile::WriteInto);
    saved = true;
    slowReader.join();
    ::close(reader);
    EXPECT_EQ(outcome, "written");
    EXPECT_EQ(received.size(), text.size());
    EXPECT_TRUE(received == text);
}

// The descriptors the process has open.
int OpenDescriptors()
{
    DIR* const folder = ::opendir("/proc/self/fd");
    if (!folder)
        return -1;
    int count = 0;
    while (const dirent* entry = ::readdir(folder))
        count += entry->d_name[0] != '.';
    ::closedir(folder);
    return count - 1;  // the listing's own
}

// 50 saves by `save`, after one more: its outcome, and how many descriptors they left open.
std::string AfterFiftySaves(const std::function<std::string()>& save)
{
    const std::string first = save();  // whatever a first save may open for good
    const int before = OpenDescriptors();
    for (int i = 0; i < 50; ++i) {
        if (const std::string again = save(); again != first)
            return first + ", then " + again;
    }
    return first + ", " + std::to_string(OpenDescriptors() - before) + " left open";
}

// Every descriptor a save opens is closed: the road's folders on the way through links, the old
// file's attribute read, the new file, the file written in place, the pipe, a refused save's.
TEST_F(FileSaveTest, SavesLeaveNoDescriptorOpen)
{
    ASSERT_EQ(::chmod(QFile::encodeName(folder.path()).constData(), 0755), 0);
    for (const char* name : {"elsewhere", "root's"})
        ASSERT_TRUE(QDir(folder.path()).mkdir(name));
    Put(Path("elsewhere/target"), "old", 0640);
    // An attribute to read and give, where the file system takes one.
    ::setxattr(QFile::encodeName(Path("elsewhere/target")).constData(), "user.rack", "east", 4, 0);
    // Absolute, then through ".." and a relative link.
    ASSERT_EQ(::symlink(QFile::encodeName(Path("elsewhere/../link")).constData(), QFile::encodeName(Path("absolute")).constData()), 0);
    ASSERT_EQ(::symlink("elsewhere/target", QFile::encodeName(Path("link")).constData()), 0);
    ASSERT_EQ(::symlink("loop", QFile::encodeName(Path("loop")).constData()), 0);
    ASSERT_EQ(::mkfifo(QFile::encodeName(Path("pipe")).constData(), 0600), 0);
    const int reader = ::open(QFile::encodeName(Path("pipe")).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    ASSERT_GE(reader, 0);
    const QString inPlace = Path("root's/agents.INI");
    Put(inPlace, "old", 0644);
    const bool ordinaryUser = ::geteuid() == 0 && OrdinaryUserReaches(folder.path().toStdString()) &&
                              ::chown(QFile::encodeName(inPlace).constData(), NobodyId, NobodyId) == 0;

    const struct {
        const char* name;
        std::function<std::string()> run;
        const char* outcome;
    } cases[] = {
        {"replaced, through links", [&] { return AfterFiftySaves([&] { return Saved(Path("absolute"), "new"); }); },
         "written, 0 left open"},
        {"new", [&] {
             return AfterFiftySaves([&] {
                 return !QFile::exists(Path("new")) || QFile::remove(Path("new")) ? Saved(Path("new"), "new") : "not removed";
             });
         }, "written, 0 left open"},
        {"into a pipe", [&] {
             return AfterFiftySaves([&] {
                 const std::string said = Saved(Path("pipe"), "alarm line\n", NonRegularFile::WriteInto);
                 char buffer[64];
                 while (::read(reader, buffer, sizeof buffer) > 0) {
                 }
                 return said;
             });
         }, "written, 0 left open"},
        {"refused, a loop", [&] { return AfterFiftySaves([&] { return Saved(Path("loop"), "new"); }); },
         "refused: Too many levels of symbolic links., 0 left open"},
        {"refused, not regular", [&] { return AfterFiftySaves([&] { return Saved(Path("root's"), "new"); }); },
         "refused: It is not a regular file., 0 left open"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.run(), c.outcome);
    }
    // Counted in the ordinary user's process.
    if (ordinaryUser) {
        SCOPED_TRACE("in place, by an ordinary user");
        EXPECT_EQ(AsOrdinaryUser([&] { return AfterFiftySaves([&] { return Saved(inPlace, "new"); }); }), "written, 0 left open");
    }
    ::close(reader);
    EXPECT_EQ(Contents(Path("elsewhere/target")), "new");
    ::chmod(QFile::encodeName(folder.path()).constData(), 0700);
}

}  // namespace
