#pragma once
// The connection check with which nearly every device handler begins. It does not stop its
// caller: after "Connection lost!" the handler goes on and reports its own failure as well.
// The few handlers that stop test AgentReachable afterwards.

// ProbeCurrentAgent, then "Connection lost!" in a message box when the agent did not answer.
void CheckAgentConnection();
