// The Add Agent dialog's address check.

#include <gtest/gtest.h>

#include "mainwindow/AgentAddressCheck.h"
#include "platform/ClassLibrary.h"

namespace {

// Each case pairs a text with the exact message AgentAddressError returns for it, and an empty
// message means the address is accepted. The empty text and the four shape cases give the
// "Failed!" form. The remaining rejections give the "Failed." form, so the punctuation shows which
// check turned each text away.
TEST(AgentAddressCheck, Messages)
{
    const struct {
        const char* text;
        const char* message;
    } cases[] = {
        {"10.1.1.1", ""},
        {"255.255.255.255", ""},
        {"0.0.0.0", ""},
        {"", "Failed! IP Address is empty"},
        {"1.2.3", "Failed! IP Address is wrong"},         // too short
        {"10.1.1", "Failed! IP Address is wrong"},        // two dots
        {"1234567", "Failed! IP Address is wrong"},       // no dot
        {"1234.567", "Failed! IP Address is wrong"},      // one dot
        {"1.2.3.4.5.6.7.89", "Failed! IP Address is wrong"},  // too long
        {"10.1.1.1.1", "Failed. IP Address is wrong"},
        {"10.1.1.256", "Failed. IP Address is wrong"},
        {"1.2.3.4567", "Failed. IP Address is wrong"},
        {"-1.2.3.4", "Failed. IP Address is wrong"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(AgentAddressError(c.text), c.message) << '"' << c.text << '"';
}

TEST(AgentAddressCheck, APartThatIsNoNumberRaisesTheConversionError)
{
    // Each text has a part that is empty, a letter or a blank. The check then throws
    // platform::EConvertError with the integer-conversion wording instead of returning a message.
    // A call that returns normally is reported as a failure.
    for (const char* text : {"10..1.1", "10.1.1.x", "a.b.c.d", "10.1.1. "}) {
        try {
            AgentAddressError(text);
            ADD_FAILURE() << text;
        } catch (const platform::EConvertError& error) {
            EXPECT_NE(std::string(error.what()).find("is not a valid integer value"), std::string::npos);
        }
    }
}

}  // namespace
