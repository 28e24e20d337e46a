// The multicast forwarding list against the simulated device: a row per member port of each
// static group, then the private table's entries.

#include <QTreeWidget>

#include "dialogs/bridge/MulticastForwardingTableDlg.h"
#include "tests/bridge/BridgeDialogTest.h"
#include "tests/snmp_ui/GlobalDialog.h"

namespace {

// One multicast MAC shared by every entry of the second test, so its rows differ only by port,
// first field and kind.
const devicesim::MacAddress Group = {0x01, 0x00, 0x5e, 0x7f, 0x00, 0x01};

class MulticastForwardingTableDlgTest : public BridgeDialogTest {
protected:
    // Each row is the view's columns joined by '|': the group, the port, the entry's first field,
    // and Static or Learned.
    std::vector<std::string> Listed() const { return Rows(*dialog->MulticastForwardingTableListView); }

    GlobalDialog<TMulticastForwardingTableDialog> dialog{MulticastForwardingTableDialog};
};

TEST_F(MulticastForwardingTableDlgTest, StaticMembersComeFirstInPortOrderThenThePrivateEntries)
{
    dialog->FormShow();

    EXPECT_EQ(Listed(), (std::vector<std::string>{
                            "01:00:5E:01:02:03|Port1(0/35)|1|Learned",
                            "01:00:5E:01:02:03|Port2(0/35)|1|Learned",
                            "01:00:5E:01:02:03|Ethernet port-1|1|Learned",
                            "01:00:5E:0A:0B:0C|Port1(8/35)|1|Learned",
                        }));
    EXPECT_TRUE(user.MessageTexts().isEmpty());
}

TEST_F(MulticastForwardingTableDlgTest, EachStaticGroupShowsItsMembersOrNone)
{
    // Holds bridge port 6 plus a bit in octet 30, past every DSL port of the 24-port model. Row 40
    // shows only Port4(0/35), so that bit gives no row.
    std::string beyondTheDslPorts = devicesim::PortListOf({6});
    beyondTheDslPorts[30] = 0x01;  // octet 30: no DSL port of a 24-port device
    UseDevice("KWO_M_DC");  // 24 ports
    // An empty member list gives one row with None. In both tables a last field of 1 shows as
    // Static, and the other values here show as Learned.
    devicesim::SetStaticMulticastEntries(agent->Mib(),
                                         {{10, Group, 0, devicesim::PortListOf({386, 6}), 1},
                                          {20, Group, 0, devicesim::PortListOf({}), 3},
                                          {30, Group, 0, std::string("\x04", 1), 1},
                                          {40, Group, 0, beyondTheDslPorts, 5}});
    // Bridge port 386 shows as Ethernet port-2, and port 9 shows by its number.
    devicesim::SetMulticastEntries(agent->Mib(), {{50, Group, 386, 1}, {60, Group, 9, 2}});

    dialog->RefreshButtonClick();

    EXPECT_EQ(Listed(), (std::vector<std::string>{
                            "01:00:5E:7F:00:01|Port4(0/35)|10|Static",
                            "01:00:5E:7F:00:01|Ethernet port-2|10|Static",
                            "01:00:5E:7F:00:01|None|20|Learned",
                            // A list shorter than the device's own: what it holds counts.
                            "01:00:5E:7F:00:01|Port2(0/35)|30|Static",
                            "01:00:5E:7F:00:01|Port4(0/35)|40|Learned",
                            "01:00:5E:7F:00:01|Ethernet port-2|50|Static",
                            "01:00:5E:7F:00:01|Bridge port 9|60|Learned",
                        }));
}

}  // namespace
