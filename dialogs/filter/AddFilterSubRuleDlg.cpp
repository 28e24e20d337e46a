/*
 * Builds and drives the Ethernet sub-rule dialog on top of TSubRuleAddDialog, which receives the
 * sub-rule kind, failure message and ID texts. The constructor asks the base for the rule and
 * sub-rule ID rows and four operator/value rows, then points the named public members at those
 * same widgets and fits the MAC edits with MacTyping. Entering a rule ID reads that rule's
 * direction from the device and sets RuleDirectionOut, which TagOperatorChanged consults whenever
 * the VID or priority operator changes. AddBtnClick validates values, order, IDs and MAC texts in
 * that order, builds the column list and passes it to RunAdd.
 */
#include "dialogs/filter/AddFilterSubRuleDlg.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>

#include "platform/ui/UserDialogs.h"
#include "snmp/ui/ScalarScreen.h"

// Starts null; the header declares it extern so other files can reach the dialog.
TAddSubRuleDialog* AddSubRuleDialog = nullptr;

namespace add_filter_sub_rule {

// Upper bounds handed to filter::ValuesInRange in AddBtnClick; both lower bounds are 0.
constexpr int32_t HighestVlanId = 4095;
constexpr int32_t HighestPriority = 7;
// Hint for both MAC rows; the VID and priority rows get their range text instead.
const char* const MacHint = "xx:xx:xx:xx:xx:xx";

// Signals are blocked so the reset does not re-enter the operator handler; the row's edits are not
// updated by it.
void SelectAny(QComboBox& combo)
{
    const QSignalBlocker quiet(combo);
    combo.setCurrentIndex(filter::AnyOperatorIndex);
}

}  // namespace add_filter_sub_rule

TAddSubRuleDialog::TAddSubRuleDialog(QWidget* parent)
    : TSubRuleAddDialog(parent, "AddSubRuleDialog", "Add Ethernet Sub Rule Dialog", filter::SubRuleKind::Ethernet,
                        "Add a Ethernet Sub Rule failed . Maybe you add a existed sub rule ID or set wrong parameter",
                        filter::EthernetIdTexts)
{
    MakeIdRows({"EthernetSubRuleEdit1", "EthernetSubRuleEdit11", "EthernetSubRuleEdit2", "EthernetSubRuleEdit12",
                "Ethernet Sub Rule ID : ", "1~1000000"},
               [this] { EthernetSubRuleEdit1Change(); }, [this] { EthernetSubRuleEdit2Change(); });
    // The MAC rows take MacTextLength as their edits' length; the VID row takes 4 characters (up
    // to 4095) and the priority row 1 (0 to 7).
    source_ = MakeValueRow("SA Range : ", "Label3", "EthernetSubRuleComboBox1", filter::RangeOperatorWords,
                           "EthernetSubRuleEdit3", "Label1", "EthernetSubRuleEdit4", add_filter_sub_rule::MacHint, MacTextLength,
                           [this] { EthernetSubRuleComboBox1Change(); });
    destination_ = MakeValueRow("DA Range : ", "Label6", "EthernetSubRuleComboBox2", filter::RangeOperatorWords,
                                "EthernetSubRuleEdit5", "Label2", "EthernetSubRuleEdit6", add_filter_sub_rule::MacHint,
                                MacTextLength, [this] { EthernetSubRuleComboBox2Change(); });
    vlan_ = MakeValueRow("VID Range : ", "Label7", "EthernetSubRuleComboBox3", filter::RangeOperatorWords,
                         "EthernetSubRuleEdit7", "Label4", "EthernetSubRuleEdit8", "0~4095", 4,
                         [this] { EthernetSubRuleComboBox3Change(); });
    priority_ = MakeValueRow("Priority Tag Range : ", "Label8", "EthernetSubRuleComboBox4", filter::RangeOperatorWords,
                             "EthernetSubRuleEdit9", "Label5", "EthernetSubRuleEdit10", "0~7", 1,
                             [this] { EthernetSubRuleComboBox4Change(); });
    for (QLabel* tilde : {source_.tilde, destination_.tilde, vlan_.tilde, priority_.tilde})
        tilde->setText("  ~  ");
    FinishLayout();

    // Each named member is a second pointer to a widget the base or a row already holds, so code
    // using either name acts on the same widget.
    EthernetSubRuleEdit1 = ruleEdit_;
    EthernetSubRuleEdit11 = ruleStatus_;
    EthernetSubRuleEdit2 = subRuleEdit_;
    EthernetSubRuleEdit12 = subRuleStatus_;
    EthernetSubRuleComboBox1 = source_.op;
    EthernetSubRuleEdit3 = source_.start;
    Label1 = source_.tilde;
    EthernetSubRuleEdit4 = source_.end;
    EthernetSubRuleComboBox2 = destination_.op;
    EthernetSubRuleEdit5 = destination_.start;
    Label2 = destination_.tilde;
    EthernetSubRuleEdit6 = destination_.end;
    EthernetSubRuleComboBox3 = vlan_.op;
    EthernetSubRuleEdit7 = vlan_.start;
    Label4 = vlan_.tilde;
    EthernetSubRuleEdit8 = vlan_.end;
    EthernetSubRuleComboBox4 = priority_.op;
    EthernetSubRuleEdit9 = priority_.start;
    Label5 = priority_.tilde;
    EthernetSubRuleEdit10 = priority_.end;

    // Both MAC rows get the typing aid on their from and to edits; each aid's after-change
    // callback holds its own copy of the row and the row's message.
    for (const auto& [row, text] : {std::pair{&source_, "SA from's value can't be equal to SA to's value."},
                                    std::pair{&destination_, "DA from's value can't be equal to DA to's value."}}) {
        for (QLineEdit* edit : {row->start, row->end}) {
            auto* typing = new MacTyping(*edit);
            typing->SetAfterChange([this, row = *row, text = text] { WarnWhenEqual(row, text); });
        }
    }
}

// "00:11:22:33:44:55" in both open edits shows the message. A half-typed text never does, since
// the start must be MacTextLength long.
void TAddSubRuleDialog::WarnWhenEqual(const filter::ValueRow& row, const char* text)
{
    // A warning only: Add still sends both addresses.
    if (filter::IsOpen(row.start) && filter::IsOpen(row.end) && row.start->text().size() == MacTextLength &&
        row.start->text() == row.end->text())
        platform::ui::ShowMessage(text);
}

// The out-direction check runs first, so for an outgoing rule its message is shown even when the
// other row is also set. Either refusal puts the combo back to any without calling
// filter::ApplyOperator.
void TAddSubRuleDialog::TagOperatorChanged(const filter::ValueRow& row, const filter::ValueRow& other,
                                           const char* outText, const char* otherText)
{
    const bool any = row.op->currentIndex() == filter::AnyOperatorIndex;
    if (!any && RuleDirectionOut == 1) {
        platform::ui::ShowMessage(outText);
        add_filter_sub_rule::SelectAny(*row.op);
        return;
    }
    if (!any && other.op->currentIndex() != filter::AnyOperatorIndex) {
        platform::ui::ShowMessage(otherText);
        add_filter_sub_rule::SelectAny(*row.op);
        return;
    }
    filter::ApplyOperator(row);
}

void TAddSubRuleDialog::EthernetSubRuleComboBox3Change()
{
    TagOperatorChanged(vlan_, priority_, "VID Range must be any when rule direction is out.",
                       "VID Range must be any, if Priority Tag Range isn't any");
}

void TAddSubRuleDialog::EthernetSubRuleComboBox4Change()
{
    TagOperatorChanged(priority_, vlan_, "Priority Tag Range must be any when rule direction is out.",
                       "Priority Tag Range must be any, if VID Range isn't any");
}

// RuleDirectionOut is reset before any check, so an empty, out-of-range or unknown rule ID counts
// as not outgoing. The direction is read with the bare decimal rule number as index. Only 1 and 2
// get a status text; any other value leaves the previous one.
void TAddSubRuleDialog::EthernetSubRuleEdit1Change()
{
    RuleDirectionOut = 0;
    const QString text = EthernetSubRuleEdit1->text();
    if (text.isEmpty())
        return;
    const int32_t rule = filter::DecimalValue(text.toStdString());
    if (rule < filter::LowestRuleId || rule > filter::HighestRuleId) {
        EthernetSubRuleEdit11->setText(idTexts_.ruleRange);
        return;
    }
    screen::BeginDeviceHandler();
    std::string direction;
    if (SnmpGetValue(filter::FilterRuleDirectionOid + std::to_string(rule), direction) != SnmpResultOk) {
        EthernetSubRuleEdit11->setText("Rule " + text + " is not existed.");
        return;
    }
    if (direction == "1") {
        EthernetSubRuleEdit11->setText("Rule " + text + "'s Direction is in");
        // For an incoming rule, each VID and priority row with operator index 0 to 4 follows its
        // operator: the start opens unless the operator is any, the end opens only for indexes 3
        // and 4, and both edits are emptied.
        for (const filter::ValueRow* row : {&vlan_, &priority_}) {
            const int index = row->op->currentIndex();
            if (index < 0 || index > 4)
                continue;
            row->start->setReadOnly(index == filter::AnyOperatorIndex);
            row->end->setReadOnly(index != 3 && index != 4);
            row->start->clear();
            row->end->clear();
        }
    } else if (direction == "2") {
        RuleDirectionOut = 1;
        EthernetSubRuleEdit11->setText("Rule " + text + "'s Direction is out");
        // For an outgoing rule both rows are forced to any, and their edits are emptied, locked
        // and hidden along with the tilde.
        for (const filter::ValueRow* row : {&vlan_, &priority_}) {
            add_filter_sub_rule::SelectAny(*row->op);
            for (QLineEdit* edit : {row->start, row->end}) {
                edit->clear();
                edit->setReadOnly(true);
                edit->hide();
            }
            row->tilde->hide();
        }
    }
}

bool TAddSubRuleDialog::ValidateMacFields()
{
    return filter::ValidateSubRuleMacFields(EthernetSubRuleEdit3, EthernetSubRuleEdit4, EthernetSubRuleEdit5,
                                            EthernetSubRuleEdit6);
}

void TAddSubRuleDialog::AddBtnClick()
{
    // Value ranges are checked before order, and both before the IDs and MAC texts, so only the
    // first wrong field's message is shown.
    const auto vlan = filter::ValuesInRange(vlan_, 0, add_filter_sub_rule::HighestVlanId, "VID Range's value is error.");
    if (!vlan)
        return;
    const auto priority = filter::ValuesInRange(priority_, 0, add_filter_sub_rule::HighestPriority, "Priority Tag Range's value is error.");
    if (!priority)
        return;
    if (!filter::InOrder(*vlan, "VID Range should be from smaller number to bigger number.",
                         "VID Range from's value can't be equal to VID Range to's value."))
        return;
    if (!filter::InOrder(*priority, "Priority Tag Range should be from smaller number to bigger number.",
                         "Priority Tag Range from's value can't be equal to Priority Tag Range to's value."))
        return;
    const auto ids = CheckIds();
    if (!ids || !ValidateMacFields())
        return;

    std::vector<SSnmpOidTypeValue> columns;
    // SA from, SA to, DA from and DA to map to columns 3 + i, that is 3, 4, 5 and 6; a locked edit
    // adds no column.
    const QLineEdit* macEdits[] = {EthernetSubRuleEdit3, EthernetSubRuleEdit4, EthernetSubRuleEdit5,
                                   EthernetSubRuleEdit6};
    for (int i = 0; i < 4; ++i)
        if (filter::IsOpen(macEdits[i]))
            columns.push_back(
                screen::RawOctetsItem(Column(3 + i, *ids), filter::MacOctets(macEdits[i]->text().toStdString())));
    // VID goes to columns 9 and 10 and priority to 11 and 12, through filter::AppendRange.
    filter::AppendRange(columns, *vlan, Column(9, *ids), Column(10, *ids));
    filter::AppendRange(columns, *priority, Column(11, *ids), Column(12, *ids));
    // Each row's operator is sent as its code, including rows left at any.
    const std::pair<int, const filter::ValueRow*> operators[] = {
        {17, &source_}, {18, &destination_}, {20, &vlan_}, {21, &priority_}};
    for (const auto& [column, row] : operators)
        columns.push_back(screen::IntegerItem(Column(column, *ids), std::to_string(filter::OperatorCode(*row->op))));
    RunAdd(*ids, columns);
}
