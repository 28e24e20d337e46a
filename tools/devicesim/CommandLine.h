#pragma once
// The arguments of kwo-devicesim:
//   kwo-devicesim [--port N] [--read-community R] [--write-community W]
//                 [--telnet-port N] [--download-port N] [--tftp-port N]
//                 [--trap-host ADDRESS:PORT] [--trap-interval SECONDS]
//                 --agent ADDRESS=MODEL [--agent ...]

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

namespace devicesim {

struct AgentSpec {
    std::string address;  // a loopback IPv4 address, 127.x.x.x
    std::string model;
};

struct CommandLine {
    uint16_t port = 161;
    std::string readCommunity = "public";
    std::string writeCommunity = "private";
    std::vector<AgentSpec> agents;
    uint16_t telnetPort = 0;     // 0: no command line served
    uint16_t downloadPort = 69;  // the TFTP port the command line's "download" asks
    uint16_t tftpPort = 0;       // 0: no TFTP server for the configuration file
    std::string trapHost;        // "": no traps sent
    uint16_t trapPort = 0;
    int trapIntervalSeconds = 20;
};

// The parsed arguments (argv[0] excluded), or a one-line description of what is wrong.
std::variant<CommandLine, std::string> ParseCommandLine(const std::vector<std::string>& args);

}  // namespace devicesim
