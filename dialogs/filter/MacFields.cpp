/*
 * Checks typed MAC texts and turns them into the six octets the filter dialogs send;
 * ValidateSubRuleMacFields names the Ethernet sub-rule's four edits and passes them to
 * ValidateMacFields, which runs CheckMacText on each open one.
 */
#include "dialogs/filter/MacFields.h"

#include <QLineEdit>

#include "dialogs/common/MacTyping.h"
#include "platform/ui/UserDialogs.h"

namespace filter {

MacTextCheck CheckMacText(const std::string& text)
{
    // A text shorter than MacTextLength fails at its first missing position, so "AB:CD" answers
    // WrongCharacter, not WrongLength; WrongLength is only for a text with every position right
    // and more characters after.
    for (size_t position = 0; position < MacTextLength; ++position)
        if (position >= text.size() || (MacHexDigit(text[position]) < 0 && text[position] != ':'))
            return MacTextCheck::WrongCharacter;
    return text.size() > MacTextLength ? MacTextCheck::WrongLength : MacTextCheck::Valid;
}

std::string MacOctets(const std::string& text)
{
    std::string octets;
    for (size_t pair = 0; pair < 6; ++pair) {
        int value = 0;
        // Each pair reads at most two characters and stops at the first non-hex one: "0A" gives
        // 0*16+10 = 10, and a pair "A:" also gives 10.
        for (size_t i = pair * 3; i < pair * 3 + 2 && i < text.size() && MacHexDigit(text[i]) >= 0; ++i)
            value = value * 16 + MacHexDigit(text[i]);
        octets.push_back(static_cast<char>(value));
    }
    return octets;
}

bool ValidateMacFields(std::span<const MacField> fields)
{
    for (const MacField& field : fields) {
        // Read-only or hidden edits are skipped, so a page can hide edits it does not use without
        // failing the check.
        if (field.edit->isReadOnly() || field.edit->isHidden())
            continue;
        const auto check = CheckMacText(field.edit->text().toStdString());
        if (check == MacTextCheck::Valid)
            continue;
        const std::string name = field.name;
        platform::ui::ShowMessage(QString::fromStdString(name + (check == MacTextCheck::WrongLength ? "'s length is wrong"
                                                                                                    : " is wrong")));
        field.edit->setCursorPosition(static_cast<int>(field.edit->text().size()));
        return false;
    }
    return true;
}

bool ValidateSubRuleMacFields(QLineEdit* sourceStart, QLineEdit* sourceEnd, QLineEdit* destinationStart,
                              QLineEdit* destinationEnd)
{
    const MacField fields[] = {{sourceStart, "Source MAC Address Start"},
                               {sourceEnd, "Source MAC Address End"},
                               {destinationStart, "Destination MAC Address Start"},
                               {destinationEnd, "Destination MAC Address End"}};
    return ValidateMacFields(fields);
}

}  // namespace filter
