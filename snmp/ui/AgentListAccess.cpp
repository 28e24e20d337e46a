/*
 * Keeps one installed AgentListAccess in a function-local static and forwards both queries to it.
 * A callback left empty answers no agent, or false, so nothing changes before the main window
 * installs its access.
 */
#include "snmp/ui/AgentListAccess.h"

#include <utility>

namespace screen {

namespace {

// Installed and used on the UI thread only.
AgentListAccess& Access()
{
    static AgentListAccess access;
    return access;
}

}  // namespace

void InstallAgentListAccess(AgentListAccess access) { Access() = std::move(access); }

std::optional<ListedAgent> SelectedListedAgent()
{
    return Access().selected ? Access().selected() : std::nullopt;
}

bool ReaddressListedAgent(const ListedAgent& agent, const platform::net::Ipv4Address& address)
{
    return Access().readdress && Access().readdress(agent, address);
}

}  // namespace screen
