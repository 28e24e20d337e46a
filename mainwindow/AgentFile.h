#pragma once
// The agent file: an INI file beside the executable, named after it with ".INI", section
// "AgentList", keys "AgentCount" and, per agent n from 1, "IPAddress%d",
// "IPAddressDescription%d", "ReadComm%d" and "WriteComm%d". Section "RemoteCPE", key
// "ProxyCommunityPrefix", is the remote CPE dialog's setting, read by that dialog's module.

#include <cstdint>
#include <string>
#include <vector>

#include "mainwindow/AgentInfo.h"

// The executable's path with its extension (if any) replaced by ".INI".
std::string AgentFilePathFor(const std::string& executablePath);

// An agent of the file that the program does not keep because its address is wrong: its
// number and its four texts as read (a missing key read as its default). The file keeps it
// through every save, so that the operator can mend it there.
struct LeftOutAgent {
    int Number = 0;
    std::string IPAddress;
    std::string Description;
    std::string ReadCommunity;
    std::string WriteCommunity;
};

// The agents the file lists, in order; a missing file or key gives the defaults
// (mainwindow/AgentDefaults.h), a count of 0 or less none. An agent whose address fails the
// Add Agent check is left out and goes into `leftOut`, in the file's order. A file the program
// refuses (a path that is not a regular file of an agent file's size, or a file in UTF-16) gives
// no agents, and `refusal` receives why, as the end of a sentence ("it is too large"); it stays
// empty for a file that was read or does not exist. Only the first MaxAgentCount agents are
// read; `notLoaded` receives how many the count names beyond them.
std::vector<AgentRecord> ReadAgentFile(const std::string& path, std::vector<LeftOutAgent>* leftOut = nullptr,
                                       std::string* refusal = nullptr, int32_t* notLoaded = nullptr);

// Writes the count and the four keys of every agent into the file, keeping whatever else it
// holds (keys above the new count stay). The agents of `leftOut` (in the file's order) are
// counted too and stay among them: each keeps its number and its lines untouched while the
// new count reaches it, else it moves down to the highest number left below the count, written
// with the texts it was read with; `leftOut` receives the numbers they now have. The agents
// take the other numbers in their order. Raises platform::ClassLibraryError
// "Unable to write to <path>" and leaves the file as it was when it cannot be written.
void WriteAgentFile(const std::string& path, const std::vector<AgentRecord>& agents,
                    std::vector<LeftOutAgent>* leftOut = nullptr);
