#pragma once
// The device's address-learning counters, read again every 30 timer ticks while the dialog is
// shown, and their reset.

#include <cstdint>
#include <memory>

#include "dialogs/common/DeviceDialog.h"
#include "snmp/ui/FieldTable.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;
namespace platform::ui {
class ProgramTimer;
}

inline constexpr const char* SystemStatisticsReadFailed = "Get System Statistics Information failed";

class TSystemStatisticsInfoDialog : public TDeviceDialog {
    Q_OBJECT

public:
    explicit TSystemStatisticsInfoDialog(QWidget* parent = nullptr);
    ~TSystemStatisticsInfoDialog() override;

    QTableWidget* SystemStatisticsInfoStringGrid;
    QPushButton* ResetBtn;
    QPushButton* RefreshBtn;
    QPushButton* CancelBtn;
    QLabel* Label1;          // hidden
    QLineEdit* CountDown;    // hidden; enabled while the dialog is on screen
    platform::ui::ProgramTimer* CountDownTimer;

    // Ticks left until the next automatic refresh.
    int32_t AutoRefreshCountDown = 30;

    screen::FieldScreen& Screen() { return *screen_; }

public slots:
    void RefreshBtnClick();
    void ResetBtnClick();
    void FormShow() override;
    void FormHide() override;
    void CountDownTimerTimer();
    void SystemStatisticsInfoStringGridSelectCell(int column, int row, bool& canSelect);

private:
    void CountDownStep();

    std::unique_ptr<screen::FieldScreen> screen_;
};

extern TSystemStatisticsInfoDialog* SystemStatisticsInfoDialog;
