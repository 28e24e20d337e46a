/*
 * Covers the conversion of an ASN.1 value to another type and the filter that drops only the first
 * sighting of a request. The worked cases show how Retype carries content over: integers are
 * reinterpreted bitwise, octets become their length, and numbers and OIDs become text. Any pairing
 * of the listed values and types must survive a BER round trip inside a response message with the
 * new type intact.
 */
#include <gtest/gtest.h>

#include "platform/snmp/Ber.h"
#include "tools/devicesim/FaultInjection.h"

using devicesim::Retype;
using snmp::AsnValue;
namespace asn = snmp::asn;

TEST(SimRetypeTest, CarriesTheContentIntoTheNewTypesForm)
{
    struct Case {
        AsnValue from;
        uint8_t type;
        AsnValue expected;
    };
    // -1 becomes 0xFFFFFFFF and 3000000000 wraps negative. "abc" becomes 3, its length, and 42
    // becomes the text "42". An OID becomes dotted text with a leading dot, and 0x0A000001 becomes
    // four address bytes. Octets made into an OID give {0, 0}, and anything made Null is Null.
    const Case cases[] = {
        {AsnValue::MakeInteger(-1), asn::Gauge32, AsnValue::MakeUnsigned(asn::Gauge32, 0xFFFFFFFFu)},
        {AsnValue::MakeUnsigned(asn::Counter32, 3000000000u), asn::Integer,
         AsnValue::MakeInteger(static_cast<int32_t>(3000000000u))},
        {AsnValue::MakeOctets("abc"), asn::Integer, AsnValue::MakeInteger(3)},
        {AsnValue::MakeInteger(42), asn::OctetString, AsnValue::MakeOctets("42")},
        {AsnValue::MakeOid({1, 3, 6}), asn::OctetString, AsnValue::MakeOctets(".1.3.6")},
        {AsnValue::MakeInteger(0x0A000001), asn::IpAddress,
         AsnValue::MakeOctets(std::string("\x0A\x00\x00\x01", 4), asn::IpAddress)},
        {AsnValue::MakeOctets("abc"), asn::ObjectIdentifier, AsnValue::MakeOid({0, 0})},
        {AsnValue::MakeCounter64(7), asn::Counter32, AsnValue::MakeUnsigned(asn::Counter32, 7)},
        {AsnValue::MakeOctets("abc"), asn::Null, AsnValue::MakeNull()},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Retype(c.from, c.type), c.expected) << "to type " << int(c.type);
}

TEST(SimRetypeTest, EveryRetypedValueStillEncodesAndDecodes)
{
    // Five sources against twelve target types make 60 messages, each encoded, decoded and checked
    // for the target type.
    const AsnValue sources[] = {AsnValue::MakeInteger(-5), AsnValue::MakeOctets("text"),
                                AsnValue::MakeOid({1, 3, 6, 1}), AsnValue::MakeCounter64(1ull << 40),
                                AsnValue::MakeNull()};
    const uint8_t types[] = {asn::Integer,   asn::OctetString, asn::Null,     asn::ObjectIdentifier,
                             asn::IpAddress, asn::Counter32,   asn::Gauge32,  asn::TimeTicks,
                             asn::Opaque,    asn::Counter64,   asn::Sequence, asn::UInteger32};
    for (const AsnValue& source : sources)
        for (uint8_t type : types) {
            snmp::Message message;
            message.community = "public";
            message.pduType = snmp::pdu::GetResponse;
            message.pdu.type = snmp::pdu::GetResponse;
            message.pdu.bindings = {{{1, 3, 6, 1}, Retype(source, type)}};
            auto decoded = snmp::DecodeMessage(snmp::EncodeMessage(message));
            ASSERT_TRUE(decoded) << "type " << int(type) << " from " << int(source.type);
            EXPECT_EQ(decoded->pdu.bindings.at(0).value.type, type);
        }
}

TEST(SimRetryFilterTest, DropsOnlyTheFirstSightingAndForgetsTheOldestWhenFull)
{
    // It remembers at most two ids. Trace: 1 and 2 are stored, and storing 3 forgets 1, leaving
    // {2, 3}. 1 is new again and pushes out 2, leaving {3, 1}, so 3 is still a repeat.
    devicesim::RetryFilter filter(2);
    EXPECT_TRUE(filter.FirstSighting(1));
    EXPECT_FALSE(filter.FirstSighting(1));
    EXPECT_FALSE(filter.FirstSighting(1));
    EXPECT_TRUE(filter.FirstSighting(2));
    EXPECT_TRUE(filter.FirstSighting(3));  // forgets 1
    EXPECT_TRUE(filter.FirstSighting(1));
    EXPECT_FALSE(filter.FirstSighting(3));
}
