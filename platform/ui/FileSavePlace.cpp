#include "platform/ui/FileSavePlace.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <deque>
#include <vector>

namespace platform::file_save {

namespace {

constexpr int MaxLinks = 40;  // the system's own bound, after which it says ELOOP

// Puts the names of `path` before `names`; a slash at its end names the folder itself (".").
void Prepend(std::deque<std::string>& names, const std::string& path)
{
    std::vector<std::string> parts;
    size_t start = 0;
    while (start < path.size()) {
        size_t end = path.find('/', start);
        if (end == std::string::npos)
            end = path.size();
        if (end > start)
            parts.push_back(path.substr(start, end - start));
        start = end + 1;
    }
    if (!path.empty() && path.back() == '/')
        parts.push_back(".");
    names.insert(names.begin(), parts.begin(), parts.end());
}

// A folder opened as a path only (search permission is all it needs); never through a link,
// which the walk judges first.
FileDescriptor OpenFolder(int at, const char* name)
{
    return FileDescriptor(::openat(at, name, O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
}

// A folder removed while the program stood in it, or since it was reached, takes no file.
bool Gone(int folder)
{
    struct stat status {};
    return ::fstat(folder, &status) == 0 && status.st_nlink == 0;
}

// The system's rule for links in a sticky folder that everyone may write: followed only when
// the process or the folder's owner owns the link.
bool MayFollow(int folder, const struct stat& link)
{
    struct stat status {};
    if (::fstat(folder, &status) != 0)
        return false;
    if ((status.st_mode & (S_ISVTX | S_IWOTH)) != (S_ISVTX | S_IWOTH))
        return true;
    return link.st_uid == ::geteuid() || link.st_uid == status.st_uid;
}

bool ReadLink(int folder, const std::string& name, std::string& target)
{
    std::vector<char> buffer(256);
    for (;;) {
        const ssize_t n = ::readlinkat(folder, name.c_str(), buffer.data(), buffer.size());
        if (n < 0)
            return false;
        if (static_cast<size_t>(n) < buffer.size()) {
            target.assign(buffer.data(), static_cast<size_t>(n));
            return true;
        }
        buffer.resize(buffer.size() * 2);
    }
}

}  // namespace

std::string Resolve(const std::string& path, const char* notRegular, Place& place)
{
    if (path.empty())
        return ErrnoReason(ENOENT);
    const bool absolute = path.front() == '/';
    FileDescriptor folder(::open(absolute ? "/" : ".", O_PATH | O_DIRECTORY | O_CLOEXEC));
    if (!folder.Valid())
        return ErrnoReason(errno);
    // The program's folder is gone: a name in it must not land in a folder of the same path
    // made since, nor in one that ".." still reaches.
    if (!absolute && Gone(folder.Get()))
        return ErrnoReason(ENOENT);
    std::deque<std::string> names;
    Prepend(names, path);
    int links = 0;
    bool namesFolder = names.empty();  // "/" alone
    while (!names.empty()) {
        const std::string name = std::move(names.front());
        names.pop_front();
        const bool last = names.empty();
        if (name == "." || name == "..") {
            if (name == "..") {
                FileDescriptor up = OpenFolder(folder.Get(), "..");
                if (!up.Valid())
                    return ErrnoReason(errno);
                folder = std::move(up);
            }
            namesFolder = last;
            continue;
        }
        struct stat status {};
        if (::fstatat(folder.Get(), name.c_str(), &status, AT_SYMLINK_NOFOLLOW) != 0) {
            if (errno != ENOENT || !last)
                return ErrnoReason(errno);
            place.name = name;  // a new file
            break;
        }
        if (S_ISLNK(status.st_mode)) {
            if (++links > MaxLinks)
                return ErrnoReason(ELOOP);
            if (!MayFollow(folder.Get(), status))
                return ForeignLinkReason;
            std::string target;
            if (!ReadLink(folder.Get(), name, target))
                return ErrnoReason(errno);
            if (target.empty())
                return ErrnoReason(ENOENT);
            if (target.front() == '/') {
                FileDescriptor root(::open("/", O_PATH | O_DIRECTORY | O_CLOEXEC));
                if (!root.Valid())
                    return ErrnoReason(errno);
                folder = std::move(root);
            }
            Prepend(names, target);
            namesFolder = names.empty();  // a link to "/"
            continue;
        }
        if (last) {
            place.name = name;
            place.exists = true;
            place.status = status;
            break;
        }
        if (!S_ISDIR(status.st_mode))
            return ErrnoReason(ENOTDIR);
        FileDescriptor down = OpenFolder(folder.Get(), name.c_str());
        if (!down.Valid())
            return ErrnoReason(errno);
        folder = std::move(down);
    }
    if (namesFolder)
        return notRegular;
    if (Gone(folder.Get()))
        return ErrnoReason(ENOENT);
    place.folder = std::move(folder);
    return {};
}

}  // namespace platform::file_save
