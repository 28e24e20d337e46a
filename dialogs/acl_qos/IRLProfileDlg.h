#pragma once
// The device's rate-limit (IRL) profiles: the list of their names, one profile's marker type,
// rates, burst sizes and actions, written back as a whole; delete without a question, and the
// add dialog.

#include <memory>

#include "dialogs/acl_qos/IrlProfileControls.h"
#include "dialogs/common/DeviceDialog.h"

class QComboBox;
class QLineEdit;
class QPushButton;
class TUpDown;

class TIRLProfileDialog : public TDeviceDialog {
    Q_OBJECT

public:
    explicit TIRLProfileDialog(QWidget* parent = nullptr);
    ~TIRLProfileDialog() override;

    QComboBox* ProfileNameComboBox;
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
    QPushButton* RefreshButton;
    QPushButton* ApplyButton;
    QPushButton* DeleteButton;
    QPushButton* AddButton;
    QPushButton* CancelBtn;

    screen::FieldScreen& Screen() { return *screen_; }

public slots:
    void FormShow() override;
    void RefreshButtonClick();
    void ProfileNameComboBoxChange();
    void IRLTypeChange();
    void ApplyButtonClick();
    void DeleteButtonClick();
    void AddButtonClick();

private:
    IrlProfileControls controls_;
    std::unique_ptr<screen::FieldScreen> screen_;
};

extern TIRLProfileDialog* IRLProfileDialog;

inline constexpr const char* IrlProfileReadFailed = "Get IRL profile information failed.";
inline constexpr const char* NoIrlProfileChosen = "Please select one IRL profile!";
