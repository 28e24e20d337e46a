/*
 * Lets two environment variables replace the SNMP layer's agent port and trap port. Both functions
 * apply the same test and leave the port as it is when their variable is unset or empty. They
 * share no state, so either may be called first.
 */
#include "app/AgentPortSetting.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/ClassLibrary.h"
#include "platform/snmp/SnmpMgr.h"
#include "platform/snmp/SnmpTrap.h"

void ApplyAgentPortSetting()
{
    const char* setting = std::getenv("KWO_AGENT_PORT");
    if (setting == nullptr || *setting == '\0')
        return;
    const int32_t port = platform::StrToIntDef(setting, 0);
    // The digit test refuses signs and spaces whatever StrToIntDef returns, so ' 80' and '+80' are
    // reported. '99999' passes the digit test but fails the range test.
    if (port < 1 || port > 65535 || std::string(setting).find_first_not_of("0123456789") != std::string::npos) {
        std::fprintf(stderr, "KWO_AGENT_PORT=%s is not a UDP port; the agents are asked on port %u\n", setting,
                     static_cast<unsigned>(snmp::AgentPort()));
        return;
    }
    snmp::SetAgentPort(static_cast<uint16_t>(port));
}

void ApplyTrapPortSetting()
{
    const char* setting = std::getenv("KWO_TRAP_PORT");
    if (setting == nullptr || *setting == '\0')
        return;
    const int32_t port = platform::StrToIntDef(setting, 0);
    if (port < 1 || port > 65535 || std::string(setting).find_first_not_of("0123456789") != std::string::npos) {
        std::fprintf(stderr, "KWO_TRAP_PORT=%s is not a UDP port; traps are received on port %u\n", setting,
                     static_cast<unsigned>(snmp::TrapPort()));
        return;
    }
    snmp::SetTrapPort(static_cast<uint16_t>(port));
}
