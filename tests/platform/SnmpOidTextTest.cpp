/*
 * Checks that the manager's text-to-OID reader and OID-to-text writer agree with the cases below.
 * The reader takes dotted decimal leniently (dots are optional at either end and may repeat) but
 * refuses any other character, any value beyond 32 bits and any OID longer than MaxOidLength. On
 * refusal it leaves the output untouched. The writer spells the enterprise arc by name and nothing
 * else.
 */
#include <gtest/gtest.h>

#include "platform/snmp/Ber.h"
#include "platform/snmp/SnmpMgr.h"

namespace snmp {
namespace {

// Leading zeros are read as decimal, and empty parts between dots are skipped. For example
// "..1...3" gives {1, 3}.
TEST(SnmpMgrStrToOid, ConvertsDottedDecimal)
{
    const struct {
        std::string text;
        Oid oid;
    } cases[] = {
        {".1.3.6.1.2.1.1.1.0", {1, 3, 6, 1, 2, 1, 1, 1, 0}},
        {"1.3.6", {1, 3, 6}},
        {".1.3.6.1.4.1.5432.1300.8.1..10.1", {1, 3, 6, 1, 4, 1, 5432, 1300, 8, 1, 10, 1}},
        {".1.3.", {1, 3}},
        {"..1...3", {1, 3}},
        {".0", {0}},
        {".1.4294967295", {1, 4294967295u}},
        {".1.007", {1, 7}},
    };
    for (const auto& c : cases) {
        Oid oid;
        EXPECT_TRUE(SnmpMgrStrToOid(c.text, oid)) << c.text;
        EXPECT_EQ(oid, c.oid) << c.text;
    }
}

// `tooLong` has MaxOidLength + 1 parts, because the loop runs from 0 to MaxOidLength inclusive.
TEST(SnmpMgrStrToOid, RefusesAnythingElseAndLeavesTheOid)
{
    std::string tooLong;
    for (size_t i = 0; i <= MaxOidLength; ++i)
        tooLong += ".1";
    for (const std::string& text :
         {std::string(), std::string("."), std::string(".."), std::string(".1.4294967296"), std::string(".1.-1"),
          std::string(".1.+1"), std::string(".1.a"), std::string(".1. 2"), std::string(".1.2 "), std::string("1,2"),
          std::string(".1.0x10"), std::string(".1.2\0.3", 6), std::string(".iso.3"), tooLong}) {
        // Prefilled with {9, 9} so that any partial write on refusal would show.
        Oid oid{9, 9};
        EXPECT_FALSE(SnmpMgrStrToOid(text, oid)) << text;
        EXPECT_EQ(oid, (Oid{9, 9})) << text;
    }
}

// Only the full six-part prefix 1.3.6.1.4.1 is named. A shorter prefix, or one with a different
// sixth part, stays numeric, and an empty OID gives "".
TEST(SnmpMgrOidToStr, NamesTheEnterpriseArc)
{
    const struct {
        Oid oid;
        const char* text;
    } cases[] = {
        {{}, ""},
        {{1, 3, 6, 1, 2, 1, 1, 1, 0}, ".1.3.6.1.2.1.1.1.0"},
        {{1, 3, 6, 1, 4, 1}, ".iso.org.dod.internet.private.enterprises"},
        {{1, 3, 6, 1, 4, 1, 5432, 1300, 8, 1}, ".iso.org.dod.internet.private.enterprises.5432.1300.8.1"},
        {{1, 3, 6, 1, 4, 1, 4294967295u}, ".iso.org.dod.internet.private.enterprises.4294967295"},
        {{1, 3, 6, 1, 4}, ".1.3.6.1.4"},
        {{1, 3, 6, 1, 4, 2, 1}, ".1.3.6.1.4.2.1"},
        {{0, 4294967295u}, ".0.4294967295"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SnmpMgrOidToStr(c.oid), c.text);
}

}  // namespace
}  // namespace snmp
