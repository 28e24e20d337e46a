#pragma once
// The main window's agent list as a dialog sees it: the agent selected in the list, and a new
// address for that agent's record (its row's caption follows). The main window installs the
// access; without one no agent is selected and nothing is changed.

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/net/Ipv4Address.h"

namespace screen {

struct ListedAgent {
    std::string address;
    std::string description;
    std::shared_ptr<const void> record;  // names the record, whichever row it holds later
};

struct AgentListAccess {
    std::function<std::optional<ListedAgent>()> selected;
    // Gives the record `agent` names the address `address`, in its normal dotted form; false
    // when it is no longer listed.
    std::function<bool(const ListedAgent& agent, const platform::net::Ipv4Address& address)> readdress;
};

void InstallAgentListAccess(AgentListAccess access);
// The agent of the selected row, or none.
std::optional<ListedAgent> SelectedListedAgent();
bool ReaddressListedAgent(const ListedAgent& agent, const platform::net::Ipv4Address& address);

}  // namespace screen
