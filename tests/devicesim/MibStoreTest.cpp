#include <gtest/gtest.h>

#include "tools/devicesim/DeviceSim.h"

using devicesim::Access;
using devicesim::MibStore;
using devicesim::ParseOid;
using snmp::AsnValue;

TEST(SimMibStoreTest, NextFollowsOidOrderWhateverTheInsertionOrder)
{
    MibStore mib;
    mib.Set(ParseOid("1.3.7"), AsnValue::MakeInteger(3));
    mib.Set(ParseOid("1.3.6.0"), AsnValue::MakeInteger(2));
    mib.Set(ParseOid("1.3.6"), AsnValue::MakeInteger(1));
    mib.Set(ParseOid("1.3.10"), AsnValue::MakeInteger(4));  // 10 sorts after 7 as a number

    std::vector<int64_t> walked;
    snmp::Oid cursor = {1};
    while (auto next = mib.Next(cursor)) {
        walked.push_back(next->value.number);
        cursor = next->name;
    }
    EXPECT_EQ(walked, (std::vector<int64_t>{1, 2, 3, 4}));
    EXPECT_EQ(mib.Next(ParseOid("1.3.6.0.5"))->name, ParseOid("1.3.7"));
}

TEST(SimMibStoreTest, RemoveSubtreeTakesThePrefixAndEverythingUnderItOnly)
{
    MibStore mib;
    for (const char* name : {"1.3.5.9", "1.3.6", "1.3.6.1", "1.3.6.1.4", "1.3.7", "1.3.60"})
        mib.Set(ParseOid(name), AsnValue::MakeNull());
    EXPECT_EQ(mib.RemoveSubtree(ParseOid("1.3.6")), 3u);
    EXPECT_EQ(mib.Size(), 3u);
    EXPECT_TRUE(mib.Get(ParseOid("1.3.5.9")));
    EXPECT_TRUE(mib.Get(ParseOid("1.3.60")));
    EXPECT_FALSE(mib.Remove(ParseOid("1.3.6.1")));
    EXPECT_TRUE(mib.Remove(ParseOid("1.3.7")));
}

TEST(SimMibStoreTest, TheLongestHandlerPrefixAnswersForAName)
{
    MibStore mib;
    mib.OnSet(ParseOid("1.3.6"), [](MibStore&, const snmp::Oid&, const AsnValue&, bool) { return 1; });
    mib.OnSet(ParseOid("1.3.6.1.2"), [](MibStore&, const snmp::Oid&, const AsnValue&, bool) { return 2; });
    auto statusFor = [&mib](const char* name) {
        auto handler = mib.HandlerFor(ParseOid(name));
        return handler ? handler(mib, {}, {}, false) : -1;
    };
    EXPECT_EQ(statusFor("1.3.6.1.2.7.0"), 2);
    EXPECT_EQ(statusFor("1.3.6.1.2"), 2);
    EXPECT_EQ(statusFor("1.3.6.1.3"), 1);
    EXPECT_EQ(statusFor("1.3.7"), -1);
    EXPECT_EQ(statusFor("1.3"), -1);
}

TEST(SimMibStoreTest, ALiveObjectIsProducedAtEachReadWithItsDeclaredType)
{
    MibStore mib;
    uint32_t counter = 0;
    mib.SetLive(ParseOid("1.3.6.1"), snmp::asn::Counter32,
                [&counter] { return AsnValue::MakeUnsigned(snmp::asn::Gauge32, ++counter); });
    EXPECT_EQ(*mib.Get(ParseOid("1.3.6.1")), AsnValue::MakeUnsigned(snmp::asn::Counter32, 1));
    EXPECT_EQ(mib.Next(ParseOid("1.3"))->value, AsnValue::MakeUnsigned(snmp::asn::Counter32, 2));
    EXPECT_EQ(mib.AccessOf(ParseOid("1.3.6.1")), Access::ReadOnly);
}

TEST(SimParseOidTest, AcceptsDottedDecimalAndRejectsAnythingElse)
{
    EXPECT_EQ(ParseOid(".1.3.6.1.2.1.1.1.0"), (snmp::Oid{1, 3, 6, 1, 2, 1, 1, 1, 0}));
    EXPECT_EQ(ParseOid("1.3.4294967295"), (snmp::Oid{1, 3, 4294967295u}));
    for (const char* bad : {"", ".", "1..3", "1.3.", "1.3.-1", "1.3.4294967296", "1.x", " 1.3"})
        EXPECT_THROW(ParseOid(bad), std::invalid_argument) << "'" << bad << "'";
}
