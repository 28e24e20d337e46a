/*
 * Converts between account names and the index that names a row of the device's user table, and
 * decides which characters a new name or password may hold. UserIndexText and UserNameOfIndex undo
 * each other for any byte string.
 */
#include "dialogs/system/UserTable.h"

#include <charconv>

#include "snmp/ui/ScalarScreen.h"
#include "snmp/SharedOids.h"


std::string UserIndexText(const std::string& name)
{
    std::string index;
    // The cast to unsigned char keeps bytes above 127 positive, so 0xE9 gives ".233" rather than a
    // negative number.
    for (const char c : name)
        index += "." + std::to_string(static_cast<unsigned char>(c));
    return index;
}

std::string UserNameOfIndex(const std::string& indexText)
{
    std::string name;
    size_t start = 0;
    // Using <= lets the part after the final dot be read. For ".97.98", the empty part before the
    // first dot is skipped, then 97 and 98 give "ab".
    while (start <= indexText.size()) {
        size_t end = indexText.find('.', start);
        if (end == std::string::npos)
            end = indexText.size();
        unsigned code = 0;
        const char* first = indexText.data() + start;
        const char* last = indexText.data() + end;
        const auto [stop, error] = std::from_chars(first, last, code);
        // A part counts only if every character is a digit, so "97x" and "-1" are dropped.
        if (first != last && error == std::errc() && stop == last && code <= 255)
            name += static_cast<char>(code);
        start = end + 1;
    }
    return name;
}

// Only ASCII is accepted: digits, letters and 22 punctuation marks. Anything else, such as '!',
// '"', '\\' or '~', is refused.
bool IsAllowedUserCharacter(char32_t code)
{
    if ((code >= U'0' && code <= U'9') || (code >= U'a' && code <= U'z') || (code >= U'A' && code <= U'Z'))
        return true;
    switch (code) {
    case U' ': case U'#': case U'$': case U'%': case U'&': case U'\'': case U'(': case U')': case U'*':
    case U'+': case U',': case U'-': case U'.': case U'/': case U':': case U';': case U'@': case U'[':
    case U']': case U'_': case U'{': case U'}':
        return true;
    default:
        return false;
    }
}
