#pragma once
// The device's GVRP status and that of its bridge ports: for a range of PVCs at once, for one
// uplink, and one port's status, failed registrations and last PDU origin. Built but not
// offered: its menu items stay hidden.

#include <memory>

#include "dialogs/common/DeviceDialog.h"

class QComboBox;
class QLineEdit;
class QPushButton;
namespace screen {
class ReadFills;
}

class TGVRPPortsDialog : public TDeviceDialog {
    Q_OBJECT

public:
    explicit TGVRPPortsDialog(QWidget* parent = nullptr);
    ~TGVRPPortsDialog() override;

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

    // Which read filled the Port_PVC lists and the device's GVRP status that Apply sends.
    std::unique_ptr<screen::ReadFills> fills_;
};

extern TGVRPPortsDialog* GVRPPortsDialog;
