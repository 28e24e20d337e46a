#pragma once
// The control rules with which the relay agents make the device hand DHCP and PPPoE packets to
// its control plane: a filter rule with the action "send to control", its sub-rule 1 and its
// mapping to an interface group. A rule is found again by its description alone.
//
// Requests go to the SNMP layer's default agent, which the calling handler's connection check
// has just set. The results of the creation and removal requests are not looked at.

#include <cstdint>
#include <string>
#include <vector>

#include "snmp/ui/FilterTables.h"
#include "snmp/ui/TableScreen.h"

enum class RelayControlRuleKind {
    DhcpClient,  // "DRA_CNTRL", UDP source port 68, all EOA interfaces
    DhcpServer,  // "DRA_CNTRL", UDP source port 67, all Ethernet interfaces
    Pppoe,       // "PIA_CTRL", Ethernet type 0x8863, all EOA interfaces
};

inline constexpr const char* DhcpRelayRuleDescription = "DRA_CNTRL";
inline constexpr const char* PppoeRuleDescription = "PIA_CTRL";
// IDs the free-ID search may choose, 1 to this.
inline constexpr int32_t MaxChosenRuleId = 300;
inline constexpr const char* RuleTableReadFailed = "Get filter rule table failed.";


struct FoundRelayRules {
    std::vector<int32_t> ids;  // `wanted` IDs, each non-zero or 0 (no rule)
    bool wholeTable = false;   // the walk read the table to its end
    screen::WalkResult walk;   // how it ended: at the end, where the view ends, or inside the table
};

// The first `wanted` rules described exactly `description`, in walk order; when none is, the
// lowest IDs from 1 to MaxChosenRuleId that no rule holds. A walk that fails before the end of
// the table gives no IDs at all: a free ID is chosen only from a table read whole.
FoundRelayRules FindRelayControlRules(const std::string& description, int wanted);

// The four creation requests of one rule of `kind`.
void CreateRelayControlRule(RelayControlRuleKind kind, int32_t ruleId);
// The four removal requests of one rule of `kind`.
void RemoveRelayControlRule(RelayControlRuleKind kind, int32_t ruleId);
