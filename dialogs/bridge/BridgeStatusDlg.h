#pragma once
// The device's full bridging status: restricted, unrestricted or residential. A new value works
// after the configuration is committed and the device rebooted.

#include <memory>

#include "dialogs/common/DeviceDialog.h"
#include "snmp/ui/FieldTable.h"

class QComboBox;
class QLineEdit;
class QPushButton;

inline constexpr const char* BridgingStatusReadFailed = "Get Status of System Protocol failed";

class TBridgingStatusSetupDialog : public TDeviceDialog {
    Q_OBJECT

public:
    explicit TBridgingStatusSetupDialog(QWidget* parent = nullptr);
    ~TBridgingStatusSetupDialog() override;

    QComboBox* BridgeComboBox;     // value = position + 1
    QLineEdit* StatusBridgeEdit;   // hidden: a sentence naming the status
    QPushButton* ApplyBtn;
    QPushButton* RefreshBtn;
    QPushButton* CancelBtn;

    screen::FieldScreen& Screen() { return *screen_; }

public slots:
    void FormShow() override;
    void RefreshBtnClick();
    void ApplyBtnClick();
    void BridgeComboBoxChange();

private:
    bool ReadStatus();
    std::unique_ptr<screen::FieldScreen> screen_;
};

extern TBridgingStatusSetupDialog* BridgingStatusSetupDialog;
