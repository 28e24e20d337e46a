// Texts as OID indexes and back, octet by octet.

#include <gtest/gtest.h>

#include <string>

#include "platform/ClassLibrary.h"
#include "snmp/OidIndex.h"

namespace {

TEST(OidIndexTest, TextToOidIndexWritesEachOctetWithATrailingDot)
{
    EXPECT_EQ(TextToOidIndex("abc", 1), "3.97.98.99.");
    EXPECT_EQ(TextToOidIndex("abc", 0), "97.98.99.");
    EXPECT_EQ(TextToOidIndex("", 1), "0.");
    EXPECT_EQ(TextToOidIndex("", 0), "");
}

TEST(OidIndexTest, NameToOidIndexHasNoTrailingDot)
{
    EXPECT_EQ(NameToOidIndex("abc"), "3.97.98.99");
    EXPECT_EQ(NameToOidIndex(""), "0");
}

TEST(OidIndexTest, CharactersAboveCode127AreOctetValuesBothWays)
{
    const std::string text = "caf\xE9\xFF";
    EXPECT_EQ(TextToOidIndex(text, 1), "5.99.97.102.233.255.");
    EXPECT_EQ(NameToOidIndex(text), "5.99.97.102.233.255");
    EXPECT_EQ(OidIndexToText("5.99.97.102.233.255"), text);
    EXPECT_EQ(OidIndexToText(NameToOidIndex(std::string("a\0b", 3))), std::string("a\0b", 3));
}

TEST(OidIndexTest, OidIndexToTextReadsTheCountedCharacters)
{
    struct Case {
        const char* index;
        std::string expected;
    };
    const Case cases[] = {
        {"3.97.98.99", "abc"},
        {"3.97.98.99.5", "abc"},  // what follows the n-th number is ignored
        {"0", ""},
        {"-2.97", ""},
        {"1.353", "a"},  // only the low 8 bits count (353 = 256 + 97)
    };
    for (const Case& c : cases)
        EXPECT_EQ(OidIndexToText(c.index), c.expected) << c.index;
}

TEST(OidIndexTest, OidIndexToTextRaisesTheConversionErrorForMissingNumbers)
{
    for (const char* index : {"", ".3.97", "3.97.98", "2.97..98", "2.97.x", "2147483647.1"})
        EXPECT_THROW(OidIndexToText(index), platform::EConvertError) << index;
}

TEST(OidIndexTest, NameOfOidIndexTakesOnlyAWholeNameIndex)
{
    EXPECT_EQ(NameOfOidIndex("3.97.98.99"), "abc");
    EXPECT_EQ(NameOfOidIndex("2.97.0"), std::string("a\0", 2));
    // More than the name, a code past 255, a missing code, not a number: no name addresses it.
    for (const char* index : {"3.97.98.99.5", "1.353", "3.97.98", "2.97.x", "", "-1"})
        EXPECT_EQ(NameOfOidIndex(index), std::nullopt) << index;
}

}  // namespace
