#pragma once
// Writes BER elements into one growing buffer. A constructed element is opened with Begin and
// closed with End, which fills in its length once the contents are known.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/snmp/Asn.h"

namespace snmp {

class BerWriter {
public:
    BerWriter();

    // Writes the tag of a constructed element; returns the mark that End takes.
    size_t Begin(uint8_t tag);
    void End(size_t mark);

    // Minimal two's complement.
    void Integer(uint8_t tag, int32_t value);
    // Minimal unsigned, with a leading 0x00 when the high bit of the first octet is set.
    void Unsigned(uint8_t tag, uint64_t value);
    void Octets(uint8_t tag, std::string_view bytes);
    void Null();
    // False when the OID cannot be represented: one sub-identifier, a first arc above 2, a
    // second arc of 40 or more under arcs 0 and 1, or more than MaxOidLength sub-identifiers.
    // An empty OID is written with no contents.
    bool ObjectId(const Oid& oid);

    std::string Take() { return std::move(out_); }

private:
    void Length(size_t length);
    void Base128(uint64_t value);

    std::string out_;
};

}  // namespace snmp
