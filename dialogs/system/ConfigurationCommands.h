#pragma once
// The texts of the configuration command file and of the device commands that load it: port
// list texts, device texts made safe for a command line, and the checks of what the operator
// types into a command. Pure C++.

#include <cstdint>
#include <string>

namespace configuration {

// " n" for every set bridge port of a port list, least significant bit first: octets 0 to
// portCount - 1 give 1 to 8 * portCount, bits 0 and 1 of octet 48 give 385 and 386 (the
// uplinks). Octets the value does not have count as clear; no value gives "".
std::string PortListText(const std::string* raw, int32_t portCount);
// PortListText, or " none" when it is empty.
std::string PortListOrNone(const std::string* raw, int32_t portCount);

// A device text (a VLAN name, a value text) as it may stand in a command line: control
// characters, line breaks among them, are left out, so that no text adds a command.
std::string CommandText(const std::string& deviceText);

// A file name that may go into the download command: not empty, no blank, no control
// character, no "$" (which a device's echo would turn into a prompt).
bool IsCommandFileName(const std::string& name);
// A dotted IPv4 address of four decimal numbers from 0 to 255.
bool IsDottedIpv4(const std::string& text);

// The device commands of a configuration load.
std::string DownloadCommandText(const std::string& fileName, const std::string& server);
inline constexpr const char* ApplyCommandText = "apply fname /sdram/user/config.cfg";

// Every blank, ESC, "[" and the one character after them taken out, until none is left.
std::string StripTelnetEscapes(std::string text);

}  // namespace configuration
