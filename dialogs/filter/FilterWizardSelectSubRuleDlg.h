#pragma once
// The filter wizard's sub-rule choice: to the Ethernet or the IP sub-rule page as often as
// wanted, and, once a sub-rule page was chosen, Finish, which enables the rule and leads to
// the mapping page. The rule ID travels as WizardRuleID here and as text in each following
// page's Rule ID edit.

#include <cstdint>

#include "dialogs/common/DeviceDialog.h"
#include "dialogs/filter/WizardSteps.h"

class QLabel;
class QPushButton;
class QRadioButton;

class TFilterWizardSelectSubRuleDialog : public TDeviceDialog, public WizardSubRuleChoice {
    Q_OBJECT

public:
    explicit TFilterWizardSelectSubRuleDialog(QWidget* parent = nullptr);
    ~TFilterWizardSelectSubRuleDialog() override;

    QLabel* Image1;
    QRadioButton* RadioButton1;  // "Add Ethernet Sub Rule"
    QRadioButton* RadioButton2;  // "Add IP Sub Rule"
    QRadioButton* RadioButton3;  // "Finish "
    QPushButton* NextBtn;

    // The rule the wizard works on; written by the add-rule page once the rule is active.
    int32_t WizardRuleID = 0;
    // Sub-rule pages chosen since creation or since the last Finish.
    int32_t SubRuleStepCount = 0;

    void OfferFinish() override;

public slots:
    void FormShow() override;
    void NextBtnClick();
};

extern TFilterWizardSelectSubRuleDialog* FilterWizardSelectSubRuleDialog;
