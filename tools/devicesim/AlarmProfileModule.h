#pragma once
// The simulated device's alarm settings:
//
// - the active alarm profile table (private 2 .600.1.2.1.1), one row per alarm of each alarm
//   source, index source.alarm: sources 1 sensor (alarms 1-3), 2 DSL (1-14, 31), 3 DSL
//   performance (1-26, 31), 4 GE (4, 27, 31); column 5 severity (INTEGER 1-5 or 99), 6 filtered
//   (INTEGER 0 or 1), 7 the suppressed-by mask (Gauge32). Each row starts with a mask of its own,
//   some with bit 31, and one DSL row with every DSL bit set;
// - per DSL port, under its ADSL profile index (the line ifIndex as ten digits, one
//   sub-identifier each): the ADSL-LINE-MIB alarm configuration profile's thresholds (columns
//   2-6, 12-15) and its initialisation failure trap enable (column 11), the ADSL-LINE-EXT-MIB
//   alarm profile extension's thresholds (columns 1-5), the private threshold table (.2.16.1,
//   columns 1-17) and the private operate state and power management trap enables (.2.3.1,
//   columns 1 and 2);
// - ifLinkUpDownTrapEnable of every line, snmpEnableAuthenTraps.0 and the private bridge binding
//   status trap enable (.3.14.1.0).
//
// Refusals: a severity outside 1-5 and 99, a filtered value other than 0 and 1, a trap enable
// other than 1 and 2, and a threshold outside 0-900 (15-minute) or 0-86400 (1-day) are badValue;
// a port's profile-indexed thresholds and trap enables are refused (genErr) while the port's
// line is administratively up, so a write that does not take the port down fails.

#include <cstdint>

namespace devicesim {

class MibStore;
struct ModelInfo;

void InstallAlarmProfileModule(MibStore& mib, const ModelInfo& model);

// The mask a row of the active alarm profile table starts with.
uint32_t FactorySuppressedMask(int32_t source, int32_t alarm);
// The severity a row starts with.
int32_t FactorySeverity(int32_t source, int32_t alarm);
// The value a threshold column of port `port` (1-based) starts with; `table` 0 the standard
// table, 1 its extension, 2 the private table.
int32_t FactoryThreshold(int32_t port, int table, uint32_t column);

}  // namespace devicesim
