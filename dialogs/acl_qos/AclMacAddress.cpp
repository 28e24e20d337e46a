/*
 * Converts between a typed colon-separated MAC text and its dotted decimal OID index, checks a
 * line edit's address with one message per kind of fault, and sizes list columns to their
 * headings. CheckMacAddress uses MacIndexOf for its last layout check, and MacTextOfIndex turns an
 * index back into the text a listed row shows.
 */
#include "dialogs/acl_qos/AclMacAddress.h"

#include <algorithm>
#include <vector>

#include <QHeaderView>
#include <QLineEdit>
#include <QScrollBar>
#include <QTreeWidget>

#include "platform/ui/UserDialogs.h"

namespace acl {

void SetUpMacEdit(QLineEdit& edit)
{
    edit.setToolTip("xx:xx:xx:xx:xx:xx");
    edit.setMaxLength(MacTextLength);
    new MacTyping(edit);
}

std::optional<std::string> MacIndexOf(const std::string& text)
{
    if (text.size() != static_cast<size_t>(MacTextLength))
        return std::nullopt;
    std::string index;
    for (int octet = 0; octet < 6; ++octet) {
        // Octet n starts at 3n as two hex digits followed by a colon, except after the sixth
        // octet, where the text ends.
        const size_t at = static_cast<size_t>(octet) * 3;
        const int high = MacHexDigit(text[at]);
        const int low = MacHexDigit(text[at + 1]);
        if (high < 0 || low < 0 || (octet < 5 && text[at + 2] != ':'))
            return std::nullopt;
        if (octet > 0)
            index += '.';
        // A pair "1A" gives 1 * 16 + 10 = 26.
        index += std::to_string(high * 16 + low);
    }
    return index;
}

std::optional<std::string> CheckMacAddress(QLineEdit& edit)
{
    const std::string text = edit.text().toStdString();
    auto refuse = [&edit](const char* message) -> std::optional<std::string> {
        platform::ui::ShowMessage(message);
        edit.setCursorPosition(static_cast<int>(edit.text().size()));
        return std::nullopt;
    };
    // Characters are checked before the length, so "12:zz" is refused as wrong, not as too short;
    // only the first MacTextLength characters are looked at.
    for (size_t i = 0; i < text.size() && i < static_cast<size_t>(MacTextLength); ++i)
        if (MacHexDigit(text[i]) < 0 && text[i] != ':')
            return refuse("MAC Address is wrong");
    if (text.size() != static_cast<size_t>(MacTextLength))
        return refuse("MAC Address length is wrong");
    // Colons elsewhere than between the pairs would make an index of other than six octets.
    auto index = MacIndexOf(text);
    if (!index)
        return refuse("MAC Address is wrong");
    return index;
}

std::optional<std::string> MacTextOfIndex(const std::string& index, int from)
{
    static const char Digits[] = "0123456789ABCDEF";
    std::vector<std::string> parts;
    size_t start = 0;
    // Empty parts are kept: "" gives one empty part and "1..2" gives "1", "", "2", which the octet
    // check below refuses.
    while (start <= index.size()) {
        const size_t dot = index.find('.', start);
        parts.push_back(index.substr(start, dot == std::string::npos ? std::string::npos : dot - start));
        if (dot == std::string::npos)
            break;
        start = dot + 1;
    }
    if (parts.size() < static_cast<size_t>(from) + 6)
        return std::nullopt;
    std::string text;
    for (size_t i = static_cast<size_t>(from); i < static_cast<size_t>(from) + 6; ++i) {
        const std::string& part = parts[i];
        // Allowing at most three decimal digits keeps stoi from overflowing. "26" becomes "1A", so
        // "0.26.43.60.77.94" gives "00:1A:2B:3C:4D:5E". Parts after the six taken are ignored.
        if (part.empty() || part.size() > 3 || part.find_first_not_of("0123456789") != std::string::npos)
            return std::nullopt;
        const int value = std::stoi(part);
        if (value > 255)
            return std::nullopt;
        if (!text.empty())
            text += ':';
        text += Digits[value / 16];
        text += Digits[value % 16];
    }
    return text;
}

void FitListColumns(QTreeWidget& list)
{
    int total = 0;
    for (int column = 0; column < list.columnCount(); ++column) {
        list.setColumnWidth(column, std::max(list.columnWidth(column), list.header()->sectionSizeHint(column)));
        total += list.columnWidth(column);
    }
    // The frame is counted on both sides, and room for the vertical scroll bar is kept so that a
    // bar shown for many rows does not also bring a horizontal one.
    list.setMinimumWidth(total + 2 * list.frameWidth() + list.verticalScrollBar()->sizeHint().width());
}

}  // namespace acl
