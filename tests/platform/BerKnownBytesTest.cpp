// Messages written by hand from the BER rules, checked in both directions.
#include <gtest/gtest.h>

#include "platform/snmp/Ber.h"
#include "tests/platform/BerTestSupport.h"

namespace snmp {
namespace {

using test::Bytes;
using test::Hex;

// The numeric form of sysDescr.0. Its first two arcs 1.3 are written as one octet 0x2b (1*40 + 3),
// which is why "2b 06 01 02 01 01 01 00" appears in the expected bytes below.
const Oid SysDescr0{1, 3, 6, 1, 2, 1, 1, 1, 0};

// Builds a Message with both pduType and pdu.type set to the same tag, so a decoded message
// compares equal to it. Fields not set here keep Message's defaults; the expected bytes in these
// tests carry version 0 and error status and index 0 for them.
Message Request(uint8_t type, int32_t id, std::vector<VarBind> bindings, std::string community = "public")
{
    Message m;
    m.community = std::move(community);
    m.pduType = type;
    m.pdu.type = type;
    m.pdu.requestId = id;
    m.pdu.bindings = std::move(bindings);
    return m;
}

TEST(BerKnownBytes, GetRequestForSysDescr)
{
    // Lengths traced: the message holds 0x26 = 38 octets, that is version (3) + community "public"
    // (8) + PDU (2 + 0x19 = 27). The PDU holds request id, error status and error index (3 each) +
    // the list (2 + 14). The binding holds the OID (2 + 8) + NULL (2) = 12.
    const std::string wire = Bytes(
        "30 26 02 01 00 04 06 70 75 62 6c 69 63"
        " a0 19 02 01 01 02 01 00 02 01 00"
        " 30 0e 30 0c 06 08 2b 06 01 02 01 01 01 00 05 00");
    // GetRequest is the a0 tag in the wire bytes; request id 1 is "02 01 01".
    const Message m = Request(pdu::GetRequest, 1, {{SysDescr0, AsnValue::MakeNull()}});
    EXPECT_EQ(Hex(EncodeMessage(m)), Hex(wire));
    // Decoding the same bytes must give back the very message that was encoded, so encoder and
    // decoder are checked against one hand-made reference.
    const auto decoded = DecodeMessage(wire);
    ASSERT_TRUE(decoded);
    EXPECT_EQ(*decoded, m);
}

TEST(BerKnownBytes, GetResponseWithLongFormLengths)
{
    // A 200-octet sysDescr pushes the binding, the list, the PDU and the message to long form.
    const std::string text(200, 'x');
    // The OCTET STRING value takes 3 + 200 = 203 octets. The binding holds 10 + 203 = 213 (0xd5),
    // so it gets "30 81 d5". The list holds 216 (0xd8). The PDU holds 6 + 3 + 3 + 219 = 231
    // (0xe7). The message holds 3 + 8 + 234 = 245 (0xf5). Each length from 128 to 255 is written
    // as 0x81 followed by one length octet. The request id 0x12345678 needs all four octets, and
    // no pad, because 0x12 has its high bit clear.
    const Message m = Request(pdu::GetResponse, 0x12345678, {{SysDescr0, AsnValue::MakeOctets(text)}});
    const std::string wire = Bytes(
        "30 81 f5 02 01 00 04 06 70 75 62 6c 69 63"
        " a2 81 e7 02 04 12 34 56 78 02 01 00 02 01 00"
        " 30 81 d8 30 81 d5 06 08 2b 06 01 02 01 01 01 00 04 81 c8") + text;
    EXPECT_EQ(Hex(EncodeMessage(m)), Hex(wire));
    const auto decoded = DecodeMessage(wire);
    ASSERT_TRUE(decoded);
    EXPECT_EQ(*decoded, m);
}

TEST(BerKnownBytes, ValuesOfEachType)
{
    // Each value paired with its exact BER element. INTEGERs take the fewest two's-complement
    // octets: 128 needs "00 80" because a lone 0x80 would read as -128, and -129 is "ff 7f".
    // Unsigned types get a 00 pad when the top bit is set, so TimeTicks 0xFFFFFFFF is five octets.
    // OID sub-identifiers are base-128 with a continuation bit: 5432 = 42*128 + 56 gives "aa 38".
    // For {2, 100}, the first two arcs combine as 2*40 + 100 = 180, which gives "81 34".
    const struct {
        AsnValue value;
        const char* hex;
    } cases[] = {
        {AsnValue::MakeInteger(0), "02 01 00"},
        {AsnValue::MakeInteger(127), "02 01 7f"},
        {AsnValue::MakeInteger(128), "02 02 00 80"},
        {AsnValue::MakeInteger(-1), "02 01 ff"},
        {AsnValue::MakeInteger(-128), "02 01 80"},
        {AsnValue::MakeInteger(-129), "02 02 ff 7f"},
        {AsnValue::MakeInteger(INT32_MAX), "02 04 7f ff ff ff"},
        {AsnValue::MakeInteger(INT32_MIN), "02 04 80 00 00 00"},
        {AsnValue::MakeUnsigned(asn::Counter32, 0), "41 01 00"},
        {AsnValue::MakeUnsigned(asn::Gauge32, 255), "42 02 00 ff"},
        {AsnValue::MakeUnsigned(asn::TimeTicks, 0xFFFFFFFFu), "43 05 00 ff ff ff ff"},
        {AsnValue::MakeUnsigned(asn::UInteger32, 0x7FFFFFFFu), "47 04 7f ff ff ff"},
        {AsnValue::MakeCounter64((uint64_t{1} << 32) + 5), "46 05 01 00 00 00 05"},
        {AsnValue::MakeCounter64(UINT64_MAX), "46 09 00 ff ff ff ff ff ff ff ff"},
        {AsnValue::MakeOctets(std::string("A\0B", 3)), "04 03 41 00 42"},
        {AsnValue::MakeOctets(""), "04 00"},
        {AsnValue::MakeOctets("\xc0\xa8\x01\xfe", asn::IpAddress), "40 04 c0 a8 01 fe"},
        {AsnValue::MakeOctets("\x80", asn::Bits), "03 01 80"},
        {AsnValue::MakeOctets("\x02\x01\x05", asn::Sequence), "30 03 02 01 05"},
        {AsnValue::MakeOctets("\x9f\x78\x04", asn::Opaque), "44 03 9f 78 04"},
        {AsnValue::MakeNull(), "05 00"},
        {AsnValue::MakeOid({1, 3, 6, 1, 4, 1, 5432}), "06 07 2b 06 01 04 01 aa 38"},
        {AsnValue::MakeOid({1, 3, 0xFFFFFFFFu}), "06 06 2b 8f ff ff ff 7f"},
        {AsnValue::MakeOid({2, 100}), "06 02 81 34"},
        {AsnValue::MakeOid({0, 0}), "06 01 00"},
    };
    // Every case's element is short, so each enclosing length below fits in one short-form octet.
    for (const auto& c : cases) {
        // Wrap the value in a one-binding response with name 0.0 ("06 01 00").
        const std::string value = Bytes(c.hex);
        const std::string binding = Bytes("06 01 00") + value;
        // The outer list length is binding.size() + 2 because it also holds the inner SEQUENCE's
        // tag and length octets. Writing a size as a single char is valid only while it stays
        // below 128, which holds for every case here.
        const std::string list = std::string(1, '\x30') + char(binding.size() + 2) + '\x30' + char(binding.size()) + binding;
        const std::string body = Bytes("02 01 07 02 01 00 02 01 00") + list;
        // The community is empty ("04 00") and the PDU tag is a2 (GetResponse). These match the
        // empty community and response type passed to Request below.
        const std::string head = Bytes("02 01 00 04 00") + '\xa2' + char(body.size()) + body;
        const std::string wire = std::string(1, '\x30') + char(head.size()) + head;

        // The name {0, 0} encodes as "06 01 00" and request id 7 as "02 01 07", matching the
        // hand-built wrapper.
        const Message m = Request(pdu::GetResponse, 7, {{{0, 0}, c.value}}, "");
        EXPECT_EQ(Hex(EncodeMessage(m)), Hex(wire)) << c.hex;
        const auto decoded = DecodeMessage(wire);
        ASSERT_TRUE(decoded) << c.hex;
        // Only the value is compared after decoding; the case's hex text labels any failure.
        EXPECT_EQ(decoded->pdu.bindings.at(0).value, c.value) << c.hex;
    }
}

TEST(BerKnownBytes, TrapPdu)
{
    // Enterprise 1.3.6.1.4.1.5432, agent 10.0.0.1, linkDown (2), specific 0, uptime 100,
    // one binding ifIndex.3 = 3.
    const std::string wire = Bytes(
        "30 38 02 01 00 04 06 70 75 62 6c 69 63"
        " a4 2b 06 07 2b 06 01 04 01 aa 38 40 04 0a 00 00 01 02 01 02 02 01 00 43 01 64"
        " 30 11 30 0f 06 0a 2b 06 01 02 01 02 02 01 01 03 02 01 03");
    // The trap is decoded first and re-encoded at the end, so both directions are checked against
    // the same bytes. Lengths: the trap PDU holds enterprise (9) + agent address (6) + generic,
    // specific and time stamp (3 each) + the list (2 + 17) = 43 = 0x2b.
    const auto decoded = DecodeMessage(wire);
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->pduType, pdu::Trap);
    EXPECT_EQ(decoded->community, "public");
    // A Trap message carries its fields in decoded->trap, not in pdu.
    const TrapPdu& trap = decoded->trap;
    EXPECT_EQ(trap.enterprise, (Oid{1, 3, 6, 1, 4, 1, 5432}));
    EXPECT_EQ(trap.agentAddress, std::string("\x0a\x00\x00\x01", 4));
    EXPECT_EQ(trap.genericTrap, 2);
    EXPECT_EQ(trap.specificTrap, 0);
    EXPECT_EQ(trap.timeStamp, 100u);
    ASSERT_EQ(trap.bindings.size(), 1u);
    EXPECT_EQ(trap.bindings[0].name, (Oid{1, 3, 6, 1, 2, 1, 2, 2, 1, 1, 3}));
    EXPECT_EQ(trap.bindings[0].value, AsnValue::MakeInteger(3));
    EXPECT_EQ(Hex(EncodeMessage(*decoded)), Hex(wire));
}

TEST(BerKnownBytes, TrapAsNetSnmpWritesIt)
{
    // Captured from: snmptrap -v1 -c public HOST .1.3.6.1.4.1.5432 10.0.0.1 6 17 1234
    //   .1.3.6.1.2.1.2.2.1.1.3 i 3  E.9 c 4294967295  E.10 a 1.2.3.4  E.11 x A5FF
    //   E.12 o E.1  E.13 t 99  E.14 u 4000000000      (E = .1.3.6.1.4.1.5432)
    const std::string wire = Bytes(
        "30 81 a7 02 01 00 04 06 70 75 62 6c 69 63 a4 81 99 06 07 2b 06 01 04 01 aa 38 40 04 0a 00 00 01"
        " 02 01 06 02 01 11 43 02 04 d2 30 7e 30 0f 06 0a 2b 06 01 02 01 02 02 01 01 03 02 01 03"
        " 30 11 06 08 2b 06 01 04 01 aa 38 09 41 05 00 ff ff ff ff 30 10 06 08 2b 06 01 04 01 aa 38 0a"
        " 40 04 01 02 03 04 30 0e 06 08 2b 06 01 04 01 aa 38 0b 04 02 a5 ff 30 14 06 08 2b 06 01 04 01"
        " aa 38 0c 06 08 2b 06 01 04 01 aa 38 01 30 0d 06 08 2b 06 01 04 01 aa 38 0d 43 01 63"
        " 30 11 06 08 2b 06 01 04 01 aa 38 0e 42 05 00 ee 6b 28 00");
    const auto decoded = DecodeMessage(wire);
    ASSERT_TRUE(decoded);
    const TrapPdu& trap = decoded->trap;
    EXPECT_EQ(trap.enterprise, (Oid{1, 3, 6, 1, 4, 1, 5432}));
    EXPECT_EQ(trap.genericTrap, 6);
    EXPECT_EQ(trap.specificTrap, 17);
    EXPECT_EQ(trap.timeStamp, 1234u);
    // Builds a child arc of the enterprise OID, the E. in the capture above.
    const auto e = [](uint32_t last) { return Oid{1, 3, 6, 1, 4, 1, 5432, last}; };
    // Counter32 4294967295 and Gauge32 4000000000 (0xee6b2800) both have the top bit set, so the
    // capture writes them in five octets with a 00 pad. The "x A5FF" value arrives as a plain
    // OCTET STRING.
    const std::vector<VarBind> expected{
        {{1, 3, 6, 1, 2, 1, 2, 2, 1, 1, 3}, AsnValue::MakeInteger(3)},
        {e(9), AsnValue::MakeUnsigned(asn::Counter32, 4294967295u)},
        {e(10), AsnValue::MakeOctets("\x01\x02\x03\x04", asn::IpAddress)},
        {e(11), AsnValue::MakeOctets("\xa5\xff")},
        {e(12), AsnValue::MakeOid(e(1))},
        {e(13), AsnValue::MakeUnsigned(asn::TimeTicks, 99)},
        {e(14), AsnValue::MakeUnsigned(asn::Gauge32, 4000000000u)},
    };
    // The whole binding vector is compared, so order and count must match the capture too.
    EXPECT_EQ(trap.bindings, expected);
    // Our encoder writes the same minimal forms.
    EXPECT_EQ(Hex(EncodeMessage(*decoded)), Hex(wire));
}

TEST(BerKnownBytes, DecoderAcceptsLenientButUnambiguousForms)
{
    // Forms a strict encoder would not write, but whose value is still certain. They are only
    // decoded here, since the encoder writes the minimal forms instead.
    const struct {
        const char* value;
        AsnValue expected;
    } cases[] = {
        // Long-form lengths that are not minimal (some agents always write 0x82).
        {"04 82 00 02 68 69", AsnValue::MakeOctets("hi")},
        {"02 81 01 05", AsnValue::MakeInteger(5)},
        // Integers padded within their width.
        {"02 04 00 00 00 05", AsnValue::MakeInteger(5)},
        {"02 04 ff ff ff ff", AsnValue::MakeInteger(-1)},
        // Unsigned values whose high bit an agent forgot to pad are read as unsigned.
        {"41 04 ff ff ff ff", AsnValue::MakeUnsigned(asn::Counter32, 0xFFFFFFFFu)},
        {"42 01 ff", AsnValue::MakeUnsigned(asn::Gauge32, 255)},
        {"46 08 ff ff ff ff ff ff ff ff", AsnValue::MakeCounter64(UINT64_MAX)},
        // A zero-length OID is the empty OID.
        {"06 00", AsnValue::MakeOid({})},
    };
    // The same wrapper as in ValuesOfEachType: a one-binding response, named 0.0, with empty
    // community and request id 7.
    for (const auto& c : cases) {
        const std::string value = Bytes(c.value);
        const std::string binding = Bytes("06 01 00") + value;
        const std::string list = std::string(1, '\x30') + char(binding.size() + 2) + '\x30' + char(binding.size()) + binding;
        const std::string body = Bytes("02 01 07 02 01 00 02 01 00") + list;
        const std::string head = Bytes("02 01 00 04 00") + '\xa2' + char(body.size()) + body;
        const std::string wire = std::string(1, '\x30') + char(head.size()) + head;
        const auto decoded = DecodeMessage(wire);
        ASSERT_TRUE(decoded) << c.value;
        EXPECT_EQ(decoded->pdu.bindings.at(0).value, c.expected) << c.value;
    }
}

// Lengths: 0x12 = 18 = version (3) + empty community (2) + PDU (2 + 11). The PDU holds three
// INTEGERs and an empty list "30 00".
TEST(BerKnownBytes, AnyVersionIsDecoded)
{
    // An SNMPv2c (version 1) response: the callers, not the codec, refuse it.
    const std::string wire = Bytes("30 12 02 01 01 04 00 a2 0b 02 01 01 02 01 00 02 01 00 30 00");
    const auto decoded = DecodeMessage(wire);
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->version, 1);
    EXPECT_TRUE(decoded->pdu.bindings.empty());
}

}  // namespace
}  // namespace snmp
