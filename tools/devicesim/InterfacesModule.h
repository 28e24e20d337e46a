#pragma once
// The simulated device's interface states: ifAdminStatus and ifOperStatus of every DSL line
// and Ethernet uplink, what the front panel's LEDs show.
//
// Lines are interfaces 5 + p - 1 for 1-based port p (one more on the three-uplink models),
// uplinks are interfaces 1, 2 and, on three-uplink models, 3. Most lines are up; a few are
// administratively down, one stays in alarm (up but lowerLayerDown), and a few go up and down
// every half minute so that a panel watched for a while changes. Tests set any interface to
// fixed states with SetInterfaceStatus.

#include <chrono>
#include <cstdint>

namespace devicesim {

class MibStore;
struct ModelInfo;

void InstallInterfaces(MibStore& mib, const ModelInfo& model);

// Makes the FlappingPorts of the model go up and down, each state lasting `period`; done by
// InstallInterfaces with FlapPeriod.
void StartChangingLines(MibStore& mib, const ModelInfo& model, std::chrono::milliseconds period);

// Interface index of DSL port `port` (1-based) of the model.
uint32_t LineIfIndex(const ModelInfo& model, int32_t port);

// Fixes ifAdminStatus and ifOperStatus of one interface (replaces a changing one).
void SetInterfaceStatus(MibStore& mib, uint32_t ifIndex, int32_t adminStatus, int32_t operStatus);

// The lines that change over time, 1-based, and how long each state lasts.
inline constexpr int32_t FlappingPorts[] = {3, 10, 21};
inline constexpr std::chrono::seconds FlapPeriod{30};
// The port that stays in alarm, and the ports that are administratively down.
inline constexpr int32_t AlarmPort = 7;
inline constexpr int32_t DownPorts[] = {12, 15};

}  // namespace devicesim
