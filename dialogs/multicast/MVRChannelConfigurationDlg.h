#pragma once
// The MVR channels: each multicast group with the multicast VLAN that carries it. Delete removes
// the selected channel and, when the list shows no other channel of its VLAN, the VLAN too; Add
// opens the add dialog; View opens the member view of the selected channel's VLAN.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include "dialogs/common/DeviceDialog.h"
#include "snmp/ui/FieldTable.h"

class QPushButton;
class QTreeWidget;

// The channels the list holds at most; a device with more shows the first ones.
inline constexpr size_t MaxListedMvrChannels = 512;

extern const std::string MvrChannelRowStatusOid;

// The walk of the channel table into the list.
const screen::TableSpec& MvrChannelTable();

// The index of a channel row that the system writes: the group, source 0.0.0.0 and 0.
std::string MvrChannelIndex(const std::string& group);

// The group whose VLAN the view shows: the selected row's when View was pressed.
extern std::string SelectedMvrGroupIp;

class TMVRChannelConfigurationDialog : public TDeviceDialog {
    Q_OBJECT

public:
    explicit TMVRChannelConfigurationDialog(QWidget* parent = nullptr);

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
    // 1 while a row is selected, -1 otherwise.
    int32_t RowSelected = -1;

public slots:
    void FormShow() override;
    void RefreshButtonClick();
    void DeleteButtonClick();
    void AddButtonClick();
    void ViewButtonClick();
    void MVRChannelListViewSelectItem(bool selected);
};

extern TMVRChannelConfigurationDialog* MVRChannelConfigurationDialog;
