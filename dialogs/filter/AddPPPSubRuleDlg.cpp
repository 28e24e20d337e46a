/*
 * Builds the PPP sub-rule add dialog with ID rows and one protocol range row. It sends the rule
 * through RunAdd once the IDs and the range pass their checks; unlike the other sub-rules, it has
 * no transport header list.
 */
#include "dialogs/filter/AddPPPSubRuleDlg.h"

#include <QLineEdit>

#include "snmp/ui/ScalarScreen.h"

TAddPPPSubRuleDialog* AddPPPSubRuleDialog = nullptr;

TAddPPPSubRuleDialog::TAddPPPSubRuleDialog(QWidget* parent)
    : TSubRuleAddDialog(parent, "AddPPPSubRuleDialog", "Add PPP Sub Rule Dialog", filter::SubRuleKind::Ppp,
                        "Add a PPP Sub Rule failed. Maybe conflicting Transport headers or ppp/pppoe subrules of the "
                        "rule.")
{
    MakeIdRows({"PPPSubRuleEdit1", "PPPSubRuleEdit7", "PPPSubRuleEdit2", "PPPSubRuleEdit8", "PPP Sub Rule ID : ",
                "1~1000000 "},
               [this] { PPPSubRuleEdit1Change(); }, [this] { PPPSubRuleEdit2Change(); });
    // Five characters fit 65535, the top of the protocol range.
    protocol_ = MakeValueRow("Protocol type Range : ", "Label1", "PPPSubRuleComboBox1", filter::RangeOperatorWords,
                             "PPPSubRuleEdit3", "Label3", "PPPSubRuleEdit4", "0~65535", 5,
                             [this] { PPPSubRuleComboBox1Change(); });
    FinishLayout();
    // Public names for the base's widgets, used by this dialog's slots and callers; Label3 is the
    // range's tilde.
    PPPSubRuleEdit1 = ruleEdit_;
    PPPSubRuleEdit7 = ruleStatus_;
    PPPSubRuleEdit2 = subRuleEdit_;
    PPPSubRuleEdit8 = subRuleStatus_;
    PPPSubRuleComboBox1 = protocol_.op;
    PPPSubRuleEdit3 = protocol_.start;
    Label3 = protocol_.tilde;
    PPPSubRuleEdit4 = protocol_.end;
}

void TAddPPPSubRuleDialog::AddBtnClick()
{
    const auto ids = CheckIds();
    if (!ids)
        return;
    // A failing check stops the add before any column is built. The three messages cover an
    // out-of-range value, a reversed range and equal ends.
    const auto protocol = filter::CheckedRange(protocol_, 0, 65535, {"Protocol type's value should be between 0~65535",
                                                                     "Protocol type range should be from smaller number to bigger number.",
                                                                     "Protocol type range from's value can't be equal to Protocol range to's value."});
    if (!protocol)
        return;
    std::vector<SSnmpOidTypeValue> columns;
    // Start and end go to columns 3 and 4, and the operator code to column 5.
    filter::AppendRange(columns, *protocol, Column(3, *ids), Column(4, *ids));
    columns.push_back(screen::IntegerItem(Column(5, *ids), std::to_string(filter::OperatorCode(*protocol_.op))));
    RunAdd(*ids, columns);
}
