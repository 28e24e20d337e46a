#pragma once
// The simulated device's ATM and bridge layers: the private ATM layer table (which DSL line
// lies below each port's ATM interface), the private PVC table (AAL5 interface, mode bits),
// atmVccAal5EncapsType, the private EOA table and dot1dBasePortIfIndex.
//
// Interfaces are numbered as the devices number them: DSL port p (1-based) has line
// 5 + p - 1 and ATM interface 149 + p - 1, one more on the three-uplink models; the k-th PVC
// (0-based, in the order given) has AAL5 interface 197 + k, EOA interface 582 + k (again one
// more on three-uplink models) and bridge port k + 1. The uplinks' bridge ports, 385 and on
// (interfaces 1, 2 and, on three-uplink models, 3), follow the PVCs'. Each ATM interface, PVC
// and EOA interface has an active row status beside it.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace devicesim {

// The device has bridge ports for 48 ports of 8 PVCs; the uplinks' come after them.
inline constexpr size_t MaxPvcs = 48 * 8;
inline constexpr uint32_t FirstUplinkBridgePort = MaxPvcs + 1;

class MibStore;
struct ModelInfo;

struct SimulatedPvc {
    int32_t port = 1;  // 1-based DSL port; ports beyond the model's are allowed
    uint32_t vpi = 0;
    uint32_t vci = 35;
    int32_t encapsType = 7;      // atmVccAal5EncapsType: 1 vcmux, 7 llcmux
    uint8_t modeOctet = 0x80;    // first octet of the PVC table's mode bits
};

// Installs the layers with a plausible default set of PVCs (DefaultPvcs).
void InstallAtmBridge(MibStore& mib, const ModelInfo& model);

// 0/35 on the first four ports and 8/35 on the first two.
std::vector<SimulatedPvc> DefaultPvcs();

// Replaces every PVC of the device, with its EOA interface and bridge port, by `pvcs`, numbered
// in the order given (a port may get any number of them). The ATM layer table stays. The
// device refuses PVCs past its MaxPvcs bridge ports, as it has no bridge port for them: those
// are left out, and the answer is how many PVCs it holds.
size_t SetPvcs(MibStore& mib, const ModelInfo& model, const std::vector<SimulatedPvc>& pvcs);

}  // namespace devicesim
