#pragma once
// Runs a program from an argument list (no shell) with its output captured, for the tests that
// drive kwo-devicesim and net-snmp's tools. Header-only so that several test folders share it.

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace devicesim::testing {

class Subprocess {
public:
    // `program` is searched in PATH when it holds no slash. `extraEnvironment` is added to (and
    // overrides) this process's environment.
    Subprocess(const std::vector<std::string>& args,
               const std::map<std::string, std::string>& extraEnvironment = {})
    {
        int out[2], err[2];
        if (pipe2(out, O_CLOEXEC) != 0 || pipe2(err, O_CLOEXEC) != 0)
            throw std::runtime_error("pipe");
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
        posix_spawn_file_actions_adddup2(&actions, out[1], 1);
        posix_spawn_file_actions_adddup2(&actions, err[1], 2);

        std::vector<char*> argv;
        for (const std::string& arg : args)
            argv.push_back(const_cast<char*>(arg.c_str()));
        argv.push_back(nullptr);

        std::vector<std::string> environment;
        for (char** entry = environ; *entry; ++entry) {
            std::string text = *entry;
            if (!extraEnvironment.count(text.substr(0, text.find('='))))
                environment.push_back(text);
        }
        for (const auto& [name, value] : extraEnvironment)
            environment.push_back(name + "=" + value);
        std::vector<char*> envp;
        for (std::string& entry : environment)
            envp.push_back(entry.data());
        envp.push_back(nullptr);

        int failed = posix_spawnp(&pid_, args.at(0).c_str(), &actions, nullptr, argv.data(),
                                  envp.data());
        posix_spawn_file_actions_destroy(&actions);
        close(out[1]);
        close(err[1]);
        out_ = out[0];
        err_ = err[0];
        if (failed != 0) {
            pid_ = -1;
            throw std::runtime_error("cannot start " + args[0] + ": " + std::strerror(failed));
        }
    }

    ~Subprocess()
    {
        if (pid_ > 0 && !exitCode_) {
            kill(pid_, SIGKILL);
            int status = 0;
            waitpid(pid_, &status, 0);
        }
        close(out_);
        close(err_);
    }

    Subprocess(const Subprocess&) = delete;
    Subprocess& operator=(const Subprocess&) = delete;

    void Signal(int signal) { kill(pid_, signal); }

    // The next line of standard output (without its end), or nullopt at end of output or after
    // `timeout`.
    std::optional<std::string> ReadLine(std::chrono::milliseconds timeout)
    {
        auto deadline = std::chrono::steady_clock::now() + timeout;
        for (;;) {
            size_t end = stdout_.find('\n', lineStart_);
            if (end != std::string::npos) {
                std::string line = stdout_.substr(lineStart_, end - lineStart_);
                lineStart_ = end + 1;
                return line;
            }
            if (!ReadSome(deadline))
                return std::nullopt;
        }
    }

    // Waits for the exit, reading the output meanwhile. The exit code, or nullopt when the
    // program did not end in time or ended by a signal.
    std::optional<int> Wait(std::chrono::milliseconds timeout)
    {
        auto deadline = std::chrono::steady_clock::now() + timeout;
        while (ReadSome(deadline)) {
        }
        while (!exitCode_) {
            int status = 0;
            pid_t done = waitpid(pid_, &status, WNOHANG);
            if (done == pid_) {
                exitCode_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
                signalled_ = WIFSIGNALED(status);
                break;
            }
            if (std::chrono::steady_clock::now() >= deadline)
                return std::nullopt;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        if (signalled_)
            return std::nullopt;
        return exitCode_;
    }

    const std::string& Stdout() const { return stdout_; }
    const std::string& Stderr() const { return stderr_; }

private:
    // Reads what is there from both pipes; false once both are closed or the deadline passed.
    bool ReadSome(std::chrono::steady_clock::time_point deadline)
    {
        if (outClosed_ && errClosed_)
            return false;
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0)
            return false;
        pollfd fds[2] = {{outClosed_ ? -1 : out_, POLLIN, 0}, {errClosed_ ? -1 : err_, POLLIN, 0}};
        if (poll(fds, 2, static_cast<int>(left.count())) <= 0)
            return false;
        char buffer[4096];
        if (fds[0].revents) {
            ssize_t size = read(out_, buffer, sizeof buffer);
            if (size <= 0)
                outClosed_ = true;
            else
                stdout_.append(buffer, static_cast<size_t>(size));
        }
        if (fds[1].revents) {
            ssize_t size = read(err_, buffer, sizeof buffer);
            if (size <= 0)
                errClosed_ = true;
            else
                stderr_.append(buffer, static_cast<size_t>(size));
        }
        return true;
    }

    pid_t pid_ = -1;
    int out_ = -1;
    int err_ = -1;
    bool outClosed_ = false;
    bool errClosed_ = false;
    std::string stdout_;
    std::string stderr_;
    size_t lineStart_ = 0;
    std::optional<int> exitCode_;
    bool signalled_ = false;
};

// Runs a program to its end (killed after `timeout`).
struct Completed {
    std::optional<int> exitCode;
    std::string out;
    std::string err;
};

inline Completed RunToEnd(const std::vector<std::string>& args,
                          const std::map<std::string, std::string>& extraEnvironment = {},
                          std::chrono::milliseconds timeout = std::chrono::milliseconds(15000))
{
    Subprocess process(args, extraEnvironment);
    auto code = process.Wait(timeout);
    return {code, process.Stdout(), process.Stderr()};
}

}  // namespace devicesim::testing
