#pragma once
// The device's rapid spanning tree: the device as one bridge (upper part, written by
// ApplyDSLAMButton) and one of the two uplinks (lower part, written by ApplyEthernetButton).
// One refresh reads both; each Apply sends every field of its part.

#include <memory>
#include <string>

#include "dialogs/common/DeviceDialog.h"
#include "snmp/ui/FieldTable.h"

class QComboBox;
class QLineEdit;
class QPushButton;
namespace screen {
class ReadFills;
}

class TRSTPConfigurationDialog : public TDeviceDialog {
    Q_OBJECT

public:
    explicit TRSTPConfigurationDialog(QWidget* parent = nullptr);
    ~TRSTPConfigurationDialog() override;

    QComboBox* RSTPStatusComboBox;
    QComboBox* STPVersionComboBox;
    QLineEdit* BridgeIDEdit;
    QComboBox* PriorityComboBox;
    QLineEdit* TimeSinceTopoChangedEdit;
    QLineEdit* DesignatedRootEdit;
    QLineEdit* RootPortEdit;
    QLineEdit* MaxAgeEdit;
    QLineEdit* HelloTimeEdit;
    QLineEdit* HoldTimeEdit;
    QLineEdit* ForwardDelayEdit;
    QLineEdit* BridgeMaxAgeEdit;
    QLineEdit* BridgeHelloTimeEdit;
    QLineEdit* BridgeForwardDelayEdit;
    QPushButton* ApplyDSLAMButton;
    QComboBox* EthernetPortComboBox;
    QLineEdit* EthRSTPPortIDEdit;
    QComboBox* EthPriorityComboBox;
    QLineEdit* EthPortStateEdit;
    QComboBox* EthRSTPStatusComboBox;
    QLineEdit* EthPortPathCostEdit;
    QLineEdit* EthDesignatedRootEdit;
    QLineEdit* EthDesignatedCostEdit;
    QLineEdit* EthDesignatedBridgeEdit;
    QLineEdit* EthDesignatedPortIDEdit;
    QComboBox* EthPortEdgeComboBox;
    QPushButton* ApplyEthernetButton;
    QPushButton* RefreshButton;
    QPushButton* CancelBtn;

    screen::FieldScreen& Screen() { return *screen_; }
    // The uplink's row: "1" or "2", "" when no uplink is chosen.
    std::string PortIndex() const;

public slots:
    void FormShow() override;
    void RefreshButtonClick();
    void EthernetPortComboBoxChange();
    void ApplyDSLAMButtonClick();
    void ApplyEthernetButtonClick();

private:
    std::unique_ptr<screen::FieldScreen> screen_;
    // Which read filled the uplink's fields that ApplyEthernetButton sends.
    std::unique_ptr<screen::ReadFills> fills_;
};

extern TRSTPConfigurationDialog* RSTPConfigurationDialog;
