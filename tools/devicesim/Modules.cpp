/*
 * Runs every area's installer against one store, in a fixed order that matters wherever installers
 * touch the same names. A later Set replaces an earlier value under the same OID, and a later
 * OnSet on the same prefix replaces the earlier handler. So where InstallLineModule and
 * InstallLineFirmwareModule write the same object, the firmware module's value is the one kept.
 */
#include "tools/devicesim/Models.h"
#include "tools/devicesim/AccessModule.h"
#include "tools/devicesim/AclModule.h"
#include "tools/devicesim/AlarmModule.h"
#include "tools/devicesim/AlarmProfileModule.h"
#include "tools/devicesim/ProxyModule.h"
#include "tools/devicesim/RelayModule.h"
#include "tools/devicesim/AtmBridgeModule.h"
#include "tools/devicesim/BridgeForwardingModule.h"
#include "tools/devicesim/DiagnosticsModule.h"
#include "tools/devicesim/DslProfileModule.h"
#include "tools/devicesim/EthernetModule.h"
#include "tools/devicesim/EthernetInterfaceModule.h"
#include "tools/devicesim/FilterModule.h"
#include "tools/devicesim/InterfacesModule.h"
#include "tools/devicesim/LineFirmwareModule.h"
#include "tools/devicesim/LineModule.h"
#include "tools/devicesim/MulticastModule.h"
#include "tools/devicesim/MulticastProfileModule.h"
#include "tools/devicesim/PerformanceModule.h"
#include "tools/devicesim/QosModule.h"
#include "tools/devicesim/SpanningTreeModule.h"
#include "tools/devicesim/SystemModule.h"
#include "tools/devicesim/VlanModule.h"

namespace devicesim {

void InstallModules(MibStore& mib, const ModelInfo& model)
{
    InstallSystemGroup(mib, model);
    InstallAtmBridge(mib, model);
    InstallSystemModule(mib, model);
    InstallInterfaces(mib, model);
    InstallLineModule(mib, model);
    InstallPerformanceModule(mib, model);
    InstallLineFirmwareModule(mib, model);
    InstallAccessModule(mib, model);
    InstallProxyModule(mib, model);
    InstallVlanTables(mib, model);
    InstallBridgeForwarding(mib, model);
    InstallDslProfileModule(mib, model);
    InstallEthernetInterfaces(mib, model);
    InstallEthernetInterfaceModule(mib, model);
    InstallAlarmProfileModule(mib, model);
    InstallAlarmModule(mib, model);
    InstallDiagnosticsModule(mib, model);
    InstallFilterModule(mib, model);
    InstallRelayModule(mib, model);
    InstallSpanningTreeModule(mib, model);
    InstallQosModule(mib, model);
    InstallMulticastProfileModule(mib, model);
    // InstallMulticastModule wraps whatever handler is registered on the bridge port columns when
    // it runs. It must therefore follow the installers that register those handlers, and no later
    // installer may register on those columns.
    InstallMulticastModule(mib, model);
    InstallAclModule(mib, model);
}

}  // namespace devicesim
