/*
 * Registers the simulated device's community, manager host, trap host and SNTP server tables as
 * row-status tables, seeds their start rows, and adds cross-table checks through destroy and
 * create hooks and wrapped SET handlers. A community cannot be destroyed while a host row's index
 * or a trap host's community column names it, and a host or trap host may only name an existing
 * community. The SNTP status object is a plain SET handler that refuses enabling while the server
 * table is empty. Seeded rows are added before each table is installed.
 */
#include "tools/devicesim/AccessModule.h"

#include <string>

#include "tools/devicesim/DeviceSim.h"
#include "tools/devicesim/Models.h"
#include "tools/devicesim/RowTable.h"

namespace devicesim {

namespace {

using snmp::AsnValue;
using snmp::Oid;

constexpr size_t MaxCommunities = 8;
constexpr size_t MaxHosts = 8;
constexpr size_t MaxTrapHosts = 8;
constexpr size_t MaxSntpServers = 5;
constexpr size_t MaxCommunityLength = 20;

constexpr int32_t SntpEnabled = 1;
constexpr int32_t SntpDisabled = 2;

// Checks only the four sub-identifiers from `from` and lets longer indexes pass, so callers check
// the total length themselves; for example {10,0,0,1,5} passes at 0 and {10,0,0,256} fails.
bool IsAddress(const Oid& index, size_t from)
{
    if (index.size() < from + 4)
        return false;
    for (size_t i = from; i < from + 4; ++i)
        if (index[i] > 255)
            return false;
    return true;
}

bool IsOneOf(const AsnValue& value, std::initializer_list<int64_t> numbers)
{
    for (int64_t number : numbers)
        if (value.number == number)
            return true;
    return false;
}

const Oid& CommunityEntry()
{
    static const Oid oid = PrivateOid(".7.11.1");
    return oid;
}
const Oid& HostEntry()
{
    static const Oid oid = PrivateOid(".7.10.1");
    return oid;
}
const Oid& TrapHostEntry()
{
    static const Oid oid = PrivateOid(".7.12.1");
    return oid;
}
const Oid& SntpServerEntry()
{
    static const Oid oid = PrivateOid(".11.3.1");
    return oid;
}
const Oid& SntpStatus()
{
    static const Oid oid = PrivateOid(".11.1.1.0");
    return oid;
}

bool HasCommunity(const MibStore& mib, const std::string& name)
{
    return RowExists(mib, CommunityEntry(), 3, StringIndex(name));
}

// Whether a host or trap host names the community.
bool CommunityInUse(const MibStore& mib, const std::string& name)
{
    // Host indexes are four address parts followed by a string index naming the community, so the
    // name is parsed from position 4; rows are found through the row status column 3.
    for (const Oid& index : RowIndexes(mib, HostEntry(), 3)) {
        std::string community;
        size_t next = 0;
        if (ParseStringIndex(index, 4, community, next) && community == name)
            return true;
    }
    // A trap host keeps its community as the value of column 3 rather than in its index, so each
    // row is found through its row status column 6 and that column is read.
    Oid communityColumn = TrapHostEntry();
    communityColumn.push_back(3);
    for (const Oid& index : RowIndexes(mib, TrapHostEntry(), 6)) {
        auto value = mib.Get(JoinOid(communityColumn, index));
        if (value && value->bytes == name)
            return true;
    }
    return false;
}

RowTableSpec CommunityTable()
{
    RowTableSpec spec;
    spec.entry = CommunityEntry();
    spec.rowStatusColumn = 3;
    spec.limit = MaxCommunities;
    // Column 2 starts at 1 and accepts only 1 or 2.
    spec.columns[2] = {AsnValue::MakeInteger(1), [](const AsnValue& v) { return IsOneOf(v, {1, 2}); }};
    spec.checkIndex = NameIndexCheck(MaxCommunityLength);
    spec.checkDestroy = [](MibStore& mib, const Oid& index) {
        return CommunityInUse(mib, IndexName(index)) ? snmp::error::GenErr : snmp::error::NoError;
    };
    return spec;
}

RowTableSpec HostTable()
{
    RowTableSpec spec;
    spec.entry = HostEntry();
    spec.rowStatusColumn = 3;
    spec.limit = MaxHosts;
    spec.checkIndex = [](const Oid& index) {
        std::string name;
        size_t next = 0;
        // The string index must use up the rest of the index, so nothing may follow the community
        // name.
        if (!IsAddress(index, 0) || !ParseStringIndex(index, 4, name, next) || next != index.size())
            return snmp::error::BadValue;
        return snmp::error::NoError;
    };
    spec.checkCreate = [](MibStore& mib, const Oid& index) {
        std::string name;
        size_t next = 0;
        ParseStringIndex(index, 4, name, next);
        return HasCommunity(mib, name) ? snmp::error::NoError : snmp::error::BadValue;
    };
    return spec;
}

RowTableSpec TrapHostTable()
{
    RowTableSpec spec;
    spec.entry = TrapHostEntry();
    spec.rowStatusColumn = 6;
    spec.limit = MaxTrapHosts;
    spec.columns[3] = {AsnValue::MakeOctets("public"), {}};
    spec.columns[4] = {AsnValue::MakeInteger(1), {}};
    // The default is a four-octet string, and any SET must also be exactly four octets long.
    spec.columns[5] = {AsnValue::MakeOctets(std::string("\xF0\0\0\0", 4)),
                       [](const AsnValue& v) { return v.bytes.size() == 4; }};
    spec.checkIndex = [](const Oid& index) {
        // The index is exactly an address and a port, e.g. {192,168,1,10,162}; port 0 or 65536 is
        // refused.
        if (index.size() != 5 || !IsAddress(index, 0) || index[4] < 1 || index[4] > 65535)
            return snmp::error::BadValue;
        return snmp::error::NoError;
    };
    return spec;
}

RowTableSpec SntpServerTable()
{
    RowTableSpec spec;
    spec.entry = SntpServerEntry();
    spec.rowStatusColumn = 4;
    spec.limit = MaxSntpServers;
    spec.columns[3] = {AsnValue::MakeInteger(1), {}, false};
    spec.checkIndex = [](const Oid& index) {
        return index.size() == 4 && IsAddress(index, 0) ? snmp::error::NoError : snmp::error::BadValue;
    };
    return spec;
}

}  // namespace

void InstallAccessModule(MibStore& mib, const ModelInfo&)
{
    const RowTableSpec communities = CommunityTable();
    // Both seeded rows are added before InstallRowTable, so they exist when the table's handlers
    // take over.
    AddRow(mib, communities, StringIndex("public"), {{2, AsnValue::MakeInteger(1)}});
    AddRow(mib, communities, StringIndex("private"), {{2, AsnValue::MakeInteger(2)}});
    InstallRowTable(mib, communities);

    InstallRowTable(mib, HostTable());

    RowTableSpec trapHosts = TrapHostTable();
    // The seeded trap host takes the defaults of columns 3 to 5.
    AddRow(mib, trapHosts, {192, 168, 1, 10, 162});
    InstallRowTable(mib, trapHosts);
    // A trap host's community must be one of the device's.
    Oid trapCommunity = TrapHostEntry();
    trapCommunity.push_back(3);
    // Taken after InstallRowTable so that the wrapper delegates to the handler the table
    // registered for column 3; it runs the community check first and leaves every other value to
    // that handler.
    auto trapHostHandler = mib.HandlerFor(trapCommunity);
    mib.OnSet(trapCommunity, [trapHostHandler](MibStore& store, const Oid& name, const AsnValue& value, bool apply) {
        if (value.type == snmp::asn::OctetString && !HasCommunity(store, value.bytes))
            return snmp::error::BadValue;
        return trapHostHandler(store, name, value, apply);
    });

    InstallRowTable(mib, SntpServerTable());
    mib.Set(SntpStatus(), AsnValue::MakeInteger(SntpDisabled));
    mib.OnSet(SntpStatus(), [](MibStore& store, const Oid& name, const AsnValue& value, bool apply) {
        // Both the check pass (apply false) and the apply pass validate, and only the apply pass
        // stores, so a refused value leaves the status unchanged.
        if (value.type != snmp::asn::Integer || !IsOneOf(value, {SntpEnabled, SntpDisabled}))
            return snmp::error::BadValue;
        // The client needs a server to ask.
        if (value.number == SntpEnabled && RowIndexes(store, SntpServerEntry(), 4).empty())
            return snmp::error::GenErr;
        if (apply)
            store.Set(name, value);
        return snmp::error::NoError;
    });
}

}  // namespace devicesim
