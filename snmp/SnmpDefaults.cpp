/*
 * Holds the default agent's address and communities behind one mutex, for any thread to read or
 * set, and the last agent error status. Each single getter takes its own copy under the lock, so
 * reading the address and a community by two calls can see a setter's change in between;
 * SnmpDefaultAgent reads all three at once.
 */
#include <mutex>

#include "snmp/Snmpunit.h"

// Shared by all threads; Request stores an error status here and leaves it as it is when a request
// succeeds.
std::atomic<int32_t> SnmpLastErrorStatus{0};

namespace {

std::mutex defaultAgentMutex;
SnmpAgentTexts defaultAgent;

}  // namespace

SnmpAgentTexts SnmpDefaultAgent()
{
    std::lock_guard lock(defaultAgentMutex);
    return defaultAgent;
}

void SetSnmpDefaultAgent(const SnmpAgentTexts& agent)
{
    std::lock_guard lock(defaultAgentMutex);
    defaultAgent = agent;
}

std::string SnmpAgentIP() { return SnmpDefaultAgent().agentIP; }
std::string SnmpReadCommunity() { return SnmpDefaultAgent().readCommunity; }
std::string SnmpWriteCommunity() { return SnmpDefaultAgent().writeCommunity; }

void SetSnmpAgentIP(const std::string& agentIP)
{
    std::lock_guard lock(defaultAgentMutex);
    defaultAgent.agentIP = agentIP;
}

void SetSnmpReadCommunity(const std::string& community)
{
    std::lock_guard lock(defaultAgentMutex);
    defaultAgent.readCommunity = community;
}

void SetSnmpWriteCommunity(const std::string& community)
{
    std::lock_guard lock(defaultAgentMutex);
    defaultAgent.writeCommunity = community;
}
