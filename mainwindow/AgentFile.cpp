#include "mainwindow/AgentFile.h"

#include <algorithm>

#include "mainwindow/AgentAddressCheck.h"
#include "mainwindow/AgentDefaults.h"
#include "platform/IniFile.h"
#include "platform/RegularFile.h"

namespace {

const std::string Section = "AgentList";

std::string Numbered(const char* key, int n) { return key + std::to_string(n); }

}  // namespace

std::string AgentFilePathFor(const std::string& executablePath)
{
    const size_t slash = executablePath.find_last_of('/');
    const size_t dot = executablePath.find_last_of('.');
    const bool hasExtension = dot != std::string::npos && (slash == std::string::npos || dot > slash + 1);
    return (hasExtension ? executablePath.substr(0, dot) : executablePath) + ".INI";
}

std::vector<AgentRecord> ReadAgentFile(const std::string& path, std::vector<LeftOutAgent>* leftOut,
                                       std::string* refusal, int32_t* notLoaded)
{
    const platform::IniFile file(path);
    const platform::FileRead status = file.ReadStatus();
    // A file that is not read whole (or not as its text) gives no agents: its save must ask first.
    std::string reason;
    if (file.Utf16())
        reason = "it is written in UTF-16";
    else if (status != platform::FileRead::Ok && status != platform::FileRead::Missing)
        reason = platform::FileReadReason(status);
    if (refusal)
        *refusal = reason;
    if (notLoaded)
        *notLoaded = 0;
    if (!reason.empty())
        return {};
    const int32_t listed = file.ReadInteger(Section, "AgentCount", 0);
    const int32_t count = std::min(listed, MaxAgentCount);
    if (notLoaded)
        *notLoaded = listed - count;
    std::vector<AgentRecord> agents;
    for (int n = 1; n <= count; ++n) {
        const std::string address = file.ReadString(Section, Numbered("IPAddress", n), DefaultAgentIPAddress);
        const std::string description = file.ReadString(Section, Numbered("IPAddressDescription", n), DefaultAgentDescription);
        const std::string readCommunity = file.ReadString(Section, Numbered("ReadComm", n), DefaultCommunity);
        const std::string writeCommunity = file.ReadString(Section, Numbered("WriteComm", n), DefaultFileWriteCommunity);
        // The file may have been edited by hand or damaged: its addresses pass the check that
        // Add makes, or the agent is left out (and kept for the save).
        if (!IsAgentAddress(address)) {
            if (leftOut)
                leftOut->push_back({n, address, description, readCommunity, writeCommunity});
            continue;
        }
        // Kept in its normal form, as Add keeps it: a session cannot reach "010.0.0.9".
        agents.push_back(std::make_shared<TAgentInfo>(AgentAddress(address)->Dotted(), description, readCommunity, writeCommunity));
    }
    return agents;
}

void WriteAgentFile(const std::string& path, const std::vector<AgentRecord>& agents, std::vector<LeftOutAgent>* leftOut)
{
    std::vector<LeftOutAgent> kept = leftOut ? *leftOut : std::vector<LeftOutAgent>{};
    const int count = static_cast<int>(agents.size() + kept.size());
    // A left-out agent keeps its number while the count reaches it; past the count it moves to
    // the highest number still free below, so that the left-out agents keep their order and no
    // agent's keys are taken by another.
    std::vector<bool> taken(static_cast<size_t>(count) + 1, false);
    std::vector<bool> moved(kept.size(), false);
    for (size_t i = 0; i < kept.size(); ++i) {
        const int highest = count - static_cast<int>(kept.size() - 1 - i);
        moved[i] = kept[i].Number > highest;
        kept[i].Number = std::min(kept[i].Number, highest);
        taken[static_cast<size_t>(kept[i].Number)] = true;
    }

    platform::IniFile file(path);
    file.WriteInteger(Section, "AgentCount", count);
    const auto writeAgent = [&file](int n, const std::string& address, const std::string& description,
                                     const std::string& readCommunity, const std::string& writeCommunity) {
        file.WriteString(Section, Numbered("IPAddress", n), address);
        file.WriteString(Section, Numbered("IPAddressDescription", n), description);
        file.WriteString(Section, Numbered("ReadComm", n), readCommunity);
        file.WriteString(Section, Numbered("WriteComm", n), writeCommunity);
    };
    int n = 1;
    for (const AgentRecord& agent : agents) {
        while (taken[static_cast<size_t>(n)])
            ++n;
        writeAgent(n++, agent->IPAddress, agent->Description, agent->ReadCommunity, agent->WriteCommunity);
    }
    // An unmoved left-out agent's lines stay exactly as the operator wrote them.
    for (size_t i = 0; i < kept.size(); ++i)
        if (moved[i])
            writeAgent(kept[i].Number, kept[i].IPAddress, kept[i].Description, kept[i].ReadCommunity, kept[i].WriteCommunity);
    file.UpdateFile();
    if (leftOut)
        *leftOut = std::move(kept);
}
