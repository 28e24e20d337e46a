/*
 * Backs the shared alarm declarations: a strict decimal reading of value texts into 32-bit sets of
 * bits, the per-module lists of alarms with their bit numbers, and the gathering of text pieces
 * into list rows.
 */
#include "dialogs/alarm/AlarmObjects.h"

#include <charconv>

std::optional<uint32_t> AlarmBits(const std::string& valueText)
{
    int64_t number = 0;
    const char* end = valueText.data() + valueText.size();
    // from_chars reads base 10 only and skips no leading space or plus sign; stop != end rejects
    // trailing text, so "12 " or "0x8" give none.
    const auto [stop, error] = std::from_chars(valueText.data(), end, number);
    if (valueText.empty() || error != std::errc() || stop != end)
        return std::nullopt;
    // Negative values keep their two's-complement bits: "-8" becomes 0xFFFFFFF8, while
    // "4294967296", one past the unsigned range, and "-2147483649" give none.
    if (number < INT32_MIN || number > int64_t{UINT32_MAX})
        return std::nullopt;
    return static_cast<uint32_t>(number);
}

namespace alarm_objects {

const AlarmKind SensorAlarms[] = {{1, "FAN"}, {2, "TEMP"}, {3, "INPUT_ALARM"}};
// The numbers are bit positions, not list indexes, so gaps are allowed; 31 takes the top bit
// through BitOf's unsigned shift.
const AlarmKind DslAlarms[] = {
    {1, "LOS"},           {2, "LOF"},          {3, "LPWR"},           {4, "LOSQ"},
    {5, "LOL"},           {6, "DATA_INIT_FAIL"}, {7, "CONFIG_INIT_FAIL"}, {8, "PROTOCOL_INIT_FAIL"},
    {9, "NO_PEER_DETECTED"}, {10, "OTHER_FAIL"}, {11, "TRAINING"},       {12, "PS_L2"},
    {13, "PS_L3"},        {14, "MAC_SPOOFED"}, {31, "DISABLED"},
};
const AlarmKind DslPmAlarms[] = {
    {1, "LOFS_NE_15_MIN"}, {2, "LOSS_NE_15_MIN"}, {3, "LOLS_NE_15_MIN"}, {4, "LPRS_NE_15_MIN"},
    {5, "ES_NE_15_MIN"},   {6, "SES_NE_15_MIN"},  {7, "UAS_NE_15_MIN"},  {8, "LOFS_FE_15_MIN"},
    {9, "LOSS_FE_15_MIN"}, {10, "LPRS_FE_15_MIN"}, {11, "ES_FE_15_MIN"},  {12, "SES_FE_15_MIN"},
    {13, "UAS_FE_15_MIN"}, {14, "LOFS_NE_1_DAY"}, {15, "LOSS_NE_1_DAY"}, {16, "LOLS_NE_1_DAY"},
    {17, "LPRS_NE_1_DAY"}, {18, "ES_NE_1_DAY"},   {19, "SES_NE_1_DAY"},  {20, "UAS_NE_1_DAY"},
    {21, "LOFS_FE_1_DAY"}, {22, "LOSS_FE_1_DAY"}, {23, "LPRS_FE_1_DAY"}, {24, "ES_FE_1_DAY"},
    {25, "SES_FE_1_DAY"},  {26, "UAS_FE_1_DAY"},  {31, "DISABLED"},
};
const AlarmKind GeAlarms[] = {{4, "SFP_LOS"}, {27, "COPPER_LINKDOWN"}, {31, "DISABLED"}};

}  // namespace alarm_objects

std::span<const AlarmKind> AlarmsOf(int32_t module)
{
    using namespace alarm_objects;
    switch (module) {
    case AlarmSensorModule: return SensorAlarms;
    case DslPortModule: return DslAlarms;
    case DslPmModule: return DslPmAlarms;
    case GePortModule: return GeAlarms;
    default: return {};
    }
}

std::vector<std::string> ContinuationRows(const std::vector<std::string>& pieces, size_t limit)
{
    std::vector<std::string> rows;
    std::string row;
    for (const std::string& piece : pieces) {
        // The test runs before a piece is added, so a row may pass the limit by one whole piece:
        // with limit 80 a row of 81 characters closes, one of exactly 80 takes the next piece. An
        // empty row is never pushed.
        if (row.size() > limit) {
            rows.push_back(row);
            row.clear();
        }
        row += piece;
    }
    if (!row.empty())
        rows.push_back(row);
    return rows;
}
