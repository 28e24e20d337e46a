// The VLAN handler that writes from the VLAN list read before it (an ID and a name no VLAN has),
// against a read that failed
// four ways (no answer at the first step, a genErr there, no answer after one row, "Connection
// lost!" and then no answer, while the device still answers the SETs): nothing is written and
// the read's failure is told. The same handler after a whole read still writes. A VLAN whose
// own read failed leaves no members of the VLAN shown before to be written over it, and Delete
// destroys no VLAN of a list whose walk failed.

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <QComboBox>
#include <QLineEdit>
#include <QTreeWidget>

#include "dialogs/bridge/VLANManagementDlg.h"
#include "dialogs/bridge/VLANSetConfigurationDlg.h"
#include "dialogs/bridge/VLANViewConfigurationDlg.h"
#include "dialogs/bridge/VlanMembers.h"
#include "platform/ui/HandlerGuard.h"
#include "snmp/PortPvcCache.h"
#include "snmp/SharedOids.h"
#include "tests/snmp_ui/PvcCacheDialogTest.h"
#include "tests/snmp_ui/GlobalDialog.h"
#include "tests/snmp_ui/ReadFailureModes.h"
#include "tools/devicesim/ConfigTables.h"
#include "tools/devicesim/FaultInjection.h"

namespace {

const char* const ReadFailed = "Get snmp information failed.";

struct Case {
    std::function<void()> read;   // the read before the write, as the operator runs it
    std::function<void()> write;
    QStringList failed;           // what the write asks and tells after a read that failed
};

const char* const CaseNames[] = {"VlanAdd"};

class VlanFailedReadWriteTest : public PvcCacheSetTextTest,
                                public ::testing::WithParamInterface<std::tuple<int, read_failure::Read>> {
protected:
    void SetUp() override
    {
        PvcCacheSetTextTest::SetUp();
        setOctets = OctetText::Hex;
        PortPvcCache.Dirty = 1;
        devicesim::SetVlan(agent->Mib(), {.id = 10, .name = "ten", .egress = {385}, .untagged = {}});
    }

    std::vector<Case> Cases()
    {
        return {
            // Whether the ID or the name is taken was read from the list.
            {[this] {
                 management->RefreshBtnClick();
                 set->SetAddMode();
                 set->FormShow();
             },
             [this] {
                 set->VLANSetEdit1->setText("30");
                 set->VLANSetEdit2->setText("thirty");
                 set->AddBtnClick();
             },
             {"Are you sure you want to add a VLAN without egress pvc?", ReadFailed}},
        };
    }

    GlobalDialog<TVLANViewConfigurationDialog> view{VLANViewConfigurationDialog};
    GlobalDialog<TVLANSetConfigurationDialog> set{VLANSetConfigurationDialog};
    GlobalDialog<TVLANManagementDialog> management{VLANManagementDialog};
};

TEST_P(VlanFailedReadWriteTest, NothingIsWrittenFromAVlanListThatFailed)
{
    const auto [index, read] = GetParam();
    const std::vector<Case> cases = Cases();
    ASSERT_LT(static_cast<size_t>(index), cases.size());
    const Case& c = cases[static_cast<size_t>(index)];
    agent->SetFaults(read_failure::FaultsFor(read, Private(".3.8.1")));  // the VLAN table
    if (read)
        ExpectSilentAgent();
    platform::ui::RunHandler(c.read);
    Forget();
    for (int i = 0; i < 3; ++i)
        user.ScriptAnswer(platform::ui::Answer::Yes);

    platform::ui::RunHandler(c.write);

    QStringList told = user.MessageTexts();
    told.removeAll("Connection lost!");  // as often as the handler checks
    if (!read) {
        EXPECT_FALSE(Sets().empty());
        EXPECT_FALSE(told.contains(ReadFailed));
    } else {
        EXPECT_EQ(SetTexts(), std::vector<std::string>{});
        EXPECT_EQ(told, c.failed);
    }
}

INSTANTIATE_TEST_SUITE_P(Reads, VlanFailedReadWriteTest,
                         ::testing::Combine(::testing::Range(0, 1), ::testing::ValuesIn(read_failure::Reads)),
                         [](const auto& info) { return read_failure::CaseReadName(CaseNames, info); });

// A VLAN that cannot be read shows no members, neither its own nor those of the VLAN shown
// before, and Apply writes none over it.
TEST_F(VlanFailedReadWriteTest, AVlanWhoseReadFailedTakesNoMembersOfAnother)
{
    GlobalDialog<TVLANSetConfigurationDialog>& dialog = set;
    management->RefreshBtnClick();
    dialog->SetModifyMode();
    ASSERT_EQ(dialog->VLANSetComboBox1->count(), 2);
    dialog->VLANSetComboBox1->setCurrentIndex(0);  // VLAN 1: every port a member
    dialog->FormShow();
    ASSERT_GT(dialog->VLANSetListView2->topLevelItemCount(), 0);
    devicesim::Faults faults;
    faults.silentGetsUnder = Private(".3.8.1.3.10");
    agent->SetFaults(faults);
    ExpectSilentAgent();
    dialog->VLANSetComboBox1->setCurrentIndex(1);
    Forget();
    platform::ui::RunHandler([&] { dialog->VLANSetComboBox1Change(); });
    EXPECT_EQ(dialog->VLANSetListView1->topLevelItemCount(), 0);
    EXPECT_EQ(dialog->VLANSetListView2->topLevelItemCount(), 0);
    user.ScriptAnswer(platform::ui::Answer::Yes);

    platform::ui::RunHandler([&] { dialog->ApplyBtnClick(); });

    EXPECT_EQ(SetTexts(), std::vector<std::string>{});
    EXPECT_EQ(user.MessageTexts(), (QStringList{"Get VLAN configuratuin failed.", "Get VLAN configuratuin failed."}));
}

// Delete names a VLAN of the management list: after a showing whose walk of it failed (the device
// answering again before Delete), no VLAN is destroyed and the read's failure is said, also when
// the walk listed the VLAN picked before it stopped; after a whole read the VLAN picked is
// destroyed.
TEST_F(VlanFailedReadWriteTest, DeleteDestroysNoVlanOfAListThatFailed)
{
    devicesim::SetVlan(agent->Mib(), {.id = 20, .name = "twenty", .egress = {385}, .untagged = {}});
    const auto pickTen = [this] {
        const auto found = management->VLANListView->findItems("10", Qt::MatchExactly, 0);
        if (found.isEmpty())
            return;
        management->VLANListView->setCurrentItem(found.first());
        found.first()->setSelected(true);
    };
    const snmp::Oid vlans = Private(".3.8.1");
    std::vector<std::pair<std::string, devicesim::Faults>> failures;
    for (const auto& [name, mode] : read_failure::Modes)
        failures.emplace_back(name, read_failure::FaultsFor(mode, vlans));
    devicesim::Faults afterTwoRows;
    afterTwoRows.walkBreak = devicesim::WalkBreak{vlans, 2, snmp::error::NoError};
    failures.emplace_back("no answer after VLANs 1 and 10", afterTwoRows);
    ExpectSilentAgent();
    for (const auto& [name, faults] : failures) {
        SCOPED_TRACE(name);
        platform::ui::RunHandler([this] { management->FormShow(); });
        pickTen();
        agent->SetFaults(faults);
        platform::ui::RunHandler([this] { management->FormShow(); });
        agent->SetFaults({});  // the device answers again
        pickTen();
        Forget();
        user.ScriptAnswer(platform::ui::Answer::Yes);
        platform::ui::RunHandler([this] { management->DeleteBtnClick(); });
        EXPECT_EQ(SetTexts(), std::vector<std::string>{});
        EXPECT_EQ(user.MessageTexts(), QStringList{ReadFailed});
    }
    SCOPED_TRACE("a whole read");
    platform::ui::RunHandler([this] { management->FormShow(); });
    pickTen();
    Forget();
    user.ScriptAnswer(platform::ui::Answer::Yes);
    platform::ui::RunHandler([this] { management->DeleteBtnClick(); });
    EXPECT_EQ(SetTexts(), std::vector<std::string>{"P.3.8.1.20.10=6"});
    EXPECT_EQ(user.MessageTexts(), QStringList{"Are you sure you want to delete the VLAN you selected?"});
}

}  // namespace
