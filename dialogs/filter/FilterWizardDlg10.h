#pragma once
// The filter wizard's mapping page: maps the wizard's rule to one interface group.

#include "dialogs/common/DeviceDialog.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

class TFilterWizardAddMappingDialog : public TDeviceDialog {
    Q_OBJECT

public:
    explicit TFilterWizardAddMappingDialog(QWidget* parent = nullptr);

    QLabel* Image1;
    QLabel* Label1;
    QLineEdit* FilterWizardAddMappingRuleIDEdit;
    QLabel* Label2;
    QRadioButton* RadioButton1;  // all interfaces
    QRadioButton* RadioButton2;  // all EOA interfaces, hidden
    QRadioButton* RadioButton3;  // all Ethernet interfaces
    QRadioButton* RadioButton4;  // all PPPoE interfaces
    QRadioButton* RadioButton5;  // all CPE interfaces
    QPushButton* FinishBtn;

public slots:
    void FinishBtnClick();
};

extern TFilterWizardAddMappingDialog* FilterWizardAddMappingDialog;
