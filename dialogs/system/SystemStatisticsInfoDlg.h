#pragma once
// The device's address-learning counters, read again every 30 timer ticks while the dialog is
// shown, and their reset.

#include <cstdint>

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;
class QTimer;

class TSystemStatisticsInfoDialog : public QDialog {
    Q_OBJECT

public:
    explicit TSystemStatisticsInfoDialog(QWidget* parent = nullptr);

    QTableWidget* SystemStatisticsInfoStringGrid;
    QPushButton* ResetBtn;
    QPushButton* RefreshBtn;
    QPushButton* CancelBtn;
    QLabel* Label1;          // hidden
    QLineEdit* CountDown;    // hidden; enabled while the dialog is on screen
    QTimer* CountDownTimer;

    // Ticks left until the next automatic refresh.
    int32_t AutoRefreshCountDown = 30;

public slots:
    void RefreshBtnClick();
    void ResetBtnClick();
    void FormShow();
    void FormHide();
    void CountDownTimerTimer();
    void SystemStatisticsInfoStringGridSelectCell(int column, int row, bool& canSelect);

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void CountDownStep();
};

extern TSystemStatisticsInfoDialog* SystemStatisticsInfoDialog;
