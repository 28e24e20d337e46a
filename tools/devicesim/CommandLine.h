#pragma once
// The arguments of kwo-devicesim:
//   kwo-devicesim [--port N] [--read-community R] [--write-community W]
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
};

// The parsed arguments (argv[0] excluded), or a one-line description of what is wrong.
std::variant<CommandLine, std::string> ParseCommandLine(const std::vector<std::string>& args);

}  // namespace devicesim
