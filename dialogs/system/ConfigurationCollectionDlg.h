#pragma once
// Collects the device's multicast VLAN channels, VLANs, port VLAN settings and Ethernet
// uplinks into a command file that the configuration load can later give back to a device.

#include <optional>
#include <string>

#include "dialogs/common/DeviceDialog.h"

class QLabel;
class QProgressBar;
class QPushButton;

class TConfigurationCollectionDialog : public TDeviceDialog {
    Q_OBJECT

public:
    explicit TConfigurationCollectionDialog(QWidget* parent = nullptr);

    QLabel* Label1;
    QProgressBar* ProgressBar1;
    QPushButton* StartButton;
    QPushButton* OKBtn;

public slots:
    void StartButtonClick();
    void OKBtnClick();

private:
    // The command text of the current agent, every line ended by CR LF; none when the
    // collection had to stop (its message has been shown).
    std::optional<std::string> Collect();
};

extern TConfigurationCollectionDialog* ConfigurationCollectionDialog;
