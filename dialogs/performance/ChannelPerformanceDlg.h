#pragma once
// The block and cell-delineation counters of one DSL port's data channel (fast or interleaved,
// as the line type says), near end (ATU-C) and far end (ATU-R) on a page each, with their own
// port choices. Reads only.

#include <QString>

#include "dialogs/common/DeviceDialog.h"

class QComboBox;
class QPushButton;
class QTabWidget;
class QTableWidget;

inline constexpr const char* ChannelLineTypeReadFailed = "Get line type failed!";
inline constexpr const char* AtucChannelPerformanceReadFailed = "Get ATUC channel performance information failed";
inline constexpr const char* AturChannelPerformanceReadFailed = "Get ATUR channel performance information failed";

class TChannelPerformanceDialog : public TDeviceDialog {
    Q_OBJECT

public:
    explicit TChannelPerformanceDialog(QWidget* parent = nullptr);

    QTabWidget* PageControl1;
    QWidget* TabSheet1;
    QWidget* TabSheet2;
    QComboBox* SelectPortComboBox;
    QComboBox* SelectPortComboBox2;
    QComboBox* SelectInterfaceComboBox;   // hidden; the line type decides the channel
    QComboBox* SelectInterfaceComboBox2;  // hidden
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
    void SelectInterfaceComboBoxChange() { TabSheet1Show(); }
    void SelectInterfaceComboBox2Change() { TabSheet2Show(); }
    void StringGrid1SelectCell(int column, int row, bool& canSelect);
    void StringGrid2SelectCell(int column, int row, bool& canSelect);

private:
    int shown1_ = -1;
    int shown2_ = -1;
};

extern TChannelPerformanceDialog* ChannelPerformanceDialog;
