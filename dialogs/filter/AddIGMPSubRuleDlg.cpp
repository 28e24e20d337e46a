/*
 * Builds the IGMP sub-rule add dialog: ID rows, a group address row that can hold a range,
 * single-value rows for type and code, and a transport header list. AddBtnClick checks the IDs,
 * the type, the code and both group addresses, then checks that a shown range does not start and
 * end on the same text. The first failing check stops the add. Otherwise it collects the column
 * items and hands them to RunAdd with the IDs.
 */
#include "dialogs/filter/AddIGMPSubRuleDlg.h"

#include <QComboBox>
#include <QLineEdit>

#include "platform/ui/UserDialogs.h"
#include "snmp/ui/ScalarScreen.h"

TAddIGMPSubRuleDialog* AddIGMPSubRuleDialog = nullptr;

TAddIGMPSubRuleDialog::TAddIGMPSubRuleDialog(QWidget* parent)
    : TSubRuleAddDialog(parent, "AddIGMPSubRuleDialog", "Add IGMP Sub Rule Dialog", filter::SubRuleKind::Igmp,
                        "Add a IGMP Sub Rule failed . Maybe you add a existed sub rule ID or set wrong parameters")
{
    MakeIdRows({"IGMPSubRuleEdit1", "IGMPSubRuleEdit7", "IGMPSubRuleEdit2", "IGMPSubRuleEdit8",
                "IGMP Sub Rule ID : ", "1~1000000 "},
               [this] { IGMPSubRuleEdit1Change(); }, [this] { IGMPSubRuleEdit2Change(); });
    // The group row has a tilde and an end edit so it can hold a range; 15 characters fit the
    // longest address, 255.255.255.255.
    group_ = MakeValueRow("Group Address Range : ", "Label2", "IGMPSubRuleComboBox1", filter::RangeOperatorWords,
                          "IGMPSubRuleEdit3", "Label4", "IGMPSubRuleEdit4", "xxx.xxx.xxx.xxx", 15,
                          [this] { IGMPSubRuleComboBox1Change(); });
    type_ = MakeValueRow("IGMP type : ", "Label3", "IGMPSubRuleComboBox2", filter::EqualityOperatorWords,
                         "IGMPSubRuleEdit5", nullptr, nullptr, "0~255", 3, [this] { IGMPSubRuleComboBox2Change(); });
    code_ = MakeValueRow("IGMP code : ", "Label6", "IGMPSubRuleComboBox3", filter::EqualityOperatorWords,
                         "IGMPSubRuleEdit6", nullptr, nullptr, "0~255", 3, [this] { IGMPSubRuleComboBox3Change(); });
    IGMPSubRuleComboBox4 = MakeListRow("Transport header : ", "Label1", "IGMPSubRuleComboBox4",
                                       filter::TransportHeaderWords);
    FinishLayout();
    // These public pointers name the widgets of the rows built above and only hold them after
    // those calls.
    IGMPSubRuleEdit1 = ruleEdit_;
    IGMPSubRuleEdit7 = ruleStatus_;
    IGMPSubRuleEdit2 = subRuleEdit_;
    IGMPSubRuleEdit8 = subRuleStatus_;
    IGMPSubRuleComboBox1 = group_.op;
    IGMPSubRuleEdit3 = group_.start;
    Label4 = group_.tilde;
    IGMPSubRuleEdit4 = group_.end;
    IGMPSubRuleComboBox2 = type_.op;
    IGMPSubRuleEdit5 = type_.start;
    IGMPSubRuleComboBox3 = code_.op;
    IGMPSubRuleEdit6 = code_.start;
}

void TAddIGMPSubRuleDialog::AddBtnClick()
{
    const auto ids = CheckIds();
    if (!ids)
        return;
    const auto type = filter::ValuesInRange(type_, 0, 255, "IGMP type's value should be between 0~255");
    if (!type)
        return;
    const auto code = filter::ValuesInRange(code_, 0, 255, "IGMP code's value should be between 0~255");
    if (!code)
        return;
    // start and end stay empty unless OpenAddress fills them, and an empty one adds no column
    // below.
    std::optional<platform::net::Ipv4Address> start;
    if (!filter::OpenAddress(IGMPSubRuleEdit3, "Group Address Start is wrong", start))
        return;
    std::optional<platform::net::Ipv4Address> end;
    if (!filter::OpenAddress(IGMPSubRuleEdit4, "Group Address End is wrong", end))
        return;
    if (IGMPSubRuleEdit3->isVisibleTo(this) && IGMPSubRuleEdit4->isVisibleTo(this) && !IGMPSubRuleEdit3->text().isEmpty() &&
        IGMPSubRuleEdit3->text() == IGMPSubRuleEdit4->text()) {
        platform::ui::ShowMessage("Group Address Range from's value can't be equal to Group Address Range to's value.");
        return;
    }
    std::vector<SSnmpOidTypeValue> columns;
    filter::AppendRange(columns, *type, Column(3, *ids), {});
    filter::AppendRange(columns, *code, Column(4, *ids), {});
    // The addresses go to columns 5 and 6, the three operator codes to columns 7 to 9, and the
    // header octets to column 11.
    if (start)
        columns.push_back(screen::IpAddressItem(Column(5, *ids), *start));
    if (end)
        columns.push_back(screen::IpAddressItem(Column(6, *ids), *end));
    columns.push_back(screen::IntegerItem(Column(7, *ids), std::to_string(filter::OperatorCode(*type_.op))));
    columns.push_back(screen::IntegerItem(Column(8, *ids), std::to_string(filter::OperatorCode(*code_.op))));
    columns.push_back(screen::IntegerItem(Column(9, *ids), std::to_string(filter::OperatorCode(*group_.op))));
    columns.push_back(screen::RawOctetsItem(
        Column(11, *ids), filter::TransportHeaderOctets(IGMPSubRuleComboBox4->currentText().toStdString())));
    RunAdd(*ids, columns);
}
