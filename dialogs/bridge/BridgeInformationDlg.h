#pragma once
// The device bridge's global settings: the MAC aging times of the DSL, uplink and downlink
// sides, five enable/disable switches and, read-only, the full bridging status. One Apply
// writes every changed setting in one SET.

#include <memory>

#include "dialogs/common/DeviceDialog.h"
#include "snmp/ui/FieldTable.h"

class QComboBox;
class QLineEdit;
class QPushButton;

inline constexpr const char* BridgeInformationReadFailed = "Get Bridge Information failed";

class TBridgeInformationDialog : public TDeviceDialog {
    Q_OBJECT

public:
    explicit TBridgeInformationDialog(QWidget* parent = nullptr);
    ~TBridgeInformationDialog() override;

    QLineEdit* BridgeInfoEdit1;  // DSL aging time
    QLineEdit* BridgeInfoEdit2;  // uplink aging time
    QLineEdit* BridgeInfoEdit3;  // downlink aging time
    QLineEdit* BridgeInfoEdit4;  // full bridging status
    QLineEdit* BridgeInfoEdit7;  // hidden: residential net learning
    QComboBox* BridgeInfoComboBox1;
    QComboBox* BridgeInfoComboBox2;
    QComboBox* BridgeInfoComboBox3;
    QComboBox* BridgeInfoComboBox4;
    QComboBox* BridgeInfoComboBox5;
    QPushButton* ApplyBtn;
    QPushButton* RefreshBtn;
    QPushButton* CancelBtn;

    screen::FieldScreen& Screen() { return *screen_; }

public slots:
    void RefreshBtnClick();
    void ApplyBtnClick();

private:
    std::unique_ptr<screen::FieldScreen> screen_;
    bool read_ = false;  // a read has succeeded: Apply has something to compare with
};

extern TBridgeInformationDialog* BridgeInformationDialog;
