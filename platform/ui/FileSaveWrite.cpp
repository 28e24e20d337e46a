#include "platform/ui/FileSaveWrite.h"

#include <fcntl.h>
#include <pthread.h>
#include <signal.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <random>
#include <vector>

#include "platform/FileDescriptor.h"
#include "platform/ui/FileSaveReasons.h"

namespace platform::file_save {

namespace {

// An in-place save that would grow the file where the file system cannot reserve room: the old
// bytes would be overwritten before anyone knew whether the new ones fit.
constexpr const char* NoRoomReason = "its file system cannot reserve the room for the longer text";

// Closes `fd` and says what the close said: a file system that writes late (NFS) tells of a
// failed write only here. EINTR has closed it all the same, after the sync.
std::string Close(FileDescriptor& fd)
{
    if (::close(fd.Release()) != 0 && errno != EINTR)
        return ErrnoReason(errno);
    return {};
}

// A new file of the process's only, beside `name`, under a name nobody else has taken.
FileDescriptor CreateBeside(int folder, const std::string& name, std::string& temp)
{
    std::random_device random;
    static constexpr char Letters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    for (int attempt = 0; attempt < 100; ++attempt) {
        // Short enough for any name's folder entry; hidden, as an editor's is.
        temp = "." + name.substr(0, 200) + ".";
        for (int i = 0; i < 8; ++i)
            temp += Letters[random() % (sizeof Letters - 1)];
        FileDescriptor fd(
            ::openat(folder, temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC, 0600));
        if (fd.Valid() || errno != EEXIST)
            return fd;
    }
    return FileDescriptor();
}

// Removes the new file on every way out before it replaced the old one.
struct Unfinished {
    int folder;
    const std::string& name;
    bool done = false;
    ~Unfinished()
    {
        if (!done)
            ::unlinkat(folder, name.c_str(), 0);
    }
};

// Reads one of the old file's lists or values whose size may change between the two calls.
template <typename Read>
bool ReadSized(std::vector<char>& bytes, Read read)
{
    for (int attempt = 0; attempt < 5; ++attempt) {
        const ssize_t size = read(nullptr, 0);
        if (size < 0)
            return false;
        // Never a buffer of size 0: that call would be one more size query, and the size it
        // answers would be taken as bytes read (an attribute set since, read as NUL bytes).
        bytes.resize(std::max<size_t>(static_cast<size_t>(size), 1));
        const ssize_t n = read(bytes.data(), bytes.size());
        if (n >= 0) {
            bytes.resize(static_cast<size_t>(n));
            return true;
        }
        if (errno != ERANGE)
            return false;
    }
    return false;
}

// The access ACL: who besides the owner, the group and the others may use the file.
constexpr const char* AccessAcl = "system.posix_acl_access";

struct Attribute {
    std::string name;
    std::vector<char> value;
};

// An attribute's name as a reason shows it: the name comes from the file, so a byte that is not
// printable ASCII is shown as "\xNN" (no control sequence or broken text reaches the message),
// and a long name is cut.
std::string ShownName(const std::string& name)
{
    constexpr size_t MaxShown = 64;
    static constexpr char Hex[] = "0123456789abcdef";
    std::string shown;
    for (size_t i = 0; i < name.size() && i < MaxShown; ++i) {
        const auto c = static_cast<unsigned char>(name[i]);
        if (c == '\\')
            shown += "\\\\";
        else if (c >= 0x20 && c < 0x7F)
            shown += static_cast<char>(c);
        else
            shown += std::string("\\x") + Hex[c >> 4] + Hex[c & 0xF];
    }
    if (name.size() > MaxShown)
        shown += "...";
    return shown;
}

// Every extended attribute of the old file `name`, the access ACL among them. A file the process
// may write but not read is reached by a path-only descriptor through /proc: its ACL asks for no
// permission, its user attributes ask for read, and one that cannot be read refuses the save
// (the replacing file would lose it). Without /proc, such a file's ACL cannot be read at all.
std::string ReadAttributes(int folder, const std::string& name, const struct stat& old, std::vector<Attribute>& attributes)
{
    FileDescriptor fd(::openat(folder, name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    const bool readable = fd.Valid();
    if (!readable) {
        if (errno != EACCES)
            return errno == ELOOP ? ChangedReason : ErrnoReason(errno);
        fd = FileDescriptor(::openat(folder, name.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC));
        if (!fd.Valid())
            return ErrnoReason(errno);
    }
    struct stat status {};
    if (::fstat(fd.Get(), &status) != 0)
        return ErrnoReason(errno);
    if (!SameFile(status, old))
        return ChangedReason;
    const std::string byPath = "/proc/self/fd/" + std::to_string(fd.Get());
    const int from = fd.Get();
    std::vector<char> names;
    if (!ReadSized(names, [&](char* data, size_t size) {
            return readable ? ::flistxattr(from, data, size) : ::listxattr(byPath.c_str(), data, size);
        })) {
        const int error = errno;
        if (error == ENOTSUP)
            return {};
        // Only its /proc name leads to its ACL; with the file open, ENOENT there means no /proc.
        if (!readable && error == ENOENT)
            return "its access cannot be read (the file is not readable and /proc is not mounted)";
        return "its extended attribute list cannot be read (" + ErrnoReason(error) + ")";
    }
    for (size_t at = 0; at < names.size();) {
        const char* key = names.data() + at;
        const size_t length = ::strnlen(key, names.size() - at);
        at += length + 1;
        Attribute attribute{std::string(key, length), {}};
        if (!ReadSized(attribute.value, [&](char* data, size_t size) {
                return readable ? ::fgetxattr(from, key, data, size) : ::getxattr(byPath.c_str(), key, data, size);
            })) {
            if (errno == ENODATA)
                continue;  // removed since it was listed
            return "its extended attribute " + ShownName(attribute.name) + " cannot be read (" + ErrnoReason(errno) + ")";
        }
        attributes.push_back(std::move(attribute));
    }
    return {};
}

// The old file's attributes on the new one, and no access ACL that the old file had not (one
// that the folder's default ACL gave the new file): nobody may use the file who could not before.
// Another attribute the process may not set (trusted.*, a security label) stays behind, as the
// owner does for a non-root user; the ACL, which says who may use the file, may not.
std::string GiveAttributes(int fd, const std::vector<Attribute>& attributes)
{
    bool acl = false;
    for (const Attribute& attribute : attributes) {
        const bool isAcl = attribute.name == AccessAcl;
        acl = acl || isAcl;
        if (::fsetxattr(fd, attribute.name.c_str(), attribute.value.data(), attribute.value.size(), 0) != 0 && isAcl)
            return "its access ACL cannot be given to the new file (" + ErrnoReason(errno) + ")";
    }
    if (!acl && ::fremovexattr(fd, AccessAcl) != 0 && errno != ENODATA && errno != ENOTSUP)
        return "the folder's default ACL cannot be taken from the new file (" + ErrnoReason(errno) + ")";
    return {};
}

// The old file's owner and group, then its attributes, then its bits: a change of owner clears
// the set-ID bits, and so may an ACL set by a process outside the file's group; the bits also
// make the ACL's mask. Who may not give the owner may still give the group.
std::string GiveWhatTheOldFileHad(const struct stat* old, const std::vector<Attribute>& attributes, int fd)
{
    if (!old) {
        if (::fchmod(fd, S_IRUSR | S_IWUSR) != 0) {
            // Made 0600 at its creation; the umask can only have taken bits away.
        }
        return {};
    }
    if (::fchown(fd, old->st_uid, old->st_gid) != 0 && ::fchown(fd, static_cast<uid_t>(-1), old->st_gid) != 0) {
        // Neither may be given: the file becomes the writer's, as any new file would.
    }
    if (std::string reason = GiveAttributes(fd, attributes); !reason.empty())
        return reason;
    if (::fchmod(fd, old->st_mode & 07777) != 0) {
        // Bits the process may not give (set-group-ID for a group not its own) are dropped.
    }
    return {};
}

// A pipe whose reader has gone ends the write with EPIPE rather than the program with SIGPIPE:
// the signal is held on this thread while it writes, and the one the write raised is taken back
// (one that was waiting before is left as it was).
class BrokenPipeSaid {
public:
    BrokenPipeSaid()
    {
        sigemptyset(&pipe_);
        sigaddset(&pipe_, SIGPIPE);
        sigset_t pending;
        held_ = ::pthread_sigmask(SIG_BLOCK, &pipe_, &before_) == 0;
        waiting_ = sigpending(&pending) == 0 && sigismember(&pending, SIGPIPE) == 1;
    }
    ~BrokenPipeSaid()
    {
        if (!held_)
            return;
        const int error = errno;
        if (!waiting_) {
            const timespec now{};
            while (::sigtimedwait(&pipe_, nullptr, &now) == SIGPIPE) {
            }
        }
        ::pthread_sigmask(SIG_SETMASK, &before_, nullptr);
        errno = error;
    }
    BrokenPipeSaid(const BrokenPipeSaid&) = delete;
    BrokenPipeSaid& operator=(const BrokenPipeSaid&) = delete;

private:
    sigset_t pipe_;
    sigset_t before_;
    bool held_ = false;
    bool waiting_ = false;
};

// The rename is kept by the folder: synced, unless the process may not open the folder to read
// it (the system writes it in its own time then).
std::string SyncFolder(int folder)
{
    FileDescriptor fd(::openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!fd.Valid())
        return {};
    if (::fsync(fd.Get()) != 0 && errno != EINVAL)
        return ErrnoReason(errno);
    return {};
}

}  // namespace

std::string WriteAll(int fd, std::string_view bytes)
{
    const BrokenPipeSaid pipe;
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return ErrnoReason(n < 0 ? errno : EIO);
        done += static_cast<size_t>(n);
    }
    return {};
}

std::string Replace(int folder, const std::string& name, const struct stat* old, std::string_view bytes,
                    bool& mayNotCreate)
{
    mayNotCreate = false;
    std::string temp;
    FileDescriptor fd = CreateBeside(folder, name, temp);
    if (!fd.Valid()) {
        const int error = errno;
        mayNotCreate = error == EACCES || error == EPERM;
        return ErrnoReason(error);
    }
    Unfinished unfinished{folder, temp};
    std::vector<Attribute> attributes;
    if (old) {
        if (std::string reason = ReadAttributes(folder, name, *old, attributes); !reason.empty())
            return reason;
    }
    if (std::string reason = WriteAll(fd.Get(), bytes); !reason.empty())
        return reason;
    if (std::string reason = GiveWhatTheOldFileHad(old, attributes, fd.Get()); !reason.empty())
        return reason;
    if (::fsync(fd.Get()) != 0)
        return ErrnoReason(errno);
    if (std::string reason = Close(fd); !reason.empty())
        return reason;
    if (::renameat(folder, temp.c_str(), folder, name.c_str()) != 0)
        return ErrnoReason(errno);
    unfinished.done = true;
    return SyncFolder(folder);
}

std::string WriteInPlace(int folder, const std::string& name, const struct stat& old, std::string_view bytes)
{
    // Not cut to nothing at the open: the old bytes stay until the new ones are sure to fit.
    FileDescriptor fd(::openat(folder, name.c_str(), O_WRONLY | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC));
    if (!fd.Valid())
        return ErrnoReason(errno);
    struct stat opened {};
    if (::fstat(fd.Get(), &opened) != 0)
        return ErrnoReason(errno);
    if (!S_ISREG(opened.st_mode) || !SameFile(opened, old))
        return ChangedReason;
    const auto size = static_cast<off_t>(bytes.size());
    if (size > 0) {
        // Reserved without moving the file's end, so that a refusal leaves its size as it was
        // (posix_fallocate would lengthen it, and write zeros where the system cannot reserve).
        int rc = 0;
        do
            rc = ::fallocate(fd.Get(), FALLOC_FL_KEEP_SIZE, 0, size);
        while (rc != 0 && errno == EINTR);
        if (rc != 0) {
            const int error = errno;
            if (error != EOPNOTSUPP && error != ENOSYS)
                return ErrnoReason(error);
            // No reservation on this file system: a text no longer than the old one goes into
            // the blocks the file already holds; a longer one could run out of room half way.
            if (size > opened.st_size)
                return NoRoomReason;
        }
    }
    if (std::string reason = WriteAll(fd.Get(), bytes); !reason.empty())
        return reason;
    if (::ftruncate(fd.Get(), size) != 0)
        return ErrnoReason(errno);
    if (::fsync(fd.Get()) != 0)
        return ErrnoReason(errno);
    return Close(fd);
}

}  // namespace platform::file_save
