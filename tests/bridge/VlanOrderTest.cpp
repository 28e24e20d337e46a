// The orders of the VLAN member lists and of the VLAN view.

#include <gtest/gtest.h>

#include "dialogs/bridge/VLANViewConfigurationDlg.h"
#include "dialogs/common/PortCaptionOrder.h"

namespace {

// Each case gives the expected sign of comparing a with b: uplinks (eth-) come before any Port
// caption, Port captions order by port number as a number (Port2 before Port10), then by the first
// number in the parentheses (1/32 after 0/100), then by the second as a number (0/9 before 0/10).
TEST(VlanOrderTest, MembersSortUplinksFirstThenPvcsByNumber)
{
    struct Case {
        const char* a;
        const char* b;
        int order;
    };
    const Case cases[] = {
        {"eth-1", "eth-2", -1},          {"eth-2", "Port1(0/32)", -1},         {"eth-1", "eth-1", 0},
        {"Port2(0/35)", "Port10(0/33)", -1}, {"Port3(1/32)", "Port3(0/100)", 1}, {"Port3(0/33)", "Port3(0/33)", 0},
        {"Port3(0/9)", "Port3(0/10)", -1},
    };
    for (const Case& c : cases) {
        // Every pair is checked in both orders, so the comparison must be antisymmetric and equal
        // captions must give 0 either way.
        EXPECT_EQ(CompareMemberCaptions(c.a, c.b), c.order) << c.a << " " << c.b;
        EXPECT_EQ(CompareMemberCaptions(c.b, c.a), -c.order) << c.b << " " << c.a;
    }
}

TEST(VlanOrderTest, TheViewSortsVlanIdsAsTextAndPortsAsMembers)
{
    // With 1 the VLAN ID decides even though the ports would order the other way, and it compares
    // as text: "10" sorts before "9".
    EXPECT_LT(CompareVlanViewRows(1, "Port1(0/35)", "10", "eth-1", "9"), 0);
    // With 0 and equal ports the VLAN IDs still decide as text, so "9" comes after "10".
    EXPECT_GT(CompareVlanViewRows(0, "eth-1", "9", "eth-1", "10"), 0);
    EXPECT_LT(CompareVlanViewRows(0, "eth-2", "1", "Port1(0/35)", "1"), 0);
    EXPECT_LT(CompareVlanViewRows(0, "Port2(0/35)", "1", "Port10(0/33)", "1"), 0);
}

}  // namespace
