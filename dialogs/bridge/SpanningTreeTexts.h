#pragma once
// What the bridge screens share: the forms of bridge and port identifiers, a value shown by
// its caption or as it came, and a number the operator typed sent as the number it stands for.

#include <span>
#include <string>

#include <QString>

#include "snmp/Snmpunit.h"
#include "snmp/ui/FieldTable.h"

class QComboBox;
class QWidget;

namespace bridge {

// The octets of a bridge identifier as "%02x" each, one space between: the first eight, or as
// many as the device gave when it gave fewer (nothing is read beyond the value's length).
QString BridgeIdText(const std::string* raw);
// A port identifier's value text as "0x%04x"; a text that is no number is shown as it came.
QString PortIdText(const std::string& valueText);
// The caption of a value text, or the value text as the device gave it when it has none.
QString CaptionOrValue(const std::string& valueText, std::span<const screen::NumberCaption> captions);

// An INTEGER item of the number typed in `control` (the class library's rules: blanks, sign,
// "$" or "0x" for hexadecimal) times `scale`, sent as its decimal text; a text that is no
// number raises the conversion error.
SSnmpOidTypeValue TypedNumberItem(const std::string& oid, const QWidget& control, int64_t scale = 1);

// A list whose item i stands for i × `step` (priorities): the item of a value, the value
// divided by `step`; a value past the list leaves the list as it was.
void ShowStepItem(QComboBox& list, const std::string& valueText, int64_t step);

// Field table helpers for the above.
void ShowBridgeId(QWidget& edit, const screen::FieldValue& value);
void ShowPortId(QWidget& edit, const screen::FieldValue& value);

}  // namespace bridge
