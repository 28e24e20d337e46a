/*
 * Turns answer bindings into the texts and raw bytes that callers read. OidToText writes the OID
 * text, VarBindToText picks a value text by ASN type, and CopyVarBindValue stores the value's
 * bytes in a raw slot. The helpers above them shape time ticks, IP addresses and octet strings,
 * each text going through a 64-byte snprintf buffer.
 */
#include <cstdio>
#include <cstring>

#include "platform/snmp/SnmpMgr.h"
#include "snmp/Snmpunit.h"

namespace asn = snmp::asn;

namespace {

std::string Format(const char* format, auto... values)
{
    char text[64];
    const int length = std::snprintf(text, sizeof text, format, values...);
    // An encoding error (negative length) or an empty result gives "".
    return length > 0 ? std::string(text, static_cast<size_t>(length)) : std::string();
}

std::string TimeTicksText(uint32_t ticks)
{
    // Ticks are hundredths of a second: 9000000 ticks are 90000 s, which gives "1-Days 1-Hr 0-Min
    // 0-Sec".
    const uint32_t seconds = ticks / 100;
    return Format("%d-Days %d-Hr %d-Min %d-Sec", static_cast<int>(seconds / 86400),
                  static_cast<int>(seconds % 86400 / 3600), static_cast<int>(seconds % 3600 / 60),
                  static_cast<int>(seconds % 60));
}

std::string IpAddressText(const std::string& octets)
{
    // Any length but four gives "" rather than part of an address.
    if (octets.size() != 4)
        return "";
    // Going through uint8_t first makes an octet above 127 print as 128..255, not as a negative
    // char widened with its sign.
    const auto octet = [&](size_t i) { return static_cast<unsigned>(static_cast<uint8_t>(octets[i])); };
    return Format("%u.%u.%u.%u", octet(0), octet(1), octet(2), octet(3));
}

// The octets up to the length or the first zero octet, whichever comes first.
std::string OctetStringText(const std::string& octets)
{
    // With no zero octet, find gives npos and substr takes the whole string.
    return octets.substr(0, octets.find('\0'));
}

template <typename Word>
void AppendWord(std::string& bytes, Word word)
{
    char raw[sizeof word];
    // The word's bytes are copied in the machine's byte order.
    std::memcpy(raw, &word, sizeof word);
    bytes.append(raw, sizeof word);
}

}  // namespace

std::string OidToText(const snmp::Oid& oid)
{
    std::string text;
    for (const uint32_t subIdentifier : oid) {
        text += '.';
        text += std::to_string(static_cast<int32_t>(subIdentifier));
    }
    return text;
}

int VarBindToText(const snmp::VarBind& binding, std::string& oidText, std::string& valueText)
{
    oidText = OidToText(binding.name);
    const snmp::AsnValue& value = binding.value;
    // Only the low 32 bits of the number are kept; the Integer case reads them back as signed.
    const auto word = static_cast<uint32_t>(value.number);
    switch (value.type) {
    case asn::Integer:
        valueText = std::to_string(static_cast<int32_t>(word));
        break;
    case asn::Bits:
        valueText = "ASN_BITS";
        break;
    case asn::OctetString:
        valueText = OctetStringText(value.bytes);
        break;
    case asn::Null:
        valueText = "ASN_NULL";
        break;
    case asn::ObjectIdentifier:
        valueText = snmp::SnmpMgrOidToStr(value.oid);
        break;
    case asn::Sequence:
        valueText = "ASN_SEQUENCE";
        break;
    case asn::IpAddress:
        valueText = IpAddressText(value.bytes);
        break;
    case asn::Counter32:
    case asn::Gauge32:
    case asn::UInteger32:
        valueText = std::to_string(word);
        break;
    case asn::TimeTicks:
        valueText = TimeTicksText(word);
        break;
    case asn::Opaque:
        valueText = "ASN_OPAQUE";
        break;
    case asn::Counter64:
        valueText = std::to_string(value.counter64);
        break;
    default:
        valueText.clear();
        break;
    }
    return 0;
}

void CopyVarBindValue(const snmp::VarBind& binding, RawCopy& slot)
{
    const snmp::AsnValue& value = binding.value;
    switch (value.type) {
    case asn::Integer:
    case asn::Counter32:
    case asn::Gauge32:
    case asn::TimeTicks:
    case asn::UInteger32: {
        std::string bytes;
        AppendWord(bytes, static_cast<uint32_t>(value.number));
        slot = std::move(bytes);
        break;
    }
    case asn::Counter64: {
        std::string bytes;
        // The low word goes first, then the high word, eight bytes in all.
        AppendWord(bytes, static_cast<uint32_t>(value.counter64));
        AppendWord(bytes, static_cast<uint32_t>(value.counter64 >> 32));
        slot = std::move(bytes);
        break;
    }
    case asn::Bits:
    case asn::OctetString:
    case asn::Sequence:
    case asn::IpAddress:
    case asn::Opaque:
        slot = value.bytes;
        break;
    case asn::ObjectIdentifier: {
        std::string bytes;
        // Each sub-identifier takes four bytes, so an OID of n parts gives 4n bytes.
        for (const uint32_t subIdentifier : value.oid)
            AppendWord(bytes, subIdentifier);
        slot = std::move(bytes);
        break;
    }
    default:
        // Any other type leaves the slot holding nothing.
        slot.reset();
        break;
    }
}
