#pragma once
// BER encoding and decoding of SNMPv1 messages.
//
// The decoder takes outside input: it never reads past the given bytes, accepts only
// definite lengths that fit inside their enclosing element, bounds nesting, OID length
// and integer widths, and answers std::nullopt for anything malformed, never throwing.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "platform/snmp/Asn.h"

namespace snmp {

// Longest OID accepted or produced (sub-identifiers).
inline constexpr size_t MaxOidLength = 128;

// Encodes a whole message (request, response or trap as `pduType` says).
std::string EncodeMessage(const Message& message);

// Decodes one datagram. Trailing bytes after the message make it malformed.
std::optional<Message> DecodeMessage(const uint8_t* data, size_t size);
inline std::optional<Message> DecodeMessage(const std::string& datagram)
{
    return DecodeMessage(reinterpret_cast<const uint8_t*>(datagram.data()), datagram.size());
}

}  // namespace snmp
