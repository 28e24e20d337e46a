// The PVC dialogs after a port/PVC cache refresh that stopped inside one of its four walks, each
// way: a write from the cache sends nothing built on what that refresh left and ends with the
// read's failure, once; a whole refresh makes the cache usable again. A handler that only reads
// (the list's Add with its MAC total, the statistics' choice and refresh) reads the cache again
// and goes on when that read is whole; the add dialog's Add reads a cache marked for a refill
// again before it decides anything.

#include <algorithm>
#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include <QComboBox>
#include <QLineEdit>
#include <QTableWidget>
#include <QTreeWidget>

#include "dialogs/pvc/ModifyPriorityDlg.h"
#include "dialogs/pvc/PVCManagementDlg.h"
#include "dialogs/pvc/PVCStatisticsDlg.h"
#include "dialogs/pvc/PortAddDlg.h"
#include "platform/ui/HandlerGuard.h"
#include "tests/ElementOf.h"
#include "tests/pvc/PvcDialogTest.h"
#include "tests/snmp_ui/GetsOf.h"
#include "tests/snmp_ui/GlobalDialog.h"
#include "tests/snmp_ui/PortPvcCacheBreakTest.h"

namespace {
// Apart from the helpers of the folder's other test files, compiled in one batch with them.
namespace pvc_cache_left_in_part {

using PvcCacheBreakTest = cache_break::BreakTest<PvcDialogTest>;

// ---- Handlers that read the cache without refreshing it -----------------------------------------

struct WriteCase {
    // The dialog shown whole first, so that its list has rows.
    std::function<void()> show;
    // The handler whose refresh fails over the broken device, and that reads it whole after.
    std::function<void()> read;
    // The operator's choice and the handler that writes (or reads) from the cache.
    std::function<void()> write;
    // After the refused write: what else it left (optional).
    std::function<void()> refused;
    // After a whole read: what the write sent and said.
    std::function<void()> written;
};

class PvcCacheLeftInPartTest : public PvcCacheBreakTest, public ::testing::WithParamInterface<std::tuple<int, int>> {
protected:
    std::vector<WriteCase> Cases();

    GlobalDialog<TPVCManagementDialog> management{PVCManagementDialog};
    GlobalDialog<TModifyPvcPriorityDlg> priority{ModifyPvcPriorityDlg};
};

// The cases of Cases(), in its order.
const char* const CaseNames[] = {"ModifyPriority"};

std::vector<WriteCase> PvcCacheLeftInPartTest::Cases()
{
    return {
        // Port 1's PVC 8/35 (bridge port 2) named by the list before its refresh failed.
        {[this] {
             management->FormShow();
             PriorityPvcPort = 1;
             PriorityPvcVpi = 8;
             PriorityPvcVci = 35;
             priority->FormShow();
         },
         [this] { management->RefreshBtnClick(); },
         [this] {
             priority->PriorityComboBox->setCurrentIndex(5);
             priority->ModifyBtnClick();
         },
         {},
         [this] {
             ASSERT_EQ(SetTexts().size(), 5u);
             EXPECT_EQ(FirstOf(SetTexts()), "P.3.7.1.4.2=2");
             EXPECT_EQ(LastOf(SetTexts()), "P.3.7.1.4.2=1");
             EXPECT_EQ(user.MessageTexts(), QStringList{"Apply ok."});
         }},
    };
}

TEST_P(PvcCacheLeftInPartTest, NothingIsBuiltOnWhatTheRefreshLeft)
{
    const auto [index, breakIndex] = GetParam();
    const std::vector<WriteCase> cases = Cases();
    ASSERT_EQ(cases.size(), std::size(CaseNames));
    const WriteCase& c = cases[static_cast<size_t>(index)];
    RefusedUntilWhole({.show =
                           [&] {
                               platform::ui::RunHandler(c.show);
                               ASSERT_TRUE(user.MessageTexts().isEmpty())
                                   << user.MessageTexts().join(" | ").toStdString();
                           },
                       .failedRead = c.read,
                       .write = c.write,
                       .written = c.written,
                       .refused = c.refused},
                      cache_break::BreakAt(breakIndex));
}

INSTANTIATE_TEST_SUITE_P(Breaks, PvcCacheLeftInPartTest, cache_break::EveryCaseAndBreak(CaseNames),
                         cache_break::CaseAndBreakName(CaseNames));

// ---- The list's Add after a showing whose refresh stopped --------------------------------------

class PvcListAddAfterBrokenShowingTest : public PvcCacheBreakTest, public ::testing::WithParamInterface<int> {
protected:
    std::vector<std::string> ListedPorts() const
    {
        std::vector<std::string> ports;
        for (int i = 0; i < management->PortPVCListView->topLevelItemCount(); ++i)
            ports.push_back(management->PortPVCListView->topLevelItem(i)->text(0).toStdString());
        return ports;
    }
    bool AddDialogShown() const
    {
        return std::any_of(user.Records().begin(), user.Records().end(), [](const auto& record) {
            return record.kind == platform::ui::UserDialogRecorder::Kind::Modal && record.dialogName == "AddPortDialog";
        });
    }

    GlobalDialog<TPVCManagementDialog> management{PVCManagementDialog};
    GlobalDialog<TAddPortDialog> add{AddPortDialog};
};

// The list's Add reads the cache that the showing left in part again: while the device still
// stops, the failure is said once and nothing is opened or sent; once it answers, the add dialog
// opens and its Add makes the new PVC with the numbers the whole device leaves free (its six
// PVCs hold AAL5 interfaces 197 to 202, EOA interfaces 582 to 587 and bridge ports 1 to 6).
TEST_P(PvcListAddAfterBrokenShowingTest, AddReadsTheCacheAgainAndGoesOnWhenThatReadIsWhole)
{
    const cache_break::Case broken = cache_break::BreakAt(GetParam());
    BreakRefresh(broken, [this] { management->FormShow(); });
    ASSERT_TRUE(ListedPorts().empty());

    agent->SetFaults(cache_break::FaultsFor(*broken.walk, broken.way.way));
    ExpectSilentAgent();
    platform::ui::RunHandler([this] { management->AddBtnClick(); });
    EXPECT_TRUE(cache_break::RefreshFailureShown(user.MessageTexts(), broken.way.way, cache_break::ReadFailed))
        << user.MessageTexts().join(" | ").toStdString();
    EXPECT_FALSE(AddDialogShown());
    EXPECT_TRUE(Sets().empty());
    EXPECT_FALSE(PortPvcCacheWhole(PortPvcCache));

    agent->SetFaults({});
    platform::SetTimeScale(TimeScale);
    Forget();
    user.ScriptModal([this](QDialog&) {
        platform::ui::RunHandler([this] { add->FormShow(); });
        add->AddPortComboBox1->setCurrentIndex(4);
        add->AddPortComboBox2->setCurrentIndex(4);
        add->VPIEdit->setText("0");
        add->VCIEdit->setText("40");
        add->PriorityComboBox->setCurrentIndex(5);
        user.ScriptAnswer(platform::ui::Answer::Yes);
        platform::ui::RunHandler([this] { add->AddBtnClick(); });
        return 1;
    });
    platform::ui::RunHandler([this] { management->AddBtnClick(); });

    EXPECT_TRUE(AddDialogShown());
    EXPECT_EQ(user.MessageTexts(), QStringList{"Are you sure you want to add select ports?"});
    ASSERT_EQ(SetTexts().size(), 16u);
    EXPECT_EQ(ElementOf(SetTexts(), 2), "P.1.4.1.12.153.0.40=203 .1.3.6.1.2.1.37.1.7.1.13.153.0.40=5");
    EXPECT_EQ(ElementOf(SetTexts(), 5), "P.4.1.1.8.588=4 P.4.1.1.2.588=g203");
    EXPECT_EQ(ElementOf(SetTexts(), 6), ".1.3.6.1.2.1.17.1.4.1.2.7=588 P.3.7.1.4.7=1 P.3.1.1.1.7=4");
    // The list shows the cache as the add left it: the device's six PVCs and the new one.
    EXPECT_EQ(ListedPorts(), (std::vector<std::string>{"1", "1", "2", "2", "3", "4", "5"}));
}

INSTANTIATE_TEST_SUITE_P(Breaks, PvcListAddAfterBrokenShowingTest, cache_break::EveryBreak(), cache_break::BreakName);

// ---- PVC statistics after a showing whose refresh stopped ---------------------------------------

class PvcStatisticsAfterBrokenShowingTest : public PvcCacheBreakTest {
protected:
    void SetUp() override
    {
        PvcCacheBreakTest::SetUp();
        for (uint32_t bridgePort : {1u, 4u})
            for (int column : {3, 4, 5})
                agent->Mib().Set(devicesim::ParseOid(".1.3.6.1.2.1.17.4.4.1." + std::to_string(column) + "." +
                                                     std::to_string(bridgePort)),
                                 snmp::AsnValue::MakeUnsigned(snmp::asn::Counter32, 100 * bridgePort + column),
                                 devicesim::Access::ReadOnly);
    }

    QStringList Counters() const
    {
        QStringList values;
        for (int row = 0; row < 3; ++row)
            values << statistics->StringGrid1->item(row, 2)->text();
        return values;
    }
    size_t CounterGets() const { return GetsOf(*agent, devicesim::ParseOid(".1.3.6.1.2.1.17.4.4.1")); }

    // The operator chooses Port2(8/35), on bridge port 4, in the list.
    void ChoosePort2() const
    {
        const int port2 = statistics->PVCSelectComboBox->findText("Port2(8/35)");
        ASSERT_GE(port2, 0);
        statistics->PVCSelectComboBox->setCurrentIndex(port2);
        emit statistics->PVCSelectComboBox->activated(port2);
    }

    // A whole showing, Port2(8/35) chosen, then a showing whose refresh stops as `broken` says.
    void ShowThenBreak(const cache_break::Case& broken)
    {
        platform::ui::RunHandler([this] { statistics->FormShow(); });
        ChoosePort2();
        ASSERT_EQ(Counters(), (QStringList{"403", "404", "405"}));
        ASSERT_TRUE(user.MessageTexts().isEmpty()) << user.MessageTexts().join(" | ").toStdString();
        BreakRefresh(broken, [this] { statistics->FormShow(); });
    }

    GlobalDialog<TPVCStatisticsDialog> statistics{PVCStatisticsDialog};
};

class PvcStatisticsShowingBrokenTest : public PvcStatisticsAfterBrokenShowingTest,
                                       public ::testing::WithParamInterface<int> {};

// The failed showing said its failure once (BreakRefresh) and shows no PVC as read: neither the
// label nor the counters of the one chosen before; the list stays as the whole showing left it.
TEST_P(PvcStatisticsShowingBrokenTest, AFailedShowingShowsNoLabelOrCountersOfTheEarlierPvc)
{
    ShowThenBreak(cache_break::BreakAt(GetParam()));

    EXPECT_EQ(statistics->PVCSelectComboBox->currentText(), "");
    EXPECT_EQ(Counters(), (QStringList{"", "", ""}));
    EXPECT_EQ(statistics->PVCSelectComboBox->count(), 6);
    platform::ui::RunHandler([this] { statistics->RefreshBtnClick(); });
    EXPECT_EQ(user.MessageTexts(), QStringList{"Please select a PVC first."});
    EXPECT_EQ(CounterGets(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Breaks, PvcStatisticsShowingBrokenTest, cache_break::EveryBreak(), cache_break::BreakName);

// The handler that reads the counters after the failed showing: the choice, or Refresh after it.
const char* const StatisticsReaders[] = {"Choice", "Refresh"};

class PvcStatisticsReadAgainTest : public PvcStatisticsAfterBrokenShowingTest,
                                   public ::testing::WithParamInterface<std::tuple<int, int>> {};

// After the failed showing the choice reads the cache again: while the device still stops, its
// failure is said once and no counter is read or shown; once it answers, the choice, or Refresh
// of the PVC chosen, reads the whole cache and shows the PVC's counters.
TEST_P(PvcStatisticsReadAgainTest, TheChoiceAndRefreshReadTheCacheAgainAndGoOnWhenThatReadIsWhole)
{
    const auto [reader, breakIndex] = GetParam();
    const cache_break::Case broken = cache_break::BreakAt(breakIndex);
    ShowThenBreak(broken);

    agent->SetFaults(cache_break::FaultsFor(*broken.walk, broken.way.way));
    ExpectSilentAgent();
    ChoosePort2();
    EXPECT_TRUE(cache_break::RefreshFailureShown(user.MessageTexts(), broken.way.way, cache_break::ReadFailed))
        << user.MessageTexts().join(" | ").toStdString();
    EXPECT_EQ(CounterGets(), 0u);
    EXPECT_EQ(Counters(), (QStringList{"", "", ""}));
    EXPECT_FALSE(PortPvcCacheWhole(PortPvcCache));

    agent->SetFaults({});
    platform::SetTimeScale(TimeScale);
    Forget();
    if (reader == 0)
        ChoosePort2();
    else
        platform::ui::RunHandler([this] { statistics->RefreshBtnClick(); });

    EXPECT_TRUE(user.MessageTexts().isEmpty()) << user.MessageTexts().join(" | ").toStdString();
    EXPECT_EQ(CounterGets(), 1u);
    EXPECT_EQ(Counters(), (QStringList{"403", "404", "405"}));
    EXPECT_TRUE(PortPvcCacheWhole(PortPvcCache));
}

INSTANTIATE_TEST_SUITE_P(Breaks, PvcStatisticsReadAgainTest, cache_break::EveryCaseAndBreak(StatisticsReaders),
                         cache_break::CaseAndBreakName(StatisticsReaders));

// ---- The add dialog's Add, which refreshes a cache marked for a refill itself ----------------------

class PvcAddAfterBrokenRefreshTest : public PvcCacheBreakTest, public ::testing::WithParamInterface<int> {
protected:
    // Adds PVC 0/40 to port 5, which has none, as the operator does.
    void Add()
    {
        add->FormShow();
        add->AddPortComboBox1->setCurrentIndex(4);
        add->AddPortComboBox2->setCurrentIndex(4);
        add->VPIEdit->setText("0");
        add->VCIEdit->setText("40");
        add->PriorityComboBox->setCurrentIndex(5);
        user.ScriptAnswer(platform::ui::Answer::Yes);
        add->AddBtnClick();
    }

    GlobalDialog<TAddPortDialog> add{AddPortDialog};
};

// The Add whose own refresh broke off sends nothing; the next Add reads the device again and
// gives the new PVC the numbers the whole device leaves free (the device's six PVCs hold AAL5
// interfaces 197 to 202, EOA interfaces 582 to 587 and bridge ports 1 to 6), not those of a
// cache that lacks some of them.
TEST_P(PvcAddAfterBrokenRefreshTest, TheNextAddReadsTheDeviceAgainFirst)
{
    ReadCache();
    BreakRefresh(cache_break::BreakAt(GetParam()), [this] { Add(); });
    // The refresh's failure was said alone: no MAC total, no question, no SET.
    EXPECT_TRUE(Sets().empty());

    platform::ui::RunHandler([this] { Add(); });

    EXPECT_EQ(user.MessageTexts(), QStringList{"Are you sure you want to add select ports?"});
    ASSERT_EQ(SetTexts().size(), 16u);
    EXPECT_EQ(ElementOf(SetTexts(), 2), "P.1.4.1.12.153.0.40=203 .1.3.6.1.2.1.37.1.7.1.13.153.0.40=5");
    EXPECT_EQ(ElementOf(SetTexts(), 5), "P.4.1.1.8.588=4 P.4.1.1.2.588=g203");
    EXPECT_EQ(ElementOf(SetTexts(), 6), ".1.3.6.1.2.1.17.1.4.1.2.7=588 P.3.7.1.4.7=1 P.3.1.1.1.7=4");
}

INSTANTIATE_TEST_SUITE_P(Breaks, PvcAddAfterBrokenRefreshTest, cache_break::EveryBreak(), cache_break::BreakName);

}  // namespace pvc_cache_left_in_part
}  // namespace
