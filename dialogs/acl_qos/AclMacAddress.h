#pragma once
// What the global and the port access control list dialogs share about a MAC address: the
// typing aid of the address edit (colons put in as the digits are typed, and taken out with
// the digit before them), the check of a typed address, its OID index (six octets in decimal)
// and the text a listed row shows.

#include <cstdint>
#include <optional>
#include <vector>
#include <string>

class QLineEdit;
class QObject;
class QTreeWidget;

namespace acl {

// Characters of "xx:xx:xx:xx:xx:xx".
inline constexpr int MacTextLength = 17;

// Gives `edit` the hint, the length limit and the typing aid. `backspacePressed` is the
// dialog's flag, set by a Backspace key-down until the next change of the text has handled it.
void SetUpMacEdit(QLineEdit& edit, int32_t& backspacePressed);

// The six octets of a well-formed address text in decimal, joined by "." ("0.26.43.60.77.94");
// none for any other text. Upper and lower case digits alike; the colons must stand between
// the pairs.
std::optional<std::string> MacIndexOf(const std::string& text);

// Checks the text of `edit` and answers its index; on a wrong text shows "MAC Address is
// wrong" (a character that is no hexadecimal digit or colon, or a colon out of place) or
// "MAC Address length is wrong", puts the caret at the end and answers none.
std::optional<std::string> CheckMacAddress(QLineEdit& edit);

// The address of six index sub-identifiers from `from` on, as "00:1A:2B:3C:4D:5E"; none when
// the index holds fewer or one of them is no octet.
std::optional<std::string> MacTextOfIndex(const std::string& index, int from = 0);

// Widens each column of a list to its heading at least and the list to its columns, so that no
// heading is cut and no horizontal scroll bar shows.
void FitListColumns(QTreeWidget& list);

}  // namespace acl
