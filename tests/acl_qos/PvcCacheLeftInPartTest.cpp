// The access control and QoS dialogs against a port/PVC cache that a refresh left in part (each
// of its four walks stopped each way): a write from the cache in a later handler reads it again
// and sends nothing, the rule of an upstream add included, while that read stops too, saying its
// failure once; a whole read lets it go. The access control list's Add after its own failed
// showing has no port to send.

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
#include "tests/snmp_ui/PortPvcCacheReadAgain.h"

namespace acl_cache_left_in_part {

// The access control list's Add after its own showing's failed read: the choice holds the
// placeholders, which name no port.
class PvcCacheWriteTest : public cache_break::BreakTest<AclTest>, public ::testing::WithParamInterface<int> {
protected:
    GlobalDialog<TPortACLConfigurationDialog> acl{PortACLConfigurationDialog};
};

TEST_P(PvcCacheWriteTest, PortAclAddAfterItsOwnShowingSendsNothingUntilARefreshReachesItsEnd)
{
    const auto show = [this] {
        platform::ui::RunHandler([this] { acl->FormShow(); });
        acl->MACAddressEdit->setText("00:11:22:33:44:55");
    };
    RefusedUntilWhole({.show = show,
                       .failedRead = [this] { acl->RefreshBtnClick(); },
                       .write = [this] { acl->AddBtnClick(); },
                       .written =
                           [this] {
                               EXPECT_EQ(Sets().size(), 1u);
                               EXPECT_TRUE(user.MessageTexts().isEmpty()) << user.MessageTexts().join(" | ").toStdString();
                           },
                       .again = show},
                      cache_break::BreakAt(GetParam()));
}

INSTANTIATE_TEST_SUITE_P(Breaks, PvcCacheWriteTest, cache_break::EveryBreak(), cache_break::BreakName);

struct ReaderCase {
    const char* model;
    cache_break::Reader reader;
};

const char* const ReaderCaseNames[] = {"AddUpstreamAdd", "PortAclDeleteAfterItsOwnShowing",
                                       "PortAclAdd"};

class PvcCacheLeftInPartTest : public cache_break::ReadAgainTest<AclTest>,
                               public ::testing::WithParamInterface<std::tuple<int, int>> {
protected:
    // What a write sent after its whole read: `sets` SETs and nothing said.
    std::function<void()> Sent(size_t sets)
    {
        return [this, sets] {
            EXPECT_EQ(Sets().size(), sets);
            EXPECT_TRUE(user.MessageTexts().isEmpty()) << user.MessageTexts().join(" | ").toStdString();
        };
    }

    std::vector<ReaderCase> Cases()
    {
        return {
            // Another reader's refresh leaves the cache in part after the add dialog's whole
            // showing. (After a showing of its own that failed, Add sends nothing at all.)
            {"KWO_VOVE_L_DC",
             {.show =
                  [this] {
                      platform::ui::RunHandler([this] { upstream->FormShow(); });
                      upstream->DSCPName->setCurrentText("AF11");
                      upstream->Priority->setCurrentIndex(3);
                      ASSERT_GE(upstream->PVC->count(), 2);
                      for (int i : {0, 1})
                          upstream->PVC->item(i)->setCheckState(Qt::Checked);
                  },
              .read = [this] { upstream->AddButtonClick(); },
              // The rule, its sub-rule and its enabling; each PVC's five.
              .done = Sent(3 + 2 * 5),
              .failure = PortPvcReadFailed}},
            // Its showing keeps the rows of the last whole one.
            {"KWO_L_DC",
             {.show =
                  [this] {
                      platform::ui::RunHandler([this] { acl->FormShow(); });
                      ASSERT_EQ(acl->ACLPortPVCListView->topLevelItemCount(), 1);
                      acl->ACLPortPVCListView->topLevelItem(0)->setSelected(true);
                  },
              .breaker = [this] { acl->RefreshBtnClick(); },
              .read = [this] { acl->DeleteBtnClick(); },
              .done = Sent(1)}},
            {"KWO_L_DC",
             {.show =
                  [this] {
                      platform::ui::RunHandler([this] { acl->FormShow(); });
                      const int item = acl->ACLPortPVCComboBox->findText("Port2(8/35)");
                      ASSERT_GE(item, 0);
                      acl->ACLPortPVCComboBox->setCurrentIndex(item);
                      emit acl->ACLPortPVCComboBox->activated(item);
                      acl->MACAddressEdit->setText("00:11:22:33:44:55");
                  },
              .read = [this] { acl->AddBtnClick(); },
              .done = Sent(1)}},
        };
    }

    GlobalDialog<TAddUpstreamDialog> upstream{AddUpstreamDialog};
    GlobalDialog<TPortACLConfigurationDialog> acl{PortACLConfigurationDialog};
};

// A write that the cache left in part would stop for good reads the cache again: nothing is sent
// while that read stops too; once it is whole, the write goes out.
TEST_P(PvcCacheLeftInPartTest, AWriteReadsACacheLeftInPartAgainAndGoesOutWhenThatReadIsWhole)
{
    const auto [index, breakIndex] = GetParam();
    const std::vector<ReaderCase> cases = Cases();
    ASSERT_EQ(cases.size(), std::size(ReaderCaseNames));
    const ReaderCase& c = cases[static_cast<size_t>(index)];
    UseDevice(c.model);
    // A pair of Port2(0/35), on bridge port 3, for the access control list.
    snmp::Oid pair = Private(".13.2.1.3");
    pair.insert(pair.end(), {3, 0, 1, 2, 3, 4, 5});
    agent->Mib().Set(pair, snmp::AsnValue::MakeInteger(1));
    ReadsAgain(c.reader, cache_break::BreakAt(breakIndex));
}

INSTANTIATE_TEST_SUITE_P(Breaks, PvcCacheLeftInPartTest, cache_break::EveryCaseAndBreak(ReaderCaseNames),
                         cache_break::CaseAndBreakName(ReaderCaseNames));

}  // namespace acl_cache_left_in_part
