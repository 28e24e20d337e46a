#pragma once
// The ADSL line performance counters of one DSL port, near end (ATU-C) and far end (ATU-R) on
// a page each: totals, the current 15 minutes, the current day and the previous day, with the
// interval counts. Each page has its own port choice and is read with one GET. Reads only.

#include <QString>

#include "dialogs/common/DeviceDialog.h"

class QComboBox;
class QPushButton;
class QTabWidget;
class QTableWidget;

inline constexpr const char* AtucPerformanceReadFailed = "Get ATUC performance information failed";
inline constexpr const char* AturPerformanceReadFailed = "Get ATUR performance information failed";

class TLinePerformanceDialog : public TDeviceDialog {
    Q_OBJECT

public:
    explicit TLinePerformanceDialog(QWidget* parent = nullptr);

    QTabWidget* PageControl1;
    QWidget* TabSheet1;
    QWidget* TabSheet2;
    QComboBox* SelectPortComboBox;
    QComboBox* SelectPortComboBox2;
    QTableWidget* StringGrid1;
    QTableWidget* StringGrid2;
    QPushButton* RefreshBtn;
    QPushButton* RefreshBtn2;
    QPushButton* CancelBtn;

public slots:
    void FormShow() override;
    void TabSheet1Show();
    void TabSheet2Show();
    void RefreshBtnClick() { TabSheet1Show(); }
    void RefreshBtn2Click() { TabSheet2Show(); }
    void SelectPortComboBoxChange() { TabSheet1Show(); }
    void SelectPortComboBox2Change() { TabSheet2Show(); }
    void StringGrid1SelectCell(int column, int row, bool& canSelect);
    void StringGrid2SelectCell(int column, int row, bool& canSelect);

private:
    int shown1_ = -1;
    int shown2_ = -1;
};

extern TLinePerformanceDialog* LinePerformanceDialog;
