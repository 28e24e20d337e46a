#pragma once
// The device's access tables as the system dialogs share them: the SNMP community, host and
// trap host tables and the SNTP server table, each with its OIDs and the walk that lists it.
// The OIDs are inline, so that a dialog's field table built at start-up finds them made.
// The list dialogs show them; their add dialogs create rows in them and, for the SNTP servers,
// refresh the list they were opened from.

#include <cstdint>
#include <string>

#include "platform/ui/LiveInstance.h"
#include "snmp/ui/FieldTable.h"
#include "snmp/ui/ScalarScreen.h"
#include "snmp/ui/TableScreen.h"

// The community table's entry (the walk base, ending with a dot) and its row status column;
// the host and trap host dialogs walk the entry too.
inline const std::string SnmpCommunityEntryOid = screen::PrivateOid(".7.11.1.");
inline const std::string SnmpCommunityRowStatusOid = screen::PrivateOid(".7.11.1.3.");

// The community list and the walk that fills it.
const screen::TableSpec& SnmpCommunityTable();

// "Read only" for access 1, "Read & write" for 2, "" otherwise.
const char* CommunityAccessText(int32_t access);

// The manager host table, by address and community.
inline const std::string SnmpHostEntryOid = screen::PrivateOid(".7.10.1.");
inline const std::string SnmpHostRowStatusOid = screen::PrivateOid(".7.10.1.3.");

// The host list and the walk that fills it.
const screen::TableSpec& SnmpHostTable();

// The trap receiver table, by address and UDP port.
inline const std::string SnmpTrapHostEntryOid = screen::PrivateOid(".7.12.1.");
inline const std::string SnmpTrapHostRowStatusOid = screen::PrivateOid(".7.12.1.6.");

// The trap host list and the walk that fills it.
const screen::TableSpec& SnmpTrapHostTable();

// The SNTP client's status and its server table, by server address.
inline const std::string SntpStatusOid = screen::PrivateOid(".11.1.1.0");
inline const std::string SntpServerEntryOid = screen::PrivateOid(".11.3.1.");
inline const std::string SntpServerRowStatusOid = screen::PrivateOid(".11.3.1.4.");

inline constexpr const char* SntpStatusReadFailed = "Get SNTP protocol status failed.";

// The SNTP server list and the walk that fills it.
const screen::TableSpec& SntpServerTable();

// The servers the last walk read (0 after a delete until the refresh after it has walked);
// the add dialog refuses a sixth from it.
extern int32_t SntpServerCount;
// The walk the count came from: a count of a read that failed says nothing of room for one more.
extern screen::ListedRead SntpServerListRead;
inline constexpr int32_t MaxSntpServers = 5;

// The SNTP server list that the add dialog refreshes after an add; the live one (its
// LiveInstance) is the SNTP dialog once it is made, null before and after.
class SntpServerList {
public:
    virtual void RefreshButtonClick() = 0;

protected:
    ~SntpServerList() = default;
};
