#pragma once
// The simulated device's line status and counters, one set per DSL port of the model:
//
// - ADSL-LINE-MIB: line coding and type (the type as the line configuration has it: 2 fast,
//   3 interleaved), the ATU-C and ATU-R physical, channel, performance and channel performance
//   tables; ADSL-LINE-EXT-MIB's ATU-R performance extension;
// - the private line status (.2.9.1), line (.2.10.1: action and transmission mode masks),
//   performance (.2.8.1, .2.19.1), channel status (.2.6.1, .2.13.1) and channel performance
//   (.2.5.1, .2.14.1) tables;
// - the uplinks' IF-MIB ifTable and ifXTable counters (above 2^31) and physical addresses, and
//   the private per-uplink counter reset (.6.5.1.2, 1 resets that uplink's counters).
//
// Lines are in data mode, but the administratively down ports are idle and TrainingPort is
// training; only a line in data mode carries a rate. Every counter's value tells which object
// of which port it is (EncodedCounter), so a test can see each one land in its cell.

#include <cstdint>
#include <string>

namespace devicesim {

class MibStore;
struct ModelInfo;

void InstallPerformanceModule(MibStore& mib, const ModelInfo& model);

enum class PerfTable : uint32_t {
    AtucPerf = 1,         // .10.94.1.1.6.1
    AturPerf = 2,         // .10.94.1.1.7.1
    AturPerfExt = 3,      // .10.94.3.1.20.1
    AtucPrivatePerf = 4,  // private .2.8.1
    AturPrivatePerf = 5,  // private .2.19.1
    AtucChanPerf = 6,     // .10.94.1.1.10.1
    AturChanPerf = 7,     // .10.94.1.1.11.1
    AtucChanPerfExt = 8,  // private .2.5.1
    AturChanPerfExt = 9,  // private .2.14.1
    LineStatus = 10,      // private .2.9.1, the counting columns
};

// table × 1,000,000 + column × 1,000 + the 1-based port, 500 more for the fast channel's row.
uint32_t EncodedCounter(PerfTable table, uint32_t column, int32_t port, bool fastChannel = false);

// The uplinks' counters: UplinkCounterBase + column × 1,000 + the uplink's ifIndex; the column
// is the ifTable column, or 100 + the ifXTable column.
inline constexpr uint32_t UplinkCounterBase = 3'000'000'000u;
uint32_t UplinkCounter(uint32_t column, uint32_t uplink);
// The uplink's physical address, 6 octets.
std::string UplinkPhysAddress(uint32_t uplink);

inline constexpr int32_t TrainingPort = 9;
inline constexpr int32_t LineStateIdle = 0;
inline constexpr int32_t LineStateData = 1;
inline constexpr int32_t LineStateTraining = 24;
// The private line state of 1-based `port`.
int32_t LineState(int32_t port);
// The current transmit rate, bit/s, of the ATU-C and ATU-R on a line in data mode.
uint32_t AtucCurrentRate(int32_t port);
uint32_t AturCurrentRate(int32_t port);

}  // namespace devicesim
