#pragma once
// Adds one TCP sub-rule: source and destination port, each one value, a range or "any", and
// the transport header.

#include "dialogs/filter/PortSubRuleAdd.h"

class TAddTCPSubRuleDialog : public TPortSubRuleAddDialog {
    Q_OBJECT

public:
    explicit TAddTCPSubRuleDialog(QWidget* parent = nullptr);

    QLineEdit* TCPSubRuleEdit1;
    QLineEdit* TCPSubRuleEdit7;
    QLineEdit* TCPSubRuleEdit2;
    QLineEdit* TCPSubRuleEdit8;
    QComboBox* TCPSubRuleComboBox1;
    QLineEdit* TCPSubRuleEdit3;
    QLabel* Label3;
    QLineEdit* TCPSubRuleEdit4;
    QComboBox* TCPSubRuleComboBox2;
    QLineEdit* TCPSubRuleEdit5;
    QLabel* Label4;
    QLineEdit* TCPSubRuleEdit6;
    QComboBox* TCPSubRuleComboBox3;

public slots:
    void TCPSubRuleEdit1Change() { RuleIdChanged(); }
    void TCPSubRuleEdit2Change() { SubRuleIdChanged(); }
    void TCPSubRuleComboBox1Change() { filter::ApplyOperator(source_); }
    void TCPSubRuleComboBox2Change() { filter::ApplyOperator(destination_); }
};

extern TAddTCPSubRuleDialog* AddTCPSubRuleDialog;
