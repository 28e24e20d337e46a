#pragma once
// The simulated device's command line over telnet. It asks "login: " and "password: " (no
// line end) and checks the account against the device's user table; a refused password
// answers "\rlogin: " and asks again. Logged in, it prompts "$ " and knows:
//
//   download src FILE dest PATH ip SERVER mode tftp   fetches FILE by TFTP from SERVER and
//       keeps it as PATH; prints "Network error" when the server does not answer and
//       "server error" when it refuses the file
//   apply fname PATH                                   applies a kept file (CommandApply.h)
//   logout                                             ends the session
//
// It asks the client for its terminal type (telnet option 24) and keeps the answer. One
// session at a time, served by a thread of its own.

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace devicesim {

class MibStore;

struct TelnetServerSettings {
    uint16_t tftpPort = 69;  // where "download" sends its request
    std::chrono::milliseconds tftpAnswerWait{1000};
    int tftpTries = 3;
    // Each prompt goes out in two writes with a pause between them, as a slow device does.
    bool splitPrompts = false;
};

class TelnetServer {
public:
    // Serves the device whose objects `mib` holds (it must outlive the server) on
    // `address`:`port` (0: an ephemeral port). Throws std::runtime_error when it cannot listen.
    explicit TelnetServer(MibStore& mib, const std::string& address = "127.0.0.1", uint16_t port = 0);
    ~TelnetServer();
    TelnetServer(const TelnetServer&) = delete;
    TelnetServer& operator=(const TelnetServer&) = delete;

    uint16_t Port() const;
    void SetSettings(const TelnetServerSettings& settings);

    // The terminal type the last client announced, "" when it gave none.
    std::string TerminalType() const;
    // The user names tried at the login prompt, in order.
    std::vector<std::string> LoginNames() const;
    // The command lines typed at the "$" prompt, in order.
    std::vector<std::string> Commands() const;
    // A file that "download" kept, by its destination path.
    std::optional<std::string> File(const std::string& path) const;
    // Sessions that have ended (logout, or the client went away).
    int EndedSessions() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace devicesim
