#include "snmp/ConnectionCheck.h"

#include "snmp/AgentState.h"
#include "snmp/ReadLedger.h"
#include "snmp/Snmpunit.h"

int32_t ProbeCurrentAgent()
{
    UseCurrentAgentAsDefault();
    std::string description;
    // The handlers go on after "Connection lost!": their own reads decide what they write.
    const readledger::UnrecordedReads unrecorded;
    const int32_t reachable = SnmpGetValue(SysDescrOid, description) == SnmpResultOk ? 1 : 0;
    AgentReachable.store(reachable);
    SetAgentFoundGone(reachable == 1 ? std::string() : CurrentAgentIP());
    return reachable;
}
