#pragma once
// The device's GVRP status and that of its bridge ports: for a range of PVCs at once, for one
// uplink, and one port's status, failed registrations and last PDU origin. Built but not
// offered: its menu items stay hidden.

#include "dialogs/common/DeviceDialog.h"

class QComboBox;
class QLineEdit;
class QPushButton;

class TGVRPPortsDialog : public TDeviceDialog {
    Q_OBJECT

public:
    explicit TGVRPPortsDialog(QWidget* parent = nullptr);

    QComboBox* StatusGVRPComboBox;
    QLineEdit* StatusGVRPEdit;
    QPushButton* ApplyBtn1;
    QComboBox* GVRPInfoComboBox4;
    QComboBox* GVRPInfoComboBox5;
    QPushButton* ApplyBtn2;
    QComboBox* GVRPInfoComboBox1;
    QComboBox* GVRPInfoComboBox2;
    QComboBox* GVRPInfoComboBox3;
    QPushButton* ApplyBtn;
    QComboBox* GVRPInfoComboBox6;
    QLineEdit* GVRPInfoEdit1;
    QLineEdit* GVRPInfoEdit2;
    QLineEdit* GVRPInfoEdit3;
    QPushButton* RefreshBtn;
    QPushButton* CancelBtn;

public slots:
    void FormShow() override;
    void RefreshBtnClick();
    void GVRPInfoComboBox6Change();
    void GVRPInfoComboBox1Change();
    void ApplyBtnClick();
    void ApplyBtn2Click();
    void ApplyBtn1Click();

private:
    void ReadGlobalStatus();
};

extern TGVRPPortsDialog* GVRPPortsDialog;
