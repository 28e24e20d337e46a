#pragma once
// What the global and the port access control list dialogs share about a MAC address: the
// address edit with the program's MAC typing aid (dialogs/common/MacTyping.h), the check of a
// typed address, its OID index (six octets in decimal) and the text a listed row shows.

#include <optional>
#include <string>

#include "dialogs/common/MacTyping.h"

class QLineEdit;
class QTreeWidget;

namespace acl {

// Gives `edit` the hint, the length limit and the typing aid.
void SetUpMacEdit(QLineEdit& edit);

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
