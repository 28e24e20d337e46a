#include "tools/devicesim/Models.h"

namespace devicesim {

void InstallModules(MibStore& mib, const ModelInfo& model)
{
    InstallSystemGroup(mib, model);
}

}  // namespace devicesim
