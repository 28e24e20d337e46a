// SET of typed items, checked by what the simulated device received.

#include <gtest/gtest.h>

#include "AgentFixture.h"
#include "platform/ClassLibrary.h"

namespace asn = snmp::asn;
using snmp::AsnValue;

namespace {

// Only the type, OID and text are set; every other field keeps its default.
SSnmpOidTypeValue Item(uint8_t type, const std::string& oid, const std::string& value)
{
    SSnmpOidTypeValue item;
    item.AsnType = type;
    item.OidText = oid;
    item.ValueText = value;
    return item;
}

// The item carries empty text, so the raw bytes, cut to `length`, are what gets sent.
SSnmpOidTypeValue RawItem(const std::string& oid, const std::string& bytes, int32_t length)
{
    SSnmpOidTypeValue item = Item(asn::OctetString, oid, "");
    item.RawBytes = bytes;
    item.RawLength = length;
    return item;
}

// The explicit length keeps the embedded zero bytes, which a C-string constructor would cut off at
// the first zero.
const std::string Six("\x00\x01\x00\x00\xff\x06", 6);

}  // namespace

class SetTest : public AgentTest {
protected:
    void SetUp() override
    {
        AgentTest::SetUp();
        // Each target object is served beforehand, so every SET lands on an object the device
        // already has.
        Serve(Octets, AsnValue::MakeOctets("old"));
        Serve(Integer, AsnValue::MakeInteger(0));
        Serve(Gauge, AsnValue::MakeUnsigned(asn::Gauge32, 0));
        Serve(Address, AsnValue::MakeOctets(std::string(4, '\0'), asn::IpAddress));
    }

    // The one binding of the one SET the device received.
    std::optional<snmp::VarBind> SentBinding()
    {
        const auto log = Received();
        // SentBinding gives nothing unless the device logged exactly one SET carrying exactly one
        // binding.
        if (log.size() != 1 || log[0].pduType != snmp::pdu::SetRequest || log[0].bindings.size() != 1)
            return std::nullopt;
        return log[0].bindings[0];
    }

    const std::string Octets = PrivateOid(".98.1.0");
    const std::string Integer = PrivateOid(".98.2.0");
    const std::string Gauge = PrivateOid(".98.3.0");
    const std::string Address = PrivateOid(".98.4.0");
};

TEST_F(SetTest, EachItemSendsItsValueByType)
{
    SSnmpOidTypeValue textOverRaw = Item(asn::OctetString, Octets, "abc");
    textOverRaw.RawBytes = Six;
    textOverRaw.RawLength = 6;

    const struct {
        SSnmpOidTypeValue item;
        AsnValue sent;
    } cases[] = {
        {textOverRaw, AsnValue::MakeOctets("abc")},
        {Item(asn::OctetString, Octets, ""), AsnValue::MakeOctets("")},
        {RawItem(Octets, Six, 6), AsnValue::MakeOctets(Six)},
        {RawItem(Octets, Six, 3), AsnValue::MakeOctets(Six.substr(0, 3))},
        {Item(asn::Integer, Integer, "-7"), AsnValue::MakeInteger(-7)},
        {Item(asn::Integer, Integer, "$10"), AsnValue::MakeInteger(16)},
        {Item(asn::Gauge32, Gauge, "-1"), AsnValue::MakeUnsigned(asn::Gauge32, 4294967295u)},
        {Item(asn::Gauge32, Gauge, "4294967295"), AsnValue::MakeUnsigned(asn::Gauge32, 4294967295u)},
        {Item(asn::IpAddress, Address, "192.168.1.254"),
         AsnValue::MakeOctets(std::string("\xc0\xa8\x01\xfe", 4), asn::IpAddress)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.item.OidText + " " + c.item.ValueText);
        agent.ClearLog();
        EXPECT_EQ(SnmpSetList(std::span(&c.item, 1)), SnmpResultOk);
        const auto sent = SentBinding();
        ASSERT_TRUE(sent);
        EXPECT_EQ(sent->name, devicesim::ParseOid(c.item.OidText));
        EXPECT_EQ(sent->value, c.sent);
    }
}

TEST_F(SetTest, ItemThatCannotBeSentRefusesTheWholeSet)
{
    const SSnmpOidTypeValue refused[] = {
        Item(asn::IpAddress, Address, "192.168.1.300"),
        Item(asn::IpAddress, Address, "255.255.255.255"),
        Item(asn::IpAddress, Address, "1." + std::string(124, '0')),  // 126 characters
        Item(asn::IpAddress, Address, std::string("10.0.0.1\0x", 10)),
        // Only the normal dotted form: a typed text is never read here (inet_addr would send
        // 10.2.2.8, 1.2.0.3 and 10.0.0.1).
        Item(asn::IpAddress, Address, "10.2.2.010"),
        Item(asn::IpAddress, Address, "1.2.3"),
        Item(asn::IpAddress, Address, "0x0a.0.0.1"),
        Item(asn::IpAddress, Address, " 1.2.3.4"),
        Item(asn::IpAddress, Address, ""),
        Item(asn::OctetString, ".1.3.x", "abc"),
        RawItem(Octets, Six, 7),   // more than the item holds
        RawItem(Octets, Six, -1),
        Item(asn::Counter32, Gauge, "1"),  // a type no caller writes
    };
    for (const auto& bad : refused) {
        SCOPED_TRACE(bad.ValueText);
        // A bad item in the middle refuses the whole SET, so the valid items before and after it
        // are not sent either.
        const SSnmpOidTypeValue items[] = {Item(asn::Integer, Integer, "1"), bad, Item(asn::OctetString, Octets, "x")};
        EXPECT_EQ(SnmpSetList(items), SnmpResultFailed);
        EXPECT_TRUE(Received().empty());
    }
}

TEST_F(SetTest, NumberThatDoesNotConvertRaisesBeforeAnythingIsSent)
{
    // Empty text for an Integer and "abc" for a Gauge32 both throw EConvertError. Nothing is sent,
    // not even the valid item placed first.
    for (const auto& bad : {Item(asn::Integer, Integer, ""), Item(asn::Gauge32, Gauge, "abc")}) {
        const SSnmpOidTypeValue items[] = {Item(asn::OctetString, Octets, "x"), bad};
        EXPECT_THROW(SnmpSetList(items), platform::EConvertError);
        EXPECT_TRUE(Received().empty());
    }
}

TEST_F(SetTest, ZeroItemsStillSendASet)
{
    // An empty item list still sends one SetRequest with no bindings and succeeds.
    EXPECT_EQ(SnmpSetList({}), SnmpResultOk);
    const auto log = Received();
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].pduType, snmp::pdu::SetRequest);
    EXPECT_TRUE(log[0].bindings.empty());
}

TEST_F(SetTest, EmptyAgentTextTakesTheDefaultWriteCommunity)
{
    const SSnmpOidTypeValue item = Item(asn::Integer, Integer, "5");
    // An empty agent text takes the default agent's write community, "private", and ignores the
    // community passed.
    EXPECT_EQ(SnmpSetListFrom(std::span(&item, 1), "", "public"), SnmpResultOk);
    const auto log = Received();
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].community, "private");
}

TEST_F(SetTest, RefusedSetIsAnAgentErrorThatLeavesTheLastErrorStatus)
{
    SnmpLastErrorStatus = 77;
    // The device refuses the SET because of the sysDescr item, so the Integer object stays 0: none
    // of the items is applied. An agent error on a SET leaves SnmpLastErrorStatus at its earlier
    // 77.
    const SSnmpOidTypeValue items[] = {Item(asn::Integer, Integer, "5"), Item(asn::OctetString, SysDescr, "x")};
    EXPECT_EQ(SnmpSetList(items), SnmpResultAgentError);
    EXPECT_EQ(SnmpLastErrorStatus.load(), 77);
    EXPECT_EQ(agent.Mib().Get(devicesim::ParseOid(Integer)), AsnValue::MakeInteger(0));
}

TEST_F(SetTest, SilentAgentIsAFailure)
{
    Silence(true);
    const SSnmpOidTypeValue item = Item(asn::Integer, Integer, "5");
    // A SET to a silent agent fails, just as a GET does.
    EXPECT_EQ(SnmpSetList(std::span(&item, 1)), SnmpResultFailed);
}

TEST_F(SetTest, InterfaceNumbersAreWrittenInFull)
{
    // SET takes no rewrite: -1 does not convert, the full number goes as it is.
    const SSnmpOidTypeValue negative = Item(asn::Integer, PrivateOid(".10.10.1.4.-1.7.1.3"), "1");
    EXPECT_EQ(SnmpSetList(std::span(&negative, 1)), SnmpResultFailed);
    EXPECT_TRUE(Received().empty());
}
