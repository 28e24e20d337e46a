#pragma once
// Which device the operator works on: the current agent with its communities, the detected
// model with its DSL port count, and whether the last connection check got an answer.
//
// The UI thread writes the agent; the model detector thread writes the model; every thread
// reads. Texts are read and written under one lock and handed out as copies, so that no reader
// sees an address without its communities or a model without its port count. Single numbers
// are atomics and may be read on their own.

#include <atomic>
#include <cstdint>
#include <string>

#include "snmp/Snmpunit.h"

// The current agent has the same shape as the SNMP layer's default agent, so that one can be
// copied into the other.
SnmpAgentTexts CurrentAgent();
void SetCurrentAgent(const SnmpAgentTexts& agent);

std::string CurrentAgentIP();
std::string CurrentReadCommunity();
std::string CurrentWriteCommunity();

// Makes the current agent the SNMP layer's default agent.
void UseCurrentAgentAsDefault();

// A model text with the DSL port count that belongs to it.
struct DeviceModelState {
    std::string model;      // "UNKNOWN" until a detection succeeds
    int32_t portCount = 0;  // 48, 24, 16, or 0 while the model is unknown
};

DeviceModelState CurrentDevice();
void SetCurrentDevice(const std::string& model, int32_t portCount);

std::string CurrentDeviceModel();
int32_t PortCount();

// 1 when the last connection check got an answer, else 0; written only by ProbeCurrentAgent.
extern std::atomic<int32_t> AgentReachable;

// The address of the agent that the last connection check found gone (its caller said
// "Connection lost!"), "" when that check got an answer or none has run; written only by
// ProbeCurrentAgent, with AgentReachable.
std::string AgentFoundGone();
void SetAgentFoundGone(const std::string& agentIP);
