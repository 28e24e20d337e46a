#pragma once
// The simulated device's DSL line configuration, one row per DSL port of the model:
//
// - ADSL-LINE-MIB adslLineConfProfileTable, the row of port p under its profile name (the line
//   ifIndex as ten digits, one sub-identifier per character) followed by 0; rate columns are
//   Gauge32 in bit/s;
// - the private line configuration table (.2.11.1) under the same index and, as the power
//   management objects address it, under the profile name alone: both name one row, so a write
//   through either is read back through both;
// - the private line status (.2.9.1, power state) and line control (.2.10.1, forced power
//   transition and the 8-octet enabled-standards mask) tables by line ifIndex; a forced
//   transition moves the power state to the state it names, and a value that names no
//   transition is refused (badValue);
// - the private ATM layer table's rate column (.1.2.1.3, kbit/s) by ATM ifIndex.
//
// Values differ per port (see LineValues), so a test can tell which port a request reached.
// ifAdminStatus of each line is the interfaces module's.

#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/snmp/Asn.h"

namespace devicesim {

class MibStore;
struct ModelInfo;

void InstallLineModule(MibStore& mib, const ModelInfo& model);

// The profile name of a line, which also indexes its alarm profile: its ifIndex as ten
// zero-padded digits, one sub-identifier each.
inline constexpr size_t LineProfileNameLength = 10;
snmp::Oid LineProfileName(uint32_t lineIfIndex);

// The forced power transitions the line control table takes.
inline constexpr int32_t ForceToL0FromL3 = 0;
inline constexpr int32_t ForceToL2 = 2;
inline constexpr int32_t ForceToL3 = 3;
inline constexpr int32_t ForceToL0FromL2 = 4;

// What the device holds for 1-based port `port` when it starts.
struct LineValues {
    uint32_t atucMaxRate;  // bit/s, fast and interleaved columns alike
    uint32_t aturMaxRate;  // bit/s
    int32_t lineType;      // 2 fast, 3 interleaved
    int32_t standard;      // operating standard code
    std::string standardsMask;  // 8 octets
    int32_t psdMask;
    int32_t powerState;    // 0 L0, 2 L2, 3 L3
    uint8_t powerModes;    // first octet of column 37
    int32_t l2MinRate;     // bit/s
};
LineValues FactoryLineValues(int32_t port);

}  // namespace devicesim
