/*
 * Turns the simulator's argument list into a CommandLine, or into the first complaint found.
 * Arguments are read as option/value pairs, left to right. Each value is checked at once: ports,
 * the loopback trap host, the trap interval, and agents whose model must be known. A repeated
 * scalar option overwrites the earlier one, while each --agent adds a row. Parsing succeeds only
 * if at least one agent was given.
 */
#include "tools/devicesim/CommandLine.h"

#include <arpa/inet.h>

#include <algorithm>
#include <iterator>

#include "tools/devicesim/Models.h"

namespace devicesim {

namespace {

// A port number; 0 (a port the system picks) only where `anyAllowed`.
bool ParsePort(const std::string& text, uint16_t& port, bool anyAllowed = false)
{
    // At most five digits, so `value` stays below 100000 and cannot overflow before the range
    // check. Leading zeros are accepted, so "00080" gives 80.
    if (text.empty() || text.size() > 5)
        return false;
    unsigned value = 0;
    for (char c : text) {
        if (c < '0' || c > '9')
            return false;
        value = value * 10 + static_cast<unsigned>(c - '0');
    }
    // Zero is refused unless the caller allows a port the system picks. "70000" fails the upper
    // bound.
    if ((value == 0 && !anyAllowed) || value > 65535)
        return false;
    port = static_cast<uint16_t>(value);
    return true;
}

// The simulator answers the write community with full access, so it serves only on the
// loopback network.
bool IsLoopbackAddress(const std::string& text)
{
    in_addr address{};
    return inet_pton(AF_INET, text.c_str(), &address) == 1 && (ntohl(address.s_addr) >> 24) == 127;
}

}  // namespace

std::variant<CommandLine, std::string> ParseCommandLine(const std::vector<std::string>& args)
{
    CommandLine line;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& option = args[i];
        static const char* const known[] = {"--port",       "--read-community", "--write-community",
                                            "--agent",      "--telnet-port",    "--download-port",
                                            "--tftp-port",  "--trap-host",      "--trap-interval"};
        // The option is checked before its value is taken, so a stray value in option position is
        // reported as an unknown argument.
        if (std::find(std::begin(known), std::end(known), option) == std::end(known))
            return "unknown argument '" + option + "'";
        if (i + 1 == args.size())
            return option + " needs a value";
        // The pre-increment consumes the value, so the loop resumes at the next option.
        const std::string& value = args[++i];
        if (option == "--port") {
            if (!ParsePort(value, line.port, true))
                return "bad port '" + value + "' (0 to 65535)";
        } else if (option == "--telnet-port" || option == "--tftp-port") {
            uint16_t port = 0;
            if (!ParsePort(value, port, true))
                return "bad port '" + value + "' for " + option + " (0 to 65535)";
            (option == "--telnet-port" ? line.telnetPort : line.tftpPort) = port;
        } else if (option == "--download-port") {
            if (!ParsePort(value, line.downloadPort))
                return "bad port '" + value + "' for " + option + " (1 to 65535)";
        } else if (option == "--trap-host") {
            const size_t colon = value.rfind(':');
            in_addr address{};
            if (colon == std::string::npos || inet_pton(AF_INET, value.substr(0, colon).c_str(), &address) != 1 ||
                !IsLoopbackAddress(value.substr(0, colon)) || !ParsePort(value.substr(colon + 1), line.trapPort))
                return "bad trap host '" + value + "' (a loopback ADDRESS:PORT)";
            line.trapHost = value.substr(0, colon);
        } else if (option == "--trap-interval") {
            uint16_t seconds = 0;
            // ParsePort already rules out 0 and anything over 65535. The extra test narrows the
            // range to 1..3600.
            if (!ParsePort(value, seconds) || seconds > 3600)
                return "bad trap interval '" + value + "' (1 to 3600 seconds)";
            line.trapIntervalSeconds = seconds;
        } else if (option == "--read-community") {
            line.readCommunity = value;
        } else if (option == "--write-community") {
            line.writeCommunity = value;
        } else {
            // Only --agent reaches this branch. The split is at the first '=', so everything after
            // it becomes the model text.
            size_t equals = value.find('=');
            if (equals == std::string::npos)
                return "bad agent '" + value + "' (ADDRESS=MODEL)";
            AgentSpec agent{value.substr(0, equals), value.substr(equals + 1)};
            if (!IsLoopbackAddress(agent.address))
                return "bad address '" + agent.address + "' (a loopback address 127.x.x.x)";
            if (!FindModel(agent.model))
                return "unknown model '" + agent.model + "'";
            // Two agents cannot share an address; the first duplicate found ends parsing.
            for (const AgentSpec& other : line.agents)
                if (other.address == agent.address)
                    return "address " + agent.address + " given twice";
            line.agents.push_back(agent);
        }
    }
    if (line.agents.empty())
        return "no --agent ADDRESS=MODEL given";
    return line;
}

}  // namespace devicesim
