#include <optional>

#include "platform/ClassLibrary.h"
#include "platform/net/Ipv4Address.h"
#include "platform/snmp/SnmpMgr.h"
#include "snmp/ReadLedger.h"
#include "snmp/SnmpSession.h"
#include "snmp/Snmpunit.h"

namespace asn = snmp::asn;

namespace {

// The four octets of an IpAddress item. The item carries the normal dotted text of an address
// (screen::IpAddressItem), never a typed text: anything else is refused rather than read as
// inet_addr would ("010" as octal 8, "1.2.3" as 1.2.0.3). 255.255.255.255 stays refused, as
// the system's conversion has always refused it.
std::optional<std::string> IpAddressOctets(const std::string& text)
{
    const std::optional<platform::net::Ipv4Address> address = platform::net::Ipv4Address::FromDotted(text);
    if (!address || address->Octets() == std::string(4, '\xff'))
        return std::nullopt;
    return address->Octets();
}

// The value an item sends, or none when the item cannot be sent. A number that does not
// convert raises platform::EConvertError.
std::optional<snmp::AsnValue> ItemValue(const SSnmpOidTypeValue& item)
{
    switch (item.AsnType) {
    case asn::Integer:
        return snmp::AsnValue::MakeInteger(platform::StrToInt(item.ValueText));
    case asn::Gauge32:
        return snmp::AsnValue::MakeUnsigned(asn::Gauge32,
                                            static_cast<uint32_t>(platform::StrToInt64(item.ValueText)));
    case asn::OctetString:
        if (item.RawBytes && item.ValueText.empty()) {
            // Never more than the bytes the item holds.
            if (item.RawLength < 0 || static_cast<size_t>(item.RawLength) > item.RawBytes->size())
                return std::nullopt;
            return snmp::AsnValue::MakeOctets(item.RawBytes->substr(0, static_cast<size_t>(item.RawLength)));
        }
        return snmp::AsnValue::MakeOctets(item.ValueText);
    case asn::IpAddress:
        if (auto octets = IpAddressOctets(item.ValueText))
            return snmp::AsnValue::MakeOctets(std::move(*octets), asn::IpAddress);
        return std::nullopt;
    default:
        // No caller writes other types; sending a guess could change the device wrongly.
        return std::nullopt;
    }
}

}  // namespace

SnmpResult SnmpSetListFrom(std::span<const SSnmpOidTypeValue> items, const std::string& agent,
                           const std::string& community)
{
    // Nothing goes out on the strength of a table read that failed.
    readledger::CheckWrite();
    std::string address = agent;
    std::string sessionCommunity = community;
    if (address.empty()) {
        const SnmpAgentTexts defaults = SnmpDefaultAgent();
        address = defaults.agentIP;
        sessionCommunity = defaults.writeCommunity;
    }

    const snmpunit::SessionHandle session = snmpunit::OpenSession(address, sessionCommunity);
    if (!session)
        return SnmpResultFailed;

    std::vector<snmp::VarBind> bindings;
    bindings.reserve(items.size());
    for (const SSnmpOidTypeValue& item : items) {
        snmp::VarBind binding;
        if (!snmp::SnmpMgrStrToOid(item.OidText, binding.name))
            return SnmpResultFailed;
        std::optional<snmp::AsnValue> value = ItemValue(item);
        if (!value)
            return SnmpResultFailed;
        binding.value = std::move(*value);
        bindings.push_back(std::move(binding));
    }

    int32_t errorStatus = 0;
    int32_t errorIndex = 0;
    if (!snmp::SnmpMgrRequest(session.get(), snmp::pdu::SetRequest, bindings, errorStatus, errorIndex))
        return SnmpResultFailed;
    return errorStatus == snmp::error::NoError ? SnmpResultOk : SnmpResultAgentError;
}

SnmpResult SnmpSetList(std::span<const SSnmpOidTypeValue> items)
{
    return SnmpSetListFrom(items, "", "");
}
