/*
 * Formatting for the bridge screens, in both directions: device values become display text, and
 * numbers typed by the operator become SET items. Bridge and port identifiers are shown in
 * hexadecimal, and other values by their caption when one matches. ShowBridgeId and ShowPortId
 * wrap the formatters as field-table callbacks, which cast the field's widget to a QLineEdit.
 */
#include "dialogs/bridge/SpanningTreeTexts.h"

#include <algorithm>
#include <cstdio>

#include <QComboBox>
#include <QLineEdit>
#include <QWidget>

#include "platform/ClassLibrary.h"
#include "snmp/ui/ScalarScreen.h"

namespace bridge {

namespace spanning_tree_texts {

constexpr size_t BridgeIdOctets = 8;

// A line edit gives its text and a combo box gives the text of its current item. Any other widget
// type gives an empty text.
QString ControlText(const QWidget& control)
{
    if (auto* edit = qobject_cast<const QLineEdit*>(&control))
        return edit->text();
    if (auto* list = qobject_cast<const QComboBox*>(&control))
        return list->currentText();
    return {};
}

}  // namespace spanning_tree_texts

QString BridgeIdText(const std::string* raw)
{
    if (raw == nullptr)
        return {};
    QStringList octets;
    // The bound min(size, 8) keeps every read inside the value. The double cast through uint8_t
    // prints an octet such as 0x80 as "80" rather than sign-extended. For example, six octets 00
    // 1a 2b 3c 4d 5e give "00 1a 2b 3c 4d 5e".
    for (size_t i = 0; i < std::min(raw->size(), spanning_tree_texts::BridgeIdOctets); ++i)
        octets << QString::asprintf("%02x", static_cast<unsigned>(static_cast<uint8_t>((*raw)[i])));
    return octets.join(' ');
}

QString PortIdText(const std::string& valueText)
{
    try {
        // The decimal text is converted and printed as four hex digits. For example, "32769" gives
        // "0x8001".
        return QString::asprintf("0x%04x", static_cast<unsigned>(platform::StrToInt(valueText)));
    } catch (const platform::ClassLibraryError&) {
        return screen::FromDevice(valueText);
    }
}

QString CaptionOrValue(const std::string& valueText, std::span<const screen::NumberCaption> captions)
{
    return screen::CaptionOf(valueText, captions).value_or(screen::FromDevice(valueText));
}

SSnmpOidTypeValue TypedNumberItem(const std::string& oid, const QWidget& control, int64_t scale)
{
    // The conversion error from StrToInt64 is not caught here and reaches the caller. For example,
    // typing "20" with a scale of 100 sends the INTEGER "2000".
    const int64_t number = platform::StrToInt64(screen::ToDevice(spanning_tree_texts::ControlText(control)));
    return screen::IntegerItem(oid, std::to_string(number * scale));
}

void ShowStepItem(QComboBox& list, const std::string& valueText, int64_t step)
{
    int64_t value = 0;
    try {
        value = platform::StrToInt64(valueText);
    } catch (const platform::ClassLibraryError&) {
        return;
    }
    // The index is value / step. For example, 32768 with a step of 4096 selects item 8. A negative
    // value, or an index at or past count(), leaves the current item as it was.
    if (value < 0 || value / step >= list.count())
        return;
    list.setCurrentIndex(static_cast<int>(value / step));
}

void ShowBridgeId(QWidget& edit, const screen::FieldValue& value)
{
    // The field table must hand a QLineEdit here, because the cast is not checked.
    static_cast<QLineEdit&>(edit).setText(BridgeIdText(value.raw));
}

void ShowPortId(QWidget& edit, const screen::FieldValue& value)
{
    static_cast<QLineEdit&>(edit).setText(PortIdText(value.text));
}

}  // namespace bridge
