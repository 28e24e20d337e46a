#pragma once
// For one DSL port, whether each of twelve ADSL performance thresholds has been reached at the
// device's end (ATU-C) and the subscriber's end (ATU-R), as "Yes" or "No" in a fixed grid.
// Built but not offered: its menu items stay hidden.

#include <string>

#include "dialogs/common/DeviceDialog.h"
#include "snmp/ui/ScalarScreen.h"

class QComboBox;
class QLabel;
class QPushButton;
class QTableWidget;

inline constexpr const char* TrapStatisticsReadFailed = "Get Traps Statistics failed";
inline const std::string AtucThresholdReachedEntryOid = screen::PrivateOid(".2.18.1.");
inline const std::string AturThresholdReachedEntryOid = screen::PrivateOid(".2.17.1.");
inline constexpr int TrapStatisticsRows = 13;

class TTrapStatisticsDialog : public TDeviceDialog {
    Q_OBJECT

public:
    explicit TTrapStatisticsDialog(QWidget* parent = nullptr);

    QLabel* Label1;
    QComboBox* TrapStatisticsComboBox;
    QTableWidget* TrapStatisticsStringGrid;
    QPushButton* RefreshBtn;
    QPushButton* CancelBtn;

public slots:
    void FormShow() override;
    void RefreshBtnClick();
    void TrapStatisticsComboBoxChange() { RefreshBtnClick(); }

    // Selects DSL port `port` (counted from 0) in the list, refilled for the device's ports
    // first; a port beyond them leaves the selection as it was.
    void SelectPort(int port);
};

extern TTrapStatisticsDialog* TrapStatisticsDialog;
