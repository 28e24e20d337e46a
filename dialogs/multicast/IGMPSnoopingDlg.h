#pragma once
// IGMP snooping: the device-wide status, the snooping status and leave mode of a range of PVCs,
// and the snooping status, leave mode and querier status of the two Ethernet uplinks (bridge
// ports 385 and 386), in the device's per-bridge-port snooping table.

#include <memory>
#include <string>

#include "dialogs/common/DeviceDialog.h"
#include "snmp/ui/ReadFills.h"
#include "snmp/ui/TableScreen.h"

class QComboBox;
class QPushButton;

extern const std::string IgmpSnoopingStatusOid;
extern const std::string IgmpPortStatusOid;
extern const std::string IgmpPortLeaveModeOid;
extern const std::string IgmpPortQuerierOid;

inline constexpr const char* IgmpStatusReadFailed = "Get DSLAM IGMP Snooping status failed!";

class TIGMPSnoopingDialog : public TDeviceDialog {
    Q_OBJECT

public:
    explicit TIGMPSnoopingDialog(QWidget* parent = nullptr);

    QComboBox* StatusIGMPComboBox;
    QPushButton* ApplyBtn;
    QComboBox* EthernetComboBox;
    QComboBox* EthernetStatusComboBox;
    QComboBox* LeaveModeComboBox1;
    QComboBox* QuerierComboBox1;
    QPushButton* EthernetApplyBtn;
    QComboBox* PortStartComboBox;
    QComboBox* PortEndComboBox;
    QComboBox* PortStatusComboBox;
    QComboBox* LeaveModeComboBox2;
    QPushButton* PortApplyBtn;
    QPushButton* RefreshBtn2;
    QPushButton* CancelBtn;

public slots:
    void FormShow() override;
    void RefreshBtn2Click();
    void ApplyBtnClick();
    void PortApplyBtnClick();
    void EthernetApplyBtnClick();
    void PortStartComboBoxChange();
    void EthernetComboBoxChange();

private:
    // The two PVC lists from the port/PVC cache, as the showing fills them; false when the
    // cache cannot be read (said).
    bool ListPvcs();

    // Which read filled which value shown: an Apply sends no value that the showing left and
    // no read filled since, unless the operator chose it.
    std::unique_ptr<screen::ReadFills> fills_;
    // The read the PVC range lists came from: a read that failed keeps an earlier showing's
    // labels, which may name PVCs the device no longer has.
    screen::ListedRead pvcsRead_;
};

extern TIGMPSnoopingDialog* IGMPSnoopingDialog;
