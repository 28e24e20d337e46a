/*
 * Turns SNMPv1 Messages into BER bytes and back. Encoding writes the outer sequence, the version
 * and the community, then either a request-style PDU or a trap, each ending in its binding list; a
 * false from any step makes EncodeMessage give an empty string. Decoding reads the same fields in
 * the same order through BerReader. A malformed element anywhere gives std::nullopt, but a
 * well-formed value that cannot be read is kept as asn::Unreadable, so the other bindings still
 * count.
 */
#include "platform/snmp/Ber.h"

#include "platform/snmp/BerReader.h"
#include "platform/snmp/BerWriter.h"

namespace snmp {

namespace {

// ---- encoding -------------------------------------------------------------------------------

bool WriteValue(BerWriter& out, const AsnValue& value)
{
    switch (value.type) {
    case asn::Integer:
        // For Integer, number holds only the signed 32-bit range, so the cast keeps the value.
        out.Integer(asn::Integer, static_cast<int32_t>(value.number));
        return true;
    case asn::Counter32:
    case asn::Gauge32:
    case asn::TimeTicks:
    case asn::UInteger32:
        // These four types keep 0 to 2^32-1 in number.
        out.Unsigned(value.type, static_cast<uint32_t>(value.number));
        return true;
    case asn::Counter64:
        out.Unsigned(value.type, value.counter64);
        return true;
    case asn::IpAddress:
        // Checked here so that an address of the wrong length gives no message at all.
        if (value.bytes.size() != 4)
            return false;
        out.Octets(value.type, value.bytes);
        return true;
    case asn::OctetString:
    case asn::Bits:
    case asn::Opaque:
    case asn::Sequence:
        out.Octets(value.type, value.bytes);
        return true;
    case asn::Null:
        out.Null();
        return true;
    case asn::ObjectIdentifier:
        return out.ObjectId(value.oid);
    case asn::Unreadable:
        // Written back as it came; a tag that takes more octets is none the decoder keeps.
        if (value.number < 0 || value.number > 0xFF || (value.number & 0x1F) == 0x1F)
            return false;
        // The tag kept in number becomes the element's tag and bytes its contents, so a value read
        // as Unreadable goes out as the same element.
        out.Octets(static_cast<uint8_t>(value.number), value.bytes);
        return true;
    default:
        return false;
    }
}

bool WriteBindings(BerWriter& out, const std::vector<VarBind>& bindings)
{
    // Each Begin is closed by End with the position it returned, innermost first. An early false
    // leaves them open, which EncodeMessage covers by dropping the whole writer.
    const size_t list = out.Begin(asn::Sequence);
    for (const VarBind& binding : bindings) {
        const size_t one = out.Begin(asn::Sequence);
        // The name goes before the value, the order ReadBindings expects.
        if (!out.ObjectId(binding.name) || !WriteValue(out, binding.value))
            return false;
        out.End(one);
    }
    out.End(list);
    return true;
}

bool WritePdu(BerWriter& out, uint8_t tag, const Pdu& pdu)
{
    const size_t start = out.Begin(tag);
    // Request-id, error-status, error-index, then the bindings: the order ReadPdu reads back.
    out.Integer(asn::Integer, pdu.requestId);
    out.Integer(asn::Integer, pdu.errorStatus);
    out.Integer(asn::Integer, pdu.errorIndex);
    if (!WriteBindings(out, pdu.bindings))
        return false;
    out.End(start);
    return true;
}

bool WriteTrap(BerWriter& out, const TrapPdu& trap)
{
    // Checked before Begin, so no element is opened for a trap that cannot be written.
    if (trap.agentAddress.size() != 4)
        return false;
    const size_t start = out.Begin(pdu::Trap);
    if (!out.ObjectId(trap.enterprise))
        return false;
    out.Octets(asn::IpAddress, trap.agentAddress);
    out.Integer(asn::Integer, trap.genericTrap);
    out.Integer(asn::Integer, trap.specificTrap);
    // The time stamp goes out as TimeTicks; ReadTrap requires that tag.
    out.Unsigned(asn::TimeTicks, trap.timeStamp);
    if (!WriteBindings(out, trap.bindings))
        return false;
    out.End(start);
    return true;
}

// ---- decoding -------------------------------------------------------------------------------

// The contents of a value of type `tag`; false when they are not what the type holds or the
// tag is no type of the set.
bool ReadContents(uint8_t tag, const BerReader& contents, AsnValue& value)
{
    // The type is set first; on failure ReadValue replaces the whole value anyway.
    value.type = tag;
    switch (tag) {
    case asn::Integer: {
        int32_t v = 0;
        if (!contents.SignedContents(v))
            return false;
        value.number = v;
        return true;
    }
    case asn::Counter32:
    case asn::Gauge32:
    case asn::TimeTicks:
    case asn::UInteger32: {
        uint64_t v = 0;
        // Four octets, or five with a 0x00 pad: 00 FF FF FF FF reads as 4294967295.
        if (!contents.UnsignedContents(4, v))
            return false;
        value.number = static_cast<int64_t>(v);
        return true;
    }
    case asn::Counter64:
        return contents.UnsignedContents(8, value.counter64);
    case asn::IpAddress:
        // An address of any other length makes the value Unreadable, not the message malformed.
        if (contents.Remaining() != 4)
            return false;
        value.bytes = contents.Rest();
        return true;
    case asn::OctetString:
    case asn::Bits:
    case asn::Opaque:
    case asn::Sequence:
        value.bytes = contents.Rest();
        return true;
    case asn::Null:
        // Null must have no contents: 05 01 00 becomes Unreadable.
        return contents.Remaining() == 0;
    case asn::ObjectIdentifier:
        return contents.ObjectIdContents(value.oid);
    // Any other tag, an SNMPv2 exception 0x80 for one, is no type of the set.
    default:
        return false;
    }
}

// One value element. Only an element that does not fit its binding makes the answer malformed;
// a value that cannot be read is kept as Unreadable, so that the other bindings still count.
bool ReadValue(BerReader& in, AsnValue& value)
{
    uint8_t tag = 0;
    BerReader contents;
    // Only a failure here makes the whole answer malformed: a tag of several octets, or a length
    // beyond what is left.
    if (!in.Element(tag, contents))
        return false;
    // Example: 02 05 01 02 03 04 05 is a well-formed element, but five octets are too many for
    // SignedContents, so the value becomes Unreadable with number 2 and those five octets as
    // bytes.
    if (!ReadContents(tag, contents, value)) {
        value = AsnValue{};
        value.type = asn::Unreadable;
        value.number = tag;
        value.bytes = contents.Rest();
    }
    return true;
}

bool ReadBindings(BerReader& in, std::vector<VarBind>& bindings)
{
    BerReader list;
    if (!in.Expect(asn::Sequence, list))
        return false;
    while (!list.AtEnd()) {
        BerReader one;
        VarBind binding;
        // A binding must hold exactly a name and a value; anything left after them refuses the
        // message.
        if (!list.Expect(asn::Sequence, one) || !one.ObjectId(binding.name) || !ReadValue(one, binding.value) ||
            !one.AtEnd())
            return false;
        bindings.push_back(std::move(binding));
    }
    // The binding list must be the last element of the PDU body.
    return in.AtEnd();
}

bool ReadPdu(BerReader& in, uint8_t tag, Pdu& pdu)
{
    pdu.type = tag;
    // Read in the order WritePdu writes; the first read that fails stops the rest.
    return in.Signed(pdu.requestId) && in.Signed(pdu.errorStatus) && in.Signed(pdu.errorIndex) &&
           ReadBindings(in, pdu.bindings);
}

bool ReadTrap(BerReader& in, TrapPdu& trap)
{
    BerReader address;
    uint64_t timeStamp = 0;
    // The agent address must be exactly four octets, as WriteTrap demands.
    if (!in.ObjectId(trap.enterprise) || !in.Expect(asn::IpAddress, address) || address.Remaining() != 4)
        return false;
    trap.agentAddress = address.Rest();
    BerReader ticks;
    if (!in.Signed(trap.genericTrap) || !in.Signed(trap.specificTrap) || !in.Expect(asn::TimeTicks, ticks) ||
        !ticks.UnsignedContents(4, timeStamp))
        return false;
    // UnsignedContents(4) keeps timeStamp within 32 bits, so the cast loses nothing.
    trap.timeStamp = static_cast<uint32_t>(timeStamp);
    return ReadBindings(in, trap.bindings);
}

bool IsPduTag(uint8_t tag)
{
    return tag == pdu::GetRequest || tag == pdu::GetNextRequest || tag == pdu::GetResponse ||
           tag == pdu::SetRequest || tag == pdu::Trap;
}

}  // namespace

std::string EncodeMessage(const Message& message)
{
    // Checked first, so an unknown type writes nothing.
    if (!IsPduTag(message.pduType))
        return {};
    BerWriter out;
    const size_t start = out.Begin(asn::Sequence);
    out.Integer(asn::Integer, message.version);
    out.Octets(asn::OctetString, message.community);
    // pduType, not pdu.type, chooses both the tag and whether the trap or the pdu field is
    // written.
    const bool written = message.pduType == pdu::Trap ? WriteTrap(out, message.trap)
                                                      : WritePdu(out, message.pduType, message.pdu);
    if (!written)
        return {};
    out.End(start);
    return out.Take();
}

std::optional<Message> DecodeMessage(const uint8_t* data, size_t size)
{
    if (data == nullptr)
        return std::nullopt;
    BerReader datagram(data, size);
    BerReader whole;
    // The datagram must hold exactly one sequence; one trailing byte refuses it.
    if (!datagram.Expect(asn::Sequence, whole) || !datagram.AtEnd())
        return std::nullopt;

    Message message;
    BerReader community;
    // The version is taken as any 32-bit INTEGER and kept as it came; it is not compared with 0.
    if (!whole.Signed(message.version) || !whole.Expect(asn::OctetString, community))
        return std::nullopt;
    message.community = community.Rest();

    uint8_t tag = 0;
    BerReader body;
    // The PDU must be the last element of the message and carry one of the five PDU tags.
    if (!whole.Element(tag, body) || !IsPduTag(tag) || !whole.AtEnd())
        return std::nullopt;
    message.pduType = tag;
    const bool read = tag == pdu::Trap ? ReadTrap(body, message.trap) : ReadPdu(body, tag, message.pdu);
    if (!read)
        return std::nullopt;
    return message;
}

}  // namespace snmp
