#pragma once
// The simulated device's VLANs and per-port VLAN settings: the private VLAN table with its
// "Default-Vlan" (VLAN 1, every default bridge port a member) and dot1qPortVlanTable with a
// row for each default PVC's bridge port and each uplink. The multicast VLAN channel table
// starts empty. The rows are plain objects; ConfigTables.h sets them.

namespace devicesim {

class MibStore;
struct ModelInfo;

void InstallVlanTables(MibStore& mib, const ModelInfo& model);

}  // namespace devicesim
