#pragma once
// The one setting of the quick start and of test benches: KWO_AGENT_PORT names the UDP port
// on which the agents answer, so that a simulated device can serve them without root. Without
// it the agents are on the SNMP port, 161.

// Reads KWO_AGENT_PORT once and hands a valid port (1 to 65535) to the SNMP layer; anything
// else is reported on standard error and ignored.
void ApplyAgentPortSetting();

// Likewise KWO_TRAP_PORT for the port the program receives traps on (162 without it).
void ApplyTrapPortSetting();
