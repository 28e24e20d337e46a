#pragma once
// Adds one IP sub-rule: source and destination address, protocol type, each one value, a range
// or "any", and the transport header.

#include <array>

#include "dialogs/filter/SubRuleAdd.h"

// The IP sub-rule table's columns that are written; the index (rule.subRule) follows.
namespace filter {
extern const std::string IpSubRuleSourceStartOid;
extern const std::string IpSubRuleSourceEndOid;
extern const std::string IpSubRuleDestStartOid;
extern const std::string IpSubRuleDestEndOid;
extern const std::string IpSubRuleProtocolStartOid;
extern const std::string IpSubRuleProtocolEndOid;
extern const std::string IpSubRuleSourceOperatorOid;
extern const std::string IpSubRuleDestOperatorOid;
extern const std::string IpSubRuleProtocolOperatorOid;
extern const std::string IpSubRuleTransportHeaderOid;
extern const std::string IpSubRuleRowStatusOid;

// The four addresses (source start, source end, destination start, destination end) as
// checked, none for a closed edit.
using IpAddresses = std::array<std::optional<platform::net::Ipv4Address>, 4>;
// The open edits' addresses; none after the first wrong one's message.
std::optional<IpAddresses> CheckedIpAddresses(const std::array<const QLineEdit*, 4>& edits);
// The items of the addresses that were open, in that order, for the row `index` (rule.subRule).
void AppendIpAddresses(std::vector<SSnmpOidTypeValue>& items, const IpAddresses& addresses, const std::string& index);
}  // namespace filter

class TAddIPSubRuleDialog : public TSubRuleAddDialog {
    Q_OBJECT

public:
    explicit TAddIPSubRuleDialog(QWidget* parent = nullptr);

    QLineEdit* IPSubRuleEdit1;
    QLineEdit* IPSubRuleEdit7;
    QLineEdit* IPSubRuleEdit2;
    QLineEdit* IPSubRuleEdit8;
    QComboBox* IPSubRuleComboBox1;
    QLineEdit* IPSubRuleEdit3;
    QLabel* Label1;
    QLineEdit* IPSubRuleEdit4;
    QComboBox* IPSubRuleComboBox2;
    QLineEdit* IPSubRuleEdit5;
    QLabel* Label2;
    QLineEdit* IPSubRuleEdit6;
    QComboBox* IPSubRuleComboBox4;
    QLineEdit* IPSubRuleEdit9;
    QLabel* Label4;
    QLineEdit* IPSubRuleEdit10;
    QComboBox* IPSubRuleComboBox3;

    // The open address edits (source start, source end, destination start, destination end)
    // as sent, "" for a closed one; none after the first wrong one's message.
    std::optional<filter::IpAddresses> ValidateIpFields();

public slots:
    void IPSubRuleEdit1Change() { RuleIdChanged(); }
    void IPSubRuleEdit2Change() { SubRuleIdChanged(); }
    void IPSubRuleComboBox1Change() { filter::ApplyOperator(source_); }
    void IPSubRuleComboBox2Change() { filter::ApplyOperator(destination_); }
    void IPSubRuleComboBox4Change() { filter::ApplyOperator(protocol_); }
    void AddBtnClick();

private:
    filter::ValueRow source_;
    filter::ValueRow destination_;
    filter::ValueRow protocol_;
};

extern TAddIPSubRuleDialog* AddIPSubRuleDialog;
