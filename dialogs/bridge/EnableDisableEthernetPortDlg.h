/*
 * Declares the dialog for one uplink's administrative status. EthernetPortComboBox picks the
 * uplink and EnableDisablePortEdit shows its state, while the Enable, Disable and Refresh buttons
 * call the matching slots. SetStatus is a private helper that takes the status as a number, and
 * the global pointer gives other code the instance.
 */
#pragma once
// The administrative status of one Ethernet uplink (ifAdminStatus of interface 1, 2 or 3).

#include "dialogs/common/DeviceDialog.h"

class QComboBox;
class QLineEdit;
class QPushButton;

class TEnableDisableEthernetPortDialog : public TDeviceDialog {
    Q_OBJECT

public:
    explicit TEnableDisableEthernetPortDialog(QWidget* parent = nullptr);

    QComboBox* EthernetPortComboBox;
    QLineEdit* EnableDisablePortEdit;  // "Enable" or "Disable"
    QPushButton* EnableButton;
    QPushButton* DisableButton;
    QPushButton* RefreshButton;
    QPushButton* CancelBtn;

public slots:
    void FormShow() override;
    void RefreshButtonClick();
    void EnableButtonClick();
    void DisableButtonClick();
    void EthernetPortComboBoxChange();

private:
    void SetStatus(int status);
};

extern TEnableDisableEthernetPortDialog* EnableDisableEthernetPortDialog;
