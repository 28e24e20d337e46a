#pragma once
// Four facts about one DSL port's data channel at each end: ATM cell-delineation status,
// interleave delay, current transmit rate and CRC block length. Built and reachable, though the
// main window does not offer its menu items. Reads only.

#include <QString>

#include "dialogs/common/DeviceDialog.h"

class QComboBox;
class QPushButton;
class QTabWidget;
class QTableWidget;

inline constexpr const char* ChannelInfoLineTypeReadFailed = "Get line type failed!";
inline constexpr const char* ChannelInfoReadFailed = "Get channel information failed!";

class TChannelInformationDialog : public TDeviceDialog {
    Q_OBJECT

public:
    explicit TChannelInformationDialog(QWidget* parent = nullptr);

    QComboBox* SelectPortComboBox;
    QTabWidget* PageControl1;
    QWidget* TabSheet1;
    QWidget* TabSheet2;
    QTableWidget* StringGrid1;
    QTableWidget* StringGrid2;
    QPushButton* RefreshBtn1;
    QPushButton* RefreshBtn2;
    QPushButton* CancelBtn;

public slots:
    void FormShow() override;
    void TabSheet1Show();
    void TabSheet2Show();
    void RefreshBtn1Click() { TabSheet1Show(); }
    void RefreshBtn2Click() { TabSheet2Show(); }
    void SelectPortComboBoxChange();
    // The menu items run it before showing; the showing reads.
    void RefreshBtnClick() {}

private:
    void ReadEnd(bool farEnd);

    int shown1_ = -1;
    int shown2_ = -1;
};

extern TChannelInformationDialog* ChannelInformationDialog;
