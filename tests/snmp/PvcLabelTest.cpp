// PVC labels taken apart again, and the multicast range address check.

#include <gtest/gtest.h>

#include <string>

#include "snmp/PvcLabel.h"

namespace {

// MakePvcLabel joins the port, VPI and VCI as "Port<port>(<vpi>/<vci>)", and each accessor gives
// back exactly the part that went in.
TEST(PvcLabelTest, MakeAndTakeApart)
{
    const std::string label = MakePvcLabel("12", "0", "100");
    EXPECT_EQ(label, "Port12(0/100)");
    EXPECT_EQ(PvcLabelPort(label), "12");
    EXPECT_EQ(PvcLabelVpi(label), "0");
    EXPECT_EQ(PvcLabelVci(label), "100");
}

TEST(PvcLabelTest, OddLabelsGiveWhatTheirPositionsHold)
{
    struct Case {
        const char* label;
        const char* port;
        const char* vpi;
        const char* vci;
    };
    // Each accessor reads its part by position, without checking the form. With no "/", the VPI is
    // empty and the VCI is everything after "(" less the last character, so "Port1(835)" gives ""
    // and "835". "Port(8/35)" and "P(1/2)" both give an empty port, yet their VPI and VCI still
    // come out.
    const Case cases[] = {
        {"Port3(8/35)", "3", "8", "35"},
        {"Port3 8/35", "", "Port3 8", "3"},  // no "(": the whole label is the VPI/VCI part, less its last character
        {"Port(8/35)", "", "8", "35"},
        {"Port1(835)", "1", "", "835"},       // no "/"
        {"Port1(", "1", "", ""},
        {"", "", "", ""},
        {"(", "", "", ""},
        {"P(1/2)", "", "1", "2"},
    };
    for (const Case& c : cases) {
        // Streaming the label into each expectation names the failing case in the test output.
        EXPECT_EQ(PvcLabelPort(c.label), c.port) << c.label;
        EXPECT_EQ(PvcLabelVpi(c.label), c.vpi) << c.label;
        EXPECT_EQ(PvcLabelVci(c.label), c.vci) << c.label;
    }
}

TEST(PvcLabelTest, MulticastAddresses)
{
    struct Case {
        const char* text;
        bool multicast;
    };
    // The cases show what passes. There must be exactly four decimal parts, each 0 to 255, and the
    // first must be 224 to 239. Signs, hex, empty parts and extra or missing parts all fail. Text
    // longer than 15 characters fails before any part is read, which is why "224.000.000.0001"
    // fails and "224.00.000.0001" passes.
    const Case cases[] = {
        {"224.0.0.1", true},
        {"239.255.255.255", true},
        {"224.0.0.0", true},
        {"223.1.1.1", false},
        {"240.0.0.1", false},
        {"224.1.1.256", false},
        {"224.1.1.1.1", false},
        {"224.1.1", false},
        {"224..1.1", false},
        {"224.a.1.1", false},
        {"224.1.1.", false},
        {".224.1.1", false},
        {"224.1.1.-1", false},
        {"224.1.1.+1", false},
        {"224.1.1.0x1", false},
        {"", false},
        {"224.1.", false},
        {"2240000000000001", false},  // 16 characters
        {"224.000.000.0001", false},  // 16 characters, parts not looked at
        {"224.00.000.0001", true},    // 15 characters of decimal parts
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsMulticastAddress(c.text), c.multicast) << c.text;
}

TEST(PvcLabelTest, AMulticastAddressIsTheDecimalNumbersTyped)
{
    // Parts are read as plain decimal with their leading zeros dropped. So "010" gives 10 and "08"
    // gives 8, rather than being read as octal.
    EXPECT_EQ(MulticastAddress("224.00.000.0001")->Dotted(), "224.0.0.1");
    EXPECT_EQ(MulticastAddress("239.010.001.08")->Dotted(), "239.10.1.8");
}

}  // namespace
