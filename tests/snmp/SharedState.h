#pragma once
// The process-wide state of the SNMP layer, set back to how the program starts. Every fixture
// that touches any of it calls this when it ends, so that tests run in any order and a test of
// the start-up state still sees it.

#include "platform/Time.h"
#include "platform/snmp/SnmpMgr.h"
#include "snmp/AgentModels.h"
#include "snmp/AgentState.h"
#include "snmp/PortIndex.h"
#include "snmp/PortPvcCache.h"
#include "snmp/ReadLedger.h"
#include "snmp/Snmpunit.h"

inline void ResetSnmpSharedState()
{
    SetCurrentAgent({});
    SetSnmpDefaultAgent({});
    SetCurrentDevice("UNKNOWN", 0);
    ForgetAgentModels();
    IfIndexBaseTable.Clear();
    PortPvcCache = TPortPvcCache{};
    AgentReachable = 0;
    SetAgentFoundGone({});
    SnmpLastErrorStatus = 0;
    snmp::SetAgentPort(161);
    snmp::SetRequestWaitObserver({});
    platform::SetTimeScale(1.0);
    readledger::Forget();
}
