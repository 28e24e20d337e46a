// Value texts, OID texts and raw copies of every type the device can answer with.

#include <gtest/gtest.h>

#include <cstring>

#include "AgentFixture.h"

namespace asn = snmp::asn;
using snmp::AsnValue;

namespace {

// The machine-order bytes of 32-bit words, as raw copies hold numbers.
std::string Words(std::initializer_list<uint32_t> words)
{
    std::string bytes;
    for (const uint32_t word : words) {
        char raw[4];
        std::memcpy(raw, &word, 4);
        bytes.append(raw, 4);
    }
    return bytes;
}

}  // namespace

using TextsTest = AgentTest;

// Each case's expected text is traced by hand. TimeTicks count hundredths of a second, so
// 4294967295 is 42949672 whole seconds: 497 days (42940800 s) leave 8872 s, which is 2 hours, 27
// minutes and 52 seconds. Counter64 5 + 2^32 copies as its low word 5, then its high word 1.
TEST_F(TextsTest, EveryTypeGivesItsValueTextAndRawCopy)
{
    // Known arcs of the OID print as names, and the enterprise arc is expected as the text of
    // snmp::EnterpriseNumber.
    const std::string enterprises = ".iso.org.dod.internet.private.enterprises.";
    const struct {
        AsnValue value;
        std::string text;
        RawCopy raw;
    } cases[] = {
        {AsnValue::MakeInteger(-5), "-5", Words({uint32_t(-5)})},
        {AsnValue::MakeUnsigned(asn::Counter32, 4294967295u), "4294967295", Words({4294967295u})},
        {AsnValue::MakeUnsigned(asn::Gauge32, 4294967295u), "4294967295", Words({4294967295u})},
        {AsnValue::MakeUnsigned(asn::UInteger32, 3000000000u), "3000000000", Words({3000000000u})},
        {AsnValue::MakeUnsigned(asn::TimeTicks, 0), "0-Days 0-Hr 0-Min 0-Sec", Words({0})},
        {AsnValue::MakeUnsigned(asn::TimeTicks, 8640000), "1-Days 0-Hr 0-Min 0-Sec", Words({8640000})},
        {AsnValue::MakeUnsigned(asn::TimeTicks, 4294967295u), "497-Days 2-Hr 27-Min 52-Sec", Words({4294967295u})},
        {AsnValue::MakeCounter64((1ULL << 32) + 5), "4294967301", Words({5, 1})},
        {AsnValue::MakeOctets(std::string("\xc0\xa8\x01\xfe", 4), asn::IpAddress), "192.168.1.254",
         std::string("\xc0\xa8\x01\xfe", 4)},
        {AsnValue::MakeOctets(std::string("A\0B", 3)), "A", std::string("A\0B", 3)},
        {AsnValue::MakeOctets(""), "", std::string()},
        {AsnValue::MakeOid({1, 3, 6, 1, 4, 1, 5432, 1300, 8, 1, 4294967295u}),
         enterprises + snmp::EnterpriseNumber + ".1300.8.1.4294967295",
         Words({1, 3, 6, 1, 4, 1, 5432, 1300, 8, 1, 4294967295u})},
        {AsnValue::MakeOctets(std::string("\x80\x01", 2), asn::Bits), "ASN_BITS", std::string("\x80\x01", 2)},
        {AsnValue::MakeOctets("xyz", asn::Opaque), "ASN_OPAQUE", std::string("xyz")},
        {AsnValue::MakeNull(), "ASN_NULL", std::nullopt},
    };

    SNMPGet get;
    for (size_t i = 0; i < std::size(cases); ++i) {
        // Each case is served at its own OID, .99.<i+1>.0 under the private root, so one GET
        // carries every binding. Answers are then read back by the position of their AddOid call.
        const std::string oid = PrivateOid(".99." + std::to_string(i + 1) + ".0");
        Serve(oid, cases[i].value);
        get.AddOid(oid);
    }
    ASSERT_EQ(get.Get(), SnmpResultOk);
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].text);
        const int position = static_cast<int>(i);
        EXPECT_EQ(get.Value(position), cases[i].text);
        const std::string* raw = get.RawValue(position);
        // RawValue gives null exactly when the case has no raw copy; the NULL case is the only one
        // without.
        ASSERT_EQ(raw != nullptr, cases[i].raw.has_value());
        if (raw) {
            EXPECT_EQ(*raw, *cases[i].raw);
        }
    }
}

TEST(OidText, SubIdentifiersPrintAsSigned32BitNumbers)
{
    // A sub-identifier is printed as its bits read as a signed 32-bit value. So 4294967295 prints
    // as -1, 4294967291 as -5, and 2147483648 as -2147483648.
    EXPECT_EQ(OidToText({1, 3, 6, 1, 4, 1, 4294967295u}), ".1.3.6.1.4.1.-1");
    EXPECT_EQ(OidToText({4294967291u, 2147483648u, 2147483647u}), ".-5.-2147483648.2147483647");
    EXPECT_EQ(OidToText({}), "");
}

TEST(ValueText, OddValuesGiveNoTextAndNoCopy)
{
    const struct {
        AsnValue value;
        std::string text;
        RawCopy raw;
    } cases[] = {
        {AsnValue::MakeOctets(std::string("\x01\x02\x03", 3), asn::IpAddress), "", std::string("\x01\x02\x03", 3)},
        {AsnValue::MakeOctets("abc", 0x99), "", std::nullopt},
        {AsnValue::MakeOctets("ab", asn::Sequence), "ASN_SEQUENCE", std::string("ab")},
    };
    for (const auto& c : cases) {
        const snmp::VarBind binding{{1, 3, 6}, c.value};
        std::string oidText, valueText;
        // Both the text and the return of 0 are expected even for a value that gives no text.
        EXPECT_EQ(VarBindToText(binding, oidText, valueText), 0);
        EXPECT_EQ(oidText, ".1.3.6");
        EXPECT_EQ(valueText, c.text);
        // The copy starts as "old" so the check shows CopyVarBindValue overwrites it. An IPv4
        // address of three bytes keeps its bytes, while the unknown tag 0x99 empties the copy.
        RawCopy raw = std::string("old");
        CopyVarBindValue(binding, raw);
        EXPECT_EQ(raw, c.raw);
    }
}

TEST_F(TextsTest, WrongTypeFromTheDeviceIsReadByTheTypeItCarries)
{
    Serve(PrivateOid(".99.1.0"), AsnValue::MakeInteger(-1));
    devicesim::Faults faults;
    // The device answers with the Gauge32 tag over the stored -1. The client reads that as an
    // unsigned value, so it shows 4294967295.
    faults.wrongType = asn::Gauge32;
    agent.SetFaults(faults);

    SNMPGet get;
    get.AddOid(PrivateOid(".99.1.0"));
    ASSERT_EQ(get.Get(), SnmpResultOk);
    EXPECT_EQ(get.Value(0), "4294967295");
    ASSERT_NE(get.RawValue(0), nullptr);
    EXPECT_EQ(*get.RawValue(0), Words({4294967295u}));
}
