/*
 * Declares the temperature dialog: two current-temperature edits, two threshold edits each with an
 * up-down, their captions and unit labels, Refresh, Apply and exit buttons, and the FieldScreen
 * behind them.
 */
#pragma once
// The local and remote temperature thresholds with the current temperatures (three-uplink
// models). Read each time the dialog is shown.

#include <memory>

#include "dialogs/common/DeviceDialog.h"
#include "snmp/ui/FieldTable.h"

class QLabel;
class QLineEdit;
class QPushButton;
class TUpDown;

// Given to RefreshScreen as the read's failure message.
inline constexpr const char* TemperatureReadFailed = "Get Temperature Thresholds failed!";

class TTempThresholdDialog : public TDeviceDialog {
    Q_OBJECT

public:
    explicit TTempThresholdDialog(QWidget* parent = nullptr);
    ~TTempThresholdDialog() override;

    QLabel* Label3;
    QLineEdit* LocalTempCurr;
    QLabel* Label4;
    QLineEdit* RemoteTempCurr;
    QLabel* Label1;
    QLineEdit* LocalTempThreshold;
    TUpDown* UpDown1;
    QLabel* Label2;
    QLineEdit* RemoteTempThreshold;
    TUpDown* UpDown2;
    QLabel* Label5;
    QLabel* Label6;
    QLabel* Label7;
    QLabel* Label8;
    QPushButton* RefreshBtn;
    QPushButton* ApplyBtn;
    QPushButton* CancelBtn;

    // Valid only after the constructor has built the screen.
    screen::FieldScreen& Screen() { return *screen_; }

public slots:
    void FormShow() override { RefreshBtnClick(); }
    void RefreshBtnClick();
    void ApplyBtnClick();

private:
    std::unique_ptr<screen::FieldScreen> screen_;
};

// When non-null, ApplyBtnClick reads back through this dialog instead of the one clicked.
extern TTempThresholdDialog* TempThresholdDialog;
