#include "tools/devicesim/Models.h"
#include "tools/devicesim/AtmBridgeModule.h"

namespace devicesim {

void InstallModules(MibStore& mib, const ModelInfo& model)
{
    InstallSystemGroup(mib, model);
    InstallAtmBridge(mib, model);
}

}  // namespace devicesim
