/*
 * Builds BER encodings in one string, out_, which Take hands over. Primitive elements append tag,
 * length and contents in one go. A constructed element is bracketed by Begin and End. Begin writes
 * its tag and a one-octet length placeholder, and returns that octet's index. End measures what
 * was appended since and rewrites the placeholder. Begin and End calls must nest, because a
 * widening End splices octets in at its mark and shifts everything after it.
 */
#include "platform/snmp/BerWriter.h"

#include "platform/snmp/OidLength.h"

namespace snmp {

BerWriter::BerWriter() { out_.reserve(256); }

size_t BerWriter::Begin(uint8_t tag)
{
    out_.push_back(static_cast<char>(tag));
    out_.push_back('\0');  // short-form length, widened by End when the contents need it
    return out_.size() - 1;
}

void BerWriter::End(size_t mark)
{
    const size_t length = out_.size() - mark - 1;
    if (length < 0x80) {
        out_[mark] = static_cast<char>(length);
        return;
    }
    char header[5];
    size_t octets = 0;
    for (size_t rest = length; rest != 0; rest >>= 8)
        ++octets;
    // Long form is 0x80 plus the count of length octets, then the length big-endian, so 300 gives
    // 82 01 2C in place of the single placeholder octet.
    header[0] = static_cast<char>(0x80 | octets);
    for (size_t i = 0; i < octets; ++i)
        header[1 + i] = static_cast<char>(length >> (8 * (octets - 1 - i)));
    out_.replace(mark, 1, header, octets + 1);
}

void BerWriter::Length(size_t length)
{
    if (length < 0x80) {
        out_.push_back(static_cast<char>(length));
        return;
    }
    size_t octets = 0;
    for (size_t rest = length; rest != 0; rest >>= 8)
        ++octets;
    out_.push_back(static_cast<char>(0x80 | octets));
    for (size_t i = octets; i-- > 0;)
        out_.push_back(static_cast<char>(length >> (8 * i)));
}

void BerWriter::Integer(uint8_t tag, int32_t value)
{
    const uint32_t bits = static_cast<uint32_t>(value);
    size_t octets = 4;
    // Drop a leading octet while it only repeats the sign of the next one.
    while (octets > 1) {
        // The nine bits are the top octet plus the sign bit of the octet below it, and all zeros
        // or all ones make the top octet redundant. For 128, octets 4 and 3 drop and two remain
        // (00 80), while -1 shrinks to a single FF.
        const uint32_t top9 = (bits >> (8 * (octets - 1) - 1)) & 0x1FF;
        if (top9 != 0 && top9 != 0x1FF)
            break;
        --octets;
    }
    out_.push_back(static_cast<char>(tag));
    out_.push_back(static_cast<char>(octets));
    for (size_t i = octets; i-- > 0;)
        out_.push_back(static_cast<char>(bits >> (8 * i)));
}

void BerWriter::Unsigned(uint8_t tag, uint64_t value)
{
    size_t octets = 1;
    while (octets < 8 && (value >> (8 * octets)) != 0)
        ++octets;
    // A top bit set would read as negative, so 0x80 is written 00 80, and zero is one 00 octet.
    const bool pad = ((value >> (8 * (octets - 1))) & 0x80) != 0;
    out_.push_back(static_cast<char>(tag));
    out_.push_back(static_cast<char>(octets + (pad ? 1 : 0)));
    if (pad)
        out_.push_back('\0');
    for (size_t i = octets; i-- > 0;)
        out_.push_back(static_cast<char>(value >> (8 * i)));
}

void BerWriter::Octets(uint8_t tag, std::string_view bytes)
{
    out_.push_back(static_cast<char>(tag));
    Length(bytes.size());
    out_.append(bytes);
}

void BerWriter::Null()
{
    out_.push_back(static_cast<char>(asn::Null));
    out_.push_back('\0');
}

void BerWriter::Base128(uint64_t value)
{
    size_t groups = 1;
    // Seven bits per octet, highest group first, with the continuation bit 0x80 on all but the
    // last, so 300 gives 82 2C.
    while (groups < 10 && (value >> (7 * groups)) != 0)
        ++groups;
    for (size_t i = groups; i-- > 0;) {
        const uint8_t group = static_cast<uint8_t>((value >> (7 * i)) & 0x7F);
        out_.push_back(static_cast<char>(i != 0 ? (group | 0x80) : group));
    }
}

bool BerWriter::ObjectId(const Oid& oid)
{
    if (oid.size() == 1 || oid.size() > MaxOidLength)
        return false;
    if (!oid.empty()) {
        // Size 1 was rejected above, so a non-empty OID has oid[1] here. Under arc 2 the second
        // arc may be 40 or more, limited only by the 32-bit check below.
        if (oid[0] > 2 || (oid[0] < 2 && oid[1] >= 40))
            return false;
        // The decoder takes sub-identifiers of 32 bits, the combined first one included.
        if (uint64_t{oid[0]} * 40 + oid[1] > 0xFFFFFFFFu)
            return false;
    }
    const size_t mark = Begin(asn::ObjectIdentifier);
    if (!oid.empty()) {
        // The first two arcs share one sub-identifier, X*40+Y, so 1.3 is written as 43.
        Base128(uint64_t{oid[0]} * 40 + oid[1]);
        for (size_t i = 2; i < oid.size(); ++i)
            Base128(oid[i]);
    }
    End(mark);
    return true;
}

}  // namespace snmp
