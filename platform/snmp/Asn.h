#pragma once
// SNMPv1 data as it crosses the wire: object identifiers, typed values, variable bindings and
// the PDUs of a message. Pure C++; the BER codec (Ber.h) turns these into bytes and back.

#include <cstdint>
#include <string>
#include <vector>

namespace snmp {

using Oid = std::vector<uint32_t>;

// ASN.1 / SMI type tags, as the manager API numbers them.
namespace asn {
inline constexpr uint8_t Integer = 0x02;
inline constexpr uint8_t Bits = 0x03;
inline constexpr uint8_t OctetString = 0x04;
inline constexpr uint8_t Null = 0x05;
inline constexpr uint8_t ObjectIdentifier = 0x06;
inline constexpr uint8_t Sequence = 0x30;
inline constexpr uint8_t IpAddress = 0x40;
inline constexpr uint8_t Counter32 = 0x41;
inline constexpr uint8_t Gauge32 = 0x42;
inline constexpr uint8_t TimeTicks = 0x43;
inline constexpr uint8_t Opaque = 0x44;
inline constexpr uint8_t Counter64 = 0x46;
inline constexpr uint8_t UInteger32 = 0x47;
// No tag of the wire: a value of an answer that cannot be read, because its tag is no type of
// this set (an SNMPv2 exception 0x80 to 0x82, 0x45, ...) or its contents are not what its type
// holds (an INTEGER of five octets). It keeps the tag in `number` and the contents in `bytes`,
// as they came, and reads as no value.
inline constexpr uint8_t Unreadable = 0x00;
}  // namespace asn

// PDU tags.
namespace pdu {
inline constexpr uint8_t GetRequest = 0xA0;
inline constexpr uint8_t GetNextRequest = 0xA1;
inline constexpr uint8_t GetResponse = 0xA2;
inline constexpr uint8_t SetRequest = 0xA3;
inline constexpr uint8_t Trap = 0xA4;
}  // namespace pdu

// SNMPv1 error-status values.
namespace error {
inline constexpr int32_t NoError = 0;
inline constexpr int32_t TooBig = 1;
inline constexpr int32_t NoSuchName = 2;
inline constexpr int32_t BadValue = 3;
inline constexpr int32_t ReadOnly = 4;
inline constexpr int32_t GenErr = 5;
}  // namespace error

// One value. Which field holds it depends on `type`:
//   Integer                                   -> number (signed 32-bit range)
//   Counter32, Gauge32, TimeTicks, UInteger32 -> number (0 .. 2^32-1)
//   Counter64                                 -> counter64
//   OctetString, Bits, Opaque, IpAddress (4 octets), Sequence (its encoded contents) -> bytes
//   ObjectIdentifier                          -> oid
//   Null                                      -> nothing
//   Unreadable                                -> number (the tag as it came), bytes (its contents)
struct AsnValue {
    uint8_t type = asn::Null;
    int64_t number = 0;
    uint64_t counter64 = 0;
    std::string bytes;
    Oid oid;

    static AsnValue MakeNull() { return {}; }
    static AsnValue MakeInteger(int32_t v) { AsnValue a; a.type = asn::Integer; a.number = v; return a; }
    static AsnValue MakeUnsigned(uint8_t type, uint32_t v) { AsnValue a; a.type = type; a.number = v; return a; }
    static AsnValue MakeCounter64(uint64_t v) { AsnValue a; a.type = asn::Counter64; a.counter64 = v; return a; }
    static AsnValue MakeOctets(std::string v, uint8_t type = asn::OctetString)
    {
        AsnValue a; a.type = type; a.bytes = std::move(v); return a;
    }
    static AsnValue MakeOid(Oid v) { AsnValue a; a.type = asn::ObjectIdentifier; a.oid = std::move(v); return a; }

    bool operator==(const AsnValue&) const = default;
};

struct VarBind {
    Oid name;
    AsnValue value;

    bool operator==(const VarBind&) const = default;
};

// GetRequest, GetNextRequest, GetResponse, SetRequest.
struct Pdu {
    uint8_t type = pdu::GetRequest;
    int32_t requestId = 0;
    int32_t errorStatus = 0;
    int32_t errorIndex = 0;
    std::vector<VarBind> bindings;

    bool operator==(const Pdu&) const = default;
};

// The SNMPv1 Trap-PDU.
struct TrapPdu {
    Oid enterprise;
    std::string agentAddress;  // 4 octets, network order
    int32_t genericTrap = 0;
    int32_t specificTrap = 0;
    uint32_t timeStamp = 0;
    std::vector<VarBind> bindings;

    bool operator==(const TrapPdu&) const = default;
};

struct Message {
    int32_t version = 0;  // 0 is SNMPv1
    std::string community;
    uint8_t pduType = pdu::GetRequest;  // selects `pdu` or, for pdu::Trap, `trap`
    Pdu pdu;
    TrapPdu trap;

    bool operator==(const Message&) const = default;
};

}  // namespace snmp
