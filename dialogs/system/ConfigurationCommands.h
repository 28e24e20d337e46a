#pragma once
// The texts of the configuration command file and of the device commands that load it: port
// list texts, device texts made safe for a command line, and the checks of what the operator
// types into a command. Pure C++.

#include <cstdint>
#include <optional>
#include <string>

namespace configuration {

// " n" for every set bridge port of a port list, least significant bit first: octets 0 to
// portCount - 1 give 1 to 8 * portCount, bits 0 and 1 of octet 48 give 385 and 386 (the
// uplinks). Octets the value does not have count as clear; no value gives "".
std::string PortListText(const std::string* raw, int32_t portCount);
// PortListText, or " none" when it is empty.
std::string PortListOrNone(const std::string* raw, int32_t portCount);

// Whether a device text (a VLAN name, a value text) stands in a command line as one value: the
// device's command line splits its lines into words at blanks and control characters, so a
// text holding one would add arguments or commands. Not empty, no byte up to the blank, no DEL.
bool IsCommandWord(const std::string& text);
// A device text for a message: control characters shown as "?".
std::string Printable(const std::string& text);

// A file name that may go into the download command: letters, digits, ".", "-" and "_" only,
// not beginning with "-" (an option to the device), not "." or "..".
bool IsCommandFileName(const std::string& name);

// The device commands of a configuration load.
std::string DownloadCommandText(const std::string& fileName, const std::string& server);
inline constexpr const char* ApplyCommandText = "apply fname /sdram/user/config.cfg";

// Every blank, ESC, "[" and the one character after them taken out, until none is left.
std::string StripTelnetEscapes(std::string text);

}  // namespace configuration
