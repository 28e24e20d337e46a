/*
 * Holds the group chosen for the VLAN view, the channel table's list walk, and how a channel row
 * index is formed.
 */
#include "dialogs/multicast/MvrChannels.h"

#include "snmp/ui/TableScreen.h"
#include "snmp/TableBounds.h"

std::string SelectedMvrGroupIp;

const screen::TableSpec& MvrChannelTable()
{
    static const screen::TableSpec table{"MVRChannelListView", MvrChannelEntryOid, {5}, tablemax::MvrChannels};
    return table;
}

std::string MvrChannelIndex(const std::string& group) { return group + ".0.0.0.0" + ".0"; }
