/*
 * Declares the IGMP add dialog. Its slots pass the ID edits' changes to the base's checks and each
 * operator list's change to ApplyOperator on the row it belongs to; group_, type_ and code_ keep
 * those rows for AddBtnClick.
 */
#pragma once
// Adds one IGMP sub-rule: a group address or range, the IGMP type and code ("equal", "unequal"
// or "any") and the transport header.

#include "dialogs/filter/SubRuleAdd.h"

class TAddIGMPSubRuleDialog : public TSubRuleAddDialog {
    Q_OBJECT

public:
    explicit TAddIGMPSubRuleDialog(QWidget* parent = nullptr);

    // Set in the constructor from the base's rows; Label4 is the tilde between the group range's
    // start and end edits.
    QLineEdit* IGMPSubRuleEdit1;
    QLineEdit* IGMPSubRuleEdit7;
    QLineEdit* IGMPSubRuleEdit2;
    QLineEdit* IGMPSubRuleEdit8;
    QComboBox* IGMPSubRuleComboBox1;
    QLineEdit* IGMPSubRuleEdit3;
    QLabel* Label4;
    QLineEdit* IGMPSubRuleEdit4;
    QComboBox* IGMPSubRuleComboBox2;
    QLineEdit* IGMPSubRuleEdit5;
    QComboBox* IGMPSubRuleComboBox3;
    QLineEdit* IGMPSubRuleEdit6;
    QComboBox* IGMPSubRuleComboBox4;

public slots:
    void IGMPSubRuleEdit1Change() { RuleIdChanged(); }
    void IGMPSubRuleEdit2Change() { SubRuleIdChanged(); }
    void IGMPSubRuleComboBox1Change() { filter::ApplyOperator(group_); }
    void IGMPSubRuleComboBox2Change() { filter::ApplyOperator(type_); }
    void IGMPSubRuleComboBox3Change() { filter::ApplyOperator(code_); }
    void AddBtnClick();

private:
    filter::ValueRow group_;
    filter::ValueRow type_;
    filter::ValueRow code_;
};

extern TAddIGMPSubRuleDialog* AddIGMPSubRuleDialog;
