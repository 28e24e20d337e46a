#include "snmp/ui/AgentConnection.h"

#include "platform/ui/UserDialogs.h"
#include "snmp/ConnectionCheck.h"

void CheckAgentConnection()
{
    if (ProbeCurrentAgent() != 1)
        platform::ui::ShowMessage("Connection lost!");
}
