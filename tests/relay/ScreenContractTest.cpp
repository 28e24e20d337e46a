// The relay agents' port tables held to the screen contract.

#include "dialogs/relay/DHCPRelayAgentDlg.h"
#include "dialogs/relay/PPPoEIntermediateAgentDlg.h"
#include "snmp/PortPvcCache.h"
#include "snmp/ui/PortPvcCacheRefresh.h"
#include <QTreeWidget>
#include "tests/snmp_ui/ScreenContract.h"

namespace {

// The dialog with the port/PVC cache read, so that a showing walks only its table.
template <typename Dialog>
std::shared_ptr<QWidget> OpenWithCache(Dialog*& global)
{
    PortPvcCache = TPortPvcCache{};
    screen::BeginDeviceHandler();
    PreparePortPvcCacheForReading(PortPvcCache);
    return OpenTable(global);
}

const TableCase TableScreens[] = {
    {"DraPorts", [] { return OpenWithCache(DHCPRelayAgentDialog); }, DraPortTable,
     [](QWidget& form) {
         screen::BeginDeviceHandler();
         static_cast<TDHCPRelayAgentDialog&>(form).ListPortRows();
     }},
    {"PiaPorts", [] { return OpenWithCache(PPPoEIntermediateAgentDialog); }, PiaPortTable,
     [](QWidget& form) {
         screen::BeginDeviceHandler();
         auto& dialog = static_cast<TPPPoEIntermediateAgentDialog&>(form);
         dialog.PIAListView->clear();
         dialog.ListPvcRows();
     }},
};

// The relay screens' scalars are read and written by handlers of their own.

INSTANTIATE_TEST_SUITE_P(Screens, TableScreenContract, ::testing::ValuesIn(TableScreens),
                         [](const auto& info) { return ContractCaseName(info); });

}  // namespace
