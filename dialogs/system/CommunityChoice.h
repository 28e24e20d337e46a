#pragma once
// The community choice of the host and trap host add dialogs: the device's communities in
// table order in a drop-down list, and the access of the chosen one beside it.

#include <array>
#include <cstdint>
#include <string>

class QComboBox;
class QLineEdit;

// Access codes of the combo box's entries, 1 read only, 2 read and write; the device keeps at
// most 8 communities.
using CommunityAccessCodes = std::array<int32_t, 8>;

// Walks the community table into `combo` (cleared first) and `access`, selects the first
// entry and shows its access in `accessEdit`. A failed walk leaves the names read so far.
// True when the walk read the whole table.
bool FillCommunityChoice(QComboBox& combo, CommunityAccessCodes& access, QLineEdit& accessEdit);

// "Read only" or "Read & write" by the chosen entry's access; any other code, or an entry
// beyond those with a known access, leaves `accessEdit` as it was.
void ShowCommunityAccess(const QComboBox& combo, const CommunityAccessCodes& access, QLineEdit& accessEdit);

// The chosen community's name as the device gave it; "" when the list is empty.
std::string ChosenCommunity(const QComboBox& combo);

// The access field's look: read-only, in the system's scroll-bar colour.
void MakeAccessField(QLineEdit& accessEdit);
