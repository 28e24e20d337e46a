#include "mainwindow/AgentFile.h"

#include <algorithm>

#include <QFile>

#include "mainwindow/AgentAddressCheck.h"
#include "mainwindow/AgentDefaults.h"
#include "platform/ClassLibrary.h"
#include "platform/IniFile.h"
#include "platform/ui/FileSave.h"

namespace {

const std::string Section = "AgentList";

std::string Numbered(const char* key, int n) { return key + std::to_string(n); }

platform::FileContents ReadContents(const std::string& path)
{
    return platform::ReadRegularFile(path, platform::IniFile::MaxFileSize);
}

// One of an agent's four keys with its number, as the file writes them ("ipaddress3").
bool IsAgentKey(const std::string& lowerCaseName)
{
    for (const std::string prefix : {"ipaddress", "ipaddressdescription", "readcomm", "writecomm"}) {
        if (lowerCaseName.size() <= prefix.size() || lowerCaseName.compare(0, prefix.size(), prefix) != 0)
            continue;
        const std::string number = lowerCaseName.substr(prefix.size());
        if (number[0] != '0' && std::all_of(number.begin(), number.end(), [](char c) { return c >= '0' && c <= '9'; }))
            return true;
    }
    return false;
}

// Why the load does not take the file's agents; "" when it does.
std::string Refusal(const platform::IniFile& file)
{
    if (file.Utf16())
        return "it is written in UTF-16";
    const platform::FileRead status = file.ReadStatus();
    if (status != platform::FileRead::Ok && status != platform::FileRead::Missing)
        return platform::FileReadReason(status);
    // No agent is read then, and a save would write its count and agents over the ones there.
    const std::optional<int32_t> count = file.ReadInteger(Section, "AgentCount");
    if (!count || *count < 0) {
        const std::vector<std::string> keys = file.KeyNames(Section);
        if (std::any_of(keys.begin(), keys.end(), IsAgentKey))
            return count ? "its AgentCount is negative" : "its AgentCount cannot be read";
    }
    return {};
}

// Puts `text` in the file `path` names through the program's one road for files it writes. A
// device or a pipe is refused: the load takes regular files only, so anything written into one
// would be lost to the next start. False when the operator declined to write a read-only file.
bool SaveText(const std::string& path, const std::string& text)
{
    const std::string failure = "Unable to write to " + path;
    // The load refuses a file this large: it would be emptied by the next Yes.
    if (text.size() > platform::IniFile::MaxFileSize)
        throw platform::ClassLibraryError(failure + ": it would be too large to load.");
    platform::FileSave save(QFile::decodeName(QByteArray::fromStdString(path)), platform::NonRegularFile::Refuse);
    if (save.Write(QByteArrayView(text.data(), static_cast<qsizetype>(text.size()))))
        return true;
    if (save.Declined())
        return false;
    // With the reason, so that the operator can mend it ("No space left on device").
    throw platform::ClassLibraryError(failure + ": " + save.Reason().toStdString() + ".");
}

}  // namespace

std::string AgentFilePathFor(const std::string& executablePath)
{
    const size_t slash = executablePath.find_last_of('/');
    const size_t dot = executablePath.find_last_of('.');
    const bool hasExtension = dot != std::string::npos && (slash == std::string::npos || dot > slash + 1);
    return (hasExtension ? executablePath.substr(0, dot) : executablePath) + ".INI";
}

std::vector<AgentRecord> ReadAgentFile(const std::string& path, std::vector<LeftOutAgent>* leftOut,
                                       std::string* refusal, int32_t* notLoaded, platform::FileContents* read)
{
    platform::FileContents contents = ReadContents(path);
    const platform::IniFile file(contents);
    if (read)
        *read = std::move(contents);
    // A file that is not read whole (or not as its text) gives no agents: its save must ask first.
    const std::string reason = Refusal(file);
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

AgentFileChange CheckAgentFile(const std::string& path, const platform::FileContents& known)
{
    platform::FileContents now = ReadContents(path);
    if (now.status == known.status && now.bytes == known.bytes)
        return {};
    if (now.status == platform::FileRead::Missing)
        return {AgentFileChange::Kind::Gone, {}};
    if (now.status == platform::FileRead::NotRegular)
        return {AgentFileChange::Kind::NotRegular, Refusal(platform::IniFile(now))};
    return {AgentFileChange::Kind::Changed, Refusal(platform::IniFile(now))};
}

bool WriteAgentFile(const std::string& path, const std::vector<AgentRecord>& agents, std::vector<LeftOutAgent>* leftOut,
                    platform::FileContents* known)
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

    // The file as it stands keeps its other lines; one that no longer reads as text, what the
    // program last knew of it.
    const platform::FileContents now = ReadContents(path);
    platform::IniFile file(now);
    const bool fromNow = file.ReadStatus() == platform::FileRead::Ok && !file.Utf16();
    if (!fromNow)
        file.SetText(known && known->status == platform::FileRead::Ok ? known->bytes : std::string());
    // The left-out agents' lines are the ones they were read from only in the text they came from.
    const bool leftOutLinesStand = fromNow ? !known || (now.status == known->status && now.bytes == known->bytes)
                                           : known && known->status == platform::FileRead::Ok;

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
        if (moved[i] || !leftOutLinesStand)
            writeAgent(kept[i].Number, kept[i].IPAddress, kept[i].Description, kept[i].ReadCommunity, kept[i].WriteCommunity);
    const std::string text = file.Text();
    if (!SaveText(path, text))
        return false;
    if (leftOut)
        *leftOut = std::move(kept);
    if (known)
        *known = {platform::FileRead::Ok, text};
    return true;
}
