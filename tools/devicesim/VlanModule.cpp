#include "tools/devicesim/VlanModule.h"

#include <cstdint>
#include <vector>

#include "tools/devicesim/AtmBridgeModule.h"
#include "tools/devicesim/ConfigTables.h"
#include "tools/devicesim/DeviceSim.h"
#include "tools/devicesim/Models.h"

namespace devicesim {

namespace {

std::vector<uint32_t> FactoryBridgePorts(const ModelInfo& model)
{
    std::vector<uint32_t> ports;
    for (uint32_t port = 1; port <= DefaultPvcs().size(); ++port)
        ports.push_back(port);
    const uint32_t uplinks = model.text.starts_with("KWO_VOVE_") ? 3 : 2;
    for (uint32_t uplink = 0; uplink < uplinks; ++uplink)
        ports.push_back(FirstUplinkBridgePort + uplink);
    return ports;
}

}  // namespace

void InstallVlanTables(MibStore& mib, const ModelInfo& model)
{
    const std::vector<uint32_t> ports = FactoryBridgePorts(model);
    SetVlan(mib, {1, "Default-Vlan", ports, ports});
    mib.LimitSize(Cell(VlanEntry(), 2, {}), 0, DisplayStringMaxSize);
    for (const uint32_t port : ports)
        SetPortVlan(mib, {port, 1, 1, 2, 2});
}

}  // namespace devicesim
