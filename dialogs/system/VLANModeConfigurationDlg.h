/*
 * Declares the VLAN mode dialog, its controls and the field screen it owns through a unique_ptr.
 * Screen() gives other code that screen.
 */
#pragma once
// The device's VLAN mode, single or double; a change takes effect after commit and reboot.

#include <memory>

#include "dialogs/common/DeviceDialog.h"
#include "snmp/ui/FieldTable.h"

class QComboBox;
class QLabel;
class QPushButton;

// Being inline, this has one definition across every file that includes the header.
inline constexpr const char* VlanModeReadFailed = "Get VLAN mode failed! Maybe connection lost.";

class TVLANModeConfigurationDialog : public TDeviceDialog {
    Q_OBJECT

public:
    explicit TVLANModeConfigurationDialog(QWidget* parent = nullptr);
    ~TVLANModeConfigurationDialog() override;

    QLabel* Label1;
    QComboBox* VlanModeComboBox;
    QPushButton* ApplyButton;
    QPushButton* RefreshButton;
    QPushButton* CancelBtn;

    // This dereferences screen_, which the constructor always sets, so it is valid for the
    // dialog's whole life.
    screen::FieldScreen& Screen() { return *screen_; }

public slots:
    void RefreshButtonClick();
    void ApplyButtonClick();

private:
    std::unique_ptr<screen::FieldScreen> screen_;
};

extern TVLANModeConfigurationDialog* VLANModeConfigurationDialog;
