/*
 * Checks the simulated agent's object store and the request handling on top of it. Objects are
 * kept in arc-wise OID order whatever the insertion order, and both Subtree and Next walk that
 * order. SET handlers and size bounds are looked up by longest prefix. Live objects are produced
 * again at each read, with their declared type. A SET is refused as a whole, and the error index
 * points at the offending binding. The last test pins down which text ParseOid accepts.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tools/devicesim/DeviceSim.h"
#include "tools/devicesim/RequestHandler.h"
#include "tools/devicesim/RowTable.h"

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
    // The walk starts from {1}, which sorts before every stored name, so the first Next returns
    // the first object.
    snmp::Oid cursor = {1};
    for (const auto& object : mib.Subtree({1})) {
        // Stepping with Next meets the same objects in the same order.
        EXPECT_EQ(mib.Next(cursor)->name, object.name);
        walked.push_back(object.value.number);
        cursor = object.name;
    }
    // Next after the last object gives an empty result.
    EXPECT_FALSE(mib.Next(cursor));
    EXPECT_EQ(walked, (std::vector<int64_t>{1, 2, 3, 4}));
    EXPECT_EQ(mib.Next(ParseOid("1.3.6.0.5"))->name, ParseOid("1.3.7"));
}

TEST(SimMibStoreTest, ASubtreeIsThePrefixAndEverythingUnderItOnly)
{
    MibStore mib;
    // 1.3.60 starts with the same characters as 1.3.6 but has a different third arc, so a prefix
    // is compared arc by arc and not as text.
    for (const char* name : {"1.3.5.9", "1.3.6", "1.3.6.1", "1.3.6.1.4", "1.3.7", "1.3.60"})
        mib.Set(ParseOid(name), AsnValue::MakeNull());
    std::vector<snmp::Oid> read;
    for (const auto& object : mib.Subtree(ParseOid("1.3.6")))
        read.push_back(object.name);
    EXPECT_EQ(read, (std::vector<snmp::Oid>{ParseOid("1.3.6"), ParseOid("1.3.6.1"), ParseOid("1.3.6.1.4")}));
    // RemoveSubtree returns how many objects it removed. Six were set and three were removed,
    // which leaves the three counted next.
    EXPECT_EQ(mib.RemoveSubtree(ParseOid("1.3.6")), 3u);
    EXPECT_EQ(mib.Size(), 3u);
    EXPECT_TRUE(mib.Get(ParseOid("1.3.5.9")));
    EXPECT_TRUE(mib.Get(ParseOid("1.3.60")));
    // Remove returns false for a name that is already gone and true when it deletes one.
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
        // The found handler is called with an empty name and value, and its return value
        // identifies which prefix matched.
        return handler ? handler(mib, {}, {}, false) : -1;
    };
    EXPECT_EQ(statusFor("1.3.6.1.2.7.0"), 2);
    EXPECT_EQ(statusFor("1.3.6.1.2"), 2);
    // 1.3.6.1.3 lies outside 1.3.6.1.2, so only the shorter 1.3.6 covers it.
    EXPECT_EQ(statusFor("1.3.6.1.3"), 1);
    EXPECT_EQ(statusFor("1.3.7"), -1);
    // A name shorter than every handler prefix has no handler.
    EXPECT_EQ(statusFor("1.3"), -1);
}

TEST(SimMibStoreTest, ALiveObjectIsProducedAtEachReadWithItsDeclaredType)
{
    MibStore mib;
    uint32_t counter = 0;
    // The producer builds a Gauge32 value, but reads report the type Counter32 given here.
    mib.SetLive(ParseOid("1.3.6.1"), snmp::asn::Counter32,
                [&counter] { return AsnValue::MakeUnsigned(snmp::asn::Gauge32, ++counter); });
    EXPECT_EQ(*mib.Get(ParseOid("1.3.6.1")), AsnValue::MakeUnsigned(snmp::asn::Counter32, 1));
    // Next also calls the producer, so the counter has advanced to 2.
    EXPECT_EQ(mib.Next(ParseOid("1.3"))->value, AsnValue::MakeUnsigned(snmp::asn::Counter32, 2));
    // A live object is read-only to a manager.
    EXPECT_EQ(mib.AccessOf(ParseOid("1.3.6.1")), Access::ReadOnly);
}

namespace {

// Wraps the bindings in a SetRequest and handles it with write permission, the way the agent would
// for a write community.
snmp::Pdu SetOf(devicesim::MibStore& mib, std::vector<snmp::VarBind> bindings)
{
    snmp::Pdu request;
    request.type = snmp::pdu::SetRequest;
    request.bindings = std::move(bindings);
    return devicesim::HandleRequest(mib, request, snmp::pdu::SetRequest, devicesim::Permission::Write);
}

}  // namespace

TEST(SimSetRequestTest, AnObjectThatCannotBeWrittenIsNoSuchNameAtItsIndex)
{
    MibStore mib;
    const snmp::Oid writable = ParseOid("1.3.6.1.4.1.99.1.0");
    const snmp::Oid readOnly = ParseOid("1.3.6.1.4.1.99.2.0");
    mib.Set(writable, AsnValue::MakeInteger(1));
    mib.Set(readOnly, AsnValue::MakeInteger(1), Access::ReadOnly);
    // A table with a column that only the device writes.
    devicesim::RowTableSpec table;
    table.entry = ParseOid("1.3.6.1.4.1.99.3.1");
    table.rowStatusColumn = 4;
    table.limit = 4;
    table.columns[2] = {AsnValue::MakeInteger(1), {}, false};
    // The row with index 7 is added before the table is installed, so it exists as
    // 1.3.6.1.4.1.99.3.1.2.7 with its column's first value, 1.
    devicesim::AddRow(mib, table, {7});
    devicesim::InstallRowTable(mib, table);

    for (const snmp::Oid& name : {readOnly, ParseOid("1.3.6.1.4.1.99.3.1.2.7")}) {
        auto answer = SetOf(mib, {{writable, AsnValue::MakeInteger(5)}, {name, AsnValue::MakeInteger(5)}});
        EXPECT_EQ(answer.errorStatus, snmp::error::NoSuchName);
        // The error index is the 1-based position of the refused binding, here the second one.
        EXPECT_EQ(answer.errorIndex, 2);
        EXPECT_EQ(mib.Get(name), AsnValue::MakeInteger(1));
        // The first binding is valid, yet it is not applied either, because a refused SET changes
        // nothing.
        EXPECT_EQ(mib.Get(writable), AsnValue::MakeInteger(1));
    }
}

TEST(SimSetRequestTest, SizeBoundsHoldForOctetStringsUnderTheirPrefixTheLongestWinning)
{
    MibStore mib;
    const snmp::Oid column = ParseOid("1.3.6.1.4.1.99.1.2");
    auto row = [&column](uint32_t index) {
        snmp::Oid name = column;
        name.push_back(index);
        return name;
    };
    // Strings under the column must hold 1 to 8 octets. Row 7 has its own bound of 0 to 2, and
    // that longer prefix takes precedence.
    mib.LimitSize(column, 1, 8);
    mib.LimitSize(row(7), 0, 2);
    // The rows come into being through their handler, as a table's do.
    std::vector<snmp::Oid> applied;
    mib.OnSet(column, [&applied](MibStore& store, const snmp::Oid& name, const AsnValue& value, bool apply) {
        if (apply) {
            applied.push_back(name);
            store.Set(name, value);
        }
        return snmp::error::NoError;
    });

    struct Case {
        snmp::Oid name;
        AsnValue value;
        int32_t status;
    };
    // Traced against the bounds: row 1 refuses 0 and 9 octets and takes 8; row 7 refuses 3 octets
    // and takes 0; row 2 takes an integer, whose size is not checked.
    const Case cases[] = {
        {row(1), AsnValue::MakeOctets(""), snmp::error::BadValue},
        {row(1), AsnValue::MakeOctets(std::string(9, 'x')), snmp::error::BadValue},
        {row(1), AsnValue::MakeOctets(std::string(8, 'x')), snmp::error::NoError},
        {row(1), AsnValue::MakeOctets(std::string(9, 'y')), snmp::error::BadValue},  // now that it exists
        {row(7), AsnValue::MakeOctets("abc"), snmp::error::BadValue},
        {row(7), AsnValue::MakeOctets(""), snmp::error::NoError},
        {row(2), AsnValue::MakeInteger(100000), snmp::error::NoError},  // bounds count octets only
    };
    for (const Case& c : cases) {
        applied.clear();
        auto answer = SetOf(mib, {{c.name, c.value}});
        EXPECT_EQ(answer.errorStatus, c.status) << c.value.bytes.size();
        const bool taken = c.status == snmp::error::NoError;
        // A refused binding never reaches the handler with apply set, so nothing is recorded for
        // it.
        EXPECT_EQ(applied, taken ? std::vector<snmp::Oid>{c.name} : std::vector<snmp::Oid>{});
        if (taken) {
            EXPECT_EQ(mib.Get(c.name), c.value);
        }
    }
    // The refused 9-octet write leaves the earlier 8-octet value in place.
    EXPECT_EQ(mib.Get(row(1)), AsnValue::MakeOctets(std::string(8, 'x')));
}

TEST(SimParseOidTest, AcceptsDottedDecimalAndRejectsAnythingElse)
{
    // A leading dot is accepted, and 4294967295, the largest 32-bit arc, still parses.
    EXPECT_EQ(ParseOid(".1.3.6.1.2.1.1.1.0"), (snmp::Oid{1, 3, 6, 1, 2, 1, 1, 1, 0}));
    EXPECT_EQ(ParseOid("1.3.4294967295"), (snmp::Oid{1, 3, 4294967295u}));
    // Empty arcs, a trailing dot, a sign, an arc past 32 bits, letters and leading space each
    // throw.
    for (const char* bad : {"", ".", "1..3", "1.3.", "1.3.-1", "1.3.4294967296", "1.x", " 1.3"})
        EXPECT_THROW(ParseOid(bad), std::invalid_argument) << "'" << bad << "'";
}
