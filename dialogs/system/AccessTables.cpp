/*
 * Defines the SNMP community, host and trap host list specs and the SNTP server list spec,
 * together with the SNTP server count and the read that count came from. Each spec is a
 * function-local static, so it is built on the first call and every later call returns that same
 * object.
 */
#include "dialogs/system/AccessTables.h"

#include "snmp/ui/TableScreen.h"
#include "snmp/TableBounds.h"

const screen::TableSpec& SnmpCommunityTable()
{
    static const screen::TableSpec table{"SNMPCommunityListView", SnmpCommunityEntryOid, {2}, tablemax::Communities};
    return table;
}

const char* CommunityAccessText(int32_t access)
{
    switch (access) {
    case 1:
        return "Read only";
    case 2:
        return "Read & write";
    default:
        return "";
    }
}

const screen::TableSpec& SnmpHostTable()
{
    static const screen::TableSpec table{"SNMPHostListView", SnmpHostEntryOid, {3}, tablemax::Hosts};
    return table;
}

const screen::TableSpec& SnmpTrapHostTable()
{
    static const screen::TableSpec table{"SNMPTrapListView", SnmpTrapHostEntryOid, {3, 5}, tablemax::TrapHosts};
    return table;
}

// Starts at 0, which is below MaxSntpServers, so before any walk the count alone never reports the
// table as full; SntpServerListRead decides whether the count can be relied on.
int32_t SntpServerCount = 0;
screen::ListedRead SntpServerListRead;

const screen::TableSpec& SntpServerTable()
{
    // Column 3 the server's status; the index is the server's address.
    static const screen::TableSpec table{"SNTPProtocolConfigurationListView", SntpServerEntryOid, {3, 4}, tablemax::SntpServers};
    return table;
}
