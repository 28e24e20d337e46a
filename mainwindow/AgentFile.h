#pragma once
// The agent file: an INI file beside the executable, named after it with ".INI", section
// "AgentList", keys "AgentCount" and, per agent n from 1, "IPAddress%d",
// "IPAddressDescription%d", "ReadComm%d" and "WriteComm%d". Section "RemoteCPE", key
// "ProxyCommunityPrefix", is the remote CPE dialog's setting, read by that dialog's module.
// A save replaces only the file the program knows (as it was loaded or last saved): the caller
// checks the file against it first, and asks when it has changed.

#include <cstdint>
#include <string>
#include <vector>

#include "mainwindow/AgentInfo.h"
#include "platform/RegularFile.h"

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
// refuses gives no agents, and `refusal` receives why, as the end of a sentence: a path that is
// not a regular file of an agent file's size ("it is too large"), a file in UTF-16, or one whose
// count cannot be read or is negative while agents' keys stand in it (a save would write over
// them). It stays
// empty for a file that was read or does not exist. Only the first MaxAgentCount agents are
// read; `notLoaded` receives how many the count names beyond them. `read` receives the file as
// it was read, for the save to compare with.
std::vector<AgentRecord> ReadAgentFile(const std::string& path, std::vector<LeftOutAgent>* leftOut = nullptr,
                                       std::string* refusal = nullptr, int32_t* notLoaded = nullptr,
                                       platform::FileContents* read = nullptr);

// How the file stands against `known`, the file as it was loaded or last saved.
struct AgentFileChange {
    enum class Kind {
        None,     // as known
        Gone,     // it was there and is not: a save replaces nothing
        Changed,  // something else stands there now
        NotRegular,  // a device, a pipe or a folder stands there now: a save refuses it
    };
    Kind kind = Kind::None;
    // For Changed, why the load would refuse what stands there now (as ReadAgentFile's
    // `refusal`); empty when it reads as an agent file.
    std::string refusal;
};
AgentFileChange CheckAgentFile(const std::string& path, const platform::FileContents& known);

// Writes the count and the four keys of every agent into the file, keeping whatever else it
// holds (keys above the new count stay); when it cannot be read as text any more, what else
// `known` held is kept instead. The agents of `leftOut` (in the file's order) are counted too
// and stay among them: each keeps its number and its lines untouched while the new count
// reaches it, else it moves down to the highest number left below the count, written with the
// texts it was read with (also where the file is no longer the one they were read from);
// `leftOut` receives the numbers they now have. The agents take the other numbers in their
// order. Every line keeps its own line end, and a new one takes the file's first (CR LF in a
// new file), so that a file saved unchanged stays as it was. The file is written through the
// program's one road for files (platform/ui/FileSave.h): the file that a symbolic link names is
// written and the link stays, owner, group and mode stay, a new file is for its owner only, a
// read-only file is written only when the operator says so (false when they say No). Raises
// platform::ClassLibraryError "Unable to write to <path>: <reason>." and leaves the file as it
// was when it cannot be written, also when its user may not write it: the reason is the file
// road's ("No space left on device", "it is not a regular file" for a device, a pipe or a
// folder), or "it would be too large to load" for a text past the size the load takes. `known`
// receives the file as written.
bool WriteAgentFile(const std::string& path, const std::vector<AgentRecord>& agents,
                    std::vector<LeftOutAgent>* leftOut = nullptr, platform::FileContents* known = nullptr);
