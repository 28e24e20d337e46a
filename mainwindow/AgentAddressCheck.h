#pragma once
// The address check of the Add Agent dialog.

#include <optional>
#include <string>

#include "platform/net/Ipv4Address.h"

// The message that rejects `text`, or "" when it is a dotted address of four parts from 0 to
// 255. A part that is not a number at all raises platform::EConvertError, as the class
// library's conversion does.
std::string AgentAddressError(const std::string& text);
// The address of the four numbers that check read ("010.0.0.9" is 10.0.0.9), none when it
// rejects `text`; raises as it does.
std::optional<platform::net::Ipv4Address> AgentAddress(const std::string& text);

// Whether `text` passes the whole check of the Add Agent dialog, raising nothing.
bool IsAgentAddress(const std::string& text);

// The message that refuses `text` for the field named `field` ("Read Community"), or "" when
// the agent file can keep it as it is.
std::string AgentTextError(const std::string& field, const std::string& text);
// The same for a description, which may begin or end with blanks (the dialog offers
// "IP-DSLAM "): the file drops them, which changes nothing but the caption after a restart.
std::string DescriptionTextError(const std::string& field, const std::string& text);
