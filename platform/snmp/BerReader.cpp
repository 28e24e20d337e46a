/*
 * Walks BER bytes with two pointers: pos_ moves over elements and end_ bounds them. Element reads
 * one tag and length and hands back a sub-reader over exactly the contents. Expect, Signed and
 * ObjectId build on it, while the Contents methods read a sub-reader's bytes without moving it.
 */
#include "platform/snmp/BerReader.h"

#include "platform/snmp/OidLength.h"

namespace snmp {

bool BerReader::Element(uint8_t& tag, BerReader& contents)
{
    // An element takes at least two octets: its tag and one length octet.
    if (Remaining() < 2)
        return false;
    tag = pos_[0];
    if ((tag & 0x1F) == 0x1F)  // multi-octet tags are no SNMPv1 type
        return false;
    const uint8_t first = pos_[1];
    const uint8_t* cursor = pos_ + 2;
    size_t length = first;
    if (first & 0x80) {
        const size_t octets = first & 0x7F;
        // 0x80 is the indefinite form; more than 4 octets describe nothing a datagram holds.
        if (octets == 0 || octets > 4 || static_cast<size_t>(end_ - cursor) < octets)
            return false;
        length = 0;
        // Leading zero octets are allowed, so 82 00 05 gives a length of 5; at most four octets
        // keep the length within 32 bits.
        for (size_t i = 0; i < octets; ++i)
            length = (length << 8) | *cursor++;
    }
    if (length > static_cast<size_t>(end_ - cursor))
        return false;
    contents = BerReader(cursor, length);
    // pos_ moves only once the element fits; after a failure it stays put, though tag may already
    // be set.
    pos_ = cursor + length;
    return true;
}

bool BerReader::Expect(uint8_t tag, BerReader& contents)
{
    uint8_t found = 0;
    // A tag that does not match still consumes the element; the callers here give up on any false.
    return Element(found, contents) && found == tag;
}

bool BerReader::Signed(int32_t& value)
{
    BerReader contents;
    return Expect(asn::Integer, contents) && contents.SignedContents(value);
}

bool BerReader::ObjectId(Oid& oid)
{
    BerReader contents;
    return Expect(asn::ObjectIdentifier, contents) && contents.ObjectIdContents(oid);
}

bool BerReader::SignedContents(int32_t& value) const
{
    const size_t octets = Remaining();
    if (octets == 0 || octets > 4)
        return false;
    // Starting from all ones sign-extends a negative value: FF 7F gives 0xFFFFFF7F, which is -129.
    // Non-minimal forms such as 00 01 are accepted.
    uint32_t bits = (pos_[0] & 0x80) ? 0xFFFFFFFFu : 0u;
    for (size_t i = 0; i < octets; ++i)
        bits = (bits << 8) | pos_[i];
    value = static_cast<int32_t>(bits);
    return true;
}

bool BerReader::UnsignedContents(size_t maxOctets, uint64_t& value) const
{
    size_t octets = Remaining();
    const uint8_t* p = pos_;
    // With maxOctets 4, 00 80 00 00 00 drops its pad and reads 2147483648, and so does 80 00 00 00
    // without the pad.
    if (octets == maxOctets + 1 && p[0] == 0) {
        ++p;
        --octets;
    }
    if (octets == 0 || octets > maxOctets)
        return false;
    uint64_t v = 0;
    for (size_t i = 0; i < octets; ++i)
        v = (v << 8) | p[i];
    value = v;
    return true;
}

bool BerReader::ObjectIdContents(Oid& oid) const
{
    Oid result;
    const uint8_t* p = pos_;
    while (p != end_) {
        if (*p == 0x80)  // a leading 0x80 pads a sub-identifier; BER forbids it
            return false;
        uint64_t sub = 0;
        for (;;) {
            if (p == end_)
                return false;  // the last sub-identifier does not end
            const uint8_t octet = *p++;
            sub = (sub << 7) | (octet & 0x7F);
            // Checked after every octet, so sub is at most 2^32-1 before the next 7-bit shift and
            // the uint64_t cannot overflow.
            if (sub > 0xFFFFFFFFu)
                return false;
            if ((octet & 0x80) == 0)
                break;
        }
        if (result.empty()) {
            // The first sub-identifier carries two arcs: 43 gives 1.3, and 128 gives 2.88, since
            // the first arc stops at 2.
            const uint32_t first = sub < 40 ? 0 : sub < 80 ? 1 : 2;
            result.push_back(first);
            result.push_back(static_cast<uint32_t>(sub - 40 * uint64_t{first}));
        } else {
            // The first sub-identifier adds its two arcs unchecked; each later one is refused once
            // MaxOidLength arcs are held.
            if (result.size() >= MaxOidLength)
                return false;
            result.push_back(static_cast<uint32_t>(sub));
        }
    }
    // oid is written only on success, so a failed read leaves the caller's OID as it was.
    oid = std::move(result);
    return true;
}

}  // namespace snmp
