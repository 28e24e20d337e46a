#pragma once
// The device objects and codes that several alarm screens share: the active alarm table, the
// alarm inputs, the alarm severities, and the strict number reading of their values.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "snmp/TableBounds.h"
#include "snmp/ui/ScalarScreen.h"

// The active alarm table's entry (a column, a dot, the module and the item follow).
inline const std::string ActiveAlarmEntryOid = screen::PrivateOid2(".600.1.3.1.1.");
inline constexpr int ActiveAlarmMaxRows = tablemax::Alarms;
// One bit per alarm input: input 1 is 0x8, input 4 is 0x1.
inline const std::string AlarmInputValueOid = screen::PrivateOid2(".2.1.1.0");
inline const std::string AlarmInputStatusOid = screen::PrivateOid2(".2.1.5.0");

inline constexpr int AlarmInputCount = 4;
// The bit of input n (1 to 4).
constexpr int32_t AlarmInputBit(int input) { return 0x10 >> input; }

inline constexpr const char* AlarmIOReadFailed = "Get Alarm I/O Control failed!";

// The alarm modules that head the active alarm table's index.
enum AlarmModule : int32_t { AlarmSensorModule = 1, DslPortModule = 2, DslPmModule = 3, GePortModule = 4 };

// An alarm of a module: its number is its bit in the module's masks.
struct AlarmKind {
    int32_t number;
    const char* name;
};
constexpr uint32_t BitOf(const AlarmKind& alarm) { return 1u << alarm.number; }

// The alarms of a module in list order; none for a module the program does not know.
std::span<const AlarmKind> AlarmsOf(int32_t module);

// Pieces of text gathered into list rows: a row that already holds more than `limit` characters
// ends before the next piece, which starts a continuation row.
std::vector<std::string> ContinuationRows(const std::vector<std::string>& pieces, size_t limit);
inline constexpr size_t AlarmLineLength = 80;

inline const screen::NumberCaption AlarmSeverities[] = {
    {1, "Critical"}, {2, "Major"}, {3, "Minor"}, {4, "Warning"}, {5, "Information"}, {99, "None"},
};

// A value text as a 32-bit number: decimal, signed, or as large as an unsigned 32-bit value
// (the bits are what count). None for any other text, so that a value the device garbled is
// never taken for a set of alarms or inputs.
std::optional<uint32_t> AlarmBits(const std::string& valueText);
