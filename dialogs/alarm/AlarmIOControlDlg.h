#pragma once
// The device's four alarm inputs (profile Open or Close, or disabled; current value; alarm
// status) and its alarm output mode (three-uplink models). Read each time the dialog is shown
// and on Refresh; Apply sends the output mode, the profiles and the enables, all three each
// time, and reads them back.

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "dialogs/common/DeviceDialog.h"
#include "dialogs/alarm/AlarmObjects.h"
#include "snmp/ui/ReadFills.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

inline const std::string AlarmOutputModeOid = screen::PrivateOid2(".2.1.2.0");
inline const std::string AlarmInputProfileOid = screen::PrivateOid2(".2.1.3.0");
inline const std::string AlarmInputEnableOid = screen::PrivateOid2(".2.1.4.0");

class TAlarmIOControlDialog : public TDeviceDialog {
    Q_OBJECT

public:
    explicit TAlarmIOControlDialog(QWidget* parent = nullptr);

    QGroupBox* AlarmInputGroup;
    std::array<QGroupBox*, AlarmInputCount> InputGroup{};
    QRadioButton* Input1ProfileOpen;
    QRadioButton* Input2ProfileOpen;
    QRadioButton* Input3ProfileOpen;
    QRadioButton* Input4ProfileOpen;
    QRadioButton* Input1ProfileClose;
    QRadioButton* Input2ProfileClose;
    QRadioButton* Input3ProfileClose;
    QRadioButton* Input4ProfileClose;
    QRadioButton* Input1Mask;
    QRadioButton* Input2Mask;
    QRadioButton* Input3Mask;
    QRadioButton* Input4Mask;
    QLineEdit* Input1Curr;
    QLineEdit* Input2Curr;
    QLineEdit* Input3Curr;
    QLineEdit* Input4Curr;
    QLineEdit* Input1Status;
    QLineEdit* Input2Status;
    QLineEdit* Input3Status;
    QLineEdit* Input4Status;
    QLabel* OutputLabel;
    QRadioButton* Output1;
    QRadioButton* Output2;
    QRadioButton* Output3;
    QRadioButton* Output4;
    QPushButton* RefreshBtn;
    QPushButton* ApplyBtn;
    QPushButton* CancelBtn;

public slots:
    void FormShow() override;
    void RefreshBtnClick();
    void ApplyBtnClick();

private:
    struct InputControls {
        QRadioButton* open;
        QRadioButton* close;
        QRadioButton* mask;
        QLineEdit* current;
        QLineEdit* status;
    };
    std::array<InputControls, AlarmInputCount> Inputs() const;
    std::array<QRadioButton*, 4> Outputs() const { return {Output1, Output2, Output3, Output4}; }

    // Which controls show what the device holds: after a failed read, the reset state is no
    // choice of the operator's and is never sent.
    std::unique_ptr<screen::ReadFills> fills_;
};

extern TAlarmIOControlDialog* AlarmIOControlDialog;
