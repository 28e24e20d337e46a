#pragma once
// The MVR channels: each multicast group with the multicast VLAN that carries it. Delete removes
// the selected channel and, when the list is the whole table and shows no other channel of its
// VLAN, the VLAN too; Add opens the add dialog; View opens the member view of the selected
// channel's VLAN.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include "dialogs/common/DeviceDialog.h"
#include "dialogs/multicast/MvrChannels.h"
#include "snmp/ui/FieldTable.h"

class QPushButton;
class QTreeWidget;

class TMVRChannelConfigurationDialog : public TDeviceDialog, public MvrChannelList {
    Q_OBJECT

public:
    explicit TMVRChannelConfigurationDialog(QWidget* parent = nullptr);
    ~TMVRChannelConfigurationDialog() override;

    QTreeWidget* MVRChannelListView;
    QPushButton* AddButton;
    QPushButton* DeleteButton;
    QPushButton* ViewButton;
    QPushButton* RefreshButton;
    QPushButton* CancelBtn;

    // The rows of the last read: group and VLAN ID texts, parallel to the list's rows.
    std::array<std::string, MaxListedMvrChannels> MvrGroupIps;
    std::array<std::string, MaxListedMvrChannels> MvrVlanIds;
    int32_t MvrChannelCount = 0;
    // The last read listed every channel of the device: the arrays hold the whole table.
    bool MvrListWhole = false;
    // The list's read reached the table's end, with room for all of it or not: its rows are the
    // device's first ones.
    bool MvrListRead = false;
    // 1 while a row is selected, -1 otherwise.
    int32_t RowSelected = -1;

    int32_t ChannelCount() const override { return MvrChannelCount; }
    const std::string& ChannelGroupIp(int k) const override { return MvrGroupIps[static_cast<size_t>(k)]; }
    const std::string& ChannelVlanId(int k) const override { return MvrVlanIds[static_cast<size_t>(k)]; }

public slots:
    void FormShow() override;
    void RefreshButtonClick();
    void DeleteButtonClick();
    void AddButtonClick();
    void ViewButtonClick();
    void MVRChannelListViewSelectItem(bool selected);
};

extern TMVRChannelConfigurationDialog* MVRChannelConfigurationDialog;
