#pragma once
// Adds one Ethernet sub-rule: source and destination MAC address, VLAN ID and priority tag,
// each one value, a range or "any". The MAC edits have the typing aid; a rule whose direction
// is out keeps VLAN ID and priority tag at "any", and at most one of the two is other than "any".

#include "dialogs/common/MacTyping.h"
#include "dialogs/filter/MacFields.h"
#include "dialogs/filter/SubRuleAdd.h"

class TAddSubRuleDialog : public TSubRuleAddDialog {
    Q_OBJECT

public:
    explicit TAddSubRuleDialog(QWidget* parent = nullptr);

    QLineEdit* EthernetSubRuleEdit1;
    QLineEdit* EthernetSubRuleEdit11;
    QLineEdit* EthernetSubRuleEdit2;
    QLineEdit* EthernetSubRuleEdit12;
    QComboBox* EthernetSubRuleComboBox1;
    QLineEdit* EthernetSubRuleEdit3;
    QLabel* Label1;
    QLineEdit* EthernetSubRuleEdit4;
    QComboBox* EthernetSubRuleComboBox2;
    QLineEdit* EthernetSubRuleEdit5;
    QLabel* Label2;
    QLineEdit* EthernetSubRuleEdit6;
    QComboBox* EthernetSubRuleComboBox3;
    QLineEdit* EthernetSubRuleEdit7;
    QLabel* Label4;
    QLineEdit* EthernetSubRuleEdit8;
    QComboBox* EthernetSubRuleComboBox4;
    QLineEdit* EthernetSubRuleEdit9;
    QLabel* Label5;
    QLineEdit* EthernetSubRuleEdit10;

    // 1 while the last Rule ID check found the rule outgoing.
    int32_t RuleDirectionOut = 0;

    // Every open MAC edit holds a valid text; else the first wrong one's message was shown.
    bool ValidateMacFields();

public slots:
    void EthernetSubRuleEdit1Change();
    void EthernetSubRuleEdit2Change() { SubRuleIdChanged(); }
    void EthernetSubRuleComboBox1Change() { filter::ApplyOperator(source_); }
    void EthernetSubRuleComboBox2Change() { filter::ApplyOperator(destination_); }
    void EthernetSubRuleComboBox3Change();
    void EthernetSubRuleComboBox4Change();
    void AddBtnClick();

private:
    // The VID and priority rule: `row` may leave "any" only for an incoming rule and while
    // `other` is at "any".
    void TagOperatorChanged(const filter::ValueRow& row, const filter::ValueRow& other, const char* outText,
                            const char* otherText);
    void WarnWhenEqual(const filter::ValueRow& row, const char* text);

    filter::ValueRow source_;
    filter::ValueRow destination_;
    filter::ValueRow vlan_;
    filter::ValueRow priority_;
};

extern TAddSubRuleDialog* AddSubRuleDialog;
