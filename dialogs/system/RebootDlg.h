#pragma once
// Reboots the device and waits until it is seen to come back.

#include "dialogs/common/DeviceDialog.h"

class QLabel;
class QProgressBar;
class QPushButton;

class TRebootDialog : public TDeviceDialog {
    Q_OBJECT

public:
    explicit TRebootDialog(QWidget* parent = nullptr);

    QLabel* Label1;
    QLabel* Label2;
    QLabel* Label3;
    QProgressBar* RebootProgressBar;
    QPushButton* RebootBtn;
    QPushButton* CancelBtn;

public slots:
    void RebootBtnClick();
};

extern TRebootDialog* RebootDialog;
