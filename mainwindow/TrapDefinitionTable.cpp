/*
 * Maps a variable-binding OID to a decoding code and a display name, and provides two linear
 * searches over that table. FindTrapDefinition compares the leading sub-identifiers of a name with
 * each row's prefix and returns the code of the first row that matches. TrapDefinitionName walks
 * the same rows to find the name for a code. Both walks stop at the terminating row's TrapCodeNone
 * rather than at the array's end, so that row must stay last.
 */
#include "mainwindow/TrapDefinitionTable.h"

#include "platform/snmp/SecondEnterprise.h"

namespace {
// Shortens the second enterprise's rows; all of them take the number from the platform header, so
// changing that constant moves every such row at once.
constexpr uint32_t E2 = snmp::SecondEnterpriseNumber;
}  // namespace

// Each row's prefixLength must equal the count of sub-identifiers listed (the first row lists 14).
// A length that is too long would demand the zero-filled tail of prefix[127], and one that is too
// short would catch more names. The size TrapDefinitionRows + 1 makes an extra row fail to
// compile. Codes 1 to 4 and 6 to 98 each appear once, 97 rows in all. Names are concatenated as
// they stand, so the leading blanks of the first row and the trailing blank of codes 38 and 39
// appear in the alarm text.
const TrapDefinition TrapDefinitionTable[TrapDefinitionRows + 1] = {
    {14, {1, 3, 6, 1, 4, 1, E2, 1, 2, 10, 500, 1, 1, 0}, 1, "  Operation state change trap"},
    {10, {1, 3, 6, 1, 2, 1, 2, 2, 1, 7}, 2, "Enable Disable trap"},
    {10, {1, 3, 6, 1, 2, 1, 2, 2, 1, 8}, 3, "Link up Link down trap"},
    {13, {1, 3, 6, 1, 2, 1, 10, 94, 1, 1, 2, 1, 6}, 4, "Initial failure trap"},
    {13, {1, 3, 6, 1, 2, 1, 10, 94, 1, 1, 4, 1, 2}, 6, "ATUC Current rate trap"},
    {13, {1, 3, 6, 1, 2, 1, 10, 94, 1, 1, 4, 1, 3}, 7, "ATUC Previous rate trap"},
    {13, {1, 3, 6, 1, 2, 1, 10, 94, 1, 1, 6, 1, 10}, 8, "ATUC Loss of Frame Current 15-minute threshold hit"},
    {13, {1, 3, 6, 1, 2, 1, 10, 94, 1, 1, 6, 1, 11}, 9, "ATUC Loss of Signal Current 15-minute threshold hit"},
    {13, {1, 3, 6, 1, 2, 1, 10, 94, 1, 1, 6, 1, 12}, 10, "ATUC Loss of Link Current 15-minute threshold hit"},
    {13, {1, 3, 6, 1, 2, 1, 10, 94, 1, 1, 6, 1, 13}, 11, "ATUC Loss of Power Current 15-minute threshold hit"},
    {13, {1, 3, 6, 1, 2, 1, 10, 94, 1, 1, 6, 1, 14}, 12, "ATUC Errored Seconds Current 15-minute threshold hit"},
    {13, {1, 3, 6, 1, 2, 1, 10, 94, 1, 1, 6, 1, 15}, 13, "ATUC Initialization Current 15-minute threshold hit"},
    {13, {1, 3, 6, 1, 2, 1, 10, 94, 1, 1, 6, 1, 17}, 14, "ATUC Loss of Frame Current 1-Day threshold hit"},
    {13, {1, 3, 6, 1, 2, 1, 10, 94, 1, 1, 6, 1, 18}, 15, "ATUC Loss of Signal Current 1-Day threshold hit"},
    {13, {1, 3, 6, 1, 2, 1, 10, 94, 1, 1, 6, 1, 19}, 16, "ATUC Loss of Link Current 1-Day threshold hit"},
    {13, {1, 3, 6, 1, 2, 1, 10, 94, 1, 1, 6, 1, 20}, 17, "ATUC Loss of Power Current 1-Day threshold hit"},
    {13, {1, 3, 6, 1, 2, 1, 10, 94, 1, 1, 6, 1, 21}, 18, "ATUC Errored Seconds Current 1-Day threshold hit"},
    {13, {1, 3, 6, 1, 2, 1, 10, 94, 1, 1, 6, 1, 22}, 19, "ATUC Initialization Current 1-Day threshold hit"},
    {13, {1, 3, 6, 1, 2, 1, 10, 94, 1, 1, 6, 1, 24}, 20, "ATUC Loss of Frame Previous 1-Day threshold hit"},
    {13, {1, 3, 6, 1, 2, 1, 10, 94, 1, 1, 6, 1, 25}, 21, "ATUC Loss of Signal Previous 1-Day threshold hit"},
    {13, {1, 3, 6, 1, 2, 1, 10, 94, 1, 1, 6, 1, 26}, 22, "ATUC Loss of Link Previous 1-Day threshold hit"},
    {13, {1, 3, 6, 1, 2, 1, 10, 94, 1, 1, 6, 1, 27}, 23, "ATUC Loss of Power Previous 1-Day threshold hit"},
    {13, {1, 3, 6, 1, 2, 1, 10, 94, 1, 1, 6, 1, 28}, 24, "ATUC Errored Seconds Previous 1-Day threshold hit"},
    {13, {1, 3, 6, 1, 2, 1, 10, 94, 1, 1, 6, 1, 29}, 25, "ATUC Initialization Previous 1-Day threshold hit"},
    {13, {1, 3, 6, 1, 2, 1, 10, 94, 1, 1, 7, 1, 8}, 26, "ATUR Loss of Frame Current 15-minute threshold hit"},
    {13, {1, 3, 6, 1, 2, 1, 10, 94, 1, 1, 7, 1, 9}, 27, "ATUR Loss of Signal Current 15-minute threshold hit"},
    {13, {1, 3, 6, 1, 2, 1, 10, 94, 1, 1, 7, 1, 10}, 28, "ATUR Loss of Power Current 15-minute threshold hit"},
    {13, {1, 3, 6, 1, 2, 1, 10, 94, 1, 1, 7, 1, 11}, 29, "ATUR Errored Seconds Current 15-minute threshold hit"},
    {13, {1, 3, 6, 1, 2, 1, 10, 94, 1, 1, 7, 1, 13}, 30, "ATUR Loss of Frame Current 1-Day threshold hit"},
    {13, {1, 3, 6, 1, 2, 1, 10, 94, 1, 1, 7, 1, 14}, 31, "ATUR Loss of Signal Current 1-Day threshold hit"},
    {13, {1, 3, 6, 1, 2, 1, 10, 94, 1, 1, 7, 1, 15}, 32, "ATUR Loss of Power Current 1-Day threshold hit"},
    {13, {1, 3, 6, 1, 2, 1, 10, 94, 1, 1, 7, 1, 16}, 33, "ATUR Errored Seconds Current 1-Day threshold hit"},
    {13, {1, 3, 6, 1, 2, 1, 10, 94, 1, 1, 7, 1, 18}, 34, "ATUR Loss of Frame Previous 1-Day threshold hit"},
    {13, {1, 3, 6, 1, 2, 1, 10, 94, 1, 1, 7, 1, 19}, 35, "ATUR Loss of Signal Previous 1-Day threshold hit"},
    {13, {1, 3, 6, 1, 2, 1, 10, 94, 1, 1, 7, 1, 20}, 36, "ATUR Loss of Power Previous 1-Day threshold hit"},
    {13, {1, 3, 6, 1, 2, 1, 10, 94, 1, 1, 7, 1, 21}, 37, "ATUR Errored Seconds Previous 1-Day threshold hit"},
    {14, {1, 3, 6, 1, 4, 1, E2, 1, 2, 10, 500, 5, 1, 1}, 38, "Power Management State changed to "},
    {14, {1, 3, 6, 1, 4, 1, E2, 1, 2, 10, 500, 1, 4, 0}, 39, "Statistics reset "},
    {13, {1, 3, 6, 1, 4, 1, E2, 1, 2, 10, 500, 1, 2}, 40, "DHCP client could not get an IP Address from DHCP server."},
    {13, {1, 3, 6, 1, 4, 1, E2, 1, 2, 10, 500, 1, 3}, 41, "ethernet or atm interface that is in/out-of congestion"},
    {13, {1, 3, 6, 1, 4, 1, E2, 1, 2, 10, 500, 1, 5}, 42, "Xcvr Lock-Up related trap, or start of Xcvr Index for Adsl Chip Lock-Up"},
    {13, {1, 3, 6, 1, 4, 1, E2, 1, 2, 10, 500, 1, 6}, 43, "end of Xcvr Index for Adsl Chip Lock-Up related trap"},
    {13, {1, 3, 6, 1, 4, 1, E2, 1, 2, 10, 500, 1, 7}, 44, "SHDSL port for which operational status has changed"},
    {13, {1, 3, 6, 1, 4, 1, E2, 1, 2, 10, 500, 1, 8}, 45, "atm cell status bits"},
    {13, {1, 3, 6, 1, 4, 1, E2, 1, 2, 10, 500, 1, 9}, 46, "HEC error count"},
    {13, {1, 3, 6, 1, 4, 1, E2, 1, 2, 10, 500, 1, 10}, 47, "SHDSL UTC recieved in response of STU-R Config Request"},
    {13, {1, 3, 6, 1, 4, 1, E2, 1, 2, 10, 500, 1, 11}, 48, "message id of remote EOC request"},
    {13, {1, 3, 6, 1, 4, 1, E2, 1, 2, 10, 500, 1, 12}, 49, "command class in case of generic trap"},
    {13, {1, 3, 6, 1, 4, 1, E2, 1, 2, 10, 500, 1, 13}, 50, "result in case of generic trap"},
    {13, {1, 3, 6, 1, 4, 1, E2, 1, 2, 10, 500, 1, 14}, 51, "minimum bandwidth for a profile"},
    {13, {1, 3, 6, 1, 4, 1, E2, 1, 2, 10, 500, 1, 15}, 52, "Adsl Atuc Chip Lbus Access Failed Trap"},
    {14, {1, 3, 6, 1, 4, 1, E2, 1, 2, 10, 500, 2, 1, 2}, 53, "Port Mac Address First Track Trap"},
    {14, {1, 3, 6, 1, 4, 1, E2, 1, 2, 10, 500, 3, 1, 4}, 54, "port binding changed Trap"},
    {14, {1, 3, 6, 1, 4, 1, E2, 1, 2, 10, 500, 4, 1, 3}, 55, "port has been learned currently Trap"},
    {13, {1, 3, 6, 1, 2, 1, 10, 94, 1, 1, 6, 1, 1}, 56, "ATUC Loss of Frame"},
    {13, {1, 3, 6, 1, 2, 1, 10, 94, 1, 1, 6, 1, 2}, 57, "ATUC Loss of Signal"},
    {13, {1, 3, 6, 1, 2, 1, 10, 94, 1, 1, 6, 1, 3}, 58, "ATUC Loss of Link"},
    {13, {1, 3, 6, 1, 2, 1, 10, 94, 1, 1, 6, 1, 4}, 59, "ATUC Loss of Power"},
    {13, {1, 3, 6, 1, 2, 1, 10, 94, 1, 1, 6, 1, 5}, 60, "ATUC Errored Seconds"},
    {13, {1, 3, 6, 1, 2, 1, 10, 94, 1, 1, 6, 1, 6}, 61, "ATUC Initialization"},
    {13, {1, 3, 6, 1, 2, 1, 10, 94, 1, 1, 6, 1, 7}, 62, "ATUC Valid interval"},
    {13, {1, 3, 6, 1, 2, 1, 10, 94, 1, 1, 6, 1, 8}, 63, "ATUC invalid interval"},
    {13, {1, 3, 6, 1, 2, 1, 10, 94, 1, 1, 7, 1, 1}, 64, "ATUR Loss of Frame"},
    {13, {1, 3, 6, 1, 2, 1, 10, 94, 1, 1, 7, 1, 2}, 65, "ATUR Loss of Signal"},
    {13, {1, 3, 6, 1, 2, 1, 10, 94, 1, 1, 7, 1, 3}, 66, "ATUR Loss of Power"},
    {13, {1, 3, 6, 1, 2, 1, 10, 94, 1, 1, 7, 1, 4}, 67, "ATUR Errored Seconds"},
    {13, {1, 3, 6, 1, 2, 1, 10, 94, 1, 1, 7, 1, 5}, 68, "ATUR Valid interval"},
    {13, {1, 3, 6, 1, 2, 1, 10, 94, 1, 1, 7, 1, 6}, 69, "ATUR invalid interval"},
    {13, {1, 3, 6, 1, 2, 1, 10, 94, 1, 1, 5, 1, 2}, 70, "ATUR Current rate trap"},
    {13, {1, 3, 6, 1, 2, 1, 10, 94, 1, 1, 5, 1, 3}, 71, "ATUR Previous rate trap"},
    {13, {1, 3, 6, 1, 2, 1, 10, 94, 3, 1, 18, 1, 5}, 72, "ATUC Current 15-minute Fast Retrain trap"},
    {13, {1, 3, 6, 1, 2, 1, 10, 94, 3, 1, 18, 1, 6}, 73, "ATUC Current 15-minute Failed Fast Retrain trap"},
    {13, {1, 3, 6, 1, 2, 1, 10, 94, 3, 1, 18, 1, 7}, 74, "ATUC Current 15-minute Severely Errored Seconds trap"},
    {13, {1, 3, 6, 1, 2, 1, 10, 94, 3, 1, 18, 1, 8}, 75, "ATUC Current 15-minute Unavailable Seconds trap"},
    {13, {1, 3, 6, 1, 2, 1, 10, 94, 3, 1, 18, 1, 9}, 76, "ATUC Current 1-Day Fast Retrain trap"},
    {13, {1, 3, 6, 1, 2, 1, 10, 94, 3, 1, 18, 1, 10}, 77, "ATUC Current 1-Day Failed Fast Retrain trap"},
    {13, {1, 3, 6, 1, 2, 1, 10, 94, 3, 1, 18, 1, 11}, 78, "ATUC Current 1-Day Severely Errored Seconds trap"},
    {13, {1, 3, 6, 1, 2, 1, 10, 94, 3, 1, 18, 1, 12}, 79, "ATUC Current 1-Day Unavailable Seconds trap"},
    {13, {1, 3, 6, 1, 2, 1, 10, 94, 3, 1, 18, 1, 13}, 80, "ATUC Previous 1-Day Fast Retrain trap"},
    {13, {1, 3, 6, 1, 2, 1, 10, 94, 3, 1, 18, 1, 14}, 81, "ATUC Previous 1-Day Failed Fast Retrain trap"},
    {13, {1, 3, 6, 1, 2, 1, 10, 94, 3, 1, 18, 1, 15}, 82, "ATUC Previous 1-Day Severely Errored Seconds trap"},
    {13, {1, 3, 6, 1, 2, 1, 10, 94, 3, 1, 18, 1, 16}, 83, "ATUC Previous 1-Day Unavailable Seconds trap"},
    {13, {1, 3, 6, 1, 2, 1, 10, 94, 3, 1, 20, 1, 3}, 84, "ATUR Current 15-minute Severely Errored Seconds trap"},
    {13, {1, 3, 6, 1, 2, 1, 10, 94, 3, 1, 20, 1, 4}, 85, "ATUR Current 15-minute Unavailable Seconds trap"},
    {13, {1, 3, 6, 1, 2, 1, 10, 94, 3, 1, 20, 1, 5}, 86, "ATUR Current 1-Day Severely Errored Seconds trap"},
    {13, {1, 3, 6, 1, 2, 1, 10, 94, 3, 1, 20, 1, 6}, 87, "ATUR Current 1-Day Unavailable Seconds trap"},
    {13, {1, 3, 6, 1, 2, 1, 10, 94, 3, 1, 20, 1, 7}, 88, "ATUR Previous 1-Day Severely Errored Seconds trap"},
    {13, {1, 3, 6, 1, 2, 1, 10, 94, 3, 1, 20, 1, 8}, 89, "ATUR Previous 1-Day Unavailable Seconds trap"},
    {14, {1, 3, 6, 1, 4, 1, E2, 1, 2, 10, 2, 8, 1, 19}, 90, "ATUC Current 15-minute Forward error correction trap"},
    {14, {1, 3, 6, 1, 4, 1, E2, 1, 2, 10, 2, 8, 1, 20}, 91, "ATUC Current 1-Day Forward error correction trap"},
    {14, {1, 3, 6, 1, 4, 1, E2, 1, 2, 10, 2, 8, 1, 21}, 92, "ATUC Previous 1-Day Forward error correction trap"},
    {14, {1, 3, 6, 1, 4, 1, E2, 1, 2, 10, 2, 8, 1, 24}, 93, "ATUC Current 15-minute Initialization failed trap"},
    {14, {1, 3, 6, 1, 4, 1, E2, 1, 2, 10, 2, 8, 1, 25}, 94, "ATUC Current 1-Day Initialization failed trap"},
    {14, {1, 3, 6, 1, 4, 1, E2, 1, 2, 10, 2, 8, 1, 26}, 95, "ATUC Previous 1-Day Initialization failed trap"},
    {14, {1, 3, 6, 1, 4, 1, E2, 1, 2, 10, 2, 19, 1, 3}, 96, "ATUR Current 15-minute Forward error correction trap"},
    {14, {1, 3, 6, 1, 4, 1, E2, 1, 2, 10, 2, 19, 1, 4}, 97, "ATUR Current 1-Day Forward error correction trap"},
    {14, {1, 3, 6, 1, 4, 1, E2, 1, 2, 10, 2, 19, 1, 5}, 98, "ATUR Previous 1-Day Forward error correction trap"},
    {0, {}, TrapCodeNone, ""},
};

// Whole sub-identifiers are compared, not digits, so the row ending .6.1.1 (code 56) does not
// catch a name under .6.1.10; that name matches the row for code 8. No row's prefix begins another
// row's prefix, so the order of rows does not yet change any result. A new row whose prefix begins
// an existing one would win or lose by its position.
uint8_t FindTrapDefinition(const snmp::Oid& name)
{
    // The loop ends at the terminator's code, not at TrapDefinitionRows; a table without that row
    // would be read past its end.
    for (const TrapDefinition* row = TrapDefinitionTable; row->code != TrapCodeNone; ++row) {
        // Skipping names shorter than the prefix keeps name[i] in bounds; an empty name therefore
        // matches nothing, since every row has at least ten sub-identifiers.
        if (name.size() < row->prefixLength)
            continue;
        bool match = true;
        // Stops at the first sub-identifier that differs. Sub-identifiers beyond the prefix, such
        // as the row index the decoder takes from the last one, are ignored: 1.3.6.1.2.1.2.2.1.8.3
        // yields code 3.
        for (uint32_t i = 0; i < row->prefixLength && match; ++i)
            match = name[i] == row->prefix[i];
        // Returns at once, so for a given name no later row is consulted once one prefix fits.
        if (match)
            return row->code;
    }
    // TrapCodeNone lies outside the 1 to 98 range of the rows, so callers can tell a miss from any
    // match.
    return TrapCodeNone;
}

// Walks the same rows by code, and since each code appears once, the first hit is the only one.
// Asking for TrapCodeNone or 5 gives "", because the loop stops before the terminator and no row
// carries 5.
std::string TrapDefinitionName(uint8_t code)
{
    for (const TrapDefinition* row = TrapDefinitionTable; row->code != TrapCodeNone; ++row) {
        // Returns a copy of the row's text, leading and trailing blanks included.
        if (row->code == code)
            return row->name;
    }
    // Reached for any code no row holds, such as 0, 5 or anything above 98.
    return "";
}
