// The unicast forwarding list against the simulated device, and the MAC text of an index.

#include <QTreeWidget>

#include "dialogs/bridge/UnicastForwardingTableDlg.h"
#include "tests/bridge/BridgeDialogTest.h"
#include "tests/snmp_ui/GlobalDialog.h"

namespace {

// Each listed row comes back as one "MAC|port|VLAN|status" text, in the order the list holds it,
// so a whole table can be compared at once.
class UnicastForwardingTableDlgTest : public BridgeDialogTest {
protected:
    std::vector<std::string> Listed() const { return Rows(*dialog->UnicastForwardingTableListView); }

    GlobalDialog<TUnicastForwardingTableDialog> dialog{UnicastForwardingTableDialog};
};

TEST_F(UnicastForwardingTableDlgTest, AMacIndexIsShownAsSixUpperCaseOctets)
{
    const struct {
        const char* index;
        const char* text;
    } cases[] = {
        {"0.17.34.51.68.255", "00:11:22:33:44:FF"},
        {"0.1.2.3.4.5", "00:01:02:03:04:05"},
        {"171.205.239.16.32.48.7.9", "AB:CD:EF:10:20:30"},
        // What no MAC octet is stays visible as such.
        {"1.2.3", "01:02:03:??:??:??"},
        {"256.-1.x.4..5", "??:??:??:04:??:05"},
        {"", "??:??:??:??:??:??"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TUnicastForwardingTableDialog::MacIndexToText(c.index), c.text) << c.index;
}

TEST_F(UnicastForwardingTableDlgTest, EachEntryIsARowInWalkOrder)
{
    // Showing the dialog alone reads the table, so no Refresh is needed to fill the list.
    dialog->FormShow();

    EXPECT_EQ(Listed(), (std::vector<std::string>{
                            "00:11:22:33:44:55|Port1(0/35)|1|Learned",
                            "00:11:22:33:44:66|Port1(8/35)|1|Learned",
                            "00:0A:0B:0C:0D:0E|Port2(0/35)|10|Learned",
                            "00:1A:2B:3C:4D:5E|Ethernet port-1|1|Learned",
                            "00:1A:2B:3C:4D:5F|Ethernet port-1|1|Learned",
                            "00:01:02:03:04:05|Ethernet port-2|10|Management",
                        }));
    EXPECT_TRUE(user.MessageTexts().isEmpty());
}

// A bridge port with no known PVC or uplink is shown as "Bridge port N". Status 1 is shown as
// Other and 3 as Learned, while statuses 2 and 4 leave the column empty.
TEST_F(UnicastForwardingTableDlgTest, AnUnknownPortOrStatusIsShownAsItIs)
{
    // Bridge port 0 would find a free cache entry, 77 none, 387 is no uplink of these lists.
    devicesim::SetUnicastEntries(agent->Mib(), {{0, 1, {0, 0, 0, 0, 0, 1}, 1},
                                                {5, 2, {0, 0, 0, 0, 0, 2}, 2},
                                                {77, 3, {0, 0, 0, 0, 0, 3}, 4},
                                                {387, 4, {0, 0, 0, 0, 0, 4}, 3}});

    dialog->RefreshButtonClick();

    EXPECT_EQ(Listed(), (std::vector<std::string>{
                            "00:00:00:00:00:01|Bridge port 0|1|Other",
                            "00:00:00:00:00:02|Port3(0/35)|2|",
                            "00:00:00:00:00:03|Bridge port 77|3|",
                            "00:00:00:00:00:04|Bridge port 387|4|Learned",
                        }));
}

TEST_F(UnicastForwardingTableDlgTest, AnEmptyTableGivesAnEmptyListAndRefreshReplacesTheRows)
{
    dialog->FormShow();
    // The table is emptied only after the first showing filled the list, so an empty result proves
    // that Refresh drops the old rows rather than adding to them.
    devicesim::SetUnicastEntries(agent->Mib(), {});

    dialog->RefreshButtonClick();

    EXPECT_TRUE(Listed().empty());
    EXPECT_TRUE(user.MessageTexts().isEmpty());
}

TEST_F(UnicastForwardingTableDlgTest, TheDeviceHolds4000EntriesAndTheListShowsThemAll)
{
    constexpr size_t Entries = 4000;
    // The simulated table is offered 4001 entries and takes 4000, so the list has to match exactly
    // what the device holds.
    const auto entries = devicesim::LearnedEntries(Entries + 1, {1, 2, 3, 4, 5, 6, 385, 386});
    EXPECT_EQ(devicesim::SetUnicastEntries(agent->Mib(), entries), Entries);

    dialog->RefreshButtonClick();

    const auto rows = Listed();
    ASSERT_EQ(rows.size(), Entries);
    // Walk order: by bridge port, then VLAN and MAC.
    EXPECT_EQ(rows.front(), "00:0A:00:00:00:00|Port1(0/35)|1|Learned");
    // The hex 0F:9F in the last MAC is 3999, counting from the first row's 00:00.
    EXPECT_EQ(rows.back(), "00:0A:00:00:0F:9F|Ethernet port-2|1|Learned");
}

}  // namespace
