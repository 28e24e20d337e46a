#pragma once
// A net-snmp daemon started with its UDP socket already bound, as a service manager hands one
// over (LISTEN_FDS=1, the socket as descriptor 3, LISTEN_PID naming the daemon's own process):
// the port is never free between our choice of it and the daemon's use, so no other process on
// the machine can take it. The daemon is executed directly, never through a shell.

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/types.h>
#include <unistd.h>

#include <cstdint>
#include <string>
#include <vector>

namespace passed_socket {

// A UDP socket bound to a port of loopback that the system picks, kept open so that no other
// process can take the port; -1 when there is none. Never descriptor 3, where the daemon takes it.
inline int LoopbackSocket(uint16_t& port)
{
    const int probe = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (probe < 0)
        return -1;
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    const int held = ::fcntl(probe, F_DUPFD_CLOEXEC, 10);
    ::close(probe);
    if (held < 0)
        return -1;
    if (::bind(held, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::getsockname(held, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        ::close(held);
        return -1;
    }
    port = ntohs(address.sin_port);
    return held;
}

// Starts `program` (a path) with `arguments` (argv[1] on) and `environment` plus LISTEN_FDS=1
// and LISTEN_PID, `socket` as descriptor 3, standard input from /dev/null and standard output
// and error to `log`. Its pid, or -1 when it could not be started.
inline pid_t Spawn(const std::string& program, const std::vector<std::string>& arguments,
                   std::vector<std::string> environment, int socket, const std::string& log)
{
    std::vector<std::string> argvTexts = {program};
    argvTexts.insert(argvTexts.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& argument : argvTexts)
        argv.push_back(argument.data());
    argv.push_back(nullptr);
    environment.push_back("LISTEN_FDS=1");
    // The child's own pid is written into this entry after the fork: room for any pid.
    environment.push_back("LISTEN_PID=" + std::string(20, '\0'));
    const size_t pidAt = std::string("LISTEN_PID=").size();
    std::vector<char*> envp;
    for (std::string& variable : environment)
        envp.push_back(variable.data());
    envp.push_back(nullptr);
    char* const pidText = envp[envp.size() - 2] + pidAt;

    const int output = ::open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    const int input = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
    if (output < 0 || input < 0) {
        if (output >= 0)
            ::close(output);
        if (input >= 0)
            ::close(input);
        return -1;
    }
    const pid_t pid = ::fork();
    if (pid == 0) {
        // Only async-signal-safe calls from here to the exec.
        char digits[20];
        int count = 0;
        for (pid_t own = ::getpid(); own > 0 && count < 20; own /= 10)
            digits[count++] = static_cast<char>('0' + own % 10);
        for (int i = 0; i < count; ++i)
            pidText[i] = digits[count - 1 - i];
        pidText[count] = '\0';
        if (::dup2(input, STDIN_FILENO) < 0 || ::dup2(output, STDOUT_FILENO) < 0 ||
            ::dup2(output, STDERR_FILENO) < 0 || ::dup2(socket, 3) < 0)
            ::_exit(127);
        ::execve(program.c_str(), argv.data(), envp.data());
        ::_exit(127);
    }
    ::close(output);
    ::close(input);
    return pid;
}

}  // namespace passed_socket
