// Interface index texts of DSL ports, the base table, and the profile-row key of a port.

#include <gtest/gtest.h>

#include <string>

#include "snmp/AgentState.h"
#include "snmp/PortIndex.h"
#include "tests/snmp/SharedState.h"

namespace {

class PortIndexTest : public ::testing::Test {
protected:
    void TearDown() override { ResetSnmpSharedState(); }
};

struct PortTextCase {
    const char* model;
    int32_t port;
    std::string (*helper)(int32_t);
    const char* expected;
};

// The base table is left unfilled, so each text comes from the model name alone. The helpers add a
// zero-based port to a base: for KWO_L_AC, ATM port 47 gives 149 + 47 = 196. The VOVE names shift
// each base up by one.
TEST_F(PortIndexTest, PortTextsFollowTheModelBeforeTheBaseTableIsFilled)
{
    const PortTextCase cases[] = {
        {"KWO_L_DC", 0, PortIfIndexText, "5"},
        {"KWO_VOVE_L_DC", 0, PortIfIndexText, "6"},
        {"UNKNOWN", 0, PortIfIndexText, "5"},
        {"VEQ420_SD", 47, PortIfIndexText, "53"},
        {"KWO_S_AC", 3, PortInterleavedIfIndexText, "56"},
        {"KWO_VOVE_M_AC", 3, PortInterleavedIfIndexText, "57"},
        {"KWO_M_DC", 0, PortFastIfIndexText, "101"},
        {"KWO_VOVE_M_DC", 0, PortFastIfIndexText, "102"},
        {"KWO_L_AC", 47, PortAtmIfIndexText, "196"},
        {"KWO_VOVE_L_AC", 47, PortAtmIfIndexText, "197"},
        {"KWO_L_AC", 1, PortEoaIfIndexText, "583"},
        {"KWO_VOVE_L_AC", 1, PortEoaIfIndexText, "584"},
        {"KWO_VOVE_L_AC", 1, PortNumberText, "2"},
        // Case matters: a lower-case text is not a three-uplink model.
        {"kwo_vove_l_ac", 0, PortIfIndexText, "5"},
        // The port is not checked, and no port overflows.
        {"KWO_L_DC", 2147483647, PortIfIndexText, "2147483652"},
    };
    for (const PortTextCase& c : cases) {
        // Every case uses the same port count, so only the model varies.
        SetCurrentDevice(c.model, 48);
        EXPECT_EQ(c.helper(c.port), c.expected) << c.model << " port " << c.port;
    }
}

TEST_F(PortIndexTest, BaseTableHoldsZeroUntilFilledThenOneWholeSet)
{
    // Before any Fill every entry is 0, so the management PVC text is just the number given: 0 + 2
    // gives "2".
    EXPECT_EQ(IfIndexBaseTable[AtmIfIndexBase], 0);
    EXPECT_EQ(PortManagementPvcIfIndexText(2), "2");

    // After KWO_S_DC, the last entry is 533, so the same call gives 533 + 2 = 535.
    IfIndexBaseTable.Fill("KWO_S_DC");
    const int32_t setA[] = {5, 53, 101, 149, 197, 582, 1, 533};
    for (int i = 0; i < IfIndexBaseCount; ++i)
        EXPECT_EQ(IfIndexBaseTable[static_cast<IfIndexBaseEntry>(i)], setA[i]) << i;
    EXPECT_EQ(PortManagementPvcIfIndexText(2), "535");

    // The second Fill replaces every entry. Set B is set A plus one, except the entry that is 1 in
    // both.
    IfIndexBaseTable.Fill("KWO_VOVE_M_AC");
    const int32_t setB[] = {6, 54, 102, 150, 198, 583, 1, 534};
    for (int i = 0; i < IfIndexBaseCount; ++i)
        EXPECT_EQ(IfIndexBaseTable[static_cast<IfIndexBaseEntry>(i)], setB[i]) << i;

    IfIndexBaseTable.Fill("UNKNOWN");
    // Refilling with "UNKNOWN" brings 5 back, not the VOVE 6.
    EXPECT_EQ(IfIndexBaseTable[DslLineIfIndexBase], 5);
}

TEST_F(PortIndexTest, PortKeyIsTheTenDigitLineIndexAsCharacterCodes)
{
    struct Case {
        const char* model;
        int32_t port;
        const char* expected;
    };
    // The port is one-based here. Port 1 of KWO_L_DC is ifIndex 5, written as "0000000005" in ten
    // digits, which gives nine 48s and then 53. Port 48 is 52, so the key ends "53.50.".
    const Case cases[] = {
        {"KWO_L_DC", 1, "48.48.48.48.48.48.48.48.48.53."},
        {"KWO_L_DC", 48, "48.48.48.48.48.48.48.48.53.50."},
        {"KWO_VOVE_L_DC", 1, "48.48.48.48.48.48.48.48.48.54."},
        // A 16-port model still answers for port 48 (ifIndex 52).
        {"KWO_S_AC", 48, "48.48.48.48.48.48.48.48.53.50."},
        {"VEQ410", 5, "48.48.48.48.48.48.48.48.48.57."},
        {"UNKNOWN", 1, ""},
        {"SOMETHING", 1, ""},
        {"KWO_L_DC", 0, ""},
        {"KWO_L_DC", 49, ""},
        {"KWO_L_DC", -1, ""},
    };
    for (const Case& c : cases) {
        // A port count of 16 for every case shows that the key accepts ports 1 to 48, whatever
        // PortCount says.
        SetCurrentDevice(c.model, 16);
        EXPECT_EQ(PortKeyOidText(c.port), c.expected) << c.model << " port " << c.port;
    }
}

}  // namespace
