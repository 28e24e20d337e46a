#include "tests/file_save_last_steps/FailingCalls.h"

#include <limits.h>
#include <stdlib.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <mutex>

extern "C" int __real_fsync(int fd);
extern "C" int __real_close(int fd);
extern "C" ssize_t __real_flistxattr(int fd, char* list, size_t size);
extern "C" ssize_t __real_listxattr(const char* path, char* list, size_t size);

namespace {

struct Armed {
    Call call = Call::Sync;
    std::string folder;  // with a slash at its end
    std::string name;
    bool beside = false;
};

std::mutex guard;
Armed armed;
// Read without the lock by every close of the program: nothing armed costs nothing.
std::atomic<bool> isArmed{false};
std::atomic<bool> given{false};

std::string PathOf(int fd)
{
    char target[PATH_MAX];
    const ssize_t n = ::readlink(("/proc/self/fd/" + std::to_string(fd)).c_str(), target, sizeof target);
    return n > 0 ? std::string(target, static_cast<size_t>(n)) : std::string();
}

// Every link in `path` resolved, as /proc names a descriptor's file.
std::string Resolved(const char* path)
{
    char resolved[PATH_MAX];
    return ::realpath(path, resolved) ? std::string(resolved) : std::string();
}

// Whether the file that `pathOf` names is the armed file, for the armed call; then it is disarmed.
template <typename Find>
bool TakeFor(Call call, Find pathOf)
{
    if (!isArmed.load())
        return false;
    const int error = errno;
    const std::lock_guard lock(guard);
    bool match = false;
    if (isArmed.load() && armed.call == call) {
        const std::string path = pathOf();
        if (path.compare(0, armed.folder.size(), armed.folder) == 0) {
            const std::string name = path.substr(armed.folder.size());
            const std::string hidden = "." + armed.name + ".";
            match = armed.beside ? name.size() == hidden.size() + 8 && name.compare(0, hidden.size(), hidden) == 0
                                 : name == armed.name;
        }
    }
    if (match) {
        isArmed = false;
        given = true;
    }
    errno = error;
    return match;
}

// Whether `fd` is the armed file, for the armed call; then it is disarmed.
bool Take(Call call, int fd)
{
    return TakeFor(call, [fd] { return PathOf(fd); });
}

}  // namespace

void FailNext(Call call, const std::string& path, bool beside)
{
    // As /proc names the file: every link in its folder's path resolved.
    const size_t slash = path.rfind('/');
    char resolved[PATH_MAX];
    const std::string folderPath = slash == std::string::npos ? "." : path.substr(0, slash + (slash == 0));
    const std::lock_guard lock(guard);
    armed.call = call;
    armed.folder = ::realpath(folderPath.c_str(), resolved) ? std::string(resolved) : folderPath;
    if (armed.folder.back() != '/')
        armed.folder += '/';
    armed.name = slash == std::string::npos ? path : path.substr(slash + 1);
    armed.beside = beside;
    given = false;
    isArmed = true;
}

bool FailureGiven() { return given.load() && !isArmed.load(); }

extern "C" int __wrap_fsync(int fd)
{
    if (Take(Call::Sync, fd)) {
        errno = EIO;
        return -1;
    }
    return __real_fsync(fd);
}

extern "C" int __wrap_close(int fd)
{
    if (Take(Call::Close, fd)) {
        __real_close(fd);
        errno = EIO;
        return -1;
    }
    return __real_close(fd);
}

extern "C" ssize_t __wrap_flistxattr(int fd, char* list, size_t size)
{
    if (Take(Call::ListAttributes, fd)) {
        errno = ENOTSUP;
        return -1;
    }
    return __real_flistxattr(fd, list, size);
}

extern "C" ssize_t __wrap_listxattr(const char* path, char* list, size_t size)
{
    if (TakeFor(Call::ListAttributes, [path] { return Resolved(path); })) {
        errno = ENOTSUP;
        return -1;
    }
    return __real_listxattr(path, list, size);
}
