// The MVR table screens held to the screen contract.

#include "dialogs/multicast/AddMVRChannelDlg.h"
#include "dialogs/multicast/MVRChannelConfigurationDlg.h"
#include "dialogs/multicast/MVRVLANViewDlg.h"
#include "snmp/PortPvcCache.h"
#include "snmp/SharedOids.h"
#include "snmp/ui/PortPvcCacheRefresh.h"
#include "tests/snmp_ui/ScreenContract.h"
#include "tools/devicesim/MulticastModule.h"

namespace {

// The view walks the channel table's VLAN and member columns until it finds its group.
const screen::TableSpec& MvrVlanViewTable()
{
    static const screen::TableSpec table{"MVRVLANViewListView", MvrChannelEntryOid, {5, 6}};
    return table;
}

// The view reads the channel list's rows: both dialogs are made, the list read first, and the
// port/PVC cache filled, so that the view's showing walks its own table first.
std::shared_ptr<QWidget> OpenVlanView()
{
    struct Both {
        ~Both() { PortPvcCache = TPortPvcCache{}; }
        GlobalDialog<TMVRChannelConfigurationDialog> list{MVRChannelConfigurationDialog};
        GlobalDialog<TMVRVLANViewDialog> view{MVRVLANViewDialog};
    };
    auto both = std::make_shared<Both>();
    both->list->FormShow();
    PortPvcCache = TPortPvcCache{};
    PreparePortPvcCacheForReading(PortPvcCache);
    SelectedMvrGroupIp = "239.1.1.1";
    return std::shared_ptr<QWidget>(both, both->view.get());
}

void OneChannel(devicesim::MibStore& mib) { devicesim::AddMvrChannel(mib, "239.1.1.1", 1, {1, 385}); }

const TableCase TableScreens[] = {
    {"MvrChannels", [] { return OpenTableWith(MVRChannelConfigurationDialog, AddMVRChannelDialog, MVRVLANViewDialog); }, MvrChannelTable,
     [](QWidget& form) { static_cast<TMVRChannelConfigurationDialog&>(form).FormShow(); }, nullptr, OneChannel},
    {"MvrVlanView", OpenVlanView, MvrVlanViewTable,
     [](QWidget& form) { static_cast<TMVRVLANViewDialog&>(form).FormShow(); }, nullptr, OneChannel},
};

INSTANTIATE_TEST_SUITE_P(Mvr, TableScreenContract, ::testing::ValuesIn(TableScreens),
                         [](const auto& info) { return ContractCaseName(info); });

}  // namespace
