/*
 * Opens the path without blocking and refuses anything that fstat does not report as a regular
 * file within maxSize. It then reads to end of file into a buffer that may grow one byte past
 * maxSize. FileReadReason maps each status to the end of a sentence.
 */
#include "platform/RegularFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "platform/FileDescriptor.h"

namespace platform {

FileContents ReadRegularFile(const std::string& path, size_t maxSize)
{
    // Non-blocking, so that opening a pipe with no writer returns at once instead of waiting.
    const FileDescriptor file(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
    // Only ENOENT and ENOTDIR count as Missing; any other open failure, such as a denied
    // permission, is Unreadable.
    if (!file.Valid())
        return {errno == ENOENT || errno == ENOTDIR ? FileRead::Missing : FileRead::Unreadable, {}};
    const int fd = file.Get();

    struct stat status {};
    if (::fstat(fd, &status) != 0)
        return {FileRead::Unreadable, {}};
    if (!S_ISREG(status.st_mode))
        return {FileRead::NotRegular, {}};
    if (status.st_size < 0 || static_cast<unsigned long long>(status.st_size) > maxSize)
        return {FileRead::TooLarge, {}};

    // Read one byte beyond the limit at most: a file that grew meanwhile is caught there.
    FileContents contents{FileRead::Ok, {}};
    // Sized from fstat, so a file that shrank since then simply ends early and is cut to `done`
    // below.
    contents.bytes.resize(static_cast<size_t>(status.st_size));
    size_t done = 0;
    for (;;) {
        if (done == contents.bytes.size()) {
            if (done > maxSize)
                return {FileRead::TooLarge, {}};
            // Grows in 64 KiB steps but never beyond maxSize + 1. A 4 MiB limit with a file grown
            // past it reads exactly one extra byte, making done > maxSize and so TooLarge.
            contents.bytes.resize(std::min(done + 65536, maxSize + 1));
        }
        const ssize_t n = ::read(fd, contents.bytes.data() + done, contents.bytes.size() - done);
        if (n < 0) {
            // A read cut short by a signal is retried instead of failing the file.
            if (errno == EINTR)
                continue;
            return {FileRead::Unreadable, {}};
        }
        if (n == 0)
            break;
        done += static_cast<size_t>(n);
    }
    contents.bytes.resize(done);
    if (done > maxSize)
        return {FileRead::TooLarge, {}};
    return contents;
}

const char* FileReadReason(FileRead status)
{
    switch (status) {
    case FileRead::Ok:
        return "";
    case FileRead::Missing:
        return "it does not exist";
    case FileRead::NotRegular:
        return "it is not a regular file";
    case FileRead::TooLarge:
        return "it is too large";
    case FileRead::Unreadable:
        break;
    }
    return "it cannot be read";
}

}  // namespace platform
