#pragma once
// What the device says about itself, four fields of which the operator may change: contact,
// name, location and vendor information. The smallest complete scalar screen.

#include <array>
#include <memory>
#include <string>

#include "dialogs/common/DeviceDialog.h"
#include "snmp/ui/FieldTable.h"

class QLineEdit;
class QPlainTextEdit;
class QPushButton;

// The screen's failure message when its read fails.
inline constexpr const char* SystemGeneralInfoReadFailed = "Get System General Information failed!";

class TSystemGeneralInfoDlg : public TDeviceDialog {
    Q_OBJECT

public:
    explicit TSystemGeneralInfoDlg(QWidget* parent = nullptr);
    ~TSystemGeneralInfoDlg() override;

    QLineEdit* SystemGeneralInfo1;   // description
    QLineEdit* SystemGeneralInfo2;   // up time
    QLineEdit* SystemGeneralInfo3;   // contact
    QLineEdit* SystemGeneralInfo4;   // name
    QLineEdit* SystemGeneralInfo5;   // location
    QLineEdit* SystemGeneralInfo7;   // vendor information
    QLineEdit* SystemGeneralInfo8;   // hardware version
    QLineEdit* SystemGeneralInfo9;   // control plane software version
    QLineEdit* SystemGeneralInfo13;  // DSP code version
    QLineEdit* SystemGeneralInfo6;   // hidden: services
    QLineEdit* SystemGeneralInfo10;  // hidden: bridge mode
    QLineEdit* SystemGeneralInfo11;  // hidden: DSL type
    QLineEdit* SystemGeneralInfo12;  // hidden: line coding type
    QPlainTextEdit* TransCapabilityMemo;  // hidden
    QPushButton* RefreshBtn;
    QPushButton* ApplyBtn;
    QPushButton* CancelBtn;

    // Contact, name, location and vendor information as the last successful read gave them.
    std::array<std::string, 4> LastReadTexts;

    // The screen's fields and checks.
    screen::FieldScreen& Screen() { return *screen_; }

public slots:
    void RefreshBtnClick();
    void ApplyBtnClick();

private:
    std::unique_ptr<screen::FieldScreen> screen_;
};

extern TSystemGeneralInfoDlg* SystemGeneralInfoDlg;
