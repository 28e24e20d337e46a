/*
 * Fills the simulated device's three forwarding tables and checks SETs of dot1qPortVlanTable's
 * first three columns. InstallBridgeForwarding registers one check per column, each handed its
 * column number so CheckPortVlanSetting can pick the allowed range, then loads the default
 * entries. Each Set...Entries call first removes its table's whole subtree, so a call replaces the
 * table rather than adding to it. LearnedEntries only builds entries; they reach the table through
 * SetUnicastEntries.
 */
#include "tools/devicesim/BridgeForwardingModule.h"

#include <string>

#include "tools/devicesim/AtmBridgeModule.h"
#include "tools/devicesim/ConfigTables.h"
#include "tools/devicesim/DeviceSim.h"
#include "tools/devicesim/Models.h"

namespace devicesim {

namespace {

using snmp::AsnValue;
using snmp::Oid;


Oid UnicastEntryOid() { return PrivateOid(".3.13.1"); }
Oid MulticastEntryOid() { return PrivateOid(".8.4.1"); }
Oid StaticMulticastEntryOid() { return ParseOid(".1.3.6.1.2.1.17.7.1.3.2.1"); }

// These equal FirstUplinkBridgePort (MaxPvcs + 1, so 385) and the port after it, written out here,
// so they must move with it.
constexpr uint32_t UplinkBridgePort1 = 385;
constexpr uint32_t UplinkBridgePort2 = 386;
constexpr uint32_t MaxVlanId = 4095;

// Adds one sub-identifier per MAC octet, so 00:11:22:33:44:55 appends 0.17.34.51.68.85.
void Append(Oid& index, const MacAddress& mac) { index.insert(index.end(), mac.begin(), mac.end()); }

// A port VLAN setting: the row must be there, the value one the device takes.
int32_t CheckPortVlanSetting(MibStore& mib, const Oid& name, const AsnValue& value, bool apply, uint32_t column)
{
    // The named cell itself must already exist, so a setting of a bridge port with no row answers
    // noSuchName before its value is looked at.
    if (!mib.Get(name))
        return snmp::error::NoSuchName;
    // Column 1 is the PVID, 1 to 4095; columns 2 and 3 take only 1 or 2, so a PVID of 0 or an
    // ingress filtering of 3 is badValue.
    const bool fits = column == 1 ? value.number >= 1 && value.number <= MaxVlanId
                                  : value.number == 1 || value.number == 2;
    if (!fits)
        return snmp::error::BadValue;
    // With apply false the request is only checked and the store is left as it was.
    if (apply)
        mib.Set(name, value);
    return snmp::error::NoError;
}

}  // namespace

void InstallBridgeForwarding(MibStore& mib, const ModelInfo& model)
{
    (void)model;
    for (uint32_t column = 1; column <= 3; ++column)
        mib.OnSet(Cell(Dot1qPortVlanEntry(), column, {}),
                  [column](MibStore& store, const Oid& name, const AsnValue& value, bool apply) {
                      return CheckPortVlanSetting(store, name, value, apply, column);
                  });
    SetUnicastEntries(mib, DefaultUnicastEntries());
    SetStaticMulticastEntries(mib, DefaultStaticMulticastEntries());
    SetMulticastEntries(mib, DefaultMulticastEntries());
}

std::vector<UnicastEntry> DefaultUnicastEntries()
{
    return {{1, 1, {0x00, 0x11, 0x22, 0x33, 0x44, 0x55}, 3},
            {2, 1, {0x00, 0x11, 0x22, 0x33, 0x44, 0x66}, 3},
            {3, 10, {0x00, 0x0a, 0x0b, 0x0c, 0x0d, 0x0e}, 3},
            {UplinkBridgePort1, 1, {0x00, 0x1a, 0x2b, 0x3c, 0x4d, 0x5e}, 3},
            {UplinkBridgePort1, 1, {0x00, 0x1a, 0x2b, 0x3c, 0x4d, 0x5f}, 3},
            {UplinkBridgePort2, 10, {0x00, 0x01, 0x02, 0x03, 0x04, 0x05}, 5}};
}

std::vector<StaticMulticastEntry> DefaultStaticMulticastEntries()
{
    return {{1, {0x01, 0x00, 0x5e, 0x01, 0x02, 0x03}, 0, PortListOf({1, 3, UplinkBridgePort1}), 3}};
}

std::vector<MulticastEntry> DefaultMulticastEntries()
{
    return {{1, {0x01, 0x00, 0x5e, 0x0a, 0x0b, 0x0c}, 2, 2}};
}

size_t SetUnicastEntries(MibStore& mib, const std::vector<UnicastEntry>& entries)
{
    mib.RemoveSubtree(UnicastEntryOid());
    size_t held = 0;
    for (const UnicastEntry& entry : entries) {
        // The cap counts stored entries only; once 4000 are held, every later entry is dropped,
        // duplicates included.
        if (held == MaxForwardingEntries)
            break;
        Oid index{entry.bridgePort, entry.vlan};
        Append(index, entry.mac);
        const Oid name = Cell(UnicastEntryOid(), 4, index);
        // Entries match on bridge port, VLAN and MAC: the first one's status stays and the repeat
        // is not counted, while the two uplink 1 defaults differ in their last MAC octet and are
        // both held.
        if (mib.Get(name))
            continue;  // the same entry twice is one entry
        mib.Set(name, AsnValue::MakeInteger(entry.status), Access::ReadOnly);
        ++held;
    }
    return held;
}

void SetStaticMulticastEntries(MibStore& mib, const std::vector<StaticMulticastEntry>& entries)
{
    mib.RemoveSubtree(StaticMulticastEntryOid());
    // No cap and no duplicate check here: a repeated index overwrites the earlier entry's three
    // columns.
    for (const StaticMulticastEntry& entry : entries) {
        Oid index{entry.vlan};
        Append(index, entry.mac);
        index.push_back(entry.receivePort);
        mib.Set(Cell(StaticMulticastEntryOid(), 3, index), AsnValue::MakeOctets(entry.egressPorts), Access::ReadOnly);
        // Forbidden egress ports are always stored as the empty port list, whatever the entry
        // holds.
        mib.Set(Cell(StaticMulticastEntryOid(), 4, index), AsnValue::MakeOctets(PortListOf({})), Access::ReadOnly);
        mib.Set(Cell(StaticMulticastEntryOid(), 5, index), AsnValue::MakeInteger(entry.status), Access::ReadOnly);
    }
}

void SetMulticastEntries(MibStore& mib, const std::vector<MulticastEntry>& entries)
{
    mib.RemoveSubtree(MulticastEntryOid());
    for (const MulticastEntry& entry : entries) {
        Oid index{entry.vlan};
        Append(index, entry.mac);
        index.push_back(entry.bridgePort);
        mib.Set(Cell(MulticastEntryOid(), 9, index), AsnValue::MakeInteger(entry.type), Access::ReadOnly);
    }
}

std::vector<UnicastEntry> LearnedEntries(size_t count, const std::vector<uint32_t>& bridgePorts)
{
    std::vector<UnicastEntry> entries;
    // With no ports to spread over, no entries are made, whatever `count` is.
    if (bridgePorts.empty())
        return entries;
    for (size_t i = 0; i < count; ++i) {
        const auto n = static_cast<uint32_t>(i);
        // Entry i goes to bridgePorts[i % size] and its last four MAC octets are i big-endian, so
        // i = 258 over ports {1, 2} gives 00:0A:00:00:01:02 on port 1.
        entries.push_back({bridgePorts[i % bridgePorts.size()], 1,
                           {0x00, 0x0a, static_cast<uint8_t>(n >> 24), static_cast<uint8_t>(n >> 16),
                            static_cast<uint8_t>(n >> 8), static_cast<uint8_t>(n)},
                           3});
    }
    return entries;
}

void AddPortVlanRows(MibStore& mib)
{
    const Oid& base = Dot1dBasePortIfIndex();
    for (const auto& object : mib.Subtree(base)) {
        // Only names one sub-identifier below the column, one per bridge port, are taken; anything
        // deeper is skipped.
        if (object.name.size() != base.size() + 1)
            continue;
        const uint32_t bridgePort = object.name.back();
        // A port that already has a PVID cell keeps its row as it is; only ports without one get
        // the defaults.
        if (!mib.Get(Cell(Dot1qPortVlanEntry(), 1, {bridgePort})))
            SetPortVlan(mib, {bridgePort, 1, 1, 2, 2});
    }
}

}  // namespace devicesim
