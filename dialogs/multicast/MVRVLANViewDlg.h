#pragma once
// The members of one MVR channel's multicast VLAN: the uplinks and every PVC, each "Member" or
// "Non-Member". Apply writes the member list of every channel of that VLAN and the VLAN's
// egress and untagged ports; the VLAN's other members (ports this view does not list) keep
// their membership.

#include <cstdint>
#include <string>

#include "dialogs/common/DeviceDialog.h"
#include "snmp/ui/TableScreen.h"

class QComboBox;
class QLineEdit;
class QPushButton;
class QTreeWidget;

extern const std::string MvrChannelMemberPortsOid;

class TMVRVLANViewDialog : public TDeviceDialog {
    Q_OBJECT

public:
    explicit TMVRVLANViewDialog(QWidget* parent = nullptr);

    QComboBox* GroupIPComboBox;
    QLineEdit* VLANIDEdit;
    QTreeWidget* MVRVLANViewListView;
    QPushButton* Button1;
    QPushButton* ApplyButton;
    QPushButton* RefreshButton;
    QPushButton* CancelBtn;

    int32_t RowSelected = 0;
    int32_t PointerInValueColumn = 0;

public slots:
    void FormShow() override;
    void RefreshButtonClick();
    void GroupIPComboBoxChange();
    void Button1Click();
    void ApplyButtonClick();
    void MVRVLANViewListViewSelectItem(bool selected);
    void MVRVLANViewListViewMouseMove(int x);
    void MVRVLANViewListViewClick();

private:
    // The VLAN of the channel the last read found; empty when it found none.
    std::string shownVlan_;
    // The read the rows came from: Apply writes the channels' member lists whole, so an uplink
    // left out because its check got no answer would be dropped from every channel of the VLAN.
    screen::ListedRead rowsRead_;
};

extern TMVRVLANViewDialog* MVRVLANViewDialog;
