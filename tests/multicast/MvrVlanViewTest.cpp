// The MVR VLAN view: the members shown from the channel's member list, and what Apply writes to
// every channel of the VLAN and to the VLAN's own port lists, whose other members stay.

#include <QLineEdit>
#include <QTreeWidget>

#include "dialogs/multicast/MVRChannelConfigurationDlg.h"
#include "dialogs/multicast/MVRVLANViewDlg.h"
#include "tests/multicast/MvrTest.h"
#include "tests/snmp/BrokenWalk.h"
#include "tests/snmp_ui/GlobalDialog.h"

namespace {

using Texts = std::vector<std::string>;

// Every test starts from two PVCs, Port1(0/35) and Port2(0/35) on bridge ports 1 and 2, which the
// view lists after the uplink rows.
class MvrVlanViewTest : public MvrTest {
protected:
    void SetUp() override
    {
        MvrTest::SetUp();
        Give({{1, 0, 35}, {2, 0, 35}});
    }
    // The channel list read, then the view opened for `group`.
    void Open(const std::string& group)
    {
        // The view finds its group among the rows the channel list read, so the list is shown
        // before SelectedMvrGroupIp is set and the view shown.
        list->FormShow();
        SelectedMvrGroupIp = group;
        view->FormShow();
        Forget();
    }
    QStringList Rows() const { return ListRows(*view->MVRVLANViewListView); }
    // Selects the row, moves the pointer to x 150 in the value column and clicks, which flips the
    // row between Member and Non-Member.
    void Switch(int row)
    {
        view->MVRVLANViewListView->setCurrentItem(view->MVRVLANViewListView->topLevelItem(row));
        view->MVRVLANViewListViewMouseMove(150);
        view->MVRVLANViewListViewClick();
    }
    std::string Members(const std::string& group) const
    {
        // The expected SET text for the channel's member column, indexed by the group with the
        // .0.0.0.0.0 suffix; the caller appends the hex port list.
        return "P.8.5.1.6." + group + ".0.0.0.0.0=x";
    }

    GlobalDialog<TMVRChannelConfigurationDialog> list{MVRChannelConfigurationDialog};
    GlobalDialog<TMVRVLANViewDialog> view{MVRVLANViewDialog};
};

// The egress and untagged lists differ, and each goes to its own column, on a 48- and a
// 16-port model.
TEST_F(MvrVlanViewTest, UplinksAreTaggedAndPvcsUntaggedMembers)
{
    for (const char* model : {"KWO_L_DC", "KWO_S_DC"}) {
        SCOPED_TRACE(model);
        UseDevice(model);
        Give({{1, 0, 35}, {2, 0, 35}});
        devicesim::SetVlan(agent->Mib(), {100, "mcvlan-100", {385, 386}, {}});
        devicesim::AddMvrChannel(agent->Mib(), "239.1.1.1", 100, {385, 386});
        user.Clear();
        Open("239.1.1.1");
        EXPECT_EQ(view->VLANIDEdit->text(), "100");
        EXPECT_EQ(Rows(),
                  QStringList({"eth-1 Member", "eth-2 Member", "Port1(0/35) Non-Member", "Port2(0/35) Non-Member"}));
        // Switch(1) drops eth-2 (bridge port 386) and Switch(2) adds Port1(0/35) (bridge port 1),
        // so the members become {1, 385}.
        Switch(1);
        Switch(2);
        view->ApplyButtonClick();
        const std::string members = PortsHex({1, 385});
        // The channel and the VLAN egress list take {1, 385}, but the untagged list takes only PVC
        // port 1, as the uplinks stay tagged.
        EXPECT_EQ(SetTexts(), Texts({Members("239.1.1.1") + members,
                                     "P.3.8.1.3.100=x" + members + " P.3.8.1.5.100=x" + PortsHex({1})}));
        EXPECT_EQ(user.MessageTexts(), QStringList({"Apply ok."}));
        EXPECT_EQ(Rows(),
                  QStringList({"eth-1 Member", "eth-2 Non-Member", "Port1(0/35) Member", "Port2(0/35) Non-Member"}));
    }
}

TEST_F(MvrVlanViewTest, TheVlansOtherMembersKeepTheirMembership)
{
    // The third uplink (bridge port 387) has no row in the view.
    UseDevice("KWO_VOVE_L_DC");
    Give({{1, 0, 35}, {2, 0, 35}});
    devicesim::SetVlan(agent->Mib(), {100, "mcvlan-100", {2, 385, 387}, {2, 387}});
    devicesim::AddMvrChannel(agent->Mib(), "239.1.1.1", 100, {2, 385});
    Open("239.1.1.1");
    ASSERT_EQ(Rows(), QStringList({"eth-1 Member", "eth-2 Non-Member", "Port1(0/35) Non-Member", "Port2(0/35) Member"}));
    // Switch(2) adds Port1(0/35) and Switch(3) drops Port2(0/35), bridge port 2.
    Switch(2);
    Switch(3);
    view->ApplyButtonClick();
    // Egress {2, 385, 387} loses 2 and gains 1, giving {1, 385, 387}; untagged {2, 387} gives {1,
    // 387}; 387, absent from the view, stays in both.
    EXPECT_EQ(Octets(Private(".3.8.1.3.100")), devicesim::PortListOf({1, 385, 387}));
    EXPECT_EQ(Octets(Private(".3.8.1.5.100")), devicesim::PortListOf({1, 387}));
    EXPECT_EQ(Octets(Private(".8.5.1.6.239.1.1.1.0.0.0.0.0")), devicesim::PortListOf({1, 385}));
}

TEST_F(MvrVlanViewTest, EveryChannelOfTheVlanGetsTheSameMembers)
{
    devicesim::SetVlan(agent->Mib(), {100, "mcvlan-100", {}, {}});
    devicesim::AddMvrChannel(agent->Mib(), "239.1.1.1", 100);
    devicesim::AddMvrChannel(agent->Mib(), "239.1.1.2", 100);
    devicesim::AddMvrChannel(agent->Mib(), "239.1.1.3", 200);
    Open("239.1.1.2");
    Switch(2);
    view->ApplyButtonClick();
    const std::string egress = "P.3.8.1.3.100=x" + PortsHex({1}) + " P.3.8.1.5.100=x" + PortsHex({1});
    EXPECT_EQ(SetTexts(), Texts({Members("239.1.1.1") + PortsHex({1}), egress, Members("239.1.1.2") + PortsHex({1}),
                                 egress}));
}

TEST_F(MvrVlanViewTest, ClearThenApplyEmptiesTheMembers)
{
    devicesim::SetVlan(agent->Mib(), {100, "mcvlan-100", {1, 2, 385}, {1, 2}});
    devicesim::AddMvrChannel(agent->Mib(), "239.1.1.1", 100, {1, 2, 385});
    Open("239.1.1.1");
    // Button1Click turns every row Non-Member, so Apply writes an empty port list to the channel
    // and to both VLAN columns.
    view->Button1Click();
    view->ApplyButtonClick();
    EXPECT_EQ(Octets(Private(".3.8.1.3.100")), devicesim::PortListOf({}));
    EXPECT_EQ(Octets(Private(".3.8.1.5.100")), devicesim::PortListOf({}));
    EXPECT_EQ(Octets(Private(".8.5.1.6.239.1.1.1.0.0.0.0.0")), devicesim::PortListOf({}));
}

// A device that answers the first channel again ends the channel walk there: the second
// channel is not reached, so its view shows nothing and Apply writes nothing.
TEST_F(MvrVlanViewTest, AChannelWalkThatRepeatsARowEndsThere)
{
    devicesim::SetVlan(agent->Mib(), {100, "mcvlan-100", {385, 386}, {}});
    devicesim::AddMvrChannel(agent->Mib(), "239.1.1.1", 100, {385});
    devicesim::AddMvrChannel(agent->Mib(), "239.1.1.2", 100, {386});
    Open("239.1.1.2");
    // The view had rows before the break, so the empty list afterwards comes from the repeated
    // row.
    ASSERT_FALSE(Rows().isEmpty());

    const snmp::Oid first = Private(".8.5.1.5.239.1.1.1.0.0.0.0.0");
    BreakWalk(*agent, first, first);
    view->RefreshButtonClick();
    EXPECT_TRUE(Rows().isEmpty());
    view->ApplyButtonClick();
    EXPECT_TRUE(Sets().empty());
}

TEST_F(MvrVlanViewTest, AGroupTheDeviceNoLongerHasShowsNothingAndApplyWritesNothing)
{
    devicesim::AddMvrChannel(agent->Mib(), "239.1.1.1", 1);
    Open("239.1.1.1");
    ASSERT_FALSE(Rows().isEmpty());
    // Removing the whole channel table leaves the group unfound on refresh; Apply then sends no
    // SET and shows no message, not even Apply ok.
    agent->Mib().RemoveSubtree(devicesim::MvrChannelEntry());
    view->RefreshButtonClick();
    EXPECT_TRUE(Rows().isEmpty());
    view->ApplyButtonClick();
    EXPECT_TRUE(Sets().empty());
    EXPECT_TRUE(user.MessageTexts().isEmpty());
}

}  // namespace
