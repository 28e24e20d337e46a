#pragma once
// The relay information profile: which sub-options the relay agents add and of which fields the
// circuit ID is made. Reading it composes the circuit-ID texts that the DHCP relay agent and
// PPPoE intermediate agent dialogs, opened from here, show.

#include <array>
#include <memory>

#include "dialogs/common/DeviceDialog.h"
#include "snmp/ui/ReadFills.h"

class QCheckBox;
class SNMPTable;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;

class TDHCPPPPOERelayDialog : public TDeviceDialog {
    Q_OBJECT

public:
    explicit TDHCPPPPOERelayDialog(QWidget* parent = nullptr);

    QGroupBox* SubOptionGroupBox;
    QCheckBox* CircuitIDCheckBox;
    QCheckBox* RemoteIDCheckBox;
    QCheckBox* EncapTypeCheckBox;
    QCheckBox* AccessLoopCharCheckBox;
    QLineEdit* PrefixStringEdit;
    QCheckBox* ANICheckBox;
    QComboBox* ANIComboBox;  // "auto." (1), "config" (2)
    QLineEdit* ANIStringEdit;
    QCheckBox* ChassisNoCheckBox;
    QCheckBox* RackNoCheckBox;
    QCheckBox* FrameNoCheckBox;
    QCheckBox* SlotNoCheckBox;
    QCheckBox* SubSlotNoCheckBox;
    QLineEdit* ChassisNoEdit;
    QLineEdit* RackNoEdit;
    QLineEdit* FrameNoEdit;
    QLineEdit* SlotNoEdit;
    QLineEdit* SubSlotNoEdit;
    QCheckBox* L2TypeCheckBox;
    QCheckBox* PortCheckBox;
    QCheckBox* VPICheckBox;
    QCheckBox* VCICheckBox;
    QPushButton* ApplyButton;
    QPushButton* RefreshButton;
    QPushButton* DRAButton;
    QPushButton* PIAButton;
    QPushButton* CancelBtn;

public slots:
    void FormShow() override;
    void RefreshButtonClick();
    void ApplyButtonClick();
    void DRAButtonClick();
    void PIAButtonClick();
    void ANIComboBoxChange();
    void ChassisNoCheckBoxClick() { NumberFieldClick(0); }
    void RackNoCheckBoxClick() { NumberFieldClick(1); }
    void FrameNoCheckBoxClick() { NumberFieldClick(2); }
    void SlotNoCheckBoxClick() { NumberFieldClick(3); }
    void SubSlotNoCheckBoxClick() { NumberFieldClick(4); }

private:
    struct NumberField {
        QCheckBox* box;
        QLineEdit* edit;
    };
    std::array<NumberField, 5> Numbers() const;
    void NumberFieldClick(int field);
    // Steps 6 and 7 of the read on the row read; `created` when the read made the row.
    void ShowProfile(const SNMPTable& row, bool created);

    // The fields show the profile row of a read since the showing, or what the operator set:
    // Apply writes them over that row.
    std::unique_ptr<screen::ReadFills> fills_;
};

extern TDHCPPPPOERelayDialog* DHCPPPPOERelayDialog;
