#pragma once
// The connection check with which device handlers begin: make the current agent the default
// agent and see whether it answers a GET of sysDescr.0. The message for a lost connection is
// shown by CheckAgentConnection (snmp/ui/AgentConnection.h); this half shows nothing.

#include <cstdint>
#include <string>

#include "snmp/SharedOids.h"

// Copies the current agent into the default agent (whatever the outcome), GETs sysDescr.0 and
// sets AgentReachable to 1 when it answered, else 0, and AgentFoundGone to the agent's address
// when it did not. Returns AgentReachable.
int32_t ProbeCurrentAgent();
