#pragma once
// Runs work as an ordinary user (nobody) when the tests run as root, as they do here and in CI,
// so that a file's permissions count: root may write any file.

#include <grp.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <string>

constexpr uid_t NobodyId = 65534;

// `work` answers a text, which comes back through a pipe; a child that does not answer within
// the deadline is ended. Without root, `work` runs in this process.
inline std::string AsOrdinaryUser(const std::function<std::string()>& work)
{
    if (::geteuid() != 0)
        return work();
    int fds[2];
    if (::pipe(fds) != 0)
        return "no pipe";
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(fds[0]);
        const std::string answer = ::setgroups(0, nullptr) == 0 && ::setresgid(NobodyId, NobodyId, NobodyId) == 0 &&
                                           ::setresuid(NobodyId, NobodyId, NobodyId) == 0
                                       ? work()
                                       : "cannot become nobody";
        [[maybe_unused]] const ssize_t written = ::write(fds[1], answer.data(), answer.size());
        ::_exit(0);
    }
    ::close(fds[1]);
    std::string answer;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    bool ended = false;
    while (!ended && std::chrono::steady_clock::now() < deadline) {
        pollfd ready{fds[0], POLLIN, 0};
        if (::poll(&ready, 1, 1000) <= 0)
            continue;
        char buffer[512];
        const ssize_t n = ::read(fds[0], buffer, sizeof buffer);
        if (n > 0)
            answer.append(buffer, static_cast<size_t>(n));
        ended = n <= 0;
    }
    ::close(fds[0]);
    if (!ended) {
        ::kill(child, SIGKILL);
        answer = "no answer";
    }
    ::waitpid(child, nullptr, 0);
    return answer;
}

// Whether the ordinary user can reach `folder` at all: a root whose own top folder is closed to
// others (a bare chroot made by mktemp) leaves nothing of a permission test to try there.
inline bool OrdinaryUserReaches(const std::string& folder)
{
    return AsOrdinaryUser([&folder] { return std::string(::access(folder.c_str(), X_OK) == 0 ? "yes" : "no"); }) ==
           "yes";
}
