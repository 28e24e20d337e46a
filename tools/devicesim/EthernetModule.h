#pragma once
// The simulated device's Ethernet uplinks: the private Ethernet interface table (address,
// mask, speed, DHCP, duplex, ORL, management VLAN, priority) and the uplinks' ifAdminStatus.
// Uplink 1 comes configured (192.168.1.1/24), the others unconfigured (0.0.0.0).

namespace devicesim {

class MibStore;
struct ModelInfo;

void InstallEthernetInterfaces(MibStore& mib, const ModelInfo& model);

}  // namespace devicesim
