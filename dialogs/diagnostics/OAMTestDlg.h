#pragma once
// The ATM OAM loopback test of one PVC: start it on the device, wait, read the result code and
// show it as one line of text. The waits run on a timer, so the window stays responsive; they
// end when the dialog closes.

#include <string>

#include "dialogs/common/DeviceDialog.h"
#include "dialogs/diagnostics/LineTestCommon.h"
#include "snmp/ui/TableScreen.h"

class QComboBox;
class QLineEdit;
class QPushButton;
namespace platform::ui {
class ProgramTimer;
}

inline constexpr const char* OamReadyText = "Ready to start OAM Test";
inline constexpr const char* OamTestingText = "OAM Testing , please waiting for seconds.";
inline constexpr const char* OamInProgressText = "Test in Progress , wait 5 seconds";
inline constexpr const char* OamStartFailed = "Set OAM test start failed!";
// Program milliseconds before the first read of the result, and before the second one when the
// device reports the test still running.
inline constexpr int OamFirstWaitMs = 2000;
inline constexpr int OamSecondWaitMs = 5000;

class TOAMTestDialog : public TDeviceDialog {
    Q_OBJECT

public:
    explicit TOAMTestDialog(QWidget* parent = nullptr);

    QComboBox* OAMTestComboBox;
    QLineEdit* OAMTestResult;
    QPushButton* OAMTestBtn;
    QPushButton* CancelBtn;
    platform::ui::ProgramTimer* WaitTimer;

    // The text shown for a result code read first, and read again after "in progress".
    static QString FirstReadText(const std::string& value);
    static QString SecondReadText(const std::string& value);

public slots:
    void FormShow() override;
    void FormHide() override;
    void OAMTestComboBoxChange();
    void OAMTestBtnClick();
    void WaitTimerTimer();

private:
    void Wait(int programMs);
    void Finish(const QString& text);

    // The read the PVC list came from: a list it left empty is no device without PVCs.
    screen::ListedRead listRead_;
    diagnostics::TestAgent agent_;
    std::string resultOid_;
    bool secondRead_ = false;
};

extern TOAMTestDialog* OAMTestDialog;
