#pragma once
// The filter wizard's IP sub-rule page: one IP sub-rule with a source and a destination
// address range for the wizard's rule, then back to the sub-rule choice.

#include <array>
#include <optional>
#include <string>

#include "dialogs/common/DeviceDialog.h"
#include "platform/net/Ipv4Address.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

class TFilterWizardDialog3 : public TDeviceDialog {
    Q_OBJECT

public:
    explicit TFilterWizardDialog3(QWidget* parent = nullptr);

    QLabel* Image1;
    QLabel* Label13;
    QLineEdit* IPSubRuleEdit1;  // rule ID, handed over by the choice
    QLabel* Label14;
    QLineEdit* IPSubRuleEdit2;  // sub-rule ID
    QLineEdit* IPSubRuleEdit8;  // sub-rule status
    QLabel* Label3;
    QComboBox* IPSubRuleComboBox1;
    QLineEdit* IPSubRuleEdit3;
    QLabel* Label16;
    QLineEdit* IPSubRuleEdit4;
    QLabel* Label6;
    QComboBox* IPSubRuleComboBox2;
    QLineEdit* IPSubRuleEdit5;
    QLabel* Label1;
    QLineEdit* IPSubRuleEdit6;
    QPushButton* NextBtn;

    // Checks the open address edits in order (source start, source end, destination start,
    // destination end); shows the first wrong one's message and answers none. Else the
    // addresses as checked, none for a closed edit.
    std::optional<std::array<std::optional<platform::net::Ipv4Address>, 4>> ValidateIpFields();

public slots:
    void FormShow() override;
    void NextBtnClick();
    void IPSubRuleEdit2Change();
    void IPSubRuleComboBox1Change();
    void IPSubRuleComboBox2Change();
};

extern TFilterWizardDialog3* FilterWizardDialog3;
