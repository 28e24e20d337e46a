/*
 * Builds the "PortN(VPI/VCI)" label and takes it apart again by plain text search, and checks
 * typed multicast addresses. The split helpers return an empty string when the "(" or "/" they
 * look for is missing, rather than failing.
 */
#include "snmp/PvcLabel.h"

#include <cstdint>

#include "platform/net/Ipv4Text.h"

namespace {

// The label after its first "(", or the whole label when it has none.
std::string AfterParenthesis(const std::string& label)
{
    const size_t open = label.find('(');
    return open == std::string::npos ? label : label.substr(open + 1);
}

}  // namespace

std::string MakePvcLabel(const std::string& port, const std::string& vpi, const std::string& vci)
{
    return "Port" + port + "(" + vpi + "/" + vci + ")";
}

std::string PvcLabelPort(const std::string& label)
{
    const size_t open = label.find('(');
    // Skips the first four characters, the "Port", without checking them; for "Port3(8/35)" the
    // "(" is at 5, so the port is the one character "3".
    if (open == std::string::npos || open <= 4)
        return "";
    return label.substr(4, open - 4);
}

std::string PvcLabelVpi(const std::string& label)
{
    const std::string rest = AfterParenthesis(label);
    const size_t slash = rest.find('/');
    return slash == std::string::npos ? std::string() : rest.substr(0, slash);
}

std::string PvcLabelVci(const std::string& label)
{
    const std::string rest = AfterParenthesis(label);
    const size_t slash = rest.find('/');
    const size_t start = slash == std::string::npos ? 0 : slash + 1;
    // For "Port3(8/35)" rest is "8/35)" and start is 2, so the five-character rest yields "35";
    // one character or none after start leaves nothing once the ")" is dropped.
    if (rest.size() <= start + 1)
        return "";
    return rest.substr(start, rest.size() - start - 1);
}

std::optional<platform::net::Ipv4Address> MulticastAddress(const std::string& text)
{
    // The length is checked before parsing; the first octet's range of 224 to 239 is then checked
    // on the parsed address.
    if (text.size() < 7 || text.size() > 15)
        return std::nullopt;
    const std::optional<platform::net::Ipv4Address> address = platform::net::TypedIpv4(text, platform::net::DecimalPart);
    if (!address || address->Octet(0) < 224 || address->Octet(0) > 239)
        return std::nullopt;
    return address;
}

bool IsMulticastAddress(const std::string& text) { return MulticastAddress(text).has_value(); }
