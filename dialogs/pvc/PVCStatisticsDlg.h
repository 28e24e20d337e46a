#pragma once
// The frame counters of one PVC of the current agent: frames received, sent and discarded on
// the PVC's bridge port. The PVC is chosen from a list of every PVC the port/PVC cache holds.

#include <string>

#include "dialogs/common/DeviceDialog.h"

class QComboBox;
class SNMPGet;
class QPushButton;
class QTableWidget;

// dot1dTpPortInFrames, dot1dTpPortOutFrames, dot1dTpPortInDiscards; by bridge port.
extern const std::string Dot1dTpPortInFramesOid;
extern const std::string Dot1dTpPortOutFramesOid;
extern const std::string Dot1dTpPortInDiscardsOid;

class TPVCStatisticsDialog : public TDeviceDialog {
    Q_OBJECT

public:
    explicit TPVCStatisticsDialog(QWidget* parent = nullptr);

    QComboBox* PVCSelectComboBox;
    QTableWidget* StringGrid1;
    QPushButton* RefreshBtn;
    QPushButton* CancelBtn;

public slots:
    void FormShow() override;
    void RefreshBtnClick();
    void PVCSelectComboBoxChange();

private:
    // The counters `read` holds in the grid's row order; none when it is null.
    void ShowCounters(const SNMPGet* read);
};

extern TPVCStatisticsDialog* PVCStatisticsDialog;
