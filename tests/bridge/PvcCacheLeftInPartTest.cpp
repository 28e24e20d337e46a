// The bridging dialogs against a port/PVC cache that a refresh left in part (each of its four
// walks stopped each way): a write from the cache in a later handler sends nothing and says the
// read's failure, once, until a refresh reaches its end; a list shows none of that cache.

#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include <QComboBox>
#include <QLineEdit>
#include <QTreeWidget>

#include "dialogs/bridge/GVRPPortsDlg.h"
#include "dialogs/bridge/LimitMACNumberDlg.h"
#include "dialogs/bridge/MulticastForwardingTableDlg.h"
#include "dialogs/bridge/UnicastForwardingTableDlg.h"
#include "dialogs/bridge/VLANManagementDlg.h"
#include "dialogs/bridge/VLANPortDlg.h"
#include "dialogs/bridge/VLANSetConfigurationDlg.h"
#include "dialogs/bridge/VLANViewConfigurationDlg.h"
#include "platform/ui/HandlerGuard.h"
#include "snmp/PortPvcCache.h"
#include "snmp/ui/PortPvcCacheRefresh.h"
#include "snmp/ui/ScalarScreen.h"
#include "tests/bridge/BridgeDialogTest.h"
#include "tests/snmp_ui/GlobalDialog.h"
#include "tests/snmp_ui/NoPortOpener.h"
#include "tests/snmp_ui/PortPvcCacheBreakTest.h"
#include "tools/devicesim/ConfigTables.h"

namespace bridge_cache_left_in_part {

class PvcCacheLeftInPartTest : public cache_break::BreakTest<BridgeDialogTest> {
protected:
    void SetUp() override
    {
        BridgeDialogTest::SetUp();
        // VLAN 10 holds uplink 1 and Port1(0/35) (bridge port 1).
        devicesim::SetVlan(agent->Mib(), {.id = 10, .name = "ten", .egress = {385, 1}, .untagged = {}});
    }

    // Another dialog's showing, which reads the cache as every reader does: the dialogs whose
    // own showing empties their lists meet a cache left in part only so.
    static void AnotherReadersShowing()
    {
        screen::BeginDeviceHandler();
        (void)PreparePortPvcCacheForReading(PortPvcCache);
    }

    // The non-member row `caption` selected and joined, as the operator's clicks do.
    void Join(const char* caption)
    {
        const auto found = set->VLANSetListView1->findItems(caption, Qt::MatchExactly, 0);
        ASSERT_EQ(found.size(), 1) << caption;
        set->VLANSetListView1->clearSelection();
        found.first()->setSelected(true);
        platform::ui::RunHandler([this] { set->JoinBtnClick(); });
    }

    // The whole PVC range of a start and an end list.
    static void ChooseEveryPvc(QComboBox& start, QComboBox& end)
    {
        ASSERT_EQ(start.count(), 6);
        start.setCurrentIndex(0);
        end.setCurrentIndex(end.count() - 1);
    }

    NoPortOpener noPortOpener;
    GlobalDialog<TVLANManagementDialog> management{VLANManagementDialog};
    GlobalDialog<TVLANSetConfigurationDialog> set{VLANSetConfigurationDialog};
    GlobalDialog<TVLANViewConfigurationDialog> view{VLANViewConfigurationDialog};
    GlobalDialog<TVLANPortDialog> ports{VLANPortDialog};
    GlobalDialog<TGVRPPortsDialog> gvrp{GVRPPortsDialog};
    GlobalDialog<TLimitMACNumberDialog> macLimit{LimitMACNumberDialog};
    GlobalDialog<TUnicastForwardingTableDialog> unicast{UnicastForwardingTableDialog};
    GlobalDialog<TMulticastForwardingTableDialog> multicast{MulticastForwardingTableDialog};
};

// ---- Writes --------------------------------------------------------------------------------

struct WriteCase {
    std::function<void()> show;        // the dialog's read handler, then the operator's choices
    std::function<void()> failedRead;  // the handler whose refresh of the cache stops
    std::function<void()> write;
    size_t sets;                       // what the write sends after a whole read
};

const char* const WriteCaseNames[] = {
    "VlanSetAddAfterItsOwnShowing",   "VlanSetAddAfterAnotherReader",  "VlanSetApplyAfterItsOwnShowing",
    "VlanSetApplyAfterAnotherReader", "VlanPortsApply",                "GvrpPortsApply",
    "MacLimitApply",
};

class PvcCacheWriteTest : public PvcCacheLeftInPartTest, public ::testing::WithParamInterface<std::tuple<int, int>> {
protected:
    std::vector<WriteCase> Cases()
    {
        const auto showAdd = [this] {
            platform::ui::RunHandler([this] {
                management->RefreshBtnClick();
                set->SetAddMode();
                set->FormShow();
            });
            set->VLANSetEdit1->setText("30");
            set->VLANSetEdit2->setText("thirty");
            Join("Port1(0/35)");
        };
        const auto showModify = [this] {
            platform::ui::RunHandler([this] { management->RefreshBtnClick(); });
            set->SetModifyMode();
            ASSERT_EQ(set->VLANSetComboBox1->count(), 2);
            set->VLANSetComboBox1->setCurrentIndex(1);  // VLAN 10
            platform::ui::RunHandler([this] { set->FormShow(); });
            ASSERT_EQ(Rows(*set->VLANSetListView2), (std::vector<std::string>{"eth-1|T", "Port1(0/35)|T"}));
        };
        const auto setShowing = [this] { set->RefreshBtnClick(); };
        const auto add = [this] { set->AddBtnClick(); };
        const auto apply = [this] { set->ApplyBtnClick(); };
        const auto another = [] { AnotherReadersShowing(); };
        return {
            // Its showing empties the member lists and keeps the read's failure for a write.
            {showAdd, setShowing, add, 2},
            {showAdd, another, add, 2},
            {showModify, setShowing, apply, 1},
            {showModify, another, apply, 1},
            {[this] {
                 platform::ui::RunHandler([this] { ports->FormShow(); });
                 ChooseEveryPvc(*ports->VLANPortsComboBox1, *ports->VLANPortsComboBox2);
                 ports->VLANPortsEdit1->setText("10");
             },
             another, [this] { ports->ApplyBtnClick(); }, 6},
            {[this] {
                 platform::ui::RunHandler([this] { gvrp->FormShow(); });
                 ChooseEveryPvc(*gvrp->GVRPInfoComboBox1, *gvrp->GVRPInfoComboBox2);
             },
             another, [this] { gvrp->ApplyBtnClick(); }, 6},
            {[this] {
                 platform::ui::RunHandler([this] { macLimit->FormShow(); });
                 ASSERT_EQ(macLimit->LimitMACNumberComboBox->count(), 8);
                 macLimit->LimitMACNumberComboBox->setCurrentIndex(2);  // Port1(0/35)
                 macLimit->LimitMACNumber->setText("100");
             },
             another, [this] { macLimit->ApplyBtnClick(); }, 3},
        };
    }
};

TEST_P(PvcCacheWriteTest, NoSetGoesOutFromACacheLeftInPartUntilARefreshReachesItsEnd)
{
    const auto [index, breakIndex] = GetParam();
    const std::vector<WriteCase> cases = Cases();
    ASSERT_EQ(cases.size(), std::size(WriteCaseNames));
    const WriteCase& c = cases[static_cast<size_t>(index)];

    // After a whole refresh the choices are made again and the write goes out.
    const auto written = [&] {
        EXPECT_EQ(Sets().size(), c.sets);
        EXPECT_FALSE(user.MessageTexts().contains(cache_break::ReadFailed));
    };
    RefusedUntilWhole(
        {.show = c.show, .failedRead = c.failedRead, .write = c.write, .written = written, .again = c.show},
        cache_break::BreakAt(breakIndex));
}

INSTANTIATE_TEST_SUITE_P(Breaks, PvcCacheWriteTest, cache_break::EveryCaseAndBreak(WriteCaseNames),
                         cache_break::CaseAndBreakName(WriteCaseNames));

// ---- Lists ---------------------------------------------------------------------------------

struct ListCase {
    std::function<void()> read;  // the dialog's Refresh
    std::function<std::vector<std::string>()> rows;
};

const char* const ListCaseNames[] = {"VlanView", "UnicastForwarding", "MulticastForwarding"};

class PvcCacheListTest : public PvcCacheLeftInPartTest, public ::testing::WithParamInterface<std::tuple<int, int>> {
protected:
    std::vector<ListCase> Cases()
    {
        return {
            {[this] { view->RefreshBtnClick(); }, [this] { return Rows(*view->VLANViewListView); }},
            {[this] { unicast->RefreshButtonClick(); }, [this] { return Rows(*unicast->UnicastForwardingTableListView); }},
            {[this] { multicast->RefreshButtonClick(); },
             [this] { return Rows(*multicast->MulticastForwardingTableListView); }},
        };
    }
};

// A refresh that stops keeps the rows of the last whole read, as the lists' Parts say, and says
// so once; none of the cache it left in part is shown. The next whole refresh lists as before.
TEST_P(PvcCacheListTest, AListKeepsItsWholeRowsAndShowsNoneOfACacheLeftInPart)
{
    const auto [index, breakIndex] = GetParam();
    const std::vector<ListCase> cases = Cases();
    ASSERT_EQ(cases.size(), std::size(ListCaseNames));
    const ListCase& c = cases[static_cast<size_t>(index)];
    platform::ui::RunHandler([this] { management->RefreshBtnClick(); });
    platform::ui::RunHandler(c.read);
    const std::vector<std::string> whole = c.rows();
    ASSERT_FALSE(whole.empty());

    BreakRefresh(cache_break::BreakAt(breakIndex), c.read);
    EXPECT_EQ(c.rows(), whole);

    platform::ui::RunHandler(c.read);
    EXPECT_EQ(c.rows(), whole);
    EXPECT_TRUE(user.MessageTexts().isEmpty()) << user.MessageTexts().join(" | ").toStdString();
}

INSTANTIATE_TEST_SUITE_P(Breaks, PvcCacheListTest, cache_break::EveryCaseAndBreak(ListCaseNames),
                         cache_break::CaseAndBreakName(ListCaseNames));

}  // namespace bridge_cache_left_in_part
