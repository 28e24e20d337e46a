/*
 * Builds the IP sub-rule add dialog and sends its contents as one set of column items under fixed
 * OID prefixes. The constructor lays out ID rows, three range rows (source address, destination
 * address, protocol) and a transport header list. AddBtnClick checks, in order, the IDs, the four
 * address edits, the protocol range and whether the source or destination range has equal ends,
 * stopping at the first failure. It then builds every item under the index rule.subRule and calls
 * RunAdd. The filter helpers pair the four address edits with their messages and their columns in
 * one fixed order.
 */
#include "dialogs/filter/AddIPSubRuleDlg.h"

#include <QComboBox>
#include <QLineEdit>

#include "platform/ui/UserDialogs.h"
#include "snmp/ui/ScalarScreen.h"

TAddIPSubRuleDialog* AddIPSubRuleDialog = nullptr;

namespace filter {
// Each prefix ends in a dot, so a row is reached by appending its index; rule 3, sub-rule 12
// appends "3.12".
const std::string IpSubRuleSourceStartOid = screen::PrivateOid(".10.3.1.3.");
const std::string IpSubRuleSourceEndOid = screen::PrivateOid(".10.3.1.4.");
const std::string IpSubRuleDestStartOid = screen::PrivateOid(".10.3.1.5.");
const std::string IpSubRuleDestEndOid = screen::PrivateOid(".10.3.1.6.");
const std::string IpSubRuleProtocolStartOid = screen::PrivateOid(".10.3.1.7.");
const std::string IpSubRuleProtocolEndOid = screen::PrivateOid(".10.3.1.8.");
const std::string IpSubRuleSourceOperatorOid = screen::PrivateOid(".10.3.1.9.");
const std::string IpSubRuleDestOperatorOid = screen::PrivateOid(".10.3.1.10.");
const std::string IpSubRuleProtocolOperatorOid = screen::PrivateOid(".10.3.1.11.");
const std::string IpSubRuleTransportHeaderOid = screen::PrivateOid(".10.3.1.15.");
const std::string IpSubRuleRowStatusOid = screen::PrivateOid(".10.3.1.20.");

// Walks source start, source end, destination start and destination end, each with the message at
// the same position. The first edit OpenAddress rejects ends the walk, so the later edits are not
// checked.
std::optional<IpAddresses> CheckedIpAddresses(const std::array<const QLineEdit*, 4>& edits)
{
    const char* const wrongTexts[] = {"Source IP Address Start is wrong", "Source IP Address End is wrong",
                                      "Destination IP Address Start is wrong", "Destination IP Address End is wrong"};
    IpAddresses addresses;
    for (size_t i = 0; i < addresses.size(); ++i)
        if (!OpenAddress(edits[i], wrongTexts[i], addresses[i]))
            return std::nullopt;
    return addresses;
}

void AppendIpAddresses(std::vector<SSnmpOidTypeValue>& items, const IpAddresses& addresses, const std::string& index)
{
    // The column order matches the address order, so addresses[2] goes under the destination start
    // prefix.
    const std::string* columns[] = {&IpSubRuleSourceStartOid, &IpSubRuleSourceEndOid, &IpSubRuleDestStartOid,
                                    &IpSubRuleDestEndOid};
    // A closed edit has no address.
    for (size_t i = 0; i < addresses.size(); ++i)
        if (addresses[i])
            items.push_back(screen::IpAddressItem(*columns[i] + index, *addresses[i]));
}
}  // namespace filter

namespace add_ip_sub_rule {

constexpr int MaxAddressCharacters = 15;
const char* const AddressHint = "xxx.xxx.xxx.xxx";

// Both edits of a range shown with the same text.
bool SameTexts(const filter::ValueRow& row)
{
    // Only a pair that is shown counts, so a row with either edit hidden is never refused here;
    // two shown edits that are both empty also compare equal.
    return !row.start->isHidden() && !row.end->isHidden() && row.start->text() == row.end->text();
}

}  // namespace add_ip_sub_rule

TAddIPSubRuleDialog::TAddIPSubRuleDialog(QWidget* parent)
    : TSubRuleAddDialog(parent, "AddIPSubRuleDialog", "Add IP Sub Rule Dialog", filter::SubRuleKind::Ip,
                        "Add a IP Sub Rule failed. Maybe you add a existed sub rule ID or set wrong parameters")
{
    MakeIdRows({"IPSubRuleEdit1", "IPSubRuleEdit7", "IPSubRuleEdit2", "IPSubRuleEdit8", "IP Sub Rule ID : ",
                "1~1000000 "},
               [this] { IPSubRuleEdit1Change(); }, [this] { IPSubRuleEdit2Change(); });
    // The address rows take a range; the protocol row below allows 3 characters, enough for 255.
    source_ = MakeValueRow("SA Range : ", "Label3", "IPSubRuleComboBox1", filter::RangeOperatorWords, "IPSubRuleEdit3",
                           "Label1", "IPSubRuleEdit4", add_ip_sub_rule::AddressHint, add_ip_sub_rule::MaxAddressCharacters,
                           [this] { IPSubRuleComboBox1Change(); });
    destination_ = MakeValueRow("DA Range : ", "Label6", "IPSubRuleComboBox2", filter::RangeOperatorWords,
                                "IPSubRuleEdit5", "Label2", "IPSubRuleEdit6", add_ip_sub_rule::AddressHint, add_ip_sub_rule::MaxAddressCharacters,
                                [this] { IPSubRuleComboBox2Change(); });
    protocol_ = MakeValueRow("Protocol type Range : ", "Label7", "IPSubRuleComboBox4", filter::RangeOperatorWords,
                             "IPSubRuleEdit9", "Label4", "IPSubRuleEdit10", "0~255", 3,
                             [this] { IPSubRuleComboBox4Change(); });
    IPSubRuleComboBox3 = MakeListRow("Transport header : ", "Label5", "IPSubRuleComboBox3", filter::TransportHeaderWords);
    FinishLayout();
    // The public names are copied from the rows built above, so they must follow those calls.
    IPSubRuleEdit1 = ruleEdit_;
    IPSubRuleEdit7 = ruleStatus_;
    IPSubRuleEdit2 = subRuleEdit_;
    IPSubRuleEdit8 = subRuleStatus_;
    IPSubRuleComboBox1 = source_.op;
    IPSubRuleEdit3 = source_.start;
    Label1 = source_.tilde;
    IPSubRuleEdit4 = source_.end;
    IPSubRuleComboBox2 = destination_.op;
    IPSubRuleEdit5 = destination_.start;
    Label2 = destination_.tilde;
    IPSubRuleEdit6 = destination_.end;
    IPSubRuleComboBox4 = protocol_.op;
    IPSubRuleEdit9 = protocol_.start;
    Label4 = protocol_.tilde;
    IPSubRuleEdit10 = protocol_.end;
}

// The edit order must match the order in which CheckedIpAddresses pairs them with messages and
// AppendIpAddresses pairs them with columns; swapping two would send an address under the wrong
// column.
std::optional<filter::IpAddresses> TAddIPSubRuleDialog::ValidateIpFields()
{
    return filter::CheckedIpAddresses({IPSubRuleEdit3, IPSubRuleEdit4, IPSubRuleEdit5, IPSubRuleEdit6});
}

void TAddIPSubRuleDialog::AddBtnClick()
{
    const auto ids = CheckIds();
    if (!ids)
        return;
    const auto addresses = ValidateIpFields();
    if (!addresses)
        return;
    // The three messages cover a value outside 0~255, a range from a bigger to a smaller number,
    // and equal ends.
    const auto protocol = filter::CheckedRange(protocol_, 0, 255,
                                               {"Protocol type's value should be between 0~255",
                                                "Protocol type range should be from smaller number to bigger number.",
                                                "Protocol type range from's value can't be equal to Protocol range to's "
                                                "value."});
    if (!protocol)
        return;
    // The equal-ends checks come after parsing, so an address that does not parse reports its own
    // message first.
    if (add_ip_sub_rule::SameTexts(source_)) {
        platform::ui::ShowMessage("SA Range from's value can't be equal to SA Range to's value.");
        return;
    }
    if (add_ip_sub_rule::SameTexts(destination_)) {
        platform::ui::ShowMessage("DA Range from's value can't be equal to DA Range to's value.");
        return;
    }
    using namespace filter;
    // Rule 3 and sub-rule 12 give the index "3.12", which is appended to each column prefix below.
    const std::string index = ids->rule + "." + ids->subRule;
    std::vector<SSnmpOidTypeValue> columns;
    AppendIpAddresses(columns, *addresses, index);
    // Unlike the single-value rows of the ICMP and IGMP sub-rules, the protocol range passes both
    // a start and an end column.
    AppendRange(columns, *protocol, IpSubRuleProtocolStartOid + index, IpSubRuleProtocolEndOid + index);
    // The operator codes follow, one per row, each read from that row's operator list.
    columns.push_back(screen::IntegerItem(IpSubRuleSourceOperatorOid + index, std::to_string(OperatorCode(*source_.op))));
    columns.push_back(
        screen::IntegerItem(IpSubRuleDestOperatorOid + index, std::to_string(OperatorCode(*destination_.op))));
    columns.push_back(
        screen::IntegerItem(IpSubRuleProtocolOperatorOid + index, std::to_string(OperatorCode(*protocol_.op))));
    columns.push_back(screen::RawOctetsItem(IpSubRuleTransportHeaderOid + index,
                                            TransportHeaderOctets(IPSubRuleComboBox3->currentText().toStdString())));
    RunAdd(*ids, columns);
}
