// The one way from a typed address to its four numbers: each reading takes what its dialogs'
// checks take, and a text that several readings take is the same address under each; no part
// is ever read as octal.

#include <gtest/gtest.h>

#include "platform/ClassLibrary.h"
#include "platform/net/Ipv4Text.h"

namespace {

using platform::net::AddressPartReader;
using platform::net::TypedIpv4;

// What a reading makes of a text: the address as "a.b.c.d", "-" when it refuses it, or the
// class library's conversion error text when it raises.
std::string Outcome(const std::string& text, AddressPartReader read)
{
    try {
        const auto address = TypedIpv4(text, read);
        return address ? address->Dotted() : "-";
    } catch (const platform::EConvertError& e) {
        return e.what();
    }
}

TEST(TypedIpv4, EveryReadingThatTakesATextSendsTheSameNumbers)
{
    struct Case {
        const char* text;
        const char* classLibrary;  // relay servers and agents, Add Ethernet, Add Agent
        const char* setLayer;      // the Ethernet interface's address, mask and gateway
        const char* decimal;
    };
    const Case cases[] = {
        {"10.0.0.0010", "10.0.0.10", "10.0.0.10", "10.0.0.10"},
        {"192.168.001.001", "192.168.1.1", "192.168.1.1", "192.168.1.1"},
        {"010.0.0.9", "10.0.0.9", "10.0.0.9", "10.0.0.9"},
        {"08.1.1.09", "8.1.1.9", "8.1.1.9", "8.1.1.9"},
        {"0x0A.0.0.1", "10.0.0.1", "10.0.0.1", "-"},
        {"0XfF.0.0.1", "255.0.0.1", "255.0.0.1", "-"},
        {"$0A.0.0.1", "10.0.0.1", "-", "-"},
        {" 1.2.3.4", "1.2.3.4", "-", "-"},
        {"1.2.3.4 ", "'4 ' is not a valid integer value", "-", "-"},
        {"1.2.3", "'' is not a valid integer value", "-", "-"},
        {"", "'' is not a valid integer value", "-", "-"},
        {"1..2.3", "'' is not a valid integer value", "-", "-"},
        {"0x.1.1.1", "'0x' is not a valid integer value", "-", "-"},
        {"256.1.1.1", "-", "-", "-"},
        {"0x100.0.0.1", "-", "-", "-"},
        {"1.2.3.-1", "-", "-", "-"},
        {"1.2.3.4.5", "-", "-", "-"},
        {"300.x.1.1", "-", "-", "-"},  // the first part that fails decides
        {"1.2.3.00000000000000000004", "1.2.3.4", "1.2.3.4", "1.2.3.4"},
        {"255.255.255.255", "255.255.255.255", "255.255.255.255", "255.255.255.255"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("\"") + c.text + "\"");
        EXPECT_EQ(Outcome(c.text, platform::net::ClassLibraryPart), c.classLibrary);
        EXPECT_EQ(Outcome(c.text, platform::net::SetLayerPart), c.setLayer);
        EXPECT_EQ(Outcome(c.text, platform::net::DecimalPart), c.decimal);
    }
}

}  // namespace
