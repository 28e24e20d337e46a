#pragma once
// The one text by which dialogs list a port's PVC, "Port" + port + "(" + VPI + "/" + VCI + ")"
// (for example Port3(8/35), the port 1-based), the helpers that take it apart again, and the
// check of the multicast range addresses that operators type.

#include <optional>
#include <string>

#include "platform/net/Ipv4Address.h"

std::string MakePvcLabel(const std::string& port, const std::string& vpi, const std::string& vci);

// The text between "Port" and the first "("; empty when the label has no "(" or nothing there.
std::string PvcLabelPort(const std::string& label);
// The text after the first "(" (the whole label without one) up to its first "/"; empty when
// that has no "/".
std::string PvcLabelVpi(const std::string& label);
// The text after the first "/" of that same part, less its last character (the ")").
std::string PvcLabelVci(const std::string& label);

// True for a dotted IPv4 multicast address, 224.0.0.0 to 239.255.255.255: four decimal parts,
// 7 to 15 characters.
bool IsMulticastAddress(const std::string& text);
// The address of the four numbers that check accepted ("224.1.1.010" is 224.1.1.10), or none.
std::optional<platform::net::Ipv4Address> MulticastAddress(const std::string& text);
