/*
 * Declares the ICMP add dialog. Its slots pass the ID edits' changes to the base's checks and each
 * operator list's change to ApplyOperator on its own row, while type_ and code_ keep the rows that
 * AddBtnClick reads.
 */
#pragma once
// Adds one ICMP sub-rule: the ICMP type and code, each "equal", "unequal" or "any", and the
// transport header.

#include "dialogs/filter/SubRuleAdd.h"

class TAddICMPSubRuleDialog : public TSubRuleAddDialog {
    Q_OBJECT

public:
    explicit TAddICMPSubRuleDialog(QWidget* parent = nullptr);

    // Set in the constructor from the base's rows; Edit7 and Edit8 are the status edits of the
    // rule ID and the sub-rule ID.
    QLineEdit* ICMPSubRuleEdit1;
    QLineEdit* ICMPSubRuleEdit7;
    QLineEdit* ICMPSubRuleEdit2;
    QLineEdit* ICMPSubRuleEdit8;
    QComboBox* ICMPSubRuleComboBox1;
    QLineEdit* ICMPSubRuleEdit3;
    QComboBox* ICMPSubRuleComboBox2;
    QLineEdit* ICMPSubRuleEdit5;
    QComboBox* ICMPSubRuleComboBox3;

public slots:
    void ICMPSubRuleEdit1Change() { RuleIdChanged(); }
    void ICMPSubRuleEdit2Change() { SubRuleIdChanged(); }
    void ICMPSubRuleComboBox1Change() { filter::ApplyOperator(type_); }
    void ICMPSubRuleComboBox2Change() { filter::ApplyOperator(code_); }
    void AddBtnClick();

private:
    filter::ValueRow type_;
    filter::ValueRow code_;
};

extern TAddICMPSubRuleDialog* AddICMPSubRuleDialog;
