#pragma once
// A new multicast profile: its name and up to four group ranges, created in one SET.

#include "dialogs/common/DeviceDialog.h"
#include "dialogs/multicast/MulticastProfileValues.h"

class QLineEdit;
class QPushButton;

// The longest profile name the name field takes, in octets.
inline constexpr int MulticastProfileNameLength = 62;

class TAddMulticastProfileDialog : public TDeviceDialog, public mcprofile::GroupAddressControls {
    Q_OBJECT

public:
    explicit TAddMulticastProfileDialog(QWidget* parent = nullptr);

    QLineEdit* ProfileNameEdit;
    QPushButton* AddButton;
    QPushButton* CancelBtn;

public slots:
    void AddButtonClick();
};

extern TAddMulticastProfileDialog* AddMulticastProfileDialog;
