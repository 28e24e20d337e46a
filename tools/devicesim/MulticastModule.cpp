/*
 * Models IGMP snooping: a global on/off object, a per-bridge-port table of four integer columns
 * kept equal to the set of bridge ports, and an MVR channel row table indexed by group address.
 * SyncMulticastPortRows rebuilds the port rows from the bridge port ifIndex column at install. It
 * runs again after each applied, successful SET on the bridge port columns, whose existing
 * handlers are wrapped. The SET handlers check the value on every call and write only when apply
 * is true.
 */
#include "tools/devicesim/MulticastModule.h"

#include <algorithm>
#include <set>

#include "snmp/PortList.h"
#include "tools/devicesim/AtmBridgeModule.h"
#include "tools/devicesim/ConfigTables.h"
#include "tools/devicesim/DeviceSim.h"
#include "tools/devicesim/Models.h"
#include "tools/devicesim/RowTable.h"

namespace devicesim {

namespace {

using snmp::AsnValue;
using snmp::Oid;

constexpr uint32_t StatusColumn = 2;
constexpr uint32_t LeaveModeColumn = 3;
constexpr uint32_t QuerierColumn = 6;
constexpr uint32_t MvrStatusColumn = 7;

// Only direct children of the column, with exactly one index arc, count as ports.
std::set<uint32_t> BridgePorts(const MibStore& mib)
{
    const Oid& column = Dot1dBasePortIfIndex();
    std::set<uint32_t> ports;
    for (const auto& object : mib.Subtree(column))
        if (object.name.size() == column.size() + 1)
            ports.insert(object.name.back());
    return ports;
}

bool IsInteger(const AsnValue& value) { return value.type == snmp::asn::Integer; }

int32_t SetSnoopingStatus(MibStore& mib, const Oid& name, const AsnValue& value, bool apply)
{
    const auto held = mib.Get(name);
    if (!held)
        return snmp::error::NoSuchName;
    if (!IsInteger(value) || (value.number != 0 && value.number != 1))
        return snmp::error::BadValue;
    // Writing the value already held is refused with genErr rather than accepted as a no-op.
    if (value.number == held->number)
        return snmp::error::GenErr;
    // Snooping can be turned on only while at least one sub-rule row exists.
    if (value.number == 1 && mib.Subtree(IgmpSubRuleEntry()).empty())
        return snmp::error::GenErr;
    if (apply)
        mib.Set(name, value);
    return snmp::error::NoError;
}

int32_t SetPortObject(MibStore& mib, const Oid& name, const AsnValue& value, bool apply)
{
    const Oid entry = IgmpSnoopingPortEntry();
    const auto held = mib.Get(name);
    // The name must be the entry, one column arc and one port arc.
    if (!held || name.size() != entry.size() + 2)
        return snmp::error::NoSuchName;
    if (!IsInteger(value))
        return snmp::error::BadValue;
    const uint32_t column = name[entry.size()];
    const int64_t v = value.number;
    switch (column) {
    case StatusColumn:
        if (v != 0 && v != 1)
            return snmp::error::BadValue;
        if (v == held->number)
            return snmp::error::GenErr;
        break;
    case LeaveModeColumn:
        if (v < 1 || v > 3)
            return snmp::error::BadValue;
        break;
    case QuerierColumn:
    case MvrStatusColumn:
        if (v != 1 && v != 2)
            return snmp::error::BadValue;
        break;
    default:
        return snmp::error::NoSuchName;
    }
    if (apply)
        mib.Set(name, value);
    return snmp::error::NoError;
}

// A handler of the bridge ports that keeps the snooping rows in step after each change.
MibStore::SetHandler FollowingBridgePorts(MibStore::SetHandler handler)
{
    return [handler](MibStore& mib, const Oid& name, const AsnValue& value, bool apply) {
        // Without an earlier handler the wrapper returns noSuchName. Rows are synced only on an
        // applied success, so a check-only pass leaves them alone.
        const int32_t status = handler ? handler(mib, name, value, apply) : snmp::error::NoSuchName;
        if (apply && status == snmp::error::NoError)
            SyncMulticastPortRows(mib);
        return status;
    };
}

RowTableSpec MvrChannelTable(MibStore& mib)
{
    RowTableSpec spec;
    spec.entry = MvrChannelEntry();
    spec.rowStatusColumn = 7;
    spec.limit = MaxMvrChannels;
    // The VLAN defaults to 1 and takes 1 to 4095.
    spec.columns[5] = {AsnValue::MakeUnsigned(snmp::asn::Gauge32, 1),
                       [](const AsnValue& v) { return v.number >= 1 && v.number <= 4095; }};
    // mib is captured by reference, so port lists are checked against the bridge ports present at
    // write time.
    spec.columns[6] = {AsnValue::MakeOctets(EmptyPortList()),
                       [&mib](const AsnValue& v) { return NamesOnlyBridgePorts(mib, v.bytes); }};
    // The index is the four group octets followed by five more arcs, nine in all; only the first
    // four are range-checked, and the first octet must be 224 to 239, the IPv4 multicast range.
    spec.checkIndex = [](const Oid& index) {
        return index.size() == 9 && index[0] >= 224 && index[0] <= 239 && index[1] <= 255 && index[2] <= 255 &&
                       index[3] <= 255
                   ? snmp::error::NoError
                   : snmp::error::NoSuchName;
    };
    return spec;
}

}  // namespace

Oid IgmpSnoopingStatus() { return PrivateOid(".8.1.6.0"); }
Oid IgmpSnoopingPortEntry() { return PrivateOid(".8.2.1"); }
Oid IgmpSubRuleEntry() { return PrivateOid(".10.5.1"); }

void SyncMulticastPortRows(MibStore& mib)
{
    const std::set<uint32_t> ports = BridgePorts(mib);
    const Oid entry = IgmpSnoopingPortEntry();
    const std::pair<uint32_t, int32_t> defaults[] = {
        {StatusColumn, 0}, {LeaveModeColumn, 1}, {QuerierColumn, 2}, {MvrStatusColumn, 2}};
    for (const auto& [column, initial] : defaults) {
        const Oid cell = Cell(entry, column, {});
        std::set<uint32_t> held;
        // Stale or malformed rows are removed, and rows of ports that still exist keep their
        // values. With bridge ports {1, 2} and rows {2, 3}, row 3 goes, row 2 stays and row 1 is
        // added with the column's default.
        for (const auto& object : mib.Subtree(cell)) {
            const uint32_t port = object.name.back();
            if (object.name.size() == cell.size() + 1 && ports.contains(port))
                held.insert(port);
            else
                mib.Remove(object.name);
        }
        for (const uint32_t port : ports)
            if (!held.contains(port))
                mib.Set(Cell(entry, column, {port}), AsnValue::MakeInteger(initial));
    }
}

Oid MvrChannelIndex(const std::string& group)
{
    std::array<uint8_t, 4> octets{};
    ParseDottedAddress(group, octets);
    return {octets[0], octets[1], octets[2], octets[3], 0, 0, 0, 0, 0};
}

void AddMvrChannel(MibStore& mib, const std::string& group, uint32_t vlan, const std::vector<uint32_t>& ports)
{
    AddRow(mib, MvrChannelTable(mib), MvrChannelIndex(group),
           {{5, AsnValue::MakeUnsigned(snmp::asn::Gauge32, vlan)}, {6, AsnValue::MakeOctets(PortListOf(ports))}});
}

// For k = 300 this gives 239.1.1.44.
std::string NumberedMvrGroup(size_t k) { return "239.1." + std::to_string(k / 256) + "." + std::to_string(k % 256); }

void AddMvrChannels(MibStore& mib, size_t count, uint32_t vlan)
{
    // The count is capped at MaxMvrChannels.
    for (size_t k = 0; k < std::min(count, MaxMvrChannels); ++k)
        AddMvrChannel(mib, NumberedMvrGroup(k), vlan);
}

void InstallMulticastModule(MibStore& mib, const ModelInfo& model)
{
    (void)model;
    // Snooping starts off.
    mib.Set(IgmpSnoopingStatus(), AsnValue::MakeInteger(0));
    mib.OnSet(IgmpSnoopingStatus(), SetSnoopingStatus);
    mib.OnSet(IgmpSnoopingPortEntry(), SetPortObject);
    SyncMulticastPortRows(mib);
    // Row 1 stands in for any row, to find the handler that currently serves the column; the
    // wrapper is then registered at the column itself.
    for (const Oid& column : {Dot1dBasePortIfIndex(), BridgePortRowStatus()}) {
        Oid row = column;
        row.push_back(1);
        mib.OnSet(column, FollowingBridgePorts(mib.HandlerFor(row)));
    }
    InstallRowTable(mib, MvrChannelTable(mib));
}

}  // namespace devicesim
