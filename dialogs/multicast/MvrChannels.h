#pragma once
// The MVR channel table as the channel dialog, its add dialog and the VLAN view share it: its
// objects, the index of a channel row, and the channels of the channel dialog's last read.

#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/ui/LiveInstance.h"
#include "snmp/SharedOids.h"
#include "snmp/ui/FieldTable.h"

// The channels the list holds at most; a device with more shows the first ones and is told that
// the list is not whole.
inline constexpr size_t MaxListedMvrChannels = 512;

inline const std::string MvrChannelRowStatusOid = MvrChannelEntryOid + "7.";

// The walk of the channel table into the list.
const screen::TableSpec& MvrChannelTable();

// The index of a channel row that the system writes: the group, source 0.0.0.0 and 0.
std::string MvrChannelIndex(const std::string& group);

// The group whose VLAN the view shows: the selected row's when View was pressed.
extern std::string SelectedMvrGroupIp;

// The channels of the channel dialog's last read, in list order, as the VLAN view reads them;
// the live list (its LiveInstance) is the channel dialog once it is made, null before and after.
class MvrChannelList {
public:
    virtual int32_t ChannelCount() const = 0;
    // The group and VLAN ID texts of row `k` (0 <= k < ChannelCount()).
    virtual const std::string& ChannelGroupIp(int k) const = 0;
    virtual const std::string& ChannelVlanId(int k) const = 0;

protected:
    ~MvrChannelList() = default;
};
