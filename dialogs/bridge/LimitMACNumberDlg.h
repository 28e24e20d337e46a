#pragma once
// How many MAC addresses the bridge may learn on one bridge port: on one of the two uplinks or
// on one PVC of the port/PVC cache. The limit is changed with the bridge port held out of
// service (its status column at 2) and brought back afterwards.

#include <memory>
#include <string>

#include "dialogs/common/DeviceDialog.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
namespace screen {
class ReadFills;
}

class TLimitMACNumberDialog : public TDeviceDialog {
    Q_OBJECT

public:
    explicit TLimitMACNumberDialog(QWidget* parent = nullptr);
    ~TLimitMACNumberDialog() override;

    QComboBox* LimitMACNumberComboBox;
    QLineEdit* LimitMACNumber;
    QLabel* Label4;              // hidden
    QLineEdit* ReactionMessage;  // hidden
    QPushButton* RefreshBtn;
    QPushButton* ApplyBtn;
    QPushButton* CancelBtn;

    // The bridge port of list item `item`: 385 and 386 for the uplinks, a PVC's from the cache
    // (0 when the cache holds no such PVC).
    int32_t BridgePortOfItem(int item) const;

public slots:
    void FormShow() override;
    void RefreshBtnClick();
    void ApplyBtnClick();
    void LimitMACNumberComboBoxChange();

private:
    // Which read filled the port list and the limit that Apply sends.
    std::unique_ptr<screen::ReadFills> fills_;
};

extern TLimitMACNumberDialog* LimitMACNumberDialog;
