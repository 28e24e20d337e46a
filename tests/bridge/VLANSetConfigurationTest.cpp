// The VLAN dialogs against the simulated device: what the set dialog writes (three 49-octet
// lists, a created row first and only), a refused port list taking its new row back, a modify
// keeping members it did not offer, and the management dialog's delete refusals.

#include <QComboBox>
#include <QLineEdit>
#include <QTreeWidget>

#include "dialogs/bridge/VLANManagementDlg.h"
#include "dialogs/bridge/VLANSetConfigurationDlg.h"
#include "dialogs/bridge/VLANViewConfigurationDlg.h"
#include "dialogs/bridge/VlanMembers.h"
#include "platform/ui/HandlerGuard.h"
#include "snmp/PortList.h"
#include "snmp/PortPvcCache.h"
#include "tests/snmp_ui/DeviceChanges.h"
#include "tests/snmp_ui/DeviceDialogTest.h"
#include "tests/snmp_ui/GlobalDialog.h"
#include "tools/devicesim/AtmBridgeModule.h"
#include "tools/devicesim/ConfigTables.h"

namespace {

using devicesim::ParseOid;

class VlanDialogTest : public DeviceDialogTest {
protected:
    // Marking the PVC cache dirty makes it be read again from this test's device. The management
    // dialog's showing then loads the VLAN list that the set and view dialogs work from.
    void SetUp() override
    {
        DeviceDialogTest::SetUp();
        PortPvcCache.Dirty = 1;
        management->FormShow();
    }

    // These are cells of the private VLAN entry. Column 20 is the row status, 2 the name, and 3, 4
    // and 5 the egress, forbidden and untagged lists.
    static snmp::Oid VlanCell(uint32_t column, uint32_t vlan) { return Private(".3.8.1." + std::to_string(column) + "." + std::to_string(vlan)); }

    // The non-member rows with these captions selected, as the operator's clicks leave them.
    void SelectNonMembers(std::initializer_list<const char*> captions)
    {
        set->VLANSetListView1->clearSelection();
        for (const char* caption : captions) {
            const auto found = set->VLANSetListView1->findItems(caption, Qt::MatchExactly, 0);
            ASSERT_EQ(found.size(), 1) << caption;
            found.first()->setSelected(true);
        }
    }

    void OpenAdd(const char* id, const char* name)
    {
        // The mode must be set before the showing, so that the form opens for an add with empty
        // fields.
        set->SetAddMode();
        set->FormShow();
        set->VLANSetEdit1->setText(id);
        set->VLANSetEdit2->setText(name);
    }

    GlobalDialog<TVLANViewConfigurationDialog> view{VLANViewConfigurationDialog};
    GlobalDialog<TVLANSetConfigurationDialog> set{VLANSetConfigurationDialog};
    GlobalDialog<TVLANManagementDialog> management{VLANManagementDialog};
};

TEST_F(VlanDialogTest, AddWritesTheMembersAsThreeListsOfFortyNineOctetsAfterTheRowIsMade)
{
    OpenAdd("20", "video");
    SelectNonMembers({"eth-1", "eth-2", "Port1(0/35)", "Port2(0/35)"});
    set->JoinBtnClick();  // tagging as VLAN 1 has it: every member untagged there
    const int32_t pvcA = MemberPosition("Port1(0/35)");
    const int32_t pvcB = MemberPosition("Port2(0/35)");
    // A PVC with no bridge port has position 0 and would set no octet, so the list below would not
    // name it.
    ASSERT_GT(pvcA, 0);
    ASSERT_GT(pvcB, 0);
    agent->ClearLog();
    set->AddBtnClick();

    const auto sets = Sets();
    // The first SET makes the row from its status and name alone. The second carries the three
    // lists, each 49 octets, which is 392 bits and enough for bridge port 386.
    ASSERT_EQ(sets.size(), 2u);
    ASSERT_EQ(sets[0].bindings.size(), 2u);
    EXPECT_EQ(sets[0].bindings[0].name, VlanCell(20, 20));
    EXPECT_EQ(sets[0].bindings[1].name, VlanCell(2, 20));
    ASSERT_EQ(sets[1].bindings.size(), 3u);
    const std::string expected = PortListOf({pvcA, pvcB, 385, 386});
    EXPECT_EQ(sets[1].bindings[0].value.bytes, expected);
    // Every member is untagged, so the untagged list is the same as egress and no port is
    // forbidden.
    EXPECT_EQ(sets[1].bindings[1].value.bytes, std::string(49, '\0'));
    EXPECT_EQ(sets[1].bindings[2].value.bytes, expected);
    EXPECT_EQ(Octets(VlanCell(3, 20)), expected);
    EXPECT_TRUE(user.MessageTexts().isEmpty()) << user.MessageTexts().join("|").toStdString();
    // A successful add also puts the new ID into the shared list of VLAN IDs.
    EXPECT_EQ(VlanIdTexts, (std::vector<std::string>{"1", "20"}));
}

TEST_F(VlanDialogTest, ARefusedCreateSendsNoPortLists)
{
    OpenAdd("30", "data");
    SelectNonMembers({"eth-1"});
    set->JoinBtnClick();
    RefuseSets(VlanCell(20, 30));
    agent->ClearLog();
    set->AddBtnClick();

    // The only SET is the refused create, so no port list is written for a row that does not
    // exist.
    EXPECT_EQ(Sets().size(), 1u);
    EXPECT_EQ(user.MessageTexts(), QStringList{"create vlan static failed"});
}

TEST_F(VlanDialogTest, ARefusedPortListTakesTheNewRowBack)
{
    OpenAdd("40", "voice");
    SelectNonMembers({"eth-1"});
    set->JoinBtnClick();
    RefuseSets(VlanCell(3, 40));
    agent->ClearLog();
    set->AddBtnClick();

    const auto sets = Sets();
    // After the refused lists, a third SET writes 6 (destroy) to the new row's status, so its name
    // cell is gone again.
    ASSERT_EQ(sets.size(), 3u);
    ASSERT_EQ(sets[2].bindings.size(), 1u);
    EXPECT_EQ(sets[2].bindings[0].name, VlanCell(20, 40));
    EXPECT_EQ(sets[2].bindings[0].value.number, 6);
    EXPECT_EQ(Octets(VlanCell(2, 40)), "<none>");
    ASSERT_EQ(user.MessageTexts().size(), 1);
    EXPECT_TRUE(user.MessageTexts()[0].startsWith("Set VLAN's Egress, Forbidden Egress and Untagged ports status failed."));
}

// Each SET of an add refused in turn (the row, then its three port lists): the operator is told
// and the device's VLAN table is as it was, so that the same ID and name can be added again.
struct VlanRefusal {
    const char* name;
    int refusedSet;
    const char* message;  // how the message begins
};

// SETs are counted from 1 in the order the add sends them: the row first, then the one SET of all
// three lists.
const VlanRefusal VlanRefusals[] = {
    {"Row", 1, "create vlan static failed"},
    {"PortLists", 2, "Set VLAN's Egress, Forbidden Egress and Untagged ports status failed."},
};

class VlanRefusedStep : public VlanDialogTest, public ::testing::WithParamInterface<VlanRefusal> {};

TEST_P(VlanRefusedStep, LeavesTheVlanTableAsItWas)
{
    OpenAdd("40", "voice");
    SelectNonMembers({"eth-1", "Port1(0/35)"});
    set->JoinBtnClick();
    // The snapshot of the VLAN table is taken after the operator's choices and before the add, so
    // only the add's SETs could change it.
    const DeviceChanges changes(agent->Mib(), {Private(".3.8")});
    devicesim::Faults faults;
    faults.refusedSet = GetParam().refusedSet;
    agent->SetFaults(faults);
    set->AddBtnClick();
    ASSERT_EQ(user.MessageTexts().size(), 1);
    EXPECT_TRUE(user.MessageTexts()[0].startsWith(GetParam().message)) << user.MessageTexts()[0].toStdString();
    EXPECT_EQ(changes.Since(), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(Steps, VlanRefusedStep, ::testing::ValuesIn(VlanRefusals),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(VlanDialogTest, ModifyKeepsAnUplinkTheDialogDidNotOffer)
{
    // The device does not name uplink 2 as bridge port 386's interface: no "eth-2" row.
    agent->Mib().Set(ParseOid(".1.3.6.1.2.1.17.1.4.1.2.386"), snmp::AsnValue::MakeInteger(7));
    set->SetModifyMode();
    set->VLANSetComboBox1->setCurrentIndex(0);  // VLAN 1, every port a member
    // FormShow asks a question here, and the scripted Yes answers it.
    user.ScriptAnswer(platform::ui::Answer::Yes);
    set->FormShow();
    ASSERT_TRUE(set->VLANSetListView2->findItems("eth-2", Qt::MatchExactly, 0).isEmpty());
    set->VLANSetListView2->clearSelection();
    set->VLANSetListView2->findItems("eth-1", Qt::MatchExactly, 0).first()->setSelected(true);
    set->LeaveBtnClick();
    agent->ClearLog();
    set->ApplyBtnClick();

    ASSERT_EQ(Sets().size(), 1u);
    EXPECT_EQ(user.MessageTexts().last(), "Modify success");
    const std::string egress = Octets(VlanCell(3, 1));
    // Only eth-1 left, so the egress list loses uplink 1 but still keeps the uplink it never
    // showed, in both egress and untagged.
    EXPECT_FALSE(PortListHas(egress, Uplink1BridgePort));
    EXPECT_TRUE(PortListHas(egress, Uplink2BridgePort));
    EXPECT_TRUE(PortListHas(Octets(VlanCell(5, 1)), Uplink2BridgePort));
    EXPECT_EQ(egress.size(), 49u);
}

// Members tagged and untagged, non-members forbidden and not, on PVCs of the model's first and
// last DSL ports whose bridge ports fill more than one octet: each list goes to its own column,
// so that no two columns could be taken for one another.
class VlanListsOfAModel : public VlanDialogTest, public ::testing::WithParamInterface<const char*> {
protected:
    void SetUp() override
    {
        // The base SetUp has already read the default device, so after the model is switched its
        // PVCs are set again and both the cache and the management list are reread.
        VlanDialogTest::SetUp();
        UseDevice(GetParam());
        const int32_t last = devicesim::FindModel(GetParam())->dslPorts;
        std::vector<devicesim::SimulatedPvc> pvcs;
        // Bridge ports 1 to 8 fill the first octet of a port list, so the last port's two PVCs, at
        // 9 and 10, land in the second.
        for (int32_t port = 1; port <= 8; ++port)
            pvcs.push_back({.port = port});  // bridge ports 1 to 8
        pvcs.push_back({.port = last});      // 9
        pvcs.push_back({.port = last, .vpi = 8});  // 10
        ASSERT_EQ(devicesim::SetPvcs(agent->Mib(), *devicesim::FindModel(GetParam()), pvcs), pvcs.size());
        lastPvc = "Port" + std::to_string(last) + "(0/35)";
        lastPvc8 = "Port" + std::to_string(last) + "(8/35)";
        PortPvcCache.Dirty = 1;
        management->FormShow();
    }

    // Only the row `caption` of `list` selected; its flag turned to `flag` by the operator's
    // click on the flag column.
    void Flag(QTreeWidget& list, const std::string& caption, const char* flag)
    {
        const auto found = list.findItems(QString::fromStdString(caption), Qt::MatchExactly, 0);
        ASSERT_EQ(found.size(), 1) << caption;
        list.clearSelection();
        found.first()->setSelected(true);
        // One click on column 1 is expected to turn the flag over to the other value, U to T or V
        // to X, so the check below fails if it does not.
        if (found.first()->text(1) != flag)
            &list == set->VLANSetListView1 ? set->VLANSetListView1Click(1) : set->VLANSetListView2Click(1);
        EXPECT_EQ(found.first()->text(1), flag) << caption;
    }

    // Each row of a list as its caption and flag.
    static std::vector<std::string> Flags(const QTreeWidget& list)
    {
        std::vector<std::string> rows;
        for (int i = 0; i < list.topLevelItemCount(); ++i)
            rows.push_back((list.topLevelItem(i)->text(0) + " " + list.topLevelItem(i)->text(1)).toStdString());
        return rows;
    }

    // The port-list SET: each binding as "column.vlan=bridge ports".
    std::vector<std::string> PortListSet(const devicesim::ReceivedRequest& request) const
    {
        // Each binding name has the entry's prefix stripped to leave "column.vlan", and its octets
        // are decoded into bridge port numbers.
        std::vector<std::string> texts;
        const snmp::Oid entry = Private(".3.8.1");
        for (const auto& binding : request.bindings) {
            std::string text;
            for (size_t i = entry.size(); i < binding.name.size(); ++i)
                text += (text.empty() ? "" : ".") + std::to_string(binding.name[i]);
            text += "=";
            for (const uint32_t port : devicesim::PortsOf(binding.value.bytes))
                text += (text.back() == '=' ? "" : ",") + std::to_string(port);
            EXPECT_EQ(binding.value.bytes.size(), 49u) << text;
            texts.push_back(text);
        }
        return texts;
    }

    std::string lastPvc;
    std::string lastPvc8;
};

TEST_P(VlanListsOfAModel, AddWritesEachListIntoItsOwnColumn)
{
    OpenAdd("20", "video");
    SelectNonMembers({"eth-1", "Port1(0/35)", lastPvc.c_str(), lastPvc8.c_str()});
    set->JoinBtnClick();
    Flag(*set->VLANSetListView2, "eth-1", "U");
    Flag(*set->VLANSetListView2, "Port1(0/35)", "T");
    Flag(*set->VLANSetListView2, lastPvc, "U");
    Flag(*set->VLANSetListView2, lastPvc8, "T");
    Flag(*set->VLANSetListView1, "eth-2", "V");
    Flag(*set->VLANSetListView1, "Port2(0/35)", "V");
    agent->ClearLog();
    set->AddBtnClick();

    const auto sets = Sets();
    ASSERT_EQ(sets.size(), 2u);
    // Egress holds all four members. The forbidden list holds the two V non-members, eth-2 (386)
    // and Port2(0/35) (2). Untagged holds the U members, eth-1 (385) and the last port's first PVC
    // (9).
    EXPECT_EQ(PortListSet(sets[1]), (std::vector<std::string>{"3.20=1,9,10,385", "4.20=2,386", "5.20=9,385"}));
    EXPECT_EQ(Octets(VlanCell(3, 20)), PortListOf({1, 9, 10, 385}));
    EXPECT_EQ(Octets(VlanCell(4, 20)), PortListOf({2, 386}));
    EXPECT_EQ(Octets(VlanCell(5, 20)), PortListOf({9, 385}));
    EXPECT_TRUE(user.MessageTexts().isEmpty()) << user.MessageTexts().join("|").toStdString();
}

TEST_P(VlanListsOfAModel, ModifyShowsAndWritesEachListFromItsOwnColumn)
{
    devicesim::SetVlan(agent->Mib(), {30, "data", {1, 9, 10, 385}, {9, 385}});
    // The forbidden list is set separately, since the VLAN row given above carries only the egress
    // and untagged lists.
    agent->Mib().Set(VlanCell(4, 30), snmp::AsnValue::MakeOctets(PortListOf({3, 386})));
    management->FormShow();
    set->SetModifyMode();
    // Item 1 is VLAN 30, which comes after VLAN 1.
    set->VLANSetComboBox1->setCurrentIndex(1);
    set->FormShow();
    EXPECT_EQ(Flags(*set->VLANSetListView2), (std::vector<std::string>{"eth-1 U", "Port1(0/35) T", lastPvc + " U",
                                                                       lastPvc8 + " T"}));
    const std::vector<std::string> nonMembers = Flags(*set->VLANSetListView1);
    EXPECT_EQ(std::count(nonMembers.begin(), nonMembers.end(), "eth-2 V"), 1);
    EXPECT_EQ(std::count(nonMembers.begin(), nonMembers.end(), "Port3(0/35) V"), 1);
    EXPECT_EQ(std::count_if(nonMembers.begin(), nonMembers.end(), [](const std::string& row) { return row.ends_with(" V"); }), 2);

    // Port 1's PVC becomes untagged and the last port's first PVC tagged; port 2's PVC joins
    // tagged and port 3's is no longer forbidden.
    Flag(*set->VLANSetListView2, "Port1(0/35)", "U");
    Flag(*set->VLANSetListView2, lastPvc, "T");
    Flag(*set->VLANSetListView1, "Port3(0/35)", "X");
    SelectNonMembers({"Port2(0/35)"});
    set->JoinBtnClick();
    Flag(*set->VLANSetListView2, "Port2(0/35)", "T");
    agent->ClearLog();
    set->ApplyBtnClick();

    const auto sets = Sets();
    ASSERT_EQ(sets.size(), 1u);
    // Port 2 joins egress. Forbidden keeps only 386 once port 3 is cleared. Untagged gains port 1
    // and loses 9 after the two flag changes.
    EXPECT_EQ(PortListSet(sets[0]), (std::vector<std::string>{"3.30=1,2,9,10,385", "4.30=386", "5.30=1,385"}));
    EXPECT_EQ(user.MessageTexts(), QStringList{"Modify success"});
}

INSTANTIATE_TEST_SUITE_P(Models, VlanListsOfAModel, ::testing::Values("KWO_S_DC", "KWO_L_DC"));

TEST_F(VlanDialogTest, AddChecksItsFieldsBeforeAnythingIsSent)
{
    struct Case {
        const char* id;
        const char* name;
        const char* message;
    };
    const Case cases[] = {
        {"1", "a", "VLAN ID should be between 2~4095."},
        {"0", "a", "VLAN ID should be between 2~4095."},
        {"4096", "a", "VLAN ID should be between 2~4095."},
        {"2", "", "VLAN Name shouldn't be empty."},
        {"7", "a", "Can't add a VLAN with existed VLAN ID."},
        {"007", "a", "Can't add a VLAN with existed VLAN ID."},  // the VLAN the device would address
        {"4095", "seven", "Can't add a VLAN with existed VLAN name."},
        {"x", "a", "'x' is not a valid integer value"},
    };
    devicesim::SetVlan(agent->Mib(), {7, "seven", {}, {}});
    management->FormShow();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        OpenAdd(c.id, c.name);
        user.Clear();
        agent->ClearLog();
        user.ScriptAnswer(platform::ui::Answer::Yes);  // no members
        platform::ui::RunHandler([this] { set->AddBtnClick(); });
        EXPECT_TRUE(Sets().empty());
        ASSERT_FALSE(user.MessageTexts().isEmpty());
        EXPECT_EQ(user.MessageTexts().last(), c.message);
    }
}

TEST(VlanMembersTest, APvcWithoutABridgePortChangesNoOctet)
{
    // Bridge port 0 is given as both a member and a forbidden port and sets no bit in any list.
    // Member 9, with the flag false, is in egress only.
    const VlanPortLists lists = EncodeVlanMembers({{0, true}, {9, false}}, {{0, true}}, {});
    EXPECT_EQ(lists.egress, PortListOf({9}));
    EXPECT_EQ(lists.forbidden, std::string(49, '\0'));
    EXPECT_EQ(lists.untagged, std::string(49, '\0'));
}

TEST_F(VlanDialogTest, TheDefaultVlanIsNeverDeleted)
{
    // The first row is VLAN 1, which is refused before any question is asked or SET sent.
    management->VLANListView->topLevelItem(0)->setSelected(true);
    ASSERT_EQ(SelectedVlanId, 1);
    agent->ClearLog();
    management->DeleteBtnClick();
    EXPECT_TRUE(Sets().empty());
    EXPECT_EQ(user.MessageTexts(), QStringList{"Can't delete default VLAN!Please select another VLAN"});
}

TEST_F(VlanDialogTest, ARefusedDeleteIsReported)
{
    devicesim::SetVlan(agent->Mib(), {50, "guest", {}, {}});
    management->FormShow();
    management->VLANListView->topLevelItem(1)->setSelected(true);
    // Refusing the row status cell makes the delete fail, so both rows stay listed.
    RefuseSets(VlanCell(20, 50));
    user.ScriptAnswer(platform::ui::Answer::Yes);
    management->DeleteBtnClick();
    ASSERT_FALSE(user.MessageTexts().isEmpty());
    EXPECT_EQ(user.MessageTexts().last(), "Delete VLAN failed!");
    EXPECT_EQ(management->VLANListView->topLevelItemCount(), 2);
}

TEST_F(VlanDialogTest, TheViewShowsEachMemberOnceWithItsTagging)
{
    devicesim::SetVlan(agent->Mib(), {60, "iptv", {385}, {}});
    management->FormShow();
    // With ID -1 the view lists the members of all VLANs, which puts the new VLAN 60's rows last
    // and hides the field that shows a single ID.
    SelectedVlanId = -1;
    view->FormShow();
    // All VLANs: VLAN 60's tagged uplink follows VLAN 1's rows.
    const int rows = view->VLANViewListView->topLevelItemCount();
    ASSERT_GT(rows, 1);
    const QTreeWidgetItem* last = view->VLANViewListView->topLevelItem(rows - 1);
    EXPECT_EQ(last->text(0), "eth-1");
    EXPECT_EQ(last->text(1), "60");
    EXPECT_EQ(last->text(2), "  T");
    EXPECT_TRUE(view->VLANViewEdit1->isHidden());
}

}  // namespace
