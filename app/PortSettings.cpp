/*
 * Reads four environment variables that name ports and passes each valid value to the setter for
 * the SNMP agent, trap, telnet or TFTP port. A variable that is unset or empty leaves its current
 * port unchanged.
 */
#include "app/PortSettings.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>

#include "platform/net/TftpTransfer.h"
#include "platform/snmp/SnmpMgr.h"
#include "platform/snmp/SnmpTrap.h"
#include "platform/telnet/TelnetClient.h"

namespace {

void ApplyPortSetting(const char* name, const char* meaning, uint16_t current,
                      const std::function<void(uint16_t)>& apply)
{
    const char* setting = std::getenv(name);
    if (setting == nullptr || *setting == '\0')
        return;
    const std::string text(setting);
    // Only one to five decimal digits are accepted, so signs and spaces fall out before strtol
    // runs. For example, "8161" gives 8161, "-1" fails this test and becomes 0, and "70000" passes
    // it but fails the range check.
    const bool digits = text.size() <= 5 && text.find_first_not_of("0123456789") == std::string::npos;
    const long port = digits ? std::strtol(setting, nullptr, 10) : 0;
    if (port < 1 || port > 65535) {
        // The message names the variable, its text and the port that stays in use.
        std::fprintf(stderr, "%s=%s is not a port; %s port %u\n", name, setting, meaning,
                     static_cast<unsigned>(current));
        return;
    }
    // The cast cannot truncate, because the value has already been checked to lie between 1 and
    // 65535.
    apply(static_cast<uint16_t>(port));
}

}  // namespace

void ApplyPortSettings()
{
    ApplyPortSetting("KWO_AGENT_PORT", "the agents are asked on", snmp::AgentPort(), snmp::SetAgentPort);
    ApplyPortSetting("KWO_TRAP_PORT", "traps are received on", snmp::TrapPort(), snmp::SetTrapPort);
    ApplyPortSetting("KWO_TELNET_PORT", "the devices' command line is asked on", platform::telnet::TelnetPort(),
                     platform::telnet::SetTelnetPort);
    ApplyPortSetting("KWO_TFTP_PORT", "the devices' TFTP servers are asked on", TftpPort(), SetTftpPort);
}
