/*
 * Wraps fsync, close and the extended-attribute list and get calls (the `__wrap_`/`__real_` pair
 * of the GNU linker's --wrap) so a test can make the next such call on one file fail, or can
 * change an attribute just after a size query. FailNext and SwitchAfterSizeQuery arm this under
 * one mutex. Each wrapped call first reads an atomic flag without the lock, and only when armed
 * compares the file's resolved path with the armed one under the lock. A matching call disarms
 * itself, so each arming acts once, and errno is put back around every check.
 */
#include "tests/file_save_last_steps/FailingCalls.h"

#include <limits.h>
#include <stdlib.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <functional>
#include <mutex>

extern "C" int __real_fsync(int fd);
extern "C" int __real_close(int fd);
extern "C" ssize_t __real_flistxattr(int fd, char* list, size_t size);
extern "C" ssize_t __real_listxattr(const char* path, char* list, size_t size);
extern "C" ssize_t __real_fgetxattr(int fd, const char* name, void* value, size_t size);
extern "C" ssize_t __real_getxattr(const char* path, const char* name, void* value, size_t size);

namespace {

// The one call to fail next; `folder` and `name` are compared against the file's resolved path.
struct Armed {
    Call call = Call::Sync;
    std::string folder;  // with a slash at its end
    std::string name;
    // When set, the name to match is not `name` itself but "." + name + "." followed by eight more
    // characters, a hidden file in the same folder.
    bool beside = false;
    int error = 0;
};

struct Switch {
    std::string path;  // as /proc names the file
    bool ofList = false;
    std::string name;
    std::string value;
};

// Guards `armed` and `switching`; the atomic flags let the common, unarmed path skip it.
std::mutex guard;
Armed armed;
// Read without the lock by every close of the program: nothing armed costs nothing.
std::atomic<bool> isArmed{false};
// Set when an armed failure was handed out, and cleared by each new FailNext.
std::atomic<bool> given{false};
Switch switching;
std::atomic<bool> switchArmed{false};

std::string PathOf(int fd)
{
    char target[PATH_MAX];
    // readlink does not add a terminating NUL, so only its returned length is used; failure gives
    // an empty path, which matches no armed folder.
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
    // Checked again under the lock below, since another thread may take the failure in between.
    if (!isArmed.load())
        return false;
    // The path lookups may change errno, and the wrapped call's caller must see the value it had
    // before.
    const int error = errno;
    const std::lock_guard lock(guard);
    bool match = false;
    if (isArmed.load() && armed.call == call) {
        const std::string path = pathOf();
        // The folder ends with a slash, so "/tmp/a/" is not a prefix of "/tmp/ab/x".
        if (path.compare(0, armed.folder.size(), armed.folder) == 0) {
            const std::string name = path.substr(armed.folder.size());
            const std::string hidden = "." + armed.name + ".";
            // For the name "f", beside matches ".f.ABCDEFGH": hidden is ".f." (3 characters) and
            // the name must be 3 + 8 = 11 long.
            match = armed.beside ? name.size() == hidden.size() + 8 && name.compare(0, hidden.size(), hidden) == 0
                                 : name == armed.name;
        }
    }
    if (match) {
        // Disarming under the lock makes exactly one call fail, even with several threads.
        isArmed = false;
        given = true;
    }
    errno = error;
    return match;
}

// Whether `fd` is the armed file, for the armed call; then it is disarmed.
bool Take(Call call, int fd)
{
    // Descriptor calls look the path up through /proc.
    return TakeFor(call, [fd] { return PathOf(fd); });
}

}  // namespace

void FailNext(Call call, const std::string& path, bool beside, int error)
{
    // As /proc names the file: every link in its folder's path resolved.
    const size_t slash = path.rfind('/');
    char resolved[PATH_MAX];
    // "dir/f" gives "dir", "/f" gives "/" (the added 1 keeps the root slash), and a bare "f" gives
    // ".".
    const std::string folderPath = slash == std::string::npos ? "." : path.substr(0, slash + (slash == 0));
    const std::lock_guard lock(guard);
    armed.call = call;
    // If the folder cannot be resolved, its path is kept as given, and it then matches only if it
    // equals what /proc reports.
    armed.folder = ::realpath(folderPath.c_str(), resolved) ? std::string(resolved) : folderPath;
    if (armed.folder.back() != '/')
        armed.folder += '/';
    armed.name = slash == std::string::npos ? path : path.substr(slash + 1);
    armed.beside = beside;
    armed.error = error;
    given = false;
    // Set last, after `given` is cleared, so FailureGiven reports false until the new arming has
    // been used.
    isArmed = true;
}

// True only once the armed call has happened and been failed.
bool FailureGiven() { return given.load() && !isArmed.load(); }

extern "C" int __wrap_fsync(int fd)
{
    // The real fsync is not run for the armed file; the caller just sees EIO.
    if (Take(Call::Sync, fd)) {
        errno = EIO;
        return -1;
    }
    return __real_fsync(fd);
}

extern "C" int __wrap_close(int fd)
{
    // The descriptor is still closed for real, so it is released even though the caller is told
    // the close failed.
    if (Take(Call::Close, fd)) {
        __real_close(fd);
        errno = EIO;
        return -1;
    }
    return __real_close(fd);
}

void SwitchAfterSizeQuery(const std::string& path, bool ofList, const std::string& name, const std::string& value)
{
    char resolved[PATH_MAX];
    const std::lock_guard lock(guard);
    // The path is resolved now, so it can be compared directly with what PathOf or Resolved
    // returns later.
    switching = {::realpath(path.c_str(), resolved) ? std::string(resolved) : path, ofList, name, value};
    switchArmed = true;
}

namespace {

int ListingError()
{
    const std::lock_guard lock(guard);
    // Reads the fields of the arming just taken; a zero error falls back to ENOTSUP.
    return armed.error != 0 ? armed.error : ENOTSUP;
}

// After a size query (`size` 0) of the switched file's list or of its attribute `name`: the
// other process's change, once.
void SwitchAfter(size_t size, bool ofList, const char* name, const std::function<std::string()>& pathOf)
{
    // Only a size query (`size` 0) triggers the change; calls that read into a buffer leave it
    // armed.
    if (size != 0 || !switchArmed.load())
        return;
    const int error = errno;
    const std::lock_guard lock(guard);
    // For a list query only the file must match; for an attribute query the attribute name must
    // also be the armed one.
    if (switchArmed.load() && switching.ofList == ofList && (ofList || switching.name == name) &&
        pathOf() == switching.path) {
        switchArmed = false;
        ::setxattr(switching.path.c_str(), switching.name.c_str(), switching.value.data(), switching.value.size(), 0);
    }
    errno = error;
}

}  // namespace

extern "C" ssize_t __wrap_flistxattr(int fd, char* list, size_t size)
{
    if (Take(Call::ListAttributes, fd)) {
        errno = ListingError();
        return -1;
    }
    // The real call runs first, so the size it returns is from before the switch.
    const ssize_t n = __real_flistxattr(fd, list, size);
    SwitchAfter(size, true, nullptr, [fd] { return PathOf(fd); });
    return n;
}

extern "C" ssize_t __wrap_listxattr(const char* path, char* list, size_t size)
{
    // The path form resolves links so it compares like a descriptor's /proc name.
    if (TakeFor(Call::ListAttributes, [path] { return Resolved(path); })) {
        errno = ListingError();
        return -1;
    }
    const ssize_t n = __real_listxattr(path, list, size);
    SwitchAfter(size, true, nullptr, [path] { return Resolved(path); });
    return n;
}

extern "C" ssize_t __wrap_fgetxattr(int fd, const char* name, void* value, size_t size)
{
    // Reads of one attribute are never failed here; they can only trigger the switch.
    const ssize_t n = __real_fgetxattr(fd, name, value, size);
    SwitchAfter(size, false, name, [fd] { return PathOf(fd); });
    return n;
}

extern "C" ssize_t __wrap_getxattr(const char* path, const char* name, void* value, size_t size)
{
    const ssize_t n = __real_getxattr(path, name, value, size);
    SwitchAfter(size, false, name, [path] { return Resolved(path); });
    return n;
}
