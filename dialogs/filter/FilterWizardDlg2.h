#pragma once
// The filter wizard's Ethernet sub-rule page: one Ethernet sub-rule (source and destination
// MAC, VLAN ID, priority tag) for the wizard's rule, then back to the sub-rule choice.

#include <array>

#include "dialogs/common/DeviceDialog.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

class TFilterWizardDialog2 : public TDeviceDialog {
    Q_OBJECT

public:
    explicit TFilterWizardDialog2(QWidget* parent = nullptr);

    QLabel* Image1;
    QLabel* Label13;
    QLineEdit* EthernetSubRuleEdit1;  // rule ID, handed over by the choice
    QLabel* Label14;
    QLineEdit* EthernetSubRuleEdit2;  // sub-rule ID
    QLineEdit* EthernetSubRuleEdit12;  // sub-rule status
    QLabel* Label3;
    QComboBox* EthernetSubRuleComboBox1;
    QLineEdit* EthernetSubRuleEdit3;
    QLabel* Label16;
    QLineEdit* EthernetSubRuleEdit4;
    QLabel* Label6;
    QComboBox* EthernetSubRuleComboBox2;
    QLineEdit* EthernetSubRuleEdit5;
    QLabel* Label1;
    QLineEdit* EthernetSubRuleEdit6;
    QLabel* Label9;
    QComboBox* EthernetSubRuleComboBox3;
    QLineEdit* EthernetSubRuleEdit7;
    QLabel* Label2;
    QLineEdit* EthernetSubRuleEdit8;
    QLabel* Label12;
    QComboBox* EthernetSubRuleComboBox4;
    QLineEdit* EthernetSubRuleEdit9;
    QLabel* Label17;
    QLineEdit* EthernetSubRuleEdit10;
    QPushButton* NextBtn;

    // Every open MAC edit holds a valid text; at the first that does not, its message.
    bool ValidateMacFields();

public slots:
    void FormShow() override;
    void NextBtnClick();
    void EthernetSubRuleEdit2Change();
    void EthernetSubRuleComboBox1Change();
    void EthernetSubRuleComboBox2Change();
    void EthernetSubRuleComboBox3Change();
    void EthernetSubRuleComboBox4Change();

private:
    void StartState();
};

extern TFilterWizardDialog2* FilterWizardDialog2;
