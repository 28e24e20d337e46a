/*
 * Builds and checks the texts that go into device command lines: port lists read bit by bit from a
 * raw octet string, checks that a device text or a file name stays one command word, the download
 * command, and the removal of telnet escapes. Every function works on plain strings and keeps no
 * state.
 */
#include "dialogs/system/ConfigurationCommands.h"

#include <algorithm>

#include "snmp/PortList.h"

namespace configuration {

namespace configuration_commands {

bool IsControl(unsigned char c) { return c < 0x20 || c == 0x7F; }

}  // namespace configuration_commands

std::string PortListText(const std::string* raw, int32_t portCount)
{
    if (raw == nullptr)
        return {};
    std::string text;
    // Positions run from 1 to eight per port octet, and a negative count checks none. The two
    // uplink bridge ports are checked after them, so a count of 2 checks 1 to 16 and then the
    // uplinks.
    for (int32_t position = 1; position <= std::max(portCount, 0) * 8; ++position)
        if (PortListHas(*raw, position))
            text += " " + std::to_string(position);
    for (const int32_t uplink : {Uplink1BridgePort, Uplink2BridgePort})
        if (PortListHas(*raw, uplink))
            text += " " + std::to_string(uplink);
    return text;
}

std::string PortListOrNone(const std::string* raw, int32_t portCount)
{
    const std::string text = PortListText(raw, portCount);
    return text.empty() ? " none" : text;
}

bool IsCommandWord(const std::string& text)
{
    if (text.empty())
        return false;
    for (const char c : text)
        if (c == ' ' || configuration_commands::IsControl(static_cast<unsigned char>(c)))
            return false;
    return true;
}

std::string Printable(const std::string& text)
{
    std::string shown = text;
    for (char& c : shown)
        if (configuration_commands::IsControl(static_cast<unsigned char>(c)))
            c = '?';
    return shown;
}

bool IsCommandFileName(const std::string& name)
{
    if (name.empty() || name.front() == '-' || name == "." || name == "..")
        return false;
    for (const char c : name) {
        const bool allowed = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                             c == '.' || c == '-' || c == '_';
        if (!allowed)
            return false;
    }
    return true;
}


std::string DownloadCommandText(const std::string& fileName, const std::string& server)
{
    return "download src " + fileName + " dest /sdram/user/config.cfg ip " + server + " mode tftp";
}

std::string StripTelnetEscapes(std::string text)
{
    static const std::string Escape = " \x1b[";
    // A removal may join a new sequence that starts at most three characters before it.
    for (size_t at = text.find(Escape); at != std::string::npos; at = text.find(Escape, at >= 3 ? at - 3 : 0))
        text.erase(at, std::min(Escape.size() + 1, text.size() - at));
    return text;
}

}  // namespace configuration
