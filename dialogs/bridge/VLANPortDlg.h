#pragma once
// The port VLAN settings of the device's bridge ports (Q-BRIDGE-MIB dot1qPortVlanTable): the
// port VLAN ID, the acceptable frame types and ingress filtering, set for a range of PVCs or
// for one Ethernet uplink, and shown for one port with its default user priority.

#include <memory>
#include <string>
#include <vector>

#include "dialogs/common/DeviceDialog.h"

class QComboBox;
class QLineEdit;
class QPushButton;
namespace screen {
class ReadFills;
}

// dot1dPortPriorityEntry; column 1 is the default user priority, by bridge port.
extern const std::string Dot1dPortPriorityEntryOid;

class TVLANPortDialog : public TDeviceDialog {
    Q_OBJECT

public:
    explicit TVLANPortDialog(QWidget* parent = nullptr);
    ~TVLANPortDialog() override;

    // One Ethernet uplink.
    QComboBox* VLANPortsComboBox5;
    QComboBox* VLANPortsComboBox6;
    QComboBox* VLANPortsComboBox7;
    QLineEdit* VLANPortsEdit2;
    QPushButton* ApplyBtn2;
    // A range of PVCs.
    QComboBox* VLANPortsComboBox1;
    QComboBox* VLANPortsComboBox2;
    QComboBox* VLANPortsComboBox3;
    QComboBox* VLANPortsComboBox4;
    QLineEdit* VLANPortsEdit1;
    QPushButton* ApplyBtn;
    // The settings of one port.
    QComboBox* VLANPortsComboBox8;
    QLineEdit* VLANPortsEdit3;
    QLineEdit* VLANPortsEdit4;
    QLineEdit* VLANPortsEdit5;
    QLineEdit* VLANPortsEdit6;
    QLineEdit* VLANPortsEdit9;
    QPushButton* RefreshBtn;
    QPushButton* CancelBtn;

public slots:
    void FormShow() override;
    void RefreshBtnClick();
    void VLANPortsComboBox8Change();
    void VLANPortsComboBox1Change();
    void ApplyBtnClick();
    void ApplyBtn2Click();

private:
    // GETs the PVID of `bridgePort` into `edit`, for the read named `read`.
    void ReadVlanId(QLineEdit& edit, const std::string& bridgePort, const char* read);

    // Which read filled the Port_PVC lists and the two VLAN IDs that the Apply buttons send.
    std::unique_ptr<screen::ReadFills> fills_;
};

extern TVLANPortDialog* VLANPortDialog;
