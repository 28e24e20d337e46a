#pragma once
// The arguments of kwo-devicesim:
//   kwo-devicesim [--port N] [--read-community R] [--write-community W]
//                 [--telnet-port N] [--download-port N] [--tftp-port N]
//                 [--trap-host ADDRESS:PORT] [--trap-interval SECONDS]
//                 --agent ADDRESS=MODEL [--agent ...]
// Port 0 for the agents, the command line or TFTP is one the system picks (the agents all take
// the first one's), shown on the lines the simulator prints: a script that starts it needs no
// free port of its own.

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace devicesim {

struct AgentSpec {
    std::string address;  // a loopback IPv4 address, 127.x.x.x
    std::string model;
};

struct CommandLine {
    uint16_t port = 161;  // 0: one the system picks
    std::string readCommunity = "public";
    std::string writeCommunity = "private";
    std::vector<AgentSpec> agents;
    std::optional<uint16_t> telnetPort;  // none: no command line served
    uint16_t downloadPort = 69;  // the TFTP port the command line's "download" asks
    std::optional<uint16_t> tftpPort;    // none: no TFTP server for the configuration file
    std::string trapHost;        // "": no traps sent
    uint16_t trapPort = 0;
    int trapIntervalSeconds = 20;
};

// The parsed arguments (argv[0] excluded), or a one-line description of what is wrong.
std::variant<CommandLine, std::string> ParseCommandLine(const std::vector<std::string>& args);

}  // namespace devicesim
