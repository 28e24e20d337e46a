#pragma once
// BER encoding and decoding of SNMPv1 messages.
//
// The decoder takes outside input: it never reads past the given bytes, accepts only
// definite lengths that fit inside their enclosing element, bounds nesting, OID length
// and integer widths, and answers std::nullopt for anything malformed, never throwing. Each
// binding's value is read on its own: a well-formed value element that cannot be read (a tag
// outside the known types, an SNMPv2 exception, an INTEGER of five octets) becomes an
// asn::Unreadable value and the rest of the message stands.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "platform/snmp/Asn.h"
#include "platform/snmp/OidLength.h"

namespace snmp {

// Encodes a whole message (request, response or trap as `pduType` says; `pduType`, not
// `pdu.type`, is the tag written). Gives "" for a message that has no valid encoding: an
// unknown PDU or value type (an Unreadable value is written back as it came), an IpAddress or trap agent address that is not 4 octets, an OID
// that BER cannot carry (one sub-identifier, a first arc above 2, a second arc of 40 or more
// under arcs 0 and 1) or longer than MaxOidLength. An empty OID is written with no contents.
std::string EncodeMessage(const Message& message);

// Decodes one datagram. Trailing bytes after the message make it malformed. Unsigned values
// are read as unsigned big-endian octets (an agent that forgets the 0x00 pad before a high bit
// is still understood); lengths in long form may carry leading zero octets.
std::optional<Message> DecodeMessage(const uint8_t* data, size_t size);
inline std::optional<Message> DecodeMessage(const std::string& datagram)
{
    return DecodeMessage(reinterpret_cast<const uint8_t*>(datagram.data()), datagram.size());
}

}  // namespace snmp
