#pragma once
// Changes the priority of the PVC that the PVC management dialog names (PriorityPvcPort,
// PriorityPvcVpi, PriorityPvcVci): its bridge port's default user priority and, except on the
// three-uplink models, the traffic class of its eight user priorities.

#include <cstdint>

#include "dialogs/common/DeviceDialog.h"
#include "snmp/ui/ReadFills.h"

class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;

class TModifyPvcPriorityDlg : public TDeviceDialog {
    Q_OBJECT

public:
    explicit TModifyPvcPriorityDlg(QWidget* parent = nullptr);

    QFrame* Bevel1;
    QLabel* Port;
    QLabel* VPI;
    QLabel* VCI;
    QLabel* Priority;
    QLineEdit* PortEdit;
    QLineEdit* VPIEdit;
    QLineEdit* VCIEdit;
    QComboBox* PriorityComboBox;
    QPushButton* ModifyBtn;
    QPushButton* CancelBtn;

public slots:
    void FormShow() override;
    void ModifyBtnClick();

private:
    // Which control the priority read fills.
    screen::ReadFills fills_;
};

extern TModifyPvcPriorityDlg* ModifyPvcPriorityDlg;

// The PVC whose priority this dialog changes, as the PVC management dialog chose it: 1-based
// port, VPI, VCI.
extern int32_t PriorityPvcPort;
extern int32_t PriorityPvcVpi;
extern int32_t PriorityPvcVci;
