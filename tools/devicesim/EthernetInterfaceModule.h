#pragma once
// What the Ethernet interface dialogs need of the simulated device beyond the uplink rows that
// the Ethernet module installs: the rest of each row (packet type, actual duplex, scheduling
// profile, row status), the uplinks' line speed, the default gateway, the full bridging status,
// and the rules for making and removing an uplink's interface and its bridge port.
//
// The device refuses:
// - a new interface row for an uplink the model does not have, or one that exists already
//   (badValue); a column of a row written with a value outside its range (badValue);
// - removing an interface row while its bridge port exists (genErr);
// - a bridge port for an uplink whose interface row does not exist, or whose interface index is
//   not the uplink's (genErr / badValue);
// - a full bridging status or an uplink admin status outside its values (badValue).

#include <cstdint>
#include <string>

namespace devicesim {

class MibStore;
struct ModelInfo;

// The default gateway when the device starts.
inline constexpr const char* SimulatedDefaultGateway = "192.168.1.254";
// The full bridging status when the device starts: 2 unrestricted.
inline constexpr int32_t SimulatedBridgingStatus = 2;
// The output rate limit of every uplink when the device starts, Mbit/s.
inline constexpr int32_t SimulatedUplinkRateLimit = 100;

void InstallEthernetInterfaceModule(MibStore& mib, const ModelInfo& model);

// The bridge port of uplink 1, 2 or 3: 385, 386, 387.
uint32_t UplinkBridgePortOf(uint32_t uplink);

}  // namespace devicesim
