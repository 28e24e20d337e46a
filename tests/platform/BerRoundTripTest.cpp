// Every PDU and every type survives encoding and decoding; what cannot be encoded is refused.
#include <gtest/gtest.h>

#include "platform/snmp/Ber.h"
#include "tests/platform/BerTestSupport.h"

namespace snmp {
namespace {

std::vector<VarBind> OneOfEachType()
{
    // The longest name: MaxOidLength sub-identifiers of 0xFFFFFFFF (five octets each in base 128),
    // except the first two. Those must be 1.3, because the first two arcs are combined into one
    // sub-identifier.
    Oid longest(MaxOidLength, 0xFFFFFFFFu);
    longest[0] = 1;
    longest[1] = 3;
    return {
        {{1, 3, 6, 1, 2, 1, 1, 1, 0}, AsnValue::MakeOctets(std::string("bin\0\xff", 5))},
        {{1, 3, 6, 1, 2, 1, 1, 2, 0}, AsnValue::MakeOid({1, 3, 6, 1, 4, 1, 5432, 1, 2})},
        {{1, 3, 6, 1, 2, 1, 1, 3, 0}, AsnValue::MakeUnsigned(asn::TimeTicks, 0xFFFFFFFFu)},
        {{1, 3, 6, 1, 2, 1, 2, 2, 1, 1, 1}, AsnValue::MakeInteger(INT32_MIN)},
        {{1, 3, 6, 1, 2, 1, 2, 2, 1, 1, 2}, AsnValue::MakeInteger(INT32_MAX)},
        {{1, 3, 6, 1, 2, 1, 2, 2, 1, 1, 3}, AsnValue::MakeInteger(-1)},
        {{1, 3, 6, 1, 2, 1, 2, 2, 1, 10, 1}, AsnValue::MakeUnsigned(asn::Counter32, 0x80000000u)},
        {{1, 3, 6, 1, 2, 1, 2, 2, 1, 5, 1}, AsnValue::MakeUnsigned(asn::Gauge32, 0)},
        {{1, 3, 6, 1, 2, 1, 2, 2, 1, 6, 1}, AsnValue::MakeUnsigned(asn::UInteger32, 0xFFFFFFFFu)},
        {{1, 3, 6, 1, 2, 1, 31, 1, 1, 1, 6, 1}, AsnValue::MakeCounter64(0x8000000000000000u)},
        {{1, 3, 6, 1, 2, 1, 4, 20, 1, 1}, AsnValue::MakeOctets(std::string("\0\0\0\0", 4), asn::IpAddress)},
        {{1, 3, 6, 1, 2, 1, 17, 1}, AsnValue::MakeOctets("\xa5\x00", asn::Bits)},
        {{1, 3, 6, 1, 2, 1, 17, 2}, AsnValue::MakeOctets("\x02\x01\x01", asn::Sequence)},
        {{1, 3, 6, 1, 2, 1, 17, 3}, AsnValue::MakeOctets(std::string(1000, 'o'), asn::Opaque)},
        {{1, 3, 6, 1, 2, 1, 17, 4}, AsnValue::MakeNull()},
        {longest, AsnValue::MakeOid({})},
        {{2, 0xFFFFFFFFu - 80}, AsnValue::MakeOid({0, 39})},
    };
}

TEST(BerRoundTrip, EveryPduWithEveryType)
{
    // Every PDU type that uses the request/response layout; the trap layout is tested separately.
    for (uint8_t type : {pdu::GetRequest, pdu::GetNextRequest, pdu::GetResponse, pdu::SetRequest}) {
        Message m;
        m.version = 0;
        // A 300-octet community needs the two-octet long length form (0x82).
        m.community = std::string(300, 'c');
        m.pduType = type;
        m.pdu.type = type;
        m.pdu.requestId = INT32_MAX;
        m.pdu.errorStatus = error::GenErr;
        // A negative error index must survive as a signed INTEGER.
        m.pdu.errorIndex = -5;
        m.pdu.bindings = OneOfEachType();
        const std::string bytes = EncodeMessage(m);
        ASSERT_FALSE(bytes.empty());
        const auto decoded = DecodeMessage(bytes);
        ASSERT_TRUE(decoded) << int(type);
        EXPECT_EQ(*decoded, m) << int(type);
    }
}

TEST(BerRoundTrip, TrapAndEmptyLists)
{
    Message trap;
    trap.pduType = pdu::Trap;
    trap.community = "public";
    trap.trap.enterprise = {1, 3, 6, 1, 4, 1, 5432};
    trap.trap.agentAddress = std::string("\x7f\x00\x00\x01", 4);
    trap.trap.genericTrap = 6;
    trap.trap.specificTrap = INT32_MIN;
    trap.trap.timeStamp = 0xFFFFFFFFu;
    trap.trap.bindings = OneOfEachType();
    auto decoded = DecodeMessage(EncodeMessage(trap));
    ASSERT_TRUE(decoded);
    EXPECT_EQ(*decoded, trap);

    // A trap with an empty binding list must still encode and decode to an equal message.
    trap.trap.bindings.clear();
    decoded = DecodeMessage(EncodeMessage(trap));
    ASSERT_TRUE(decoded);
    EXPECT_EQ(*decoded, trap);

    // A default Message, apart from a negative request id, must round-trip, so its defaults form
    // an encodable message.
    Message get;
    get.pdu.requestId = -7;
    decoded = DecodeMessage(EncodeMessage(get));
    ASSERT_TRUE(decoded);
    EXPECT_EQ(*decoded, get);
}

TEST(BerRoundTrip, WhatCannotBeRepresentedIsNotEncoded)
{
    const struct {
        const char* name;
        VarBind binding;
    } cases[] = {
        {"name of one sub-identifier", {{1}, AsnValue::MakeNull()}},
        {"first arc above 2", {{3, 1}, AsnValue::MakeNull()}},
        {"second arc of 40 under arc 1", {{1, 40}, AsnValue::MakeNull()}},
        {"combined first sub-identifier past 32 bits", {{2, 0xFFFFFFFFu - 79}, AsnValue::MakeNull()}},
        {"name longer than MaxOidLength", {Oid(MaxOidLength + 1, 1), AsnValue::MakeNull()}},
        {"OID value of one sub-identifier", {{1, 3}, AsnValue::MakeOid({1})}},
        {"IpAddress of 3 octets", {{1, 3}, AsnValue::MakeOctets("abc", asn::IpAddress)}},
        {"unknown type", {{1, 3}, AsnValue::MakeOctets("abc", 0x45)}},
    };
    for (const auto& c : cases) {
        Message m;
        // Each bad binding follows a valid one, so a refusal anywhere in the list must make the
        // whole encode return an empty string.
        m.pdu.bindings = {{{1, 3, 6}, AsnValue::MakeNull()}, c.binding};
        EXPECT_EQ(EncodeMessage(m), "") << c.name;
    }

    Message badType;
    // 0xA5 is not a PDU type the encoder writes, so nothing is produced.
    badType.pduType = 0xA5;
    EXPECT_EQ(EncodeMessage(badType), "");
    Message badTrap;
    badTrap.pduType = pdu::Trap;
    badTrap.trap.enterprise = {1, 3};
    // An agent address must be four octets; five are refused.
    badTrap.trap.agentAddress = "12345";
    EXPECT_EQ(EncodeMessage(badTrap), "");
}

}  // namespace
}  // namespace snmp
