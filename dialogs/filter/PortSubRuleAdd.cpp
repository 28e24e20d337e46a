/*
 * Builds the TCP or UDP sub-rule add dialog and turns its entries into one sub-rule creation. The
 * constructor lays out the rule and sub-rule ID rows, a source and a destination port row that
 * each have an operator combo, and a transport header list. Each control is named after the kind's
 * word. On Add, the IDs and the two port ranges are checked in turn, and the first failure shows
 * its message and stops. The values that pass, the two operator codes and the header's octets
 * become the columns handed to RunAdd.
 */
#include "dialogs/filter/PortSubRuleAdd.h"

#include <QComboBox>
#include <QLineEdit>

#include "snmp/ui/ScalarScreen.h"

namespace port_sub_rule_add {

// Upper bound for both port rows, matching the "0~65535" hints; it goes to CheckedRange together
// with the lower bound 0.
constexpr int32_t HighestPort = 65535;
// Five characters hold the widest port, 65535, so this is both the edits' maximum length and their
// width.
constexpr int MaxPortCharacters = 5;

// Puts the kind's word in front of a control name: Name("UDP", "SubRuleEdit3") gives
// "UDPSubRuleEdit3".
std::string Name(const char* word, const char* rest) { return std::string(word) + rest; }

}  // namespace port_sub_rule_add

TPortSubRuleAddDialog::TPortSubRuleAddDialog(QWidget* parent, const char* objectName, filter::SubRuleKind kind,
                                             const char* word)
    : TSubRuleAddDialog(parent, objectName, QString("Add %1 Sub Rule Dialog").arg(word), kind,
                        "Add a " + std::string(word) +
                            " Sub Rule failed. Maybe you add a existed sub rule ID or set wrong parameters")
{
    using namespace port_sub_rule_add;
    const auto name = [word](const char* rest) { return Name(word, rest); };
    const std::string subCaption = Name(word, " Sub Rule ID : ");
    MakeIdRows({name("SubRuleEdit1").c_str(), name("SubRuleEdit7").c_str(), name("SubRuleEdit2").c_str(),
                name("SubRuleEdit8").c_str(), subCaption.c_str(), "1~1000000 "},
               [this] { RuleIdChanged(); }, [this] { SubRuleIdChanged(); });
    // The lambda reads the member source_ each time the combo changes, so it works on the row
    // stored here rather than on a copy.
    source_ = MakeValueRow("Source Port Range : ", "Label2", name("SubRuleComboBox1").c_str(),
                           filter::RangeOperatorWords, name("SubRuleEdit3").c_str(), "Label3",
                           name("SubRuleEdit4").c_str(), "0~65535", MaxPortCharacters,
                           [this] { filter::ApplyOperator(source_); });
    destination_ = MakeValueRow("Destination Port Range : ", "Label1", name("SubRuleComboBox2").c_str(),
                                filter::RangeOperatorWords, name("SubRuleEdit5").c_str(), "Label4",
                                name("SubRuleEdit6").c_str(), "0~65535", MaxPortCharacters,
                                [this] { filter::ApplyOperator(destination_); });
    header_ = MakeListRow("Transport header : ", "Label5", name("SubRuleComboBox3").c_str(),
                          filter::TransportHeaderWords);
    FinishLayout();
}

void TPortSubRuleAddDialog::AddBtnClick()
{
    // Each check shows its own message when it fails, so a plain return is enough, and nothing
    // reaches the device until all three checks pass. The three texts handed to CheckedRange are,
    // in order, the out-of-range, wrong-order and equal-ends messages.
    const auto ids = CheckIds();
    if (!ids)
        return;
    const auto source = filter::CheckedRange(source_, 0, port_sub_rule_add::HighestPort,
                                             {"Source port's value should be between 0~65535",
                                              "Source port should be from smaller number to bigger number.",
                                              "Source port range from's value can't be equal to Source port range "
                                              "to's value."});
    if (!source)
        return;
    const auto destination = filter::CheckedRange(destination_, 0, port_sub_rule_add::HighestPort,
                                                  {"Destination port's value should be between 0~65535",
                                                   "Destination port should be from smaller number to bigger number.",
                                                   "Destination port range from's value can't be equal to "
                                                   "Destination port range to's value."});
    if (!destination)
        return;
    std::vector<SSnmpOidTypeValue> columns;
    // Only open edits add a column. With "any" neither column 3 nor column 4 is sent, and with
    // "equal" only column 3 is sent.
    filter::AppendRange(columns, *source, Column(3, *ids), Column(4, *ids));
    filter::AppendRange(columns, *destination, Column(5, *ids), Column(6, *ids));
    // Each operator combo's current text becomes its match code through OperatorCode.
    columns.push_back(screen::IntegerItem(Column(7, *ids), std::to_string(filter::OperatorCode(*source_.op))));
    columns.push_back(screen::IntegerItem(Column(8, *ids), std::to_string(filter::OperatorCode(*destination_.op))));
    columns.push_back(screen::RawOctetsItem(Column(10, *ids),
                                            filter::TransportHeaderOctets(header_->currentText().toStdString())));
    // RunAdd puts the createAndWait status in front of these columns, runs the creation and
    // reports the outcome.
    RunAdd(*ids, columns);
}
