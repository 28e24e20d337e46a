// The PVC list, the deletion with its recovery, and the hand-over to the priority and add
// dialogs.

#include <QTreeWidget>

#include "dialogs/pvc/ModifyPriorityDlg.h"
#include "dialogs/pvc/PVCManagementDlg.h"
#include "dialogs/pvc/PortAddDlg.h"
#include "platform/ui/HandlerGuard.h"
#include "tests/ElementOf.h"
#include "tests/pvc/PvcDialogTest.h"
#include "tests/snmp_ui/GlobalDialog.h"
#include "tests/snmp_ui/PortPvcCacheBreaks.h"
#include "tools/devicesim/InterfacesModule.h"

namespace {

using platform::ui::Answer;

class PvcManagementTest : public PvcDialogTest {
protected:
    std::vector<std::string> Rows() const
    {
        std::vector<std::string> rows;
        for (int i = 0; i < dialog->PortPVCListView->topLevelItemCount(); ++i) {
            const QTreeWidgetItem* item = dialog->PortPVCListView->topLevelItem(i);
            QStringList cells;
            for (int column = 0; column < 5; ++column)
                cells << item->text(column);
            rows.push_back(cells.join('|').toStdString());
        }
        return rows;
    }
    void Select(std::initializer_list<int> rows)
    {
        for (int row : rows)
            dialog->PortPVCListView->topLevelItem(row)->setSelected(true);
    }

    GlobalDialog<TPVCManagementDialog> dialog{PVCManagementDialog};
};

TEST_F(PvcManagementTest, ListsEveryPvcWithItsPriorityAndEncapsulation)
{
    agent->Mib().Set(devicesim::ParseOid(".1.3.6.1.2.1.17.6.1.2.1.1.1.2"), snmp::AsnValue::MakeInteger(6));
    agent->Mib().Set(devicesim::ParseOid(".1.3.6.1.2.1.37.1.7.1.11.151.0.35"), snmp::AsnValue::MakeInteger(3));

    dialog->FormShow();

    EXPECT_EQ(Rows(), (std::vector<std::string>{"1|0|35|0|llcmux", "1|8|35|6|vcmux", "2|0|35|0|llcmux",
                                                "2|8|35|0|vcmux", "3|0|35|0|", "4|0|35|0|llcmux"}));
    EXPECT_TRUE(user.MessageTexts().isEmpty());
    EXPECT_EQ(PortPvcCache.Dirty, 0);
}

TEST_F(PvcManagementTest, DeletesTheSelectedPvcLayerByLayer)
{
    dialog->FormShow();
    agent->ClearLog();
    Select({1});
    user.ScriptAnswer(Answer::Yes);

    dialog->DeleteBtnClick();

    EXPECT_EQ(SetTexts(), (std::vector<std::string>{".1.3.6.1.2.1.2.2.1.7.5=2", "P.3.1.1.1.2=6", "P.4.1.1.8.583=6",
                                                    ".1.3.6.1.2.1.37.1.7.1.13.149.8.35=6", ".1.3.6.1.2.1.2.2.1.7.5=1"}));
    EXPECT_EQ(user.MessageTexts(), QStringList{"Are you sure you want to delete selected Port_PVC?"});
    EXPECT_FALSE(Has(".1.3.6.1.2.1.37.1.7.1.13.149.8.35"));
    EXPECT_FALSE(Has("P.4.1.1.8.583"));
    EXPECT_FALSE(Has("P.3.1.1.1.2"));
    EXPECT_EQ(Rows().size(), 5u);
    EXPECT_EQ(ElementOf(Rows(), 1), "2|0|35|0|llcmux");
    EXPECT_EQ(PortPvcCache.Dirty, 1);
}

TEST_F(PvcManagementTest, AnswerNoSendsNothing)
{
    dialog->FormShow();
    agent->ClearLog();
    Select({0});
    user.ScriptAnswer(Answer::No);

    dialog->DeleteBtnClick();

    EXPECT_TRUE(SetTexts().empty());
    EXPECT_EQ(Rows().size(), 6u);
}

struct RefusedRemoval {
    const char* name;
    const char* refused;  // the private row status that the device refuses to destroy
    QString message;
};

const RefusedRemoval RefusedRemovals[] = {
    {"Eoa", ".4.1.1.8.583", "Delete EOA layer failed!\n\nMaybe interface in use by filter."},
    {"BridgePort", ".3.1.1.1.2", "Delete bridge layer failed!\n\nMaybe bridge interface in use by filter."},
};

class PvcRefusedRemovalTest : public PvcManagementTest, public ::testing::WithParamInterface<RefusedRemoval> {};

TEST_P(PvcRefusedRemovalTest, PutsBackWhatWasRemovedAndLeavesADownLineDown)
{
    dialog->FormShow();
    devicesim::SetInterfaceStatus(agent->Mib(), 5, 2, 2);
    RefuseSets(Private(GetParam().refused));
    Select({0, 1});
    user.ScriptAnswer(Answer::Yes);

    dialog->DeleteBtnClick();

    EXPECT_EQ(user.MessageTexts(),
              (QStringList{"Are you sure you want to delete selected Port_PVC?", GetParam().message}));
    // The first PVC is gone; the second has its bridge port on its EOA interface again.
    EXPECT_FALSE(Has(".1.3.6.1.2.1.37.1.7.1.13.149.0.35"));
    EXPECT_TRUE(Has(".1.3.6.1.2.1.37.1.7.1.13.149.8.35"));
    EXPECT_TRUE(Has("P.4.1.1.8.583"));
    EXPECT_EQ(Number(devicesim::ParseOid(".1.3.6.1.2.1.17.1.4.1.2.2")), 583);
    EXPECT_EQ(AdminStatus(5), 2);
    // The list was read again from the device.
    EXPECT_EQ(Rows().size(), 5u);
    EXPECT_EQ(FirstOf(Rows()), "1|8|35|0|vcmux");
}

INSTANTIATE_TEST_SUITE_P(Layers, PvcRefusedRemovalTest, ::testing::ValuesIn(RefusedRemovals),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PvcManagementTest, RefusedAtmVclRemovalPutsBackEoaAndBridgePort)
{
    dialog->FormShow();
    RefuseSets(devicesim::ParseOid(".1.3.6.1.2.1.37.1.7.1.13.149.8.35"));
    Select({1});
    user.ScriptAnswer(Answer::Yes);

    dialog->DeleteBtnClick();

    EXPECT_EQ(user.MessageTexts(),
              (QStringList{"Are you sure you want to delete selected Port_PVC?", "Delete AAL5 layer failed"}));
    EXPECT_EQ(Number(Private(".4.1.1.2.583")), 198);
    EXPECT_EQ(Number(devicesim::ParseOid(".1.3.6.1.2.1.17.1.4.1.2.2")), 583);
    EXPECT_EQ(AdminStatus(583), 1);
    EXPECT_EQ(AdminStatus(5), 1);
    EXPECT_EQ(Rows().size(), 6u);
}

TEST_F(PvcManagementTest, PvcTheCacheNoLongerHoldsIsReportedAndTheListReadAgain)
{
    dialog->FormShow();
    InitPvcEntry(*FindPvcEntry(PortPvcCache, 1, 8, 35));
    agent->ClearLog();
    Select({1});
    user.ScriptAnswer(Answer::Yes);

    dialog->DeleteBtnClick();

    EXPECT_TRUE(SetTexts().empty());
    EXPECT_EQ(user.MessageTexts(), (QStringList{"Are you sure you want to delete selected Port_PVC?",
                                                "Port1(8/35) is no longer on the device."}));
    EXPECT_EQ(Rows().size(), 6u);
}

TEST_F(PvcManagementTest, ModifyPriorityHandsOverTheTopmostSelectedRow)
{
    GlobalDialog<TModifyPvcPriorityDlg> priority{ModifyPvcPriorityDlg};
    dialog->FormShow();
    Select({4, 1});
    QString shownName;
    user.ScriptModal([&shownName](QDialog& shown) {
        shownName = shown.objectName();
        return 0;
    });

    dialog->ModifyPriorityBtnClick();

    EXPECT_EQ(shownName, "ModifyPvcPriorityDlg");
    EXPECT_EQ(PriorityPvcPort, 1);
    EXPECT_EQ(PriorityPvcVpi, 8);
    EXPECT_EQ(PriorityPvcVci, 35);
}

TEST_F(PvcManagementTest, ButtonsNeedASelectedRow)
{
    dialog->FormShow();

    dialog->ModifyPriorityBtnClick();
    dialog->DeleteBtnClick();

    EXPECT_EQ(user.MessageTexts(), (QStringList{"Please select a Port_PVC first.", "Please select a Port_PVC first."}));
}

TEST_F(PvcManagementTest, AddIsRefusedWhenTheMacTotalLeavesNoRoomForOnePvc)
{
    dialog->FormShow();
    // 256 + 96 beside it: 3985 in all.
    agent->Mib().Set(Private(".3.7.1.1.385"), snmp::AsnValue::MakeUnsigned(snmp::asn::Gauge32, 3985 - 352));

    dialog->AddBtnClick();

    EXPECT_EQ(user.MessageTexts(), QStringList{"Total used mac limit will exceed upper limit."});
    EXPECT_TRUE(user.Records().size() == 1);
}

// A reload that fails leaves no PVC of the earlier read to delete or change: the cache holds
// only part of what the device has.
TEST_F(PvcManagementTest, FailedReloadOffersNoRowsOfTheEarlierRead)
{
    dialog->FormShow();
    ASSERT_EQ(Rows().size(), 6u);
    SilenceDevice();

    dialog->RefreshBtnClick();

    EXPECT_TRUE(user.MessageTexts().contains("Get snmp information failed."));
    EXPECT_EQ(Rows().size(), 0u);
    EXPECT_EQ(PortPvcCache.Dirty, 1);
}

// The list opened while the device stopped inside one of the cache's walks shows nothing, and
// once the device answers again nothing of what that read left in the cache is listed or
// deleted until a refresh reaches its end: not one message per row, and no SET. (Add reads the
// cache again first: PvcCacheLeftInPartTest.)
TEST_F(PvcManagementTest, ACacheLeftInPartByTheShowingIsNeitherListedNorWrittenFrom)
{
    for (const cache_break::Case& c : cache_break::AllCases()) {
        SCOPED_TRACE(c.Name());
        PortPvcCache = TPortPvcCache{};
        PortPvcCache.CachedAgentIP = "127.0.0.1";
        agent->SetFaults(cache_break::FaultsFor(*c.walk, c.way.way));
        ExpectSilentAgent();
        user.Clear();
        platform::ui::RunHandler([&] { dialog->FormShow(); });
        EXPECT_TRUE(cache_break::RefreshFailureShown(user.MessageTexts(), c.way.way, "Get snmp information failed."))
            << user.MessageTexts().join(" | ").toStdString();
        EXPECT_TRUE(Rows().empty());

        agent->SetFaults({});
        agent->ClearLog();
        user.Clear();
        platform::ui::RunHandler([&] { dialog->DeleteBtnClick(); });
        platform::ui::RunHandler([&] { dialog->ModifyPriorityBtnClick(); });
        EXPECT_EQ(user.MessageTexts(),
                  (QStringList{"Please select a Port_PVC first.", "Please select a Port_PVC first."}));
        EXPECT_TRUE(SetTexts().empty());

        user.Clear();
        platform::ui::RunHandler([&] { dialog->RefreshBtnClick(); });
        EXPECT_EQ(Rows().size(), 6u);
        EXPECT_TRUE(user.MessageTexts().isEmpty());
    }
}

// The list was whole; the add dialog's own refresh stops inside a walk: back in the list, none
// of what that refresh left is listed, so nothing of it can be deleted or changed.
TEST_F(PvcManagementTest, AnAddWhoseRefreshFailedLeavesNoRowsToDeleteOrChange)
{
    GlobalDialog<TAddPortDialog> add{AddPortDialog};
    platform::ui::RunHandler([&] { dialog->FormShow(); });
    ASSERT_EQ(Rows().size(), 6u);
    // A PVC deleted marks the cache for a refill, which the add dialog's Add takes first.
    Select({5});
    user.ScriptAnswer(platform::ui::Answer::Yes);
    platform::ui::RunHandler([&] { dialog->DeleteBtnClick(); });
    ASSERT_EQ(Rows().size(), 5u);
    ASSERT_EQ(PortPvcCache.Dirty, 1);

    for (const cache_break::Case& c : cache_break::AllCases()) {
        SCOPED_TRACE(c.Name());
        // Each break meets a whole cache marked for a refill, as the delete left it: the one
        // before left it in part, and the list's Add would read it again itself.
        platform::SetTimeScale(TimeScale);
        ReadCache();
        PortPvcCache.Dirty = 1;
        agent->SetFaults(cache_break::FaultsFor(*c.walk, c.way.way));
        ExpectSilentAgent();
        agent->ClearLog();
        user.Clear();
        bool opened = false;
        user.ScriptModal([&](QDialog&) {
            opened = true;
            platform::ui::RunHandler([&] {
                add->FormShow();
                add->VPIEdit->setText("0");
                add->VCIEdit->setText("40");
                add->AddBtnClick();
            });
            agent->SetFaults({});
            return 0;
        });
        platform::ui::RunHandler([&] { dialog->AddBtnClick(); });
        EXPECT_TRUE(opened);
        EXPECT_TRUE(cache_break::RefreshFailureShown(user.MessageTexts(), c.way.way, "Get snmp information failed."))
            << user.MessageTexts().join(" | ").toStdString();
        EXPECT_TRUE(Rows().empty());

        user.Clear();
        platform::ui::RunHandler([&] { dialog->DeleteBtnClick(); });
        EXPECT_EQ(user.MessageTexts(), QStringList{"Please select a Port_PVC first."});
        EXPECT_TRUE(SetTexts().empty());
        ASSERT_EQ(PortPvcCache.Dirty, 1);
    }
}

}  // namespace
