#include "snmp/ConnectionCheck.h"

#include "snmp/AgentState.h"
#include "snmp/Snmpunit.h"

int32_t ProbeCurrentAgent()
{
    UseCurrentAgentAsDefault();
    std::string description;
    const int32_t reachable = SnmpGetValue(SysDescrOid, description) == SnmpResultOk ? 1 : 0;
    AgentReachable.store(reachable);
    SetAgentFoundGone(reachable == 1 ? std::string() : CurrentAgentIP());
    return reachable;
}
