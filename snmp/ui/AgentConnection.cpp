#include "snmp/ui/AgentConnection.h"

#include "platform/ui/UserDialogs.h"
#include "snmp/ConnectionCheck.h"
#include "snmp/ReadLedger.h"

void CheckAgentConnection()
{
    // The check opens a device handler: what earlier handlers read decides none of its writes.
    readledger::BeginHandler();
    if (ProbeCurrentAgent() != 1)
        platform::ui::ShowMessage("Connection lost!");
}
