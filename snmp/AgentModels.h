#pragma once
// The model each agent was last detected as, by its address, so that what an agent sends on its
// own (its traps) can be read with that agent's model while another agent is current. Written
// by the model detector, read by the trap receiver; one lock, copies handed out.

#include <optional>
#include <string>

// Remembers `model` for the agent at `address`; "UNKNOWN" forgets what was known of it.
void RememberAgentModel(const std::string& address, const std::string& model);
// The model last detected for the agent at `address`; none when it was never detected.
std::optional<std::string> RememberedAgentModel(const std::string& address);
// Forgets every agent's model (as at start-up).
void ForgetAgentModels();
