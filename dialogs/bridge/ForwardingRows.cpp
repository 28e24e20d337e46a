/*
 * Turns the parts of a forwarding-table entry into readable text. MacIndexToText takes
 * dot-separated parts off the front of the index one at a time, checks each with IsOctetText, and
 * writes it as two upper-case hex digits. BridgePortCaption names a bridge port from the two fixed
 * uplink numbers or from the shared PortPvcCache.
 */
#include "dialogs/bridge/ForwardingRows.h"

#include <cstdint>

#include "platform/ClassLibrary.h"
#include "snmp/PortPvcCache.h"
#include "snmp/PvcLabel.h"

namespace forwarding_rows {

constexpr int MacOctets = 6;
constexpr char HexDigits[] = "0123456789ABCDEF";

// A part of an OID index is plain decimal: nothing else is an octet.
bool IsOctetText(const std::string& part)
{
    if (part.empty() || part.size() > 3)
        return false;
    for (char c : part)
        if (c < '0' || c > '9')
            return false;
    // stoi cannot overflow here because the part has at most three digits, so "256" and "999" are
    // read and then refused.
    return std::stoi(part) <= 255;
}

}  // namespace forwarding_rows

std::string MacIndexToText(const std::string& index)
{
    using namespace forwarding_rows;
    std::string text;
    std::string rest = index;
    bool more = !index.empty();
    for (int octet = 0; octet < MacOctets; ++octet) {
        std::string part;
        if (more) {
            const size_t dot = rest.find('.');
            part = rest.substr(0, dot);
            more = dot != std::string::npos;
            rest = more ? rest.substr(dot + 1) : std::string();
        }
        if (IsOctetText(part)) {
            const int value = std::stoi(part);
            // Octet 171 gives HexDigits[10] and HexDigits[11], which is "AB".
            text += HexDigits[value / 16];
            text += HexDigits[value % 16];
        } else {
            text += "??";
        }
        if (octet + 1 < MacOctets)
            text += ':';
    }
    return text;
}

std::string BridgePortCaption(const std::string& bridgePort)
{
    if (bridgePort == "385")
        return "Ethernet port-1";
    if (bridgePort == "386")
        return "Ethernet port-2";
    // Bridge port 0 would find a free cache entry: only a real bridge port is looked up.
    const int32_t number = platform::StrToIntDef(bridgePort, 0);
    if (number > 0) {
        const PvcCacheEntry* pvc = FindPvcByBridgePort(PortPvcCache, number);
        const int32_t port = PortOfBridgePort(PortPvcCache, number);
        // A label needs both the cached PVC and a DSL port number above 0; otherwise the plain
        // "Bridge port" text is used.
        if (pvc != nullptr && port > 0)
            return MakePvcLabel(std::to_string(port), std::to_string(pvc->Vpi), std::to_string(pvc->Vci));
    }
    return "Bridge port " + bridgePort;
}
