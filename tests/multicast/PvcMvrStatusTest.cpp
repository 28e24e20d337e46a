// The PVCs' MVR status: the rows the device answers, the switch by a click in the status column,
// and Apply row by row up to the first refusal.

#include <QTreeWidget>

#include "dialogs/multicast/PVCMVRStatusDlg.h"
#include "platform/Time.h"
#include "platform/ui/HandlerGuard.h"
#include "tests/ElementOf.h"
#include "tests/multicast/MvrTest.h"
#include "tests/snmp_ui/GlobalDialog.h"
#include "tests/snmp_ui/PortPvcCacheBreaks.h"
#include "tests/snmp_ui/ReadFailureModes.h"

namespace {

using Texts = std::vector<std::string>;

class PvcMvrStatusTest : public MvrTest {
protected:
    void SetUp() override
    {
        MvrTest::SetUp();
        Give({{1, 0, 33}, {1, 0, 34}, {2, 0, 35}});
        agent->Mib().Set(Status(2), snmp::AsnValue::MakeInteger(1));
    }
    static snmp::Oid Status(uint32_t bridgePort) { return Private(".8.2.1.7." + std::to_string(bridgePort)); }
    QStringList Rows() const { return ListRows(*dialog->MVRPVCStatusListView); }
    void ClickRow(int row, int x)
    {
        dialog->MVRPVCStatusListView->setCurrentItem(dialog->MVRPVCStatusListView->topLevelItem(row));
        dialog->MVRPVCStatusListViewMouseMove(x);
        dialog->MVRPVCStatusListViewClick();
    }

    GlobalDialog<TPVCMVRStatusDialog> dialog{PVCMVRStatusDialog};
};

TEST_F(PvcMvrStatusTest, ListsEachPvcWhoseStatusTheDeviceAnswers)
{
    for (int column : {2, 3, 6, 7})
        agent->Mib().Remove(Private(".8.2.1." + std::to_string(column) + ".3"));
    dialog->FormShow();
    EXPECT_EQ(Rows(), QStringList({"Port1(0/33) Disable", "Port1(0/34) Enable"}));
    EXPECT_TRUE(user.MessageTexts().isEmpty());
}

TEST_F(PvcMvrStatusTest, AClickInTheStatusColumnSwitchesTheRowAndApplyWritesEveryRow)
{
    dialog->FormShow();
    ClickRow(0, 100);
    EXPECT_EQ(FirstOf(Rows()), "Port1(0/33) Disable");
    ClickRow(0, 101);
    ClickRow(1, 150);
    EXPECT_EQ(Rows(), QStringList({"Port1(0/33) Enable", "Port1(0/34) Disable", "Port2(0/35) Disable"}));
    agent->ClearLog();
    dialog->ApplyButtonClick();
    EXPECT_EQ(SetTexts(), Texts({"P.8.2.1.7.1=1", "P.8.2.1.7.2=2", "P.8.2.1.7.3=2"}));
    EXPECT_EQ(user.MessageTexts(), QStringList({"Apply ok."}));
    EXPECT_EQ(Number(Status(1)), 1);
    EXPECT_EQ(Rows(), QStringList({"Port1(0/33) Enable", "Port1(0/34) Disable", "Port2(0/35) Disable"}));
}

TEST_F(PvcMvrStatusTest, TheFirstRefusalEndsApplyAndNamesItsPvc)
{
    RefuseSets(Status(2));
    dialog->FormShow();
    ClickRow(2, 150);
    agent->ClearLog();
    dialog->ApplyButtonClick();
    EXPECT_EQ(SetTexts(), Texts({"P.8.2.1.7.1=2", "P.8.2.1.7.2=1"}));
    EXPECT_EQ(user.MessageTexts(), QStringList({"Set Port1(0/34)'s MVR status failed!"}));
    EXPECT_EQ(ElementOf(Rows(), 2), "Port2(0/35) Enable");
}

// A PVC whose status read got no answer at a showing is left out and named. Apply then writes
// the rows that were read and ends with that read's failure: no "Apply ok." for a PVC it did not
// write. A whole read applies every row as before. The PVCs sit on the first and the last port of
// a 16- and a 48-port device.
TEST_F(PvcMvrStatusTest, ARowLeftOutUnreadIsNamedAndApplyWritesTheRowsReadWithoutApplyOk)
{
    for (const auto& [model, last] : {std::pair{"KWO_S_DC", 16}, std::pair{"KWO_L_DC", 48}}) {
        SCOPED_TRACE(model);
        UseDevice(model);
        Give({{1, 0, 33}, {last, 0, 35}, {last, 8, 35}});  // bridge ports 1, 2, 3
        const QString port = "Port" + QString::number(last);
        platform::ui::RunHandler([&] { dialog->FormShow(); });
        ASSERT_EQ(Rows().size(), 3);

        SilenceGetsUnder(Status(2));
        user.Clear();
        platform::ui::RunHandler([&] { dialog->FormShow(); });
        const QString failed = "Get " + port + "(0/35)'s MVR status failed!";
        EXPECT_EQ(user.MessageTexts(), QStringList{failed});
        EXPECT_EQ(Rows(), QStringList({"Port1(0/33) Disable", port + "(8/35) Disable"}));
        agent->SetFaults({});
        platform::SetTimeScale(TimeScale);
        Forget();
        platform::ui::RunHandler([&] { dialog->ApplyButtonClick(); });
        EXPECT_EQ(SetTexts(), Texts({"P.8.2.1.7.1=2", "P.8.2.1.7.3=2"}));
        EXPECT_EQ(user.MessageTexts(), QStringList{failed});

        platform::ui::RunHandler([&] { dialog->FormShow(); });
        Forget();
        platform::ui::RunHandler([&] { dialog->ApplyButtonClick(); });
        EXPECT_EQ(SetTexts(), Texts({"P.8.2.1.7.1=2", "P.8.2.1.7.2=2", "P.8.2.1.7.3=2"}));
        EXPECT_EQ(user.MessageTexts(), QStringList{"Apply ok."});
    }
}

// A list that failed reads left empty is no device without PVCs: Apply sends nothing, says that
// the reads failed and never "Apply ok.". A device that has no PVC is told so as before.
TEST_F(PvcMvrStatusTest, ApplyOverAListThatFailedReadsEmptiedAppliesNothing)
{
    using read_failure::Mode;
    const QString readFailed = "Get snmp information failed.";
    const QString rowsFailed = "Get Port1(0/33)'s MVR status failed!\nGet Port2(0/35)'s MVR status failed!";
    for (const Mode mode : {Mode::NoAnswerAtFirstStep, Mode::GenErrAtFirstStep, Mode::ConnectionLostThenNoAnswer}) {
        SCOPED_TRACE(read_failure::NameOf(mode));
        UseDevice("KWO_L_DC");
        Give({{1, 0, 33}, {2, 0, 35}});
        platform::ui::RunHandler([&] { dialog->FormShow(); });
        ASSERT_EQ(Rows().size(), 2);
        // Every status read of the next refresh fails; the device answers again after it.
        agent->SetFaults(*read_failure::GetFaultsFor(mode, Private(".8.2.1.7")));
        ExpectSilentAgent();
        platform::ui::RunHandler([&] { dialog->RefreshButtonClick(); });
        EXPECT_TRUE(Rows().isEmpty());
        EXPECT_EQ(LastOf(user.MessageTexts()), rowsFailed);
        agent->SetFaults({});
        Forget();
        platform::ui::RunHandler([&] { dialog->ApplyButtonClick(); });
        EXPECT_TRUE(Sets().empty());
        EXPECT_EQ(user.MessageTexts(), QStringList{rowsFailed});

        // The next showing's port/PVC read fails: Apply says that failure, not the one before.
        const cache_break::Case broken = FirstOf(cache_break::AllCases());
        agent->SetFaults(cache_break::FaultsFor(*broken.walk, broken.way.way));
        PortPvcCache.Dirty = 1;
        platform::ui::RunHandler([&] { dialog->FormShow(); });
        agent->SetFaults({});
        Forget();
        platform::ui::RunHandler([&] { dialog->ApplyButtonClick(); });
        EXPECT_TRUE(Sets().empty());
        EXPECT_EQ(user.MessageTexts(), QStringList{readFailed});
    }

    // The first showing, whose cache read fails: Apply says that once, and not "Apply ok." first.
    for (const cache_break::Case& broken : cache_break::AllCases()) {
        SCOPED_TRACE(broken.Name());
        UseDevice("KWO_L_DC");
        Give({{1, 0, 33}, {2, 0, 35}});
        GlobalDialog<TPVCMVRStatusDialog> first{PVCMVRStatusDialog};
        agent->SetFaults(cache_break::FaultsFor(*broken.walk, broken.way.way));
        ExpectSilentAgent();
        platform::ui::RunHandler([&] { first->FormShow(); });
        EXPECT_EQ(first->MVRPVCStatusListView->topLevelItemCount(), 0);
        agent->SetFaults({});
        Forget();
        platform::ui::RunHandler([&] { first->ApplyButtonClick(); });
        EXPECT_TRUE(Sets().empty());
        EXPECT_EQ(user.MessageTexts(), QStringList{readFailed});
    }
    PVCMVRStatusDialog = dialog.get();

    SCOPED_TRACE("a device without PVCs");
    UseDevice("KWO_L_DC");
    Give({});
    platform::ui::RunHandler([&] { dialog->FormShow(); });
    Forget();
    platform::ui::RunHandler([&] { dialog->ApplyButtonClick(); });
    EXPECT_TRUE(Sets().empty());
    EXPECT_EQ(user.MessageTexts(), QStringList{"Apply ok."});
}

// A refresh that leaves out more rows than a message can show names the first of them and counts
// the rest and all, in a message that fits the screen; Apply then sends nothing and says the same.
// Twenty rows fit and are all named. A 48-port device with up to 8 PVCs on each port refuses
// every status GET.
TEST_F(PvcMvrStatusTest, AMessageOfManyRowsLeftOutFitsTheScreen)
{
    const struct {
        int pvcs;
        qsizetype named;
        QString counted;  // the last line, when not every row is named
    } cases[] = {
        {20, 20, {}},
        {21, 19, "Get the MVR status of 2 more PVCs failed! 21 in all are not listed."},
        {384, 19, "Get the MVR status of 365 more PVCs failed! 384 in all are not listed."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pvcs);
        UseDevice("KWO_L_DC");
        std::vector<devicesim::SimulatedPvc> pvcs;
        QStringList labels;
        for (int32_t port = 1; port <= 48; ++port)
            for (uint32_t vpi = 0; vpi < 8 && std::ssize(pvcs) < c.pvcs; ++vpi) {
                pvcs.push_back({port, vpi, 35});
                labels << QString("Port%1(%2/35)").arg(port).arg(vpi);
            }
        Give(pvcs);
        platform::ui::RunHandler([&] { dialog->FormShow(); });
        ASSERT_EQ(Rows().size(), c.pvcs);

        agent->SetFaults(*read_failure::GetFaultsFor(read_failure::Mode::GenErrAtFirstStep, Status(1)));
        Forget();
        platform::ui::RunHandler([&] { dialog->RefreshButtonClick(); });
        EXPECT_TRUE(Rows().isEmpty());
        QStringList lines;
        for (qsizetype i = 0; i < c.named; ++i)
            lines << "Get " + ElementOf(labels, i) + "'s MVR status failed!";
        if (!c.counted.isEmpty())
            lines << c.counted;
        const QString told = lines.join('\n');
        EXPECT_EQ(user.MessageTexts(), (QStringList{"Connection lost!", told}));

        agent->SetFaults({});
        Forget();
        platform::ui::RunHandler([&] { dialog->ApplyButtonClick(); });
        EXPECT_TRUE(Sets().empty());
        EXPECT_EQ(user.MessageTexts(), QStringList{told});
    }
}

}  // namespace
