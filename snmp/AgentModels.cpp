/*
 * Keeps each agent's last detected model in one map keyed by address, guarded by one mutex;
 * readers get a copy of the text or none, never a reference into the map.
 */
#include "snmp/AgentModels.h"

#include <map>
#include <mutex>

namespace {

std::mutex modelsMutex;
std::map<std::string, std::string>& Models()
{
    static std::map<std::string, std::string> models;
    return models;
}

}  // namespace

void RememberAgentModel(const std::string& address, const std::string& model)
{
    std::lock_guard lock(modelsMutex);
    // "UNKNOWN" erases the entry instead of storing it, so a failed detection leaves the address
    // with no remembered model.
    if (model == "UNKNOWN")
        Models().erase(address);
    else
        Models()[address] = model;
}

std::optional<std::string> RememberedAgentModel(const std::string& address)
{
    std::lock_guard lock(modelsMutex);
    const auto found = Models().find(address);
    if (found == Models().end())
        return std::nullopt;
    return found->second;
}

void ForgetAgentModels()
{
    std::lock_guard lock(modelsMutex);
    Models().clear();
}
