#pragma once
// Reads BER elements from a bounded range of bytes. Every read checks what is left; an
// element's contents become a reader of their own that cannot see past the element. The
// SNMPv1 message has a fixed shape, so nesting is bounded by the callers, who never recurse.

#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/snmp/Asn.h"

namespace snmp {

class BerReader {
public:
    BerReader() = default;
    BerReader(const uint8_t* data, size_t size) : pos_(data), end_(data + size) {}

    // One element of single-octet tag with a definite length that fits in what is left.
    bool Element(uint8_t& tag, BerReader& contents);
    bool Expect(uint8_t tag, BerReader& contents);

    // An INTEGER element of at most 32 bits.
    bool Signed(int32_t& value);
    // An OBJECT IDENTIFIER element.
    bool ObjectId(Oid& oid);

    // Interpretations of everything that is left (an element's contents).
    bool SignedContents(int32_t& value) const;
    // Big-endian unsigned of at most `maxOctets` octets, or one more when that one is a 0x00 pad.
    bool UnsignedContents(size_t maxOctets, uint64_t& value) const;
    // At most MaxOidLength sub-identifiers of 32 bits each, in minimal base 128; no contents
    // give an empty OID.
    bool ObjectIdContents(Oid& oid) const;

    size_t Remaining() const { return static_cast<size_t>(end_ - pos_); }
    bool AtEnd() const { return pos_ == end_; }
    std::string Rest() const { return std::string(reinterpret_cast<const char*>(pos_), Remaining()); }

private:
    const uint8_t* pos_ = nullptr;
    const uint8_t* end_ = nullptr;
};

}  // namespace snmp
