#pragma once
// Restores the device's factory configuration, which reboots it, and waits for it.

#include "dialogs/common/DeviceDialog.h"

class QLabel;
class QProgressBar;
class QPushButton;

class TRestoreFactoryConfigurationDialog : public TDeviceDialog {
    Q_OBJECT

public:
    explicit TRestoreFactoryConfigurationDialog(QWidget* parent = nullptr);

    QLabel* Label1;
    QLabel* Label2;
    QLabel* Label4;
    QLabel* Label3;
    QProgressBar* RebootProgressBar;
    QPushButton* RestoreBtn;
    QPushButton* CancelBtn;

public slots:
    void RestoreBtnClick();
};

extern TRestoreFactoryConfigurationDialog* RestoreFactoryConfigurationDialog;
