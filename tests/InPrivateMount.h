#pragma once
// A small file system of the test's own (a tmpfs, a ramfs) mounted in a mount namespace that only
// a child process sees, so that a test may fill it to the brim and the machine's mounts stay
// untouched.

#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <functional>
#include <optional>
#include <string>

#include "tests/AnswerFromChild.h"

// Runs `work` in a child process in which a file system of `type` ("tmpfs") with the mount
// options `options` ("size=64k,mode=0755") stands on the existing folder `folder`. Its answer;
// none, with `why`, where this machine lets the test make no mount namespace or no such mount.
inline std::optional<std::string> InPrivateMount(const std::string& folder, const char* type, const std::string& options,
                                                 const std::function<std::string()>& work, std::string& why)
{
    constexpr char NotHere = '\x01';
    const std::string answer = AnswerFromChild([&]() -> std::string {
        if (::unshare(CLONE_NEWNS) != 0)
            return NotHere + std::string("no mount namespace of its own here: ") + std::strerror(errno);
        if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
            ::mount(type, folder.c_str(), type, 0, options.c_str()) != 0)
            return NotHere + std::string("no ") + type + " of its own here: " + std::strerror(errno);
        return work();
    });
    if (!answer.empty() && answer.front() == NotHere) {
        why = answer.substr(1);
        return std::nullopt;
    }
    return answer;
}

// Fills the file system that holds `path` to the brim with that file: "" when it is full, else
// why it is not.
inline std::string FillUp(const std::string& path)
{
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0)
        return std::strerror(errno);
    static const char block[4096] = {};
    // Whole blocks, then single bytes into what the last one left.
    for (const size_t size : {sizeof block, size_t{1}}) {
        for (;;) {
            const ssize_t n = ::write(fd, block, size);
            if (n > 0)
                continue;
            if (n < 0 && errno == ENOSPC)
                break;
            const std::string why = n < 0 ? std::strerror(errno) : "nothing written";
            ::close(fd);
            return why;
        }
    }
    return ::close(fd) == 0 ? "" : std::strerror(errno);
}
