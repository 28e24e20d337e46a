#pragma once
// The simulated device's PVC interface stack, as one object: the private ATM layer table (which
// DSL line lies below each port's ATM interface, and the schedule profile it is bound to, "SPPROFILE"
// until another is chosen), ATM-MIB atmVclTable with the private PVC table
// that shares its index (AAL5 interface, OAM loopback location, mode bits), the private AAL5
// table (VPI and VCI by AAL5 interface), the private EOA table, the bridge ports
// (dot1dBasePortIfIndex, the private bridge port table and its limit table with MAC limit and
// admin status), P-BRIDGE-MIB default user priority and traffic classes, the dot1dTpPort frame
// counters and the private IPoA route table.
//
// Interfaces are numbered as the devices number them: DSL port p (1-based) has line
// 5 + p - 1 and ATM interface 149 + p - 1, one more on the three-uplink models; the k-th PVC
// (0-based, in the order given) has AAL5 interface 197 + k, EOA interface 582 + k (again one
// more on three-uplink models) and bridge port k + 1. The uplinks' bridge ports, 385 and on
// (interfaces 1, 2 and, on three-uplink models, 3), follow the PVCs'.
//
// Rows are made and removed through their row status (1 active, 4 createAndGo, 5 createAndWait,
// 6 destroy; destroy of a row that does not exist succeeds and changes nothing). The combined
// SET (5, the columns, 4 in one request) creates a row as createAndGo does. A PVC exists only
// while its rows agree, so the device refuses:
// - a row that exists already (an atmVclTable row of that VPI/VCI, an AAL5 interface, EOA
//   interface or bridge port in use), with badValue;
// - an atmVclTable row made active without its AAL5 interface, an EOA row over an AAL5
//   interface that no PVC has, a bridge port over an EOA interface that does not exist;
// - removing a layer that another still stands on (the atmVclTable row under an EOA row, the
//   EOA row under a bridge port), with genErr;
// - a new bridge port when the MAC limits of all bridge ports, the uplinks' included, would
//   pass MacLimitTotal with the new port's NewBridgePortMacLimit;
// - a default user priority or traffic class outside 0 to 7, or of a bridge port that does not
//   exist (noSuchName).

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/snmp/Asn.h"
#include "tools/devicesim/BridgeBasePort.h"

namespace devicesim {

// The device has bridge ports for 48 ports of 8 PVCs; the uplinks' come after them.
inline constexpr size_t MaxPvcs = 48 * 8;
inline constexpr uint32_t FirstUplinkBridgePort = MaxPvcs + 1;
// The sum of the MAC limits that the device's bridge holds at most, and what a new bridge
// port is given.
inline constexpr uint32_t MacLimitTotal = 4000;
inline constexpr uint32_t NewBridgePortMacLimit = 16;
// The MAC limit of each uplink's bridge port when the device starts.
inline constexpr uint32_t UplinkMacLimit = 256;

class MibStore;
struct ModelInfo;

// The bridge port columns, indexed by bridge port: dot1dBasePortIfIndex (BridgeBasePort.h), the
// private bridge port table's row status, and the limit table's MAC limit and admin status.
const snmp::Oid& BridgePortRowStatus();
const snmp::Oid& BridgePortMacLimit();
const snmp::Oid& BridgePortAdminStatus();

struct SimulatedPvc {
    int32_t port = 1;  // 1-based DSL port; ports beyond the model's are allowed
    uint32_t vpi = 0;
    uint32_t vci = 35;
    int32_t encapsType = 7;      // atmVccAal5EncapsType: 1 vcmux, 7 llcmux
    uint8_t modeOctet = 0x80;    // first octet of the PVC table's mode bits
};

// Installs the layers with a plausible default set of PVCs (DefaultPvcs) and their SET rules.
void InstallAtmBridge(MibStore& mib, const ModelInfo& model);

// 0/35 on the first four ports and 8/35 on the first two.
std::vector<SimulatedPvc> DefaultPvcs();

// Replaces every PVC of the device, with its EOA interface and bridge port, by `pvcs`, numbered
// in the order given (a port may get any number of them). The ATM layer table stays. The
// device refuses PVCs past its MaxPvcs bridge ports, as it has no bridge port for them: those
// are left out, and the answer is how many PVCs it holds.
size_t SetPvcs(MibStore& mib, const ModelInfo& model, const std::vector<SimulatedPvc>& pvcs);

// One IPoA route: the index's first sub-identifier is its VLAN.
struct SimulatedRoute {
    std::vector<uint32_t> index;
    std::string gateway;  // 4 octets
};
// The routes the device starts with: one of VLAN 0 and three of VLANs 10 and 20.
std::vector<SimulatedRoute> DefaultRoutes();
void SetRoutes(MibStore& mib, const std::vector<SimulatedRoute>& routes);

}  // namespace devicesim
