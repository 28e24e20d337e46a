#pragma once
// The simulated device's VLANs and per-port VLAN settings: the private VLAN table with its
// "Default-Vlan" (VLAN 1, every default bridge port a member) and dot1qPortVlanTable with a
// row for each default PVC's bridge port and each uplink. The multicast VLAN channel table
// starts empty. The rows are plain objects; ConfigTables.h sets them.
//
// What the device does with them:
// - VLANs are made with createAndGo (4) and removed with destroy (6) on column 20, VLAN IDs 1 to
//   4095, at most MaxVlans rows. VLAN 1 cannot be destroyed (genErr).
// - A name (column 2) is a DisplayString (at most 255 octets). A port list (columns 3 to 5) holds at most 49 octets
//   and names only bridge ports the device has (a dot1dBasePortIfIndex row); another is badValue.
// - Columns 6 to 8 (bridging, flood, broadcast status) are read-only.
// - GVRP: dot1qGvrpStatus.0 and dot1qPortGvrpStatus (column 4 of a port's row) take 1 or 2;
//   setting the value they already hold is refused with genErr. A port's failed registrations
//   (column 5) and last PDU origin (column 6) are read-only.

#include <cstddef>

#include "platform/snmp/Asn.h"

namespace devicesim {

class MibStore;
struct ModelInfo;

inline constexpr size_t MaxVlans = 256;

snmp::Oid Dot1qGvrpStatus();  // dot1qGvrpStatus.0

void InstallVlanTables(MibStore& mib, const ModelInfo& model);

}  // namespace devicesim
