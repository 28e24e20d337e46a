#pragma once
// The simulated device's alarms, as the operator's alarm screens read them:
//
// - the system severity (second private root .13.1.1.0), an alarm severity code;
// - the active alarm table (.600.1.3.1.1), indexed by alarm module (1 sensor, 2 DSL port,
//   3 DSL performance monitoring, 4 GE port) and item; column 3 the alarm mask (bit n for the
//   alarm numbered n, bit 31 disabled), column 4 the time in seconds since 1970 (UTC), column
//   5 the severity. The sensor row is the table's first; on the three-uplink models its input
//   alarm is raised while any alarm input's status is. One DSL port's loss of signal comes
//   and goes: each read of the system severity (which every refresh of the list makes first)
//   flips it, so the list changes between refreshes;
// - the alarm log table (.8.1.1), column 2 one log line each;
// - on the three-uplink models the alarm inputs and output (.2.1.1.0 to .2.1.5.0), one bit per
//   input (input 1 is 0x8, input 4 is 0x1): the current values, the output mode (0 to 3), the
//   profiles and enables (0 to 15), and the alarm status, which an enabled input raises while
//   its value differs from its profile. The temperatures are the system module's;
// - the threshold-reached flags of each DSL line (first private root .2.18.1, ATU-C, columns
//   2 to 13, and .2.17.1, ATU-R, columns 2 to 11) by line ifIndex, 0 or 1, differing per port.
//
// Refusals (badValue): an output mode outside 0 to 3, a profile or enable outside 0 to 15, a
// value that is no INTEGER. The current values and the status are read-only.

#include <cstdint>

namespace devicesim {

class MibStore;
struct ModelInfo;

void InstallAlarmModule(MibStore& mib, const ModelInfo& model);

// The starting values of the alarm inputs and output.
inline constexpr int32_t FactoryAlarmInputValue = 0x9;
inline constexpr int32_t FactoryAlarmOutputMode = 2;
inline constexpr int32_t FactoryAlarmInputProfile = 0x4;
inline constexpr int32_t FactoryAlarmInputEnable = 0xE;

// The DSL port (counted from 1) whose loss of signal comes and goes.
inline constexpr int32_t FlappingAlarmPort = 3;

// Whether the threshold of flag column `column` of DSL line `port` (counted from 0) reads as
// reached at start: ATU-C flags when `atuc`, else ATU-R.
bool FactoryThresholdReached(bool atuc, int32_t port, int32_t column);

}  // namespace devicesim
