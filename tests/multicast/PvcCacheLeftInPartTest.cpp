// The multicast dialogs that write per PVC keep their list when a port/PVC cache refresh fails; a
// write from that list after it sends nothing, whichever of the cache's four walks stopped and
// however, and says the read's failure once; a whole refresh lets the write go again.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include <QComboBox>
#include <QTreeWidget>

#include "dialogs/multicast/IGMPSnoopingDlg.h"
#include "dialogs/multicast/MVRChannelConfigurationDlg.h"
#include "dialogs/multicast/MVRVLANViewDlg.h"
#include "dialogs/multicast/MulticastProfileMappingDlg.h"
#include "dialogs/multicast/MvrChannels.h"
#include "dialogs/multicast/PVCMVRStatusDlg.h"
#include "platform/ui/HandlerGuard.h"
#include "snmp/PortPvcCache.h"
#include "tests/ElementOf.h"
#include "tests/multicast/MvrTest.h"
#include "tests/snmp_ui/GlobalDialog.h"
#include "tests/snmp_ui/PortPvcCacheBreakTest.h"

namespace {

class MulticastPvcCacheLeftInPartTest : public cache_break::BreakTest<MvrTest> {
protected:
    // A device with two PVCs (bridge ports 1 and 2), VLAN 100 with one channel, and the cache
    // to be read again.
    void Fresh()
    {
        UseDevice("KWO_L_DC");
        Give({{1, 0, 35}, {2, 0, 35}});
        devicesim::SetVlan(agent->Mib(), {100, "mcvlan-100", {385}, {}});
        devicesim::AddMvrChannel(agent->Mib(), "239.1.1.1", 100, {385});
    }

    // A click in the value column of a list's first row, as the operator switches it.
    template <typename Dialog>
    static void SwitchFirstRow(Dialog& dialog, QTreeWidget& list, void (Dialog::*select)(bool),
                               void (Dialog::*move)(int), void (Dialog::*click)())
    {
        ASSERT_GT(list.topLevelItemCount(), 0);
        list.setCurrentItem(list.topLevelItem(0));
        (dialog.*select)(true);
        (dialog.*move)(150);
        (dialog.*click)();
    }

    GlobalDialog<TIGMPSnoopingDialog> igmp{IGMPSnoopingDialog};
    GlobalDialog<TPVCMVRStatusDialog> mvrStatus{PVCMVRStatusDialog};
    GlobalDialog<TMulticastProfileMappingDialog> mapping{MulticastProfileMappingDialog};
    GlobalDialog<TMVRChannelConfigurationDialog> channels{MVRChannelConfigurationDialog};
    GlobalDialog<TMVRVLANViewDialog> view{MVRVLANViewDialog};
};

TEST_F(MulticastPvcCacheLeftInPartTest, AWriteAfterAFailedRefreshSendsNothingUntilARefreshIsWhole)
{
    const struct {
        const char* name;
        std::function<void()> show;   // the dialog opened, its list read whole
        std::function<int()> rows;    // the rows of that list
        std::function<void()> read;   // its read handler, which refreshes the cache
        std::function<void()> write;  // the controls set as the operator does, and the write
        size_t sets;                  // what the write sends after a whole refresh ...
        std::string firstSet;         // ... the first of them
    } cases[] = {
        {"IGMP snooping port Apply", [&] { igmp->FormShow(); }, [&] { return igmp->PortStartComboBox->count(); },
         [&] { igmp->FormShow(); },
         [&] {
             igmp->PortEndComboBox->setCurrentIndex(1);
             igmp->PortStatusComboBox->setCurrentIndex(0);
             igmp->PortApplyBtnClick();
         },
         4, "P.8.2.1.3.1=1"},
        {"PVC MVR status Apply", [&] { mvrStatus->FormShow(); },
         [&] { return mvrStatus->MVRPVCStatusListView->topLevelItemCount(); }, [&] { mvrStatus->RefreshButtonClick(); },
         [&] {
             SwitchFirstRow(*mvrStatus, *mvrStatus->MVRPVCStatusListView,
                            &TPVCMVRStatusDialog::MVRPVCStatusListViewSelectItem,
                            &TPVCMVRStatusDialog::MVRPVCStatusListViewMouseMove,
                            &TPVCMVRStatusDialog::MVRPVCStatusListViewClick);
             mvrStatus->ApplyButtonClick();
         },
         2, "P.8.2.1.7.1=1"},
        {"multicast profile mapping Apply", [&] { mapping->FormShow(); },
         [&] { return mapping->FromPortComboBox->count(); }, [&] { mapping->RefreshButtonClick(); },
         [&] {
             mapping->ToPortComboBox->setCurrentIndex(1);
             mapping->ApplyButtonClick();
         },
         2, "Q.12.2.1.2.1=x49505456"},
        {"multicast profile mapping Clear", [&] { mapping->FormShow(); },
         [&] { return mapping->FromPortComboBox->count(); }, [&] { mapping->RefreshButtonClick(); },
         [&] {
             mapping->ToPortComboBox->setCurrentIndex(1);
             mapping->ClearButtonClick();
         },
         2, "Q.12.2.1.2.1=x6e6f6e65"},
        {"MVR VLAN view Apply",
         [&] {
             channels->FormShow();
             SelectedMvrGroupIp = "239.1.1.1";
             view->FormShow();
         },
         [&] { return view->MVRVLANViewListView->topLevelItemCount(); }, [&] { view->RefreshButtonClick(); },
         [&] {
             SwitchFirstRow(*view, *view->MVRVLANViewListView, &TMVRVLANViewDialog::MVRVLANViewListViewSelectItem,
                            &TMVRVLANViewDialog::MVRVLANViewListViewMouseMove,
                            &TMVRVLANViewDialog::MVRVLANViewListViewClick);
             view->ApplyButtonClick();
         },
         // eth-1 switched off: the channel's member list is 49 octets with no port in it
         2, "P.8.5.1.6.239.1.1.1.0.0.0.0.0=x" + std::string(98, '0')},
    };

    for (const auto& c : cases)
        cache_break::ForEveryBreak(c.name, [&](const cache_break::Case& broken) {
            Fresh();
            const auto written = [&] {
                const std::vector<std::string> sets = SetTexts();
                EXPECT_EQ(sets.size(), c.sets);
                EXPECT_EQ(FirstOf(sets), c.firstSet);
            };
            RefusedUntilWhole({.show = [&] { platform::ui::RunHandler(c.show); },
                               .failedRead = c.read,
                               .write = c.write,
                               .written = written,
                               .rows = c.rows},
                              broken);
        });
}

}  // namespace
