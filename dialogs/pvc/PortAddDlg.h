#pragma once
// Adds one PVC, given by VPI and VCI, to each DSL port of a range of ports in one run, with its
// bridge port's priority; a port's first PVC also gets the port's line settings. The port/PVC
// cache is kept up to date as the rows are made, so that PVCs made in one run get distinct
// numbers and the PVC list shows them when the dialog closes.

#include <cstdint>

#include "dialogs/common/DeviceDialog.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

class TAddPortDialog : public TDeviceDialog {
    Q_OBJECT

public:
    explicit TAddPortDialog(QWidget* parent = nullptr);

    QComboBox* AddPortComboBox1;
    QComboBox* AddPortComboBox2;
    QLineEdit* VPIEdit;
    QLineEdit* VCIEdit;
    QComboBox* PriorityComboBox;
    QComboBox* EncapTypeComboBox;
    QPushButton* AddBtn;
    QPushButton* CancelBtn;

public slots:
    void FormShow() override;
    void AddPortComboBox1Change();
    void AddBtnClick();
};

extern TAddPortDialog* AddPortDialog;
