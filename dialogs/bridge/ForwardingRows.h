#pragma once
// What the forwarding table lists share: a MAC address written as OID sub-identifiers shown as
// "00:11:22:33:44:FF", a bridge port shown as the uplink or the PVC behind it, and the list's
// columns.

#include <string>

#include "snmp/ui/TableScreen.h"

// The first six dot-separated parts of `index` as six two-digit upper-case hexadecimal
// numbers joined by ":"; parts after the sixth are ignored. A part that is missing or is no
// octet (not a number from 0 to 255) is written "??", so that a malformed index is seen as one.
std::string MacIndexToText(const std::string& index);

// "Ethernet port-1" for bridge port 385, "Ethernet port-2" for 386, the label of the cached
// PVC with that bridge port, else "Bridge port " + the number as the device gave it: a PVC
// made since the cache was filled, or a port the cache does not know.
std::string BridgePortCaption(const std::string& bridgePort);

// The four columns of a forwarding list, wide enough for a whole MAC address and
// "Ethernet port-2" in this platform's font.
inline constexpr screen::ListColumn ForwardingColumns[] = {
    {" MAC address", 150}, {" Port(vpi/vci)", 120}, {" VLAN ID", 60}, {" Status", 98}};
