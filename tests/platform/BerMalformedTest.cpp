// The decoder takes datagrams from the network: everything malformed gives nullopt.
#include <gtest/gtest.h>

#include "platform/snmp/Ber.h"
#include "tests/platform/BerTestSupport.h"

namespace snmp {
namespace {

using test::Bytes;
using test::Hex;
using test::Tlv;

// OID 0.0 in its smallest encoding, used as a placeholder name so each test changes only the
// value.
const std::string NullName = Bytes("06 01 00");  // OID 0.0
const std::string Int0 = Bytes("02 01 00");

// Wraps a PDU element in a message SEQUENCE with version and community "public". Tlv picks a short
// or long length form to suit the size, so the frame is always well formed.
std::string Message(const std::string& pduTagAndBody, const std::string& version = Int0)
{
    return Tlv(0x30, version + Tlv(0x04, "public") + pduTagAndBody);
}

std::string ResponseWith(const std::string& bindingList)
{
    // A GetResponse (a2) with request id 1 and error status and index 0, around the given binding
    // list element.
    return Message(Tlv(0xA2, Bytes("02 01 01") + Int0 + Int0 + bindingList));
}

// A response whose only binding (named 0.0) holds `value`, whatever bytes that is.
std::string ResponseWithValue(const std::string& value)
{
    return ResponseWith(Tlv(0x30, Tlv(0x30, NullName + value)));
}

std::string ResponseWithName(const std::string& name)
{
    return ResponseWith(Tlv(0x30, Tlv(0x30, name + Bytes("05 00"))));
}

// The bytes of an OID of n sub-identifiers (1.3 and then n - 2 times 1).
std::string OidOfLength(size_t n)
{
    // The octet 0x2b encodes the two arcs 1.3 together, so n - 2 further octets give n
    // sub-identifiers. This works for n of 2 or more.
    return Tlv(0x06, "\x2b" + std::string(n - 2, '\x01'));
}

TEST(BerMalformed, SamplesAreWellFormed)
{
    // The builders above make valid messages; each malformed case below changes one thing.
    EXPECT_TRUE(DecodeMessage(ResponseWithValue(Bytes("02 01 05"))));
    // An OID of exactly MaxOidLength is accepted; the same builder with one more sub-identifier is
    // refused in RefusedInputs.
    EXPECT_TRUE(DecodeMessage(ResponseWithName(OidOfLength(MaxOidLength))));
    EXPECT_TRUE(DecodeMessage(ResponseWithValue(Bytes("41 05 00 ff ff ff ff"))));
    // An empty binding list is a valid answer, unlike an empty binding inside the list.
    EXPECT_TRUE(DecodeMessage(ResponseWith(Tlv(0x30, ""))));
}

TEST(BerMalformed, RefusedInputs)
{
    const std::string get = Bytes(
        "30 26 02 01 00 04 06 70 75 62 6c 69 63 a0 19 02 01 01 02 01 00 02 01 00"
        " 30 0e 30 0c 06 08 2b 06 01 02 01 01 01 00 05 00");
    ASSERT_TRUE(DecodeMessage(get));
    // Offset 1 is the message length. Raising it from 0x26 to 0x27 claims one octet more than the
    // 40 that follow the tag.
    std::string lengthPastEnd = get;
    lengthPastEnd[1] = '\x27';
    std::string innerLengthPastEnclosing = get;
    innerLengthPastEnclosing[14] = '\x1a';  // the PDU claims one octet more than the message holds
    std::string wrongOuterTag = get;
    // 0x31 is the SET tag, where the message must be a SEQUENCE (0x30).
    wrongOuterTag[0] = '\x31';
    std::string constructedCommunity = get;
    // Offset 5 is the community's tag. 0x24 is OCTET STRING with the constructed bit (0x20) set.
    constructedCommunity[5] = '\x24';

    const struct {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"empty", ""},
        {"one octet", Bytes("30")},
        {"length past end", lengthPastEnd},
        {"inner length past its enclosing element", innerLengthPastEnclosing},
        {"wrong outer tag", wrongOuterTag},
        {"constructed community", constructedCommunity},
        {"trailing garbage", get + '\0'},
        {"indefinite length", Bytes("30 80") + get.substr(2) + Bytes("00 00")},
        {"five length octets", Bytes("30 85 00 00 00 00 26") + get.substr(2)},
        {"multi-octet tag", Tlv(0x30, Bytes("1f 81 01 00"))},
        {"version not an INTEGER", Message(Tlv(0xA2, Int0 + Int0 + Int0 + Tlv(0x30, "")), Bytes("04 01 00"))},
        {"5-octet version", Message(Tlv(0xA2, Int0 + Int0 + Int0 + Tlv(0x30, "")), Bytes("02 05 00 00 00 00 00"))},
        {"unknown PDU tag (GetBulk)", Message(Tlv(0xA5, Int0 + Int0 + Int0 + Tlv(0x30, "")))},
        {"SNMPv2 trap tag", Message(Tlv(0xA7, Int0 + Int0 + Int0 + Tlv(0x30, "")))},
        {"5-octet request id", Message(Tlv(0xA2, Bytes("02 05 01 00 00 00 00") + Int0 + Int0 + Tlv(0x30, "")))},
        {"empty request id", Message(Tlv(0xA2, Bytes("02 00") + Int0 + Int0 + Tlv(0x30, "")))},
        {"missing error index", Message(Tlv(0xA2, Int0 + Int0 + Tlv(0x30, "")))},
        {"element after the bindings", Message(Tlv(0xA2, Int0 + Int0 + Int0 + Tlv(0x30, "") + Int0))},
        {"element after the PDU", Tlv(0x30, Int0 + Tlv(0x04, "") + Tlv(0xA2, Int0 + Int0 + Int0 + Tlv(0x30, "")) + Int0)},
        {"binding list not a SEQUENCE", ResponseWith(Tlv(0x31, ""))},
        {"empty binding SEQUENCE", ResponseWith(Tlv(0x30, Tlv(0x30, "")))},
        {"binding without value", ResponseWith(Tlv(0x30, Tlv(0x30, NullName)))},
        {"binding with a third element", ResponseWith(Tlv(0x30, Tlv(0x30, NullName + Bytes("05 00 05 00"))))},
        {"binding name not an OID", ResponseWith(Tlv(0x30, Tlv(0x30, Bytes("04 01 00 05 00"))))},
        {"value length past the binding", ResponseWith(Tlv(0x30, Tlv(0x30, NullName + Bytes("04 05 41"))))},
        {"OID sub-identifier of 2^32", ResponseWithName(Bytes("06 06 2b 90 80 80 80 00"))},
        {"OID sub-identifier padded with 0x80", ResponseWithName(Bytes("06 03 2b 80 01"))},
        {"OID ending inside a sub-identifier", ResponseWithName(Bytes("06 02 2b 81"))},
        {"OID longer than MaxOidLength", ResponseWithName(OidOfLength(MaxOidLength + 1))},
        {"trap agent address of 5 octets",
         Message(Tlv(0xA4, Bytes("06 01 00 40 05 01 02 03 04 05") + Int0 + Int0 + Bytes("43 01 00") + Tlv(0x30, "")))},
        {"trap time stamp not TimeTicks",
         Message(Tlv(0xA4, Bytes("06 01 00 40 04 01 02 03 04") + Int0 + Int0 + Bytes("02 01 00") + Tlv(0x30, "")))},
        {"trap without bindings",
         Message(Tlv(0xA4, Bytes("06 01 00 40 04 01 02 03 04") + Int0 + Int0 + Bytes("43 01 00")))},
    };
    // Each case must give nullopt; the hex dump in the message shows the exact input that was
    // accepted.
    for (const auto& c : cases)
        EXPECT_FALSE(DecodeMessage(c.bytes)) << c.name << ": " << Hex(c.bytes);
}

// A value is read on its own: one that cannot be read is kept as it came, tag and contents,
// and the answer's other bindings stand.
TEST(BerMalformed, ValueThatCannotBeReadLeavesTheRestOfTheAnswer)
{
    const std::string five = Bytes("02 01 05");
    const struct {
        const char* name;
        std::string value;
    } cases[] = {
        {"unknown application type", Bytes("45 01 00")},
        {"SNMPv2 noSuchObject", Bytes("80 00")},
        {"SNMPv2 noSuchInstance", Bytes("81 00")},
        {"SNMPv2 endOfMibView", Bytes("82 00")},
        {"5-octet INTEGER", Bytes("02 05 00 00 00 00 01")},
        {"empty INTEGER", Bytes("02 00")},
        {"5-octet Counter32 without pad", Bytes("41 05 01 00 00 00 00")},
        {"6-octet Gauge32", Bytes("42 06 00 00 ff ff ff ff")},
        {"empty TimeTicks", Bytes("43 00")},
        {"9-octet Counter64 without pad", Bytes("46 09 01 00 00 00 00 00 00 00 00")},
        {"NULL with contents", Bytes("05 01 00")},
        {"3-octet IpAddress", Bytes("40 03 0a 00 00")},
        {"OID value ending inside a sub-identifier", Bytes("06 02 2b 81")},
    };
    for (const auto& c : cases) {
        // The odd value sits in the first of two bindings. The second, a plain INTEGER 5, must
        // still decode, which shows the unreadable value was skipped by its length and did not
        // take the rest of the list with it.
        const std::string bytes = ResponseWith(Tlv(0x30, Tlv(0x30, NullName + c.value) + Tlv(0x30, NullName + five)));
        const auto decoded = DecodeMessage(bytes);
        ASSERT_TRUE(decoded) << c.name;
        ASSERT_EQ(decoded->pdu.bindings.size(), 2u) << c.name;
        const AsnValue& odd = decoded->pdu.bindings[0].value;
        // An unreadable value keeps its tag octet in number and its contents in bytes. substr(2)
        // drops the tag and the single short-form length octet that every case here uses.
        EXPECT_EQ(odd.type, asn::Unreadable) << c.name;
        EXPECT_EQ(odd.number, static_cast<uint8_t>(c.value[0])) << c.name;
        EXPECT_EQ(odd.bytes, c.value.substr(2)) << c.name;
        EXPECT_EQ(decoded->pdu.bindings[1].value, AsnValue::MakeInteger(5)) << c.name;
        // Kept as it came, the answer encodes back to the same bytes.
        EXPECT_EQ(Hex(EncodeMessage(*decoded)), Hex(bytes)) << c.name;
    }
}

TEST(BerMalformed, EveryTruncationIsRefused)
{
    std::vector<std::string> samples = {
        // GetRequest for sysDescr.0
        Bytes("30 26 02 01 00 04 06 70 75 62 6c 69 63 a0 19 02 01 01 02 01 00 02 01 00"
              " 30 0e 30 0c 06 08 2b 06 01 02 01 01 01 00 05 00"),
        // Trap with one binding
        Bytes("30 38 02 01 00 04 06 70 75 62 6c 69 63 a4 2b 06 07 2b 06 01 04 01 aa 38 40 04 0a 00 00 01"
              " 02 01 02 02 01 00 43 01 64 30 11 30 0f 06 0a 2b 06 01 02 01 02 02 01 01 03 02 01 03"),
        // Long-form lengths
        ResponseWithValue(Tlv(0x04, std::string(300, 'x'))),
    };
    // Values of each type, whose truncations test the length checks inside a binding value.
    for (const char* value : {"02 04 80 00 00 00", "41 05 00 ff ff ff ff", "46 09 00 ff ff ff ff ff ff ff ff",
                              "40 04 c0 a8 01 fe", "06 06 2b 8f ff ff ff 7f", "03 01 80", "30 03 02 01 05",
                              "44 01 00", "43 01 01", "42 01 01", "47 01 01", "05 00"})
        samples.push_back(ResponseWithValue(Bytes(value)));

    for (const std::string& whole : samples) {
        ASSERT_TRUE(DecodeMessage(whole)) << Hex(whole);
        // Each prefix from 0 octets up to one short of the whole must be refused; only the full
        // sample decodes.
        for (size_t size = 0; size < whole.size(); ++size) {
            // A copy of exactly `size` octets, so that a read past it is caught by the sanitizers.
            const std::vector<uint8_t> cut(whole.begin(), whole.begin() + static_cast<ptrdiff_t>(size));
            EXPECT_FALSE(DecodeMessage(cut.data(), cut.size())) << size << " of " << Hex(whole);
        }
    }
}

TEST(BerMalformed, NestedSequenceValueIsKeptAsBytesWithoutDescending)
{
    // 2000 nested SEQUENCEs. The outermost contents exceed 255 octets, so its header is the tag
    // plus "82 hh ll", four octets in all. That is what substr(4) strips below.
    std::string nested;
    for (int depth = 0; depth < 2000; ++depth)
        nested = Tlv(0x30, nested);
    const auto decoded = DecodeMessage(ResponseWithValue(nested));
    ASSERT_TRUE(decoded);
    // The decoder keeps the Sequence value as its raw contents and does not walk into the nesting,
    // so depth does not matter.
    EXPECT_EQ(decoded->pdu.bindings.at(0).value, AsnValue::MakeOctets(nested.substr(4), asn::Sequence));
}

TEST(BerMalformed, NullPointerIsRefused)
{
    // A null pointer is refused whatever size comes with it.
    EXPECT_FALSE(DecodeMessage(nullptr, 0));
    EXPECT_FALSE(DecodeMessage(nullptr, 10));
}

}  // namespace
}  // namespace snmp
