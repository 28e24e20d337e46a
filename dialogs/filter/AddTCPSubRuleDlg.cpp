/*
 * Gives the TCP port sub-rule dialog public names for the port base's widgets; the base does all
 * layout and checking for the kind and word passed to it.
 */
#include "dialogs/filter/AddTCPSubRuleDlg.h"

TAddTCPSubRuleDialog* AddTCPSubRuleDialog = nullptr;

TAddTCPSubRuleDialog::TAddTCPSubRuleDialog(QWidget* parent)
    : TPortSubRuleAddDialog(parent, "AddTCPSubRuleDialog", filter::SubRuleKind::Tcp, "TCP"),
      TCPSubRuleEdit1(ruleEdit_),
      TCPSubRuleEdit7(ruleStatus_),
      TCPSubRuleEdit2(subRuleEdit_),
      TCPSubRuleEdit8(subRuleStatus_),
      TCPSubRuleComboBox1(source_.op),
      TCPSubRuleEdit3(source_.start),
      Label3(source_.tilde),
      TCPSubRuleEdit4(source_.end),
      TCPSubRuleComboBox2(destination_.op),
      TCPSubRuleEdit5(destination_.start),
      Label4(destination_.tilde),
      TCPSubRuleEdit6(destination_.end),
      TCPSubRuleComboBox3(header_)
{
}
