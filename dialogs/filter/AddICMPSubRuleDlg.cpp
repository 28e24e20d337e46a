/*
 * Builds the ICMP sub-rule add dialog on the shared sub-rule base and turns its inputs into one
 * SNMP set. The constructor lays out the two ID rows, single-value rows for type and code, and a
 * transport header list, then gives their widgets public names. AddBtnClick checks the IDs, then
 * the type, then the code, and stops at the first check that yields nothing. When all pass, it
 * hands the collected column items to RunAdd.
 */
#include "dialogs/filter/AddICMPSubRuleDlg.h"

#include <QComboBox>

#include "snmp/ui/ScalarScreen.h"

TAddICMPSubRuleDialog* AddICMPSubRuleDialog = nullptr;

TAddICMPSubRuleDialog::TAddICMPSubRuleDialog(QWidget* parent)
    : TSubRuleAddDialog(parent, "AddICMPSubRuleDialog", "Add ICMP Sub Rule Dialog", filter::SubRuleKind::Icmp,
                        "Add a ICMP Sub Rule failed . Maybe you add a existed sub rule ID or set wrong parameters")
{
    MakeIdRows({"ICMPSubRuleEdit1", "ICMPSubRuleEdit7", "ICMPSubRuleEdit2", "ICMPSubRuleEdit8",
                "ICMP Sub Rule ID : ", "1~1000000 "},
               [this] { ICMPSubRuleEdit1Change(); }, [this] { ICMPSubRuleEdit2Change(); });
    // nullptr for the tilde and end names makes a row with one value edit; 3 characters fit the
    // largest value, 255.
    type_ = MakeValueRow("ICMP type : ", "Label3", "ICMPSubRuleComboBox1", filter::EqualityOperatorWords,
                         "ICMPSubRuleEdit3", nullptr, nullptr, "0~255", 3, [this] { ICMPSubRuleComboBox1Change(); });
    code_ = MakeValueRow("ICMP code : ", "Label6", "ICMPSubRuleComboBox2", filter::EqualityOperatorWords,
                         "ICMPSubRuleEdit5", nullptr, nullptr, "0~255", 3, [this] { ICMPSubRuleComboBox2Change(); });
    ICMPSubRuleComboBox3 = MakeListRow("Transport header : ", "Label1", "ICMPSubRuleComboBox3",
                                       filter::TransportHeaderWords);
    FinishLayout();
    // Each public pointer is a second name for a widget that the rows above created, so these
    // copies can only come after those calls.
    ICMPSubRuleEdit1 = ruleEdit_;
    ICMPSubRuleEdit7 = ruleStatus_;
    ICMPSubRuleEdit2 = subRuleEdit_;
    ICMPSubRuleEdit8 = subRuleStatus_;
    ICMPSubRuleComboBox1 = type_.op;
    ICMPSubRuleEdit3 = type_.start;
    ICMPSubRuleComboBox2 = code_.op;
    ICMPSubRuleEdit5 = code_.start;
}

void TAddICMPSubRuleDialog::AddBtnClick()
{
    const auto ids = CheckIds();
    if (!ids)
        return;
    const auto type = filter::ValuesInRange(type_, 0, 255, "ICMP type's value should be between 0~255");
    if (!type)
        return;
    const auto code = filter::ValuesInRange(code_, 0, 255, "ICMP code's value should be between 0~255");
    if (!code)
        return;
    std::vector<SSnmpOidTypeValue> columns;
    // The end column is {} because these rows hold one value. Type goes to column 3 and code to
    // column 4; their operator codes go to columns 5 and 6, and the header octets to column 8.
    filter::AppendRange(columns, *type, Column(3, *ids), {});
    filter::AppendRange(columns, *code, Column(4, *ids), {});
    columns.push_back(screen::IntegerItem(Column(5, *ids), std::to_string(filter::OperatorCode(*type_.op))));
    columns.push_back(screen::IntegerItem(Column(6, *ids), std::to_string(filter::OperatorCode(*code_.op))));
    columns.push_back(screen::RawOctetsItem(
        Column(8, *ids), filter::TransportHeaderOctets(ICMPSubRuleComboBox3->currentText().toStdString())));
    RunAdd(*ids, columns);
}
