#pragma once
// Adds one UDP sub-rule: source and destination port, each one value, a range or "any", and
// the transport header.

#include "dialogs/filter/PortSubRuleAdd.h"

class TAddUDPSubRuleDialog : public TPortSubRuleAddDialog {
    Q_OBJECT

public:
    explicit TAddUDPSubRuleDialog(QWidget* parent = nullptr);

    QLineEdit* UDPSubRuleEdit1;
    QLineEdit* UDPSubRuleEdit7;
    QLineEdit* UDPSubRuleEdit2;
    QLineEdit* UDPSubRuleEdit8;
    QComboBox* UDPSubRuleComboBox1;
    QLineEdit* UDPSubRuleEdit3;
    QLabel* Label3;
    QLineEdit* UDPSubRuleEdit4;
    QComboBox* UDPSubRuleComboBox2;
    QLineEdit* UDPSubRuleEdit5;
    QLabel* Label4;
    QLineEdit* UDPSubRuleEdit6;
    QComboBox* UDPSubRuleComboBox3;

public slots:
    void UDPSubRuleEdit1Change() { RuleIdChanged(); }
    void UDPSubRuleEdit2Change() { SubRuleIdChanged(); }
    void UDPSubRuleComboBox1Change() { filter::ApplyOperator(source_); }
    void UDPSubRuleComboBox2Change() { filter::ApplyOperator(destination_); }
};

extern TAddUDPSubRuleDialog* AddUDPSubRuleDialog;
