/*
 * Parses dotted decimal text into an snmp::Oid, throwing std::invalid_argument for anything
 * malformed, and builds the two private roots by appending a suffix to the enterprise OID text.
 */
#include <stdexcept>

#include "platform/snmp/Enterprise.h"
#include "tools/devicesim/DeviceSim.h"

namespace devicesim {

snmp::Oid ParseOid(const std::string& dotted)
{
    auto fail = [&dotted]() -> snmp::Oid {
        throw std::invalid_argument("not an OID: '" + dotted + "'");
    };
    // A leading dot is optional; both "" and "." fail here.
    size_t pos = (!dotted.empty() && dotted[0] == '.') ? 1 : 0;
    if (pos == dotted.size())
        return fail();
    snmp::Oid oid;
    // The loop condition uses <= so that the last component, which ends at the end of the text, is
    // still read; pos then becomes size + 1 and the loop stops.
    while (pos <= dotted.size()) {
        size_t end = dotted.find('.', pos);
        if (end == std::string::npos)
            end = dotted.size();
        // Catches empty components, such as "1..2" and a trailing dot in "1.2.".
        if (end == pos)
            return fail();
        uint64_t value = 0;
        for (size_t i = pos; i < end; ++i) {
            char c = dotted[i];
            if (c < '0' || c > '9')
                return fail();
            value = value * 10 + static_cast<uint64_t>(c - '0');
            // The check runs after each digit, so "4294967296" fails instead of wrapping around.
            if (value > UINT32_MAX)
                return fail();
        }
        oid.push_back(static_cast<uint32_t>(value));
        pos = end + 1;
    }
    return oid;
}

snmp::Oid PrivateOid(const std::string& suffix) { return ParseOid(snmp::EnterpriseOidText() + ".1300.8.1" + suffix); }
snmp::Oid PrivateOid2(const std::string& suffix) { return ParseOid(snmp::EnterpriseOidText() + ".1300.8.2" + suffix); }

}  // namespace devicesim
