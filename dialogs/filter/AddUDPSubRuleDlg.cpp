/*
 * Gives the UDP port sub-rule dialog public names for the widgets that the port base builds for
 * the kind and word passed to it.
 */
#include "dialogs/filter/AddUDPSubRuleDlg.h"

TAddUDPSubRuleDialog* AddUDPSubRuleDialog = nullptr;

TAddUDPSubRuleDialog::TAddUDPSubRuleDialog(QWidget* parent)
    : TPortSubRuleAddDialog(parent, "AddUDPSubRuleDialog", filter::SubRuleKind::Udp, "UDP"),
      UDPSubRuleEdit1(ruleEdit_),
      UDPSubRuleEdit7(ruleStatus_),
      UDPSubRuleEdit2(subRuleEdit_),
      UDPSubRuleEdit8(subRuleStatus_),
      UDPSubRuleComboBox1(source_.op),
      UDPSubRuleEdit3(source_.start),
      Label3(source_.tilde),
      UDPSubRuleEdit4(source_.end),
      UDPSubRuleComboBox2(destination_.op),
      UDPSubRuleEdit5(destination_.start),
      Label4(destination_.tilde),
      UDPSubRuleEdit6(destination_.end),
      UDPSubRuleComboBox3(header_)
{
}
