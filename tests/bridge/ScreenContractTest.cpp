// The bridging screens on the table road, held to the screen contract. The forwarding lists'
// port/PVC cache is read before the screen is shown, so that the walk is the screen's own.

#include "dialogs/bridge/MulticastForwardingTableDlg.h"
#include "dialogs/bridge/UnicastForwardingTableDlg.h"
#include "dialogs/bridge/VLANManagementDlg.h"
#include "dialogs/bridge/VLANSetConfigurationDlg.h"
#include "dialogs/bridge/VLANViewConfigurationDlg.h"
#include "snmp/PortPvcCache.h"
#include "snmp/PortPvcRefresh.h"
#include "tests/snmp_ui/ScreenContract.h"

namespace {

template <typename Dialog>
std::shared_ptr<QWidget> OpenWithCache(Dialog*& global)
{
    PortPvcCache = TPortPvcCache{};
    PortPvcRefreshView quiet;
    RefreshPortPvcCache(PortPvcCache, quiet);
    PortPvcCacheIsValid(PortPvcCache);
    return OpenTable(global);
}

const TableCase TableScreens[] = {
    {"Vlans", [] { return OpenTableWith(VLANManagementDialog, VLANSetConfigurationDialog, VLANViewConfigurationDialog); }, VlanListTable,
     [](QWidget& form) { static_cast<TVLANManagementDialog&>(form).FormShow(); }},
    {"UnicastForwarding", [] { return OpenWithCache(UnicastForwardingTableDialog); }, UnicastForwardingTable,
     [](QWidget& form) { static_cast<TUnicastForwardingTableDialog&>(form).RefreshButtonClick(); }},
    {"StaticMulticastForwarding", [] { return OpenWithCache(MulticastForwardingTableDialog); }, StaticMulticastTable,
     [](QWidget& form) { static_cast<TMulticastForwardingTableDialog&>(form).RefreshButtonClick(); }},
};

INSTANTIATE_TEST_SUITE_P(Screens, TableScreenContract, ::testing::ValuesIn(TableScreens),
                         [](const auto& info) { return ContractCaseName(info); });

}  // namespace
