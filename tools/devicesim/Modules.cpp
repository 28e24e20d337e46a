#include "tools/devicesim/Models.h"
#include "tools/devicesim/AccessModule.h"
#include "tools/devicesim/ProxyModule.h"
#include "tools/devicesim/AtmBridgeModule.h"
#include "tools/devicesim/EthernetModule.h"
#include "tools/devicesim/InterfacesModule.h"
#include "tools/devicesim/LineFirmwareModule.h"
#include "tools/devicesim/LineModule.h"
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
    InstallLineFirmwareModule(mib, model);
    InstallAccessModule(mib, model);
    InstallProxyModule(mib, model);
    InstallVlanTables(mib, model);
    InstallEthernetInterfaces(mib, model);
}

}  // namespace devicesim
