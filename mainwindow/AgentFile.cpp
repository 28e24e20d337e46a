#include "mainwindow/AgentFile.h"

#include <algorithm>

#include "mainwindow/AgentAddressCheck.h"
#include "mainwindow/AgentDefaults.h"
#include "platform/IniFile.h"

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

std::vector<AgentRecord> ReadAgentFile(const std::string& path, std::vector<int>* leftOut,
                                       platform::FileRead* readStatus, int32_t* notLoaded)
{
    const platform::IniFile file(path);
    if (readStatus)
        *readStatus = file.ReadStatus();
    if (notLoaded)
        *notLoaded = 0;
    if (file.ReadStatus() != platform::FileRead::Ok && file.ReadStatus() != platform::FileRead::Missing)
        return {};
    const int32_t listed = file.ReadInteger(Section, "AgentCount", 0);
    const int32_t count = std::min(listed, MaxAgentCount);
    if (notLoaded)
        *notLoaded = listed - count;
    std::vector<AgentRecord> agents;
    for (int n = 1; n <= count; ++n) {
        std::string address = file.ReadString(Section, Numbered("IPAddress", n), DefaultAgentIPAddress);
        // The file may have been edited by hand or damaged: its addresses pass the check that
        // Add makes, or the agent is left out.
        if (!IsAgentAddress(address)) {
            if (leftOut)
                leftOut->push_back(n);
            continue;
        }
        // Kept in its normal form, as Add keeps it: a session cannot reach "010.0.0.9".
        agents.push_back(std::make_shared<TAgentInfo>(
            AgentAddress(address)->Dotted(), file.ReadString(Section, Numbered("IPAddressDescription", n), DefaultAgentDescription),
            file.ReadString(Section, Numbered("ReadComm", n), DefaultCommunity),
            file.ReadString(Section, Numbered("WriteComm", n), DefaultFileWriteCommunity)));
    }
    return agents;
}

void WriteAgentFile(const std::string& path, const std::vector<AgentRecord>& agents)
{
    platform::IniFile file(path);
    file.WriteInteger(Section, "AgentCount", static_cast<int32_t>(agents.size()));
    int n = 1;
    for (const AgentRecord& agent : agents) {
        file.WriteString(Section, Numbered("IPAddress", n), agent->IPAddress);
        file.WriteString(Section, Numbered("IPAddressDescription", n), agent->Description);
        file.WriteString(Section, Numbered("ReadComm", n), agent->ReadCommunity);
        file.WriteString(Section, Numbered("WriteComm", n), agent->WriteCommunity);
        ++n;
    }
    file.UpdateFile();
}
