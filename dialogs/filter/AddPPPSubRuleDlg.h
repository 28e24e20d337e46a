#pragma once
// Adds one PPP sub-rule: the PPP protocol type as one value, a range or "any".

#include "dialogs/filter/SubRuleAdd.h"

class TAddPPPSubRuleDialog : public TSubRuleAddDialog {
    Q_OBJECT

public:
    explicit TAddPPPSubRuleDialog(QWidget* parent = nullptr);

    QLineEdit* PPPSubRuleEdit1;
    QLineEdit* PPPSubRuleEdit7;
    QLineEdit* PPPSubRuleEdit2;
    QLineEdit* PPPSubRuleEdit8;
    QComboBox* PPPSubRuleComboBox1;
    QLineEdit* PPPSubRuleEdit3;
    QLabel* Label3;
    QLineEdit* PPPSubRuleEdit4;

public slots:
    void PPPSubRuleEdit1Change() { RuleIdChanged(); }
    void PPPSubRuleEdit2Change() { SubRuleIdChanged(); }
    void PPPSubRuleComboBox1Change() { filter::ApplyOperator(protocol_); }
    void AddBtnClick();

private:
    filter::ValueRow protocol_;
};

extern TAddPPPSubRuleDialog* AddPPPSubRuleDialog;
