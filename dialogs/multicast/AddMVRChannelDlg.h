#pragma once
// Adds an MVR channel: a multicast group and its multicast VLAN ID. When the device has no VLAN
// of that ID yet, the static VLAN "mcvlan-" + ID is made for it.

#include <string>

#include "dialogs/common/DeviceDialog.h"

class QLineEdit;
class QPushButton;

extern const std::string MvrChannelVlanIdOid;
extern const std::string VlanNameOid;

class TAddMVRChannelDialog : public TDeviceDialog {
    Q_OBJECT

public:
    explicit TAddMVRChannelDialog(QWidget* parent = nullptr);

    QLineEdit* VLANIDEdit;
    QLineEdit* GroupIPEdit;
    QPushButton* AddButton;
    QPushButton* CancelBtn;

public slots:
    void AddButtonClick();
};

extern TAddMVRChannelDialog* AddMVRChannelDialog;
