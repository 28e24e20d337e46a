#pragma once
// The address check of the Add Agent dialog.

#include <string>

// The message that rejects `text`, or "" when it is a dotted address of four parts from 0 to
// 255. A part that is not a number at all raises platform::EConvertError, as the class
// library's conversion does.
std::string AgentAddressError(const std::string& text);
