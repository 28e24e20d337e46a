// A stand-in for "ping" in the ping window's tests: whatever its arguments, it prints what the
// test writes to it as soon as it comes, through the pipe the real tool uses.

#include <unistd.h>

#include <cerrno>

int main()
{
    char buffer[4096];
    for (;;) {
        const ssize_t n = ::read(STDIN_FILENO, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return 0;
        for (ssize_t done = 0; done < n;) {
            const ssize_t written = ::write(STDOUT_FILENO, buffer + done, static_cast<size_t>(n - done));
            if (written < 0 && errno == EINTR)
                continue;
            if (written <= 0)
                return 1;
            done += written;
        }
    }
}
