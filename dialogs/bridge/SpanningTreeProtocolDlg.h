#pragma once
// The bridge's IEEE 802.1D spanning tree (BRIDGE-MIB dot1dStp): its state, the bridge priority
// and the three bridge timers, spanning tree of the whole device, and of each of the two
// uplinks. One Refresh reads everything; three Apply buttons write one group each.

#include <memory>

#include "dialogs/common/DeviceDialog.h"
#include "snmp/ui/FieldTable.h"

class QComboBox;
class QLineEdit;
class QPushButton;
namespace screen {
class ReadFills;
}

inline constexpr const char* StpReadFailed = "Get STP Status Information failed";

class TSpanningTreeProtocolDialog : public TDeviceDialog {
    Q_OBJECT

public:
    explicit TSpanningTreeProtocolDialog(QWidget* parent = nullptr);
    ~TSpanningTreeProtocolDialog() override;

    QComboBox* StatusSTPComboBox;
    QPushButton* ApplyBtn1;
    QLineEdit* DSLAMSTPStatusEdit;  // hidden
    QComboBox* STPPortComboBox;
    QComboBox* STPStatusComboBox;
    QPushButton* ApplyBtn2;
    QLineEdit* STPStatusEdit;  // hidden: the uplink's state after a refused status change
    QComboBox* PriorityComboBox;
    QLineEdit* STPStatusEdit1;  // hidden: the priority's value text
    QLineEdit* STPStatusEdit2;  // bridge max age, seconds
    QLineEdit* STPStatusEdit3;  // bridge hello time, seconds
    QLineEdit* STPStatusEdit4;  // bridge forward delay, seconds
    QLineEdit* STPStatusEdit5;
    QLineEdit* STPStatusEdit6;  // hidden: which spanning tree protocol the bridge runs
    QLineEdit* STPStatusEdit7;
    QLineEdit* STPStatusEdit8;
    QLineEdit* STPStatusEdit9;
    QLineEdit* STPStatusEdit10;
    QLineEdit* STPStatusEdit11;
    QLineEdit* STPStatusEdit12;
    QLineEdit* STPStatusEdit13;
    QLineEdit* STPStatusEdit14;
    QPushButton* RefreshBtn;
    QPushButton* ApplyBtn;
    QPushButton* CancelBtn;

    // The bridge objects and the device's STP status; what the last successful read showed is
    // what Apply compares with.
    screen::FieldScreen& Screen() { return *screen_; }

public slots:
    void RefreshBtnClick();
    void ApplyBtnClick();
    void ApplyBtn1Click();
    void ApplyBtn2Click();
    void STPPortComboBoxChange();

private:
    std::unique_ptr<screen::FieldScreen> screen_;
    // Which read filled the two status lists that ApplyBtn1 and ApplyBtn2 send.
    std::unique_ptr<screen::ReadFills> fills_;
};

extern TSpanningTreeProtocolDialog* SpanningTreeProtocolDialog;
