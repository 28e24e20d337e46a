#pragma once
// Creates the interface of uplink 1 or 2 (DHCP, a static address or none; uplink or downlink),
// brings it up, and gives it its bridge port, enabled. Shown by the Ethernet interface dialog.

#include "dialogs/common/DeviceDialog.h"

class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

class TAddEthernetDialog : public TDeviceDialog {
    Q_OBJECT

public:
    explicit TAddEthernetDialog(QWidget* parent = nullptr);

    QComboBox* AddEthernetComboBox;  // "Ethernet-1", "Ethernet-2"
    QComboBox* NetworkTypeComboBox;  // "DownLink", "UpLink"
    QRadioButton* RadioButton3;      // DHCP
    QRadioButton* RadioButton2;      // Non IP
    QRadioButton* RadioButton1;      // IP Address
    QLineEdit* AddEthernetEdit1;     // IP address
    QLineEdit* AddEthernetEdit2;     // net mask
    QPushButton* AddBtn;
    QPushButton* CancelBtn;

public slots:
    void AddBtnClick();
    void NetworkTypeComboBoxChange();
    void RadioButton1Click();
    void RadioButton2Click();
    void RadioButton3Click();
};

extern TAddEthernetDialog* AddEthernetDialog;
