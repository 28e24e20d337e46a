#pragma once
// What the dialogs may see of the agent list (snmp/ui/AgentListAccess.h): the selected agent,
// and a new address for it after the device's management address was changed. The record is
// replaced by one with the new address (a record's texts never change), in its place, so that
// the reachability poller's copy stays whole; its row shows the new caption. Neither the
// current agent nor the agent file changes: the new address is used once the operator selects
// the agent again, and saved when the operator saves the list.

class TVEQ410EMSForm;

void ConnectAgentListAccess(TVEQ410EMSForm& form);
void DisconnectAgentListAccess();
