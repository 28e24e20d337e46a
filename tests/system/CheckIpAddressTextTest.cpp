// The add dialogs' address check: each rule with its message, and the all-zero rule.

#include <gtest/gtest.h>

#include "dialogs/system/CheckIpAddressText.h"
#include "platform/ClassLibrary.h"
#include "tests/platform_ui/DialogTestHarness.h"

namespace {

class CheckIpAddressTextTest : public DialogTest {};

// The user record is cleared for each case, so each case is checked only against its own message.
TEST_F(CheckIpAddressTextTest, RulesInOrder)
{
    struct Case {
        const char* text;
        bool allZeroRule;
        const char* message;  // "" when the text passes
    };
    const Case cases[] = {
        {"10.1.1.7", true, ""},
        {"010.001.001.007", true, ""},
        {"0.0.0.0", false, ""},
        {"0.0.0.0", true, "Failed. IP Address is wrong"},
        {"", true, "short"},
        {"1.2.3", true, "short"},
        {"1.2.3.4.5.6.7.8", true, "part"},
        {"1234567890123456", true, "short"},
        {"a1.2.3.4", true, "short"},
        {"1.2.3.4 ", true, "short"},
        {"256.1.1.1", true, "part"},
        {"1.22.333", true, "part"},
        {"1.2.34567", false, "part"},
        {"1.2.3.4.5", true, "part"},
        {"300.1..1", false, "part"},  // the bad part comes before the empty one
    };
    for (const Case& c : cases) {
        user.Clear();
        // A passing text returns true and shows nothing; a failing one returns false and shows
        // exactly one message.
        const bool passed = CheckIpAddressText(c.text, "short", "part", c.allZeroRule);
        EXPECT_EQ(passed, std::string(c.message).empty()) << c.text;
        EXPECT_EQ(user.MessageTexts(), passed ? QStringList() : QStringList({c.message})) << c.text;
    }
}

// An empty part throws EConvertError instead of showing a message, even with the all-zero rule on.
TEST_F(CheckIpAddressTextTest, EmptyPartRaisesTheConversionError)
{
    EXPECT_THROW(CheckIpAddressText("1..23.4", "short", "part", false), platform::EConvertError);
    EXPECT_THROW(CheckIpAddressText(".1.2.34", "short", "part", false), platform::EConvertError);
    EXPECT_THROW(CheckIpAddressText("0.0..00", "short", "part", true), platform::EConvertError);
    EXPECT_TRUE(user.MessageTexts().isEmpty());
}

}  // namespace
