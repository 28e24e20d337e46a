#pragma once
// A new rate-limit (IRL) profile: its name (its implied index) and its marker settings, made in
// one SET that ends with the row status createAndGo.

#include <memory>

#include "dialogs/acl_qos/IrlProfileControls.h"
#include "dialogs/common/DeviceDialog.h"

class QComboBox;
class QLineEdit;
class QPushButton;
class TUpDown;

class TAddIRLProfileDialog : public TDeviceDialog {
    Q_OBJECT

public:
    explicit TAddIRLProfileDialog(QWidget* parent = nullptr);
    ~TAddIRLProfileDialog() override;

    QLineEdit* IRLProfileName;
    QComboBox* IRLType;
    QLineEdit* CIR;
    QLineEdit* CBS;
    QLineEdit* PIR;
    QLineEdit* PBS;
    TUpDown* UpDownCIR;
    TUpDown* UpDownCBS;
    TUpDown* UpDownPIR;
    TUpDown* UpDownPBS;
    QComboBox* ConformAction;
    QComboBox* ExceedAction;
    QComboBox* ViolateAction;
    QPushButton* AddButton;
    QPushButton* CancelBtn;

public slots:
    void FormShow() override;
    void IRLTypeChange();
    void AddButtonClick();

private:
    IrlProfileControls controls_;
    std::unique_ptr<screen::FieldScreen> screen_;
};

extern TAddIRLProfileDialog* AddIRLProfileDialog;

inline constexpr const char* IrlProfileNameEmpty = "Please input the IRL profile name!";
