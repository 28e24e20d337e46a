/*
 * Holds the current agent, the device model and the gone-agent address as file-level values behind
 * one mutex; every getter copies under that lock, so a composite value is always read whole, and
 * the port count is mirrored in an atomic for lock-free reads.
 */
#include "snmp/AgentState.h"

#include <mutex>

std::atomic<int32_t> AgentReachable{0};

namespace {

std::mutex stateMutex;
SnmpAgentTexts currentAgent;
// Starts as model "UNKNOWN" with 0 ports, the unknown state DeviceModelState describes.
DeviceModelState currentDevice{"UNKNOWN", 0};
std::string agentFoundGone;
// Mirrors currentDevice.portCount for readers that need only the count; stored under the lock
// together with the model.
std::atomic<int32_t> portCount{0};

}  // namespace

SnmpAgentTexts CurrentAgent()
{
    std::lock_guard lock(stateMutex);
    return currentAgent;
}

void SetCurrentAgent(const SnmpAgentTexts& agent)
{
    std::lock_guard lock(stateMutex);
    currentAgent = agent;
}

// Each helper takes its own copy, so two calls in a row may read fields of two different agents.
std::string CurrentAgentIP() { return CurrentAgent().agentIP; }
std::string CurrentReadCommunity() { return CurrentAgent().readCommunity; }
std::string CurrentWriteCommunity() { return CurrentAgent().writeCommunity; }

void UseCurrentAgentAsDefault() { SetSnmpDefaultAgent(CurrentAgent()); }

DeviceModelState CurrentDevice()
{
    std::lock_guard lock(stateMutex);
    return currentDevice;
}

void SetCurrentDevice(const std::string& model, int32_t count)
{
    std::lock_guard lock(stateMutex);
    currentDevice = {model, count};
    // Stored inside the lock right after the model, so PortCount, which takes no lock, sees the
    // count of the latest write.
    portCount.store(count);
}

std::string CurrentDeviceModel() { return CurrentDevice().model; }

int32_t PortCount() { return portCount.load(); }

std::string AgentFoundGone()
{
    std::lock_guard lock(stateMutex);
    return agentFoundGone;
}

void SetAgentFoundGone(const std::string& agentIP)
{
    std::lock_guard lock(stateMutex);
    agentFoundGone = agentIP;
}
