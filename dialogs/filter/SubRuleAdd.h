#pragma once
// What the seven sub-rule add dialogs share: the Rule ID and Sub Rule ID fields with their live
// checks, the operator lists that open and close their value fields, the ID checks of Add and
// the add itself: the rule is disabled, the row created (createAndWait with its columns) and
// made active, and the rule enabled again; a refused activation takes the row back.
//
// A kind's dialog derives from TSubRuleAddDialog, makes its identification rows with
// MakeIdRows, its value rows with MakeValueRow, and writes its Add as
//
//   const auto ids = CheckIds();          // messages shown; none: nothing sent
//   if (!ids) return;
//   ... the kind's value checks ...
//   RunAdd(*ids, columns);                // the value and operator items, in the kind's order

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <QStringList>

#include "dialogs/common/DeviceDialog.h"
#include "platform/net/Ipv4Address.h"
#include "snmp/Snmpunit.h"
#include "snmp/ui/FilterTables.h"

class QComboBox;
class QGridLayout;
class QLabel;
class QLineEdit;

namespace filter {

// The operator lists: nine words for ranged fields, three for the ICMP and IGMP type and code.
extern const QStringList RangeOperatorWords;
extern const QStringList EqualityOperatorWords;
inline constexpr int AnyOperatorIndex = 2;
extern const QStringList TransportHeaderWords;  // "ethernet", "pppoe"

inline constexpr int32_t LowestSubRuleId = 1;
inline constexpr int32_t HighestSubRuleId = 1000000;

// A typed number: optional "-", then decimal digits only, within 32 bits; anything else (an
// empty text included) raises the class library's conversion error with the text.
int32_t DecimalValue(const std::string& text);

// A dotted IPv4 text checked part by part (7 to 17 characters, four parts, each 0 to 255):
// the address of the numbers read ("010" is 10), or none when it is wrong. An empty or
// non-numeric part raises the conversion error.
std::optional<platform::net::Ipv4Address> CheckedAddress(const std::string& text);

// The open address edit's text checked by CheckedAddress into `address`; false after
// `wrongText`. A closed edit leaves no address and shows nothing.
bool OpenAddress(const QLineEdit* edit, const char* wrongText, std::optional<platform::net::Ipv4Address>& address);

// One field's row: its operator list, its start edit and, for a range, the "~" and end edit.
struct ValueRow {
    QComboBox* op = nullptr;
    QLineEdit* start = nullptr;
    QLabel* tilde = nullptr;
    QLineEdit* end = nullptr;
};
// The operator's rule for its row: a one-value word opens and empties the start edit, a range
// word both edits, "any" closes them and keeps their texts.
void ApplyOperator(const ValueRow& row);
// An edit is open while it is editable; only an open edit is checked and sent.
bool IsOpen(const QLineEdit* edit);
// The MatchOperator code of the list's word.
int32_t OperatorCode(const QComboBox& op);

// A numeric row's open values after their checks.
struct RangeValues {
    std::optional<int32_t> start;
    std::optional<int32_t> end;
};
struct RangeTexts {
    const char* range;  // a value outside low..high
    const char* order;  // an end below the start
    const char* equal;  // an end equal to the start
};
// The open edits of the row converted and held to low..high, the start first; none after the
// message `rangeText`.
std::optional<RangeValues> ValuesInRange(const ValueRow& row, int32_t low, int32_t high, const char* rangeText);
// With both values open: the end must lie above the start; false after the message.
bool InOrder(const RangeValues& values, const char* orderText, const char* equalText);
// Both checks in turn.
std::optional<RangeValues> CheckedRange(const ValueRow& row, int32_t low, int32_t high, const RangeTexts& texts);
// The items of the open values, start then end.
void AppendRange(std::vector<SSnmpOidTypeValue>& items, const RangeValues& values, const std::string& startOid,
                 const std::string& endOid);

// What the operator is told when the device refuses to make a new sub-rule of `kind` active.
std::string ActivationFailedText(SubRuleKind kind);

// The texts of the four ID checks (the Ethernet dialog says "Id").
struct IdTexts {
    const char* ruleEmpty;
    const char* subRuleEmpty;
    const char* ruleRange;
    const char* subRuleRange;
};
extern const IdTexts StandardIdTexts;
extern const IdTexts EthernetIdTexts;

// The IDs after the checks, as the decimal texts of the index.
struct SubRuleIds {
    std::string rule;
    std::string subRule;
};

}  // namespace filter

class TSubRuleAddDialog : public TDeviceDialog {
    Q_OBJECT

public:
    QPushButton* AddBtn = nullptr;
    QPushButton* CancelBtn = nullptr;

protected:
    TSubRuleAddDialog(QWidget* parent, const char* objectName, const QString& caption, filter::SubRuleKind kind,
                      std::string createFailedText, const filter::IdTexts& idTexts = filter::StandardIdTexts);

    // The Rule ID and Sub Rule ID rows, each edit with its grey status field; the edits' change
    // handlers are `ruleChanged` and `subRuleChanged`.
    struct IdNames {
        const char* ruleEdit;
        const char* ruleStatus;
        const char* subRuleEdit;
        const char* subRuleStatus;
        const char* subRuleCaption;
        const char* subRuleHint;
    };
    void MakeIdRows(const IdNames& names, std::function<void()> ruleChanged, std::function<void()> subRuleChanged);
    // A row of a field: caption, operator list, start edit, and with `tildeName` the "~" and
    // the end edit; the edits closed and hidden, "any" chosen.
    filter::ValueRow MakeValueRow(const QString& caption, const char* captionName, const char* comboName,
                                  const QStringList& words, const char* startName, const char* tildeName,
                                  const char* endName, const char* hint, int maxLength, std::function<void()> onChange);
    // A row of a caption and one list (the transport header).
    QComboBox* MakeListRow(const QString& caption, const char* captionName, const char* comboName,
                           const QStringList& words);
    // The button row under the fields; call once the rows are made.
    void FinishLayout();

    // The live checks of the ID fields.
    void RuleIdChanged();
    void SubRuleIdChanged();
    // The four ID checks of Add in their order; none after a message.
    std::optional<filter::SubRuleIds> CheckIds();
    // The add with the kind's items after the row status (values, operators, header).
    void RunAdd(const filter::SubRuleIds& ids, const std::vector<SSnmpOidTypeValue>& columns);

    // One column item of the new row.
    std::string Column(int column, const filter::SubRuleIds& ids) const;

    QLineEdit* ruleEdit_ = nullptr;
    QLineEdit* ruleStatus_ = nullptr;
    QLineEdit* subRuleEdit_ = nullptr;
    QLineEdit* subRuleStatus_ = nullptr;
    filter::SubRuleKind kind_;
    std::string createFailed_;
    filter::IdTexts idTexts_;

private:
    QGridLayout* grid_;
    int rows_ = 0;
};
