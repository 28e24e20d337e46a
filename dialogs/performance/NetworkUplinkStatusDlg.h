#pragma once
// The interface counters of one Ethernet uplink (IF-MIB ifTable and ifXTable) and their reset on
// the device. The opener fills the uplink list and reads before it shows the dialog.

#include <string>

#include <QString>

#include "dialogs/common/DeviceDialog.h"

class QComboBox;
class QPushButton;
class QTableWidget;

inline constexpr const char* EthernetResetFailed = "Reset failed!";
inline constexpr const char* EthernetResetSucceeded = "Reset success!";

// A physical address as lower-case hexadecimal pairs joined by ":", six at most, as many as
// the value has.
QString PhysicalAddressText(const std::string* raw);

class TNetworkUplinkStatusDialog : public TDeviceDialog {
    Q_OBJECT

public:
    explicit TNetworkUplinkStatusDialog(QWidget* parent = nullptr);

    QTableWidget* SystemStatisticsInfoStringGrid;
    QComboBox* NetworkUplinkStatusCombo;
    QPushButton* RefreshBtn;
    QPushButton* ResetBtn;
    QPushButton* CancelBtn;

public slots:
    void RefreshBtnClick();
    void NetworkUplinkStatusComboChange() { RefreshBtnClick(); }
    void ResetBtnClick();
    void SystemStatisticsInfoStringGridSelectCell(int column, int row, bool& canSelect);
};

extern TNetworkUplinkStatusDialog* NetworkUplinkStatusDialog;

// The main window's Ethernet Statistics item: the uplink list for the model, the uplink picked on
// the status monitor selected when it is one of them, then a read.
void OpenEthernetStatistics(const std::string& model, int selectedPort);
// The Ethernet pop-up's item: the same, with the third uplink listed on three-uplink models
// and nothing selected (and nothing read) when the picked port is no uplink.
void OpenEthernetStatisticsFromPopup(const std::string& model, int selectedPort);
