// The access control and QoS dialogs against a port/PVC cache that a refresh left in part (each
// of its four walks stopped each way): a write from the cache in a later handler sends nothing,
// the rule of an upstream add included, and says the read's failure once, until a refresh
// reaches its end.

#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QTreeWidget>

#include "dialogs/acl_qos/AddUpstreamDlg.h"
#include "dialogs/acl_qos/PortACLConfigurationDlg.h"
#include "platform/ui/HandlerGuard.h"
#include "snmp/PortPvcCache.h"
#include "snmp/ui/PortPvcCacheRefresh.h"
#include "snmp/ui/ScalarScreen.h"
#include "tests/acl_qos/AclTest.h"
#include "tests/snmp_ui/GlobalDialog.h"
#include "tests/snmp_ui/PortPvcCacheBreakTest.h"

namespace acl_cache_left_in_part {

struct WriteCase {
    const char* model;
    std::function<void()> show;        // the dialog's read handler, then the operator's choices
    std::function<void()> failedRead;  // the handler whose refresh of the cache stops ...
    QString failure;                   // ... and what it says
    std::function<void()> write;
    size_t sets;                       // what the write sends after a whole read
};

const char* const WriteCaseNames[] = {"AddUpstreamAdd", "PortAclDelete", "PortAclAddAfterAnotherReader"};

class PvcCacheLeftInPartTest : public cache_break::BreakTest<AclTest>,
                               public ::testing::WithParamInterface<std::tuple<int, int>> {
protected:
    std::vector<WriteCase> Cases()
    {
        const auto showAcl = [this] {
            platform::ui::RunHandler([this] { acl->FormShow(); });
            ASSERT_EQ(acl->ACLPortPVCListView->topLevelItemCount(), 1);
            acl->ACLPortPVCListView->topLevelItem(0)->setSelected(true);
        };
        return {
            // Its showing keeps the list of the last whole one, ticks and all.
            {"KWO_VOVE_L_DC",
             [this] {
                 platform::ui::RunHandler([this] { upstream->FormShow(); });
                 upstream->DSCPName->setCurrentText("AF11");
                 upstream->Priority->setCurrentIndex(3);
                 ASSERT_GE(upstream->PVC->count(), 2);
                 for (int i : {0, 1})
                     upstream->PVC->item(i)->setCheckState(Qt::Checked);
             },
             [this] { upstream->FormShow(); }, PortPvcReadFailed, [this] { upstream->AddButtonClick(); },
             // The rule, its sub-rule and its enabling; each PVC's five.
             3 + 2 * 5},
            // Its showing keeps the rows of the last whole one.
            {"KWO_L_DC", showAcl, [this] { acl->RefreshBtnClick(); }, cache_break::ReadFailed,
             [this] { acl->DeleteBtnClick(); }, 1},
            {"KWO_L_DC",
             [this] {
                 platform::ui::RunHandler([this] { acl->FormShow(); });
                 acl->ACLPortPVCComboBox->setCurrentText("Port2(8/35)");
                 ASSERT_EQ(acl->ACLPortPVCComboBox->currentText(), "Port2(8/35)");
                 acl->MACAddressEdit->setText("00:11:22:33:44:55");
             },
             [] {
                 // Another dialog's showing, which reads the cache as every reader does.
                 screen::BeginDeviceHandler();
                 (void)PreparePortPvcCacheForReading(PortPvcCache);
             },
             cache_break::ReadFailed, [this] { acl->AddBtnClick(); }, 1},
        };
    }

    GlobalDialog<TAddUpstreamDialog> upstream{AddUpstreamDialog};
    GlobalDialog<TPortACLConfigurationDialog> acl{PortACLConfigurationDialog};
};

TEST_P(PvcCacheLeftInPartTest, NoSetGoesOutFromACacheLeftInPartUntilARefreshReachesItsEnd)
{
    const auto [index, breakIndex] = GetParam();
    const std::vector<WriteCase> cases = Cases();
    ASSERT_EQ(cases.size(), std::size(WriteCaseNames));
    const WriteCase& c = cases[static_cast<size_t>(index)];
    UseDevice(c.model);
    // A pair of Port2(0/35), on bridge port 3, for the access control list.
    snmp::Oid pair = Private(".13.2.1.3");
    pair.insert(pair.end(), {3, 0, 1, 2, 3, 4, 5});
    agent->Mib().Set(pair, snmp::AsnValue::MakeInteger(1));

    // After a whole refresh the choices are made again and the write goes out.
    const auto written = [&] {
        EXPECT_EQ(Sets().size(), c.sets);
        EXPECT_TRUE(user.MessageTexts().isEmpty()) << user.MessageTexts().join(" | ").toStdString();
    };
    RefusedUntilWhole({.show = c.show,
                       .failedRead = c.failedRead,
                       .write = c.write,
                       .written = written,
                       .again = c.show,
                       .failure = c.failure},
                      cache_break::BreakAt(breakIndex));
}

INSTANTIATE_TEST_SUITE_P(Breaks, PvcCacheLeftInPartTest, cache_break::EveryCaseAndBreak(WriteCaseNames),
                         cache_break::CaseAndBreakName(WriteCaseNames));

}  // namespace acl_cache_left_in_part
