#pragma once
// The filter dialogs' checks of typed MAC addresses (the typing aid is dialogs/common/MacTyping.h)
// and the six octets they send.

#include <span>
#include <string>

class QLineEdit;

namespace filter {

enum class MacTextCheck { Valid, WrongCharacter, WrongLength };
// Positions 1 to 17 must each be a hexadecimal digit or ":" (where the colons stand is not
// tested; a text that ends before 17 fails on its character); beyond that, a longer text fails
// on its length.
MacTextCheck CheckMacText(const std::string& text);
// The six octets of a text that passed CheckMacText: pair k is positions 3k-2 and 3k-1, read as
// the hexadecimal number of its leading digits (a pair starting with a colon is 0).
std::string MacOctets(const std::string& text);

// One MAC edit as the checks name it ("Source MAC Address Start").
struct MacField {
    QLineEdit* edit;
    const char* name;
};
// Every open field (shown and editable) in order: at the first one that fails, shows
// name + " is wrong" or name + "'s length is wrong", puts the caret at its end and answers false.
bool ValidateMacFields(std::span<const MacField> fields);
// The Ethernet sub-rule's four MAC edits under their names (source start, source end,
// destination start, destination end), checked as above.
bool ValidateSubRuleMacFields(QLineEdit* sourceStart, QLineEdit* sourceEnd, QLineEdit* destinationStart,
                              QLineEdit* destinationEnd);

}  // namespace filter
