// The bridging dialogs against a port/PVC cache that a refresh left in part (each of its four
// walks stopped each way): a write after its own showing's failed read sends nothing and says the
// read's failure, once, until a refresh reaches its end; a reader after another dialog's failed
// refresh reads the cache again; a list shows none of that cache.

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
#include "tests/snmp_ui/PortPvcCacheReadAgain.h"
#include "tests/snmp_ui/OperatorActs.h"
#include "tools/devicesim/ConfigTables.h"

namespace bridge_cache_left_in_part {

class PvcCacheLeftInPartTest : public cache_break::ReadAgainTest<BridgeDialogTest> {
protected:
    void SetUp() override
    {
        BridgeDialogTest::SetUp();
        // VLAN 10 holds uplink 1 and Port1(0/35) (bridge port 1).
        devicesim::SetVlan(agent->Mib(), {.id = 10, .name = "ten", .egress = {385, 1}, .untagged = {}});
    }

    // The set dialog shown to add VLAN 30 with Port1(0/35), and shown to modify VLAN 10.
    void ShowAdd()
    {
        platform::ui::RunHandler([this] {
            management->RefreshBtnClick();
            set->SetAddMode();
            set->FormShow();
        });
        set->VLANSetEdit1->setText("30");
        set->VLANSetEdit2->setText("thirty");
        Join("Port1(0/35)");
    }
    void ShowModify()
    {
        platform::ui::RunHandler([this] { management->RefreshBtnClick(); });
        set->SetModifyMode();
        ASSERT_EQ(set->VLANSetComboBox1->count(), 2);
        set->VLANSetComboBox1->setCurrentIndex(1);  // VLAN 10
        platform::ui::RunHandler([this] { set->FormShow(); });
        ASSERT_EQ(Rows(*set->VLANSetListView2), (std::vector<std::string>{"eth-1|T", "Port1(0/35)|T"}));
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

// ---- Writes after the dialog's own showing --------------------------------------------------

struct WriteCase {
    std::function<void()> show;        // the dialog's read handler, then the operator's choices
    std::function<void()> failedRead;  // the handler whose refresh of the cache stops
    std::function<void()> write;
    size_t sets;                       // what the write sends after a whole read
};

const char* const WriteCaseNames[] = {"VlanSetAddAfterItsOwnShowing", "VlanSetApplyAfterItsOwnShowing"};

class PvcCacheWriteTest : public PvcCacheLeftInPartTest, public ::testing::WithParamInterface<std::tuple<int, int>> {
protected:
    std::vector<WriteCase> Cases()
    {
        const auto setShowing = [this] { set->RefreshBtnClick(); };
        return {
            // Its showing empties the member lists and keeps the read's failure for a write.
            {[this] { ShowAdd(); }, setShowing, [this] { set->AddBtnClick(); }, 2},
            {[this] { ShowModify(); }, setShowing, [this] { set->ApplyBtnClick(); }, 1},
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

// ---- Readers after another dialog's refresh --------------------------------------------------

const char* const ReaderCaseNames[] = {"VlanSetAdd",     "VlanSetApply",     "VlanSetJoin",
                                       "VlanPortsApply", "VlanPortsRefresh", "GvrpPortsApply",
                                       "GvrpPortsRefresh", "MacLimitApply",  "MacLimitRefresh"};

class PvcCacheReaderTest : public PvcCacheLeftInPartTest, public ::testing::WithParamInterface<std::tuple<int, int>> {
protected:
    // The operator's choice of item `item` of `list`.
    static void Choose(QComboBox& list, int item)
    {
        ASSERT_GT(list.count(), item);
        operator_acts::Choose(list, item);
    }
    // What a reader that writes sent after its whole read: `sets` SETs and no failure.
    std::function<void()> Sent(size_t sets)
    {
        return [this, sets] {
            EXPECT_EQ(Sets().size(), sets);
            EXPECT_FALSE(user.MessageTexts().contains(cache_break::ReadFailed))
                << user.MessageTexts().join(" | ").toStdString();
        };
    }

    std::vector<cache_break::Reader> Cases()
    {
        const auto joinable = [this] {
            ShowModify();
            // A PVC that is no member yet, selected for the Join.
            for (int i = 0; i < set->VLANSetListView1->topLevelItemCount(); ++i)
                if (set->VLANSetListView1->topLevelItem(i)->text(0).startsWith("Port")) {
                    set->VLANSetListView1->clearSelection();
                    set->VLANSetListView1->topLevelItem(i)->setSelected(true);
                    joined_ = set->VLANSetListView1->topLevelItem(i)->text(0).toStdString();
                    return;
                }
            FAIL() << "no PVC to join";
        };
        const auto showPorts = [this] {
            platform::ui::RunHandler([this] { ports->FormShow(); });
            ChooseEveryPvc(*ports->VLANPortsComboBox1, *ports->VLANPortsComboBox2);
            ports->VLANPortsEdit1->setText("10");
        };
        const auto showGvrp = [this] {
            platform::ui::RunHandler([this] { gvrp->FormShow(); });
            ChooseEveryPvc(*gvrp->GVRPInfoComboBox1, *gvrp->GVRPInfoComboBox2);
        };
        const auto showMacLimit = [this] {
            platform::ui::RunHandler([this] { macLimit->FormShow(); });
            ASSERT_EQ(macLimit->LimitMACNumberComboBox->count(), 8);
            Choose(*macLimit->LimitMACNumberComboBox, 2);  // Port1(0/35)
        };
        return {
            {.show = [this] { ShowAdd(); }, .read = [this] { set->AddBtnClick(); }, .done = Sent(2)},
            {.show = [this] { ShowModify(); }, .read = [this] { set->ApplyBtnClick(); }, .done = Sent(1)},
            {.show = joinable,
             .read = [this] { set->JoinBtnClick(); },
             .failed = [this] { EXPECT_EQ(set->VLANSetListView2->topLevelItemCount(), 2); },
             .done =
                 [this] {
                     ASSERT_EQ(set->VLANSetListView2->findItems(QString::fromStdString(joined_), Qt::MatchExactly, 0).size(), 1);
                     EXPECT_EQ(set->VLANSetListView2->topLevelItemCount(), 3);
                 }},
            {.show = showPorts, .read = [this] { ports->ApplyBtnClick(); }, .done = Sent(6)},
            {.show =
                 [this] {
                     platform::ui::RunHandler([this] { ports->FormShow(); });
                     Choose(*ports->VLANPortsComboBox8, 2);  // Port1(0/35)
                 },
             .read = [this] { ports->RefreshBtnClick(); },
             .done =
                 [this] {
                     EXPECT_EQ(ports->VLANPortsEdit3->text(), "Get VLAN port information ok.");
                     EXPECT_TRUE(user.MessageTexts().isEmpty()) << user.MessageTexts().join(" | ").toStdString();
                 }},
            {.show = showGvrp, .read = [this] { gvrp->ApplyBtnClick(); }, .done = Sent(6)},
            {.show =
                 [this] {
                     platform::ui::RunHandler([this] { gvrp->FormShow(); });
                     Choose(*gvrp->GVRPInfoComboBox6, 2);  // Port1(0/35)
                 },
             .read = [this] { gvrp->RefreshBtnClick(); },
             .done =
                 [this] {
                     EXPECT_TRUE(gvrp->GVRPInfoEdit1->text().startsWith("port-1 GVRP Status is "))
                         << gvrp->GVRPInfoEdit1->text().toStdString();
                     EXPECT_TRUE(user.MessageTexts().isEmpty()) << user.MessageTexts().join(" | ").toStdString();
                 }},
            {.show =
                 [this, showMacLimit] {
                     showMacLimit();
                     macLimit->LimitMACNumber->setText("100");
                 },
             .read = [this] { macLimit->ApplyBtnClick(); },
             .done = Sent(3)},
            {.show = showMacLimit,
             .read = [this] { macLimit->RefreshBtnClick(); },
             // The limit shown before is the other port's no more.
             .failed = [this] { EXPECT_EQ(macLimit->LimitMACNumber->text(), ""); },
             .done =
                 [this] {
                     EXPECT_FALSE(macLimit->LimitMACNumber->text().isEmpty());
                     EXPECT_TRUE(user.MessageTexts().isEmpty()) << user.MessageTexts().join(" | ").toStdString();
                 }},
        };
    }

    std::string joined_;
};

// A reader that the cache left in part would stop for good reads the cache again: nothing is sent
// while that read stops too; once it is whole, the reader goes on as before.
TEST_P(PvcCacheReaderTest, AReaderReadsACacheLeftInPartAgainAndGoesOnWhenThatReadIsWhole)
{
    const auto [index, breakIndex] = GetParam();
    const std::vector<cache_break::Reader> cases = Cases();
    ASSERT_EQ(cases.size(), std::size(ReaderCaseNames));
    ReadsAgain(cases[static_cast<size_t>(index)], cache_break::BreakAt(breakIndex));
}

INSTANTIATE_TEST_SUITE_P(Breaks, PvcCacheReaderTest, cache_break::EveryCaseAndBreak(ReaderCaseNames),
                         cache_break::CaseAndBreakName(ReaderCaseNames));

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

// A PVC's limit refreshed while the cache stays left in part: the limit shown before is another
// read's, and Apply sends no limit until a read fills it.
TEST_F(PvcCacheLeftInPartTest, AMacLimitRefreshThatCannotReadTheCacheAgainLendsApplyNoLimit)
{
    cache_break::ForEveryBreak("MAC limit", [&](const cache_break::Case& broken) {
        PortPvcCache.Dirty = 1;
        platform::ui::RunHandler([this] { macLimit->FormShow(); });
        operator_acts::Choose(*macLimit->LimitMACNumberComboBox, 2);  // Port1(0/35)
        ASSERT_FALSE(macLimit->LimitMACNumber->text().isEmpty());
        agent->SetFaults(cache_break::FaultsFor(*broken.walk, broken.way.way));
        ExpectSilentAgent();
        PortPvcCache.Dirty = 1;
        platform::ui::RunHandler([] { PreparePortPvcCacheForReading(PortPvcCache); });
        platform::ui::RunHandler([this] { macLimit->RefreshBtnClick(); });
        agent->SetFaults({});
        Forget();
        platform::ui::RunHandler([this] { macLimit->ApplyBtnClick(); });
        EXPECT_TRUE(Sets().empty()) << Sets().size() << " SETs";
        EXPECT_EQ(user.MessageTexts(), QStringList{cache_break::ReadFailed});
    });
}

}  // namespace bridge_cache_left_in_part
