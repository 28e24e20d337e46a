/*
 * Converts between dotted-decimal OID text and Oid vectors. SnmpMgrStrToOid parses into a local
 * Oid and assigns to the caller's only on success. SnmpMgrOidToStr replaces a leading 1.3.6.1.4.1
 * with the enterprises name and appends each remaining arc after a dot.
 */
#include <algorithm>
#include <charconv>

#include "platform/snmp/Ber.h"
#include "platform/snmp/SnmpMgr.h"

namespace snmp {

namespace {

constexpr uint32_t EnterprisesArc[] = {1, 3, 6, 1, 4, 1};
constexpr const char* EnterprisesName = ".iso.org.dod.internet.private.enterprises";

void AppendDecimal(std::string& text, uint32_t value)
{
    // Ten digits hold any uint32_t, up to 4294967295, so to_chars always has room.
    char digits[10];
    const auto result = std::to_chars(digits, digits + sizeof digits, value);
    text.push_back('.');
    text.append(digits, result.ptr);
}

}  // namespace

bool SnmpMgrStrToOid(const std::string& text, Oid& oid)
{
    Oid result;
    const char* p = text.data();
    const char* const end = p + text.size();
    while (p != end) {
        if (*p == '.') {  // separators; empty components are skipped
            ++p;
            continue;
        }
        const char* component = p;
        while (p != end && *p != '.')
            ++p;
        uint32_t value = 0;
        const auto parsed = std::from_chars(component, p, value);
        // Digits only: from_chars would take a sign or stop early at anything else.
        if (parsed.ec != std::errc() || parsed.ptr != p || *component < '0' || *component > '9')
            return false;
        // Checked before the push, so at most MaxOidLength sub-identifiers are kept.
        if (result.size() >= MaxOidLength)
            return false;
        result.push_back(value);
    }
    if (result.empty())
        return false;
    oid = std::move(result);
    return true;
}

std::string SnmpMgrOidToStr(const Oid& oid)
{
    std::string text;
    size_t first = 0;
    // For example, 1.3.6.1.4.1.5432.1 becomes .iso.org.dod.internet.private.enterprises.5432.1,
    // and an empty OID gives an empty string.
    if (oid.size() >= std::size(EnterprisesArc) && std::equal(std::begin(EnterprisesArc), std::end(EnterprisesArc), oid.begin())) {
        text = EnterprisesName;
        first = std::size(EnterprisesArc);
    }
    for (size_t i = first; i < oid.size(); ++i)
        AppendDecimal(text, oid[i]);
    return text;
}

}  // namespace snmp
