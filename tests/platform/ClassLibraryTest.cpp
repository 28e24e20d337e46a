/*
 * Checks the integer parsers from platform/ClassLibrary.h against a table of accepted and refused
 * strings. StrToInt takes decimal with leading spaces and a sign, or hex with a $, 0x or X prefix.
 * Hex is read as a 32-bit pattern, so $FFFFFFFF gives -1. Any refusal throws EConvertError naming
 * the text. StrToInt64 covers the full 64-bit range, and StrToIntDef returns its default instead
 * of throwing.
 */
#include <gtest/gtest.h>

#include "platform/ClassLibrary.h"

using platform::EConvertError;
using platform::StrToInt;
using platform::StrToInt64;

TEST(StrToInt, AcceptsTheClassLibraryForms)
{
    const struct { const char* text; int32_t value; } cases[] = {
        {"0", 0},          {"42", 42},         {"  42", 42},          {"-17", -17},
        {"+5", 5},         {"$1F", 31},        {"0x1f", 31},          {"X10", 16},
        {"-$10", -16},     {"2147483647", 2147483647},                {"-2147483648", INT32_MIN},
        {"$FFFFFFFF", -1}, {"0x80000000", INT32_MIN},
    };
    for (const auto& c : cases)
        EXPECT_EQ(StrToInt(c.text), c.value) << c.text;
}

TEST(StrToInt, RefusesWithTheClassLibraryText)
{
    // Trailing blanks and a leading tab are refused although leading spaces are accepted. Decimal
    // one past either 32-bit limit is refused, as is hex wider than 32 bits.
    for (const char* text : {"", " ", "-", "$", "0x", "12 ", "1.5", "abc", "2147483648", "-2147483649",
                             "$100000000", "1e3", "\t1"}) {
        try {
            StrToInt(text);
            ADD_FAILURE() << "accepted '" << text << "'";
        } catch (const EConvertError& e) {
            // The message quotes the input exactly, so an empty input gives "'' is not a valid
            // integer value".
            EXPECT_EQ(std::string(e.what()), std::string("'") + text + "' is not a valid integer value");
        }
    }
}

TEST(StrToInt64, CoversTheWholeWidth)
{
    EXPECT_EQ(StrToInt64("4294967295"), 4294967295LL);
    EXPECT_EQ(StrToInt64("-1"), -1);
    EXPECT_EQ(StrToInt64("9223372036854775807"), INT64_MAX);
    EXPECT_EQ(StrToInt64("-9223372036854775808"), INT64_MIN);
    // One past INT64_MAX is refused rather than wrapped.
    EXPECT_THROW(StrToInt64("9223372036854775808"), EConvertError);
    EXPECT_EQ(platform::StrToIntDef("zz", 7), 7);
}
