#pragma once
// The filter wizard's first page: creates one filter rule and hands its ID on to the sub-rule
// choice. The wizard's pages are built but not offered by the menus.

#include "dialogs/common/DeviceDialog.h"
#include "dialogs/filter/WizardSteps.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

class TFilterWizardDialog1 : public TDeviceDialog {
    Q_OBJECT

public:
    explicit TFilterWizardDialog1(QWidget* parent = nullptr);

    QLabel* Image1;
    QLineEdit* RuleIDEdit;
    QLineEdit* RuleDescriptionEdit;
    QLineEdit* RuleSetPriorityEdit;
    QComboBox* RuleActionComboBox;
    QComboBox* RuleStatisticsStatusComboBox;
    QComboBox* RuleDirectionComboBox;
    QComboBox* RulePacketTypeComboBox;
    QPushButton* NextBtn;
    QLabel* Label5;  // "Set Priority : "
    QLabel* Label7;  // "Packet Type : "

public slots:
    void FormShow() override;
    void RuleActionComboBoxChange();
    void RuleDirectionComboBoxChange();
    void NextBtnClick();

private:
    void FillActions(bool out);
    bool PriorityOpen() const;
    bool PacketTypeOpen() const;
};

extern TFilterWizardDialog1* FilterWizardDialog1;
