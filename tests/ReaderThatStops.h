#pragma once
// A reader at a named pipe's end that takes the first bytes written and goes away, as `head -c`
// does there: the writer's next write finds nobody reading.

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <string>

// The reader's process (wait for it), or -1. It holds the pipe open when this returns, so that a
// writer that does not wait at its open finds a reader.
inline pid_t ReaderThatStops(const std::string& pipe, size_t bytes)
{
    const int fd = ::open(pipe.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return -1;
    const pid_t reader = ::fork();
    if (reader == 0) {
        size_t taken = 0;
        char buffer[4096];
        while (taken < bytes) {
            pollfd ready{fd, POLLIN, 0};
            if (::poll(&ready, 1, 60000) <= 0)
                break;
            const ssize_t n = ::read(fd, buffer, std::min(sizeof buffer, bytes - taken));
            if (n < 0 && errno == EAGAIN)
                continue;
            if (n <= 0)
                break;
            taken += static_cast<size_t>(n);
        }
        ::_exit(0);
    }
    ::close(fd);
    return reader;
}
