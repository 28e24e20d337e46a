#pragma once
// Adds one schedule profile: its row with the algorithm and interface type (the device makes its
// eight class rows), the binding of the ticked DSL ports, and the eight classes' parameters.

#include <vector>

#include "dialogs/acl_qos/ScheduleProfileObjects.h"
#include "dialogs/common/DeviceDialog.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QWidget;

class TAddScheduleProfileDialog : public TDeviceDialog {
    Q_OBJECT

public:
    explicit TAddScheduleProfileDialog(QWidget* parent = nullptr);

    QLineEdit* ProfileName;
    QComboBox* Algo_Iftype;
    schedule::ParamEdits Params;  // CkPj at [k - 1][j - 1]
    QWidget* ATMMap;
    std::vector<QCheckBox*> AtmPortCheckBoxes;  // entry p is DSL port p + 1
    QPushButton* AddButton;
    QPushButton* CancelBtn;

public slots:
    void FormShow() override;
    void Algo_IftypeChange();
    void AddButtonClick();
};

extern TAddScheduleProfileDialog* AddScheduleProfileDialog;
