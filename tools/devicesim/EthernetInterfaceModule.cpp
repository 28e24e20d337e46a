/*
 * Simulates the device's uplink Ethernet interfaces: the private interface table with its row
 * status, the uplinks' bridge ports and admin status, a default gateway route and a bridging
 * scalar. Install first normalises the rows the store already holds and fills in missing defaults,
 * then registers the SET handlers. Interface rows and bridge ports depend on each other. An
 * interface cannot be destroyed while its bridge port row exists, and a bridge port cannot be
 * created without its interface row. A manager must therefore create the interface first and
 * remove it last.
 */
#include "tools/devicesim/EthernetInterfaceModule.h"

#include <array>
#include <string>

#include "tools/devicesim/AtmBridgeModule.h"
#include "tools/devicesim/ConfigTables.h"
#include "tools/devicesim/DeviceSim.h"
#include "tools/devicesim/Models.h"
#include "tools/devicesim/RowTable.h"

namespace devicesim {

namespace {

using namespace row_status;

using snmp::AsnValue;
using snmp::Oid;

constexpr uint32_t RowStatusColumn = 20;
constexpr size_t SpeedOctets = 4;

const Oid& IfSpeed()
{
    static const Oid oid = ParseOid(".1.3.6.1.2.1.2.2.1.5");
    return oid;
}

// Appends one sub-identifier, the row's index, to a column OID.
Oid At(Oid column, uint32_t index)
{
    column.push_back(index);
    return column;
}

// Models that IsThreeUplink accepts have uplinks 1 to 3; all others have uplinks 1 and 2.
uint32_t UplinksOf(const ModelInfo& model) { return IsThreeUplink(model) ? 3 : 2; }

// A row counts as existing only when its row status cell, column 20, is present.
bool RowExists(const MibStore& mib, uint32_t uplink)
{
    return mib.Get(Cell(EthernetIntfEntry(), RowStatusColumn, {uplink})).has_value();
}

// The columns of a row that has none of them yet, as a new interface starts.
void AddRowDefaults(MibStore& mib, uint32_t uplink)
{
    const Oid entry = EthernetIntfEntry();
    // Writes a column only when its cell is absent, so values already in the store survive. The
    // access is applied only to the cells it creates.
    auto missing = [&](uint32_t column, const AsnValue& value, Access access = Access::ReadWrite) {
        if (!mib.Get(Cell(entry, column, {uplink})))
            mib.Set(Cell(entry, column, {uplink}), value, access);
    };
    const AsnValue zero = AsnValue::MakeOctets(std::string(4, '\0'), snmp::asn::IpAddress);
    missing(2, zero);
    missing(3, zero);
    // The default speed's first octet, 0x80, is one of the four first octets ColumnValueFits
    // accepts.
    missing(4, AsnValue::MakeOctets(std::string("\x80\0\0\0", SpeedOctets)));
    missing(5, AsnValue::MakeInteger(2));
    missing(6, AsnValue::MakeInteger(1));
    missing(7, AsnValue::MakeOctets(std::string("\xe0\0\0\0", 4)));
    missing(8, AsnValue::MakeInteger(1));
    missing(9, AsnValue::MakeInteger(4), Access::ReadOnly);
    missing(10, AsnValue::MakeInteger(SimulatedUplinkRateLimit));
    missing(12, AsnValue::MakeOctets(""), Access::ReadOnly);
    missing(13, AsnValue::MakeInteger(1));
    missing(14, AsnValue::MakeInteger(1));
    missing(15, AsnValue::MakeInteger(0));
}

bool InRange(const AsnValue& value, int64_t low, int64_t high)
{
    return value.type == snmp::asn::Integer && value.number >= low && value.number <= high;
}

// A written column's value, by column.
bool ColumnValueFits(uint32_t column, const AsnValue& value)
{
    // Any column not listed is refused with badValue. This includes 7, 9, 12 and 14, which
    // AddRowDefaults fills.
    switch (column) {
    case 2:
    case 3:
        return value.type == snmp::asn::IpAddress && value.bytes.size() == 4;
    case 4: {
        if (value.type != snmp::asn::OctetString || value.bytes.size() != SpeedOctets)
            return false;
        const auto speed = static_cast<uint8_t>(value.bytes[0]);
        // Only the first octet is checked; the other three may hold anything.
        return speed == 0x80 || speed == 0x40 || speed == 0x20 || speed == 0x10;
    }
    case 5:
    case 6:
        return InRange(value, 1, 2);
    case 8:
        return InRange(value, 1, 3);
    case 10:
        return InRange(value, 1, 300);
    case 13:
        return InRange(value, 0, 4095);
    case 15:
        return InRange(value, 0, 7);
    default:
        return false;
    }
}

int32_t SetRowStatus(MibStore& mib, const ModelInfo& model, uint32_t uplink, const AsnValue& value, bool apply)
{
    const bool exists = RowExists(mib, uplink);
    if (value.type != snmp::asn::Integer)
        return snmp::error::BadValue;
    if (value.number == CreateAndGo) {
        // While applying, the row can only exist because this request made it.
        if ((exists && !apply) || uplink < 1 || uplink > UplinksOf(model))
            return snmp::error::BadValue;
        if (apply) {
            // The status is written first. AddRowDefaults then adds only the columns still absent.
            mib.Set(Cell(EthernetIntfEntry(), RowStatusColumn, {uplink}), AsnValue::MakeInteger(Active));
            AddRowDefaults(mib, uplink);
        }
        return snmp::error::NoError;
    }
    if (value.number == Destroy) {
        // Destroy is refused while the uplink's bridge port row status exists. Otherwise columns 1
        // to 20 are removed, and destroying an absent row succeeds with nothing removed.
        if (mib.Get(At(BridgePortRowStatus(), UplinkBridgePortOf(uplink))))
            return snmp::error::GenErr;  // its bridge port stands on it
        if (apply)
            for (uint32_t column = 1; column <= RowStatusColumn; ++column)
                mib.Remove(Cell(EthernetIntfEntry(), column, {uplink}));
        return snmp::error::NoError;
    }
    // Active is accepted only on an existing row; any other value gives badValue.
    return value.number == Active && exists ? snmp::error::NoError : snmp::error::BadValue;
}

int32_t SetEthernetColumn(MibStore& mib, const ModelInfo& model, const Oid& name, const AsnValue& value, bool apply)
{
    const Oid& entry = EthernetIntfEntry();
    // A name must be exactly entry, column and uplink. A longer or shorter name gives noSuchName.
    if (name.size() != entry.size() + 2)
        return snmp::error::NoSuchName;
    const uint32_t column = name[entry.size()];
    const uint32_t uplink = name[entry.size() + 1];
    // Row status goes to its own handler. Any other column is checked only for uplink range and
    // value, so it can be written before its row exists.
    if (column == RowStatusColumn)
        return SetRowStatus(mib, model, uplink, value, apply);
    // A column of a row that does not exist yet is given while the row is made.
    if (uplink < 1 || uplink > UplinksOf(model))
        return snmp::error::NoSuchName;
    if (!ColumnValueFits(column, value))
        return snmp::error::BadValue;
    if (apply)
        mib.Set(name, value);
    return snmp::error::NoError;
}

// The uplink a bridge port of the uplinks carries, or 0.
uint32_t UplinkOfBridgePort(const ModelInfo& model, uint32_t bridgePort)
{
    // Searches the uplinks in order. A bridge port that carries no uplink gives 0.
    for (uint32_t uplink = 1; uplink <= UplinksOf(model); ++uplink)
        if (UplinkBridgePortOf(uplink) == bridgePort)
            return uplink;
    return 0;
}

int32_t SetUplinkBasePort(const ModelInfo& model, MibStore& mib, const Oid& name, const AsnValue& value, bool apply)
{
    const uint32_t uplink = UplinkOfBridgePort(model, name.back());
    // The only accepted value is the carried uplink's number, for example 1 on
    // UplinkBridgePortOf(1). Anything else, or a non-integer, gives badValue.
    if (value.type != snmp::asn::Integer || value.number != static_cast<int64_t>(uplink))
        return snmp::error::BadValue;
    if (apply)
        mib.Set(name, value);
    return snmp::error::NoError;
}

int32_t SetUplinkBridgePortStatus(const ModelInfo& model, MibStore& mib, const Oid& name, const AsnValue& value,
                                  bool apply)
{
    const uint32_t bridgePort = name.back();
    const uint32_t uplink = UplinkOfBridgePort(model, bridgePort);
    const bool exists = mib.Get(name).has_value();
    if (value.type != snmp::asn::Integer)
        return snmp::error::BadValue;
    if (value.number == CreateAndGo) {
        if (exists && !apply)
            return snmp::error::BadValue;
        // The interface row must exist, else the result is genErr. On apply, the base port ifIndex
        // and MAC limit are written only when absent, so values already set are kept.
        if (!RowExists(mib, uplink))
            return snmp::error::GenErr;  // no interface below
        if (apply) {
            mib.Set(name, AsnValue::MakeInteger(Active));
            if (!mib.Get(At(Dot1dBasePortIfIndex(), bridgePort)))
                mib.Set(At(Dot1dBasePortIfIndex(), bridgePort), AsnValue::MakeInteger(static_cast<int32_t>(uplink)));
            if (!mib.Get(At(BridgePortMacLimit(), bridgePort)))
                mib.Set(At(BridgePortMacLimit(), bridgePort), AsnValue::MakeUnsigned(snmp::asn::Gauge32, UplinkMacLimit));
        }
        return snmp::error::NoError;
    }
    if (value.number == Destroy) {
        // Destroy removes the status, base port ifIndex, MAC limit and admin status cells with no
        // further check.
        if (apply) {
            mib.Remove(name);
            mib.Remove(At(Dot1dBasePortIfIndex(), bridgePort));
            mib.Remove(At(BridgePortMacLimit(), bridgePort));
            mib.Remove(At(BridgePortAdminStatus(), bridgePort));
        }
        return snmp::error::NoError;
    }
    return value.number == Active && exists ? snmp::error::NoError : snmp::error::BadValue;
}

}  // namespace

// Uplink 1 maps to FirstUplinkBridgePort, uplink 2 to the next port, and so on.
uint32_t UplinkBridgePortOf(uint32_t uplink) { return FirstUplinkBridgePort + uplink - 1; }

void InstallEthernetInterfaceModule(MibStore& mib, const ModelInfo& model)
{
    const Oid entry = EthernetIntfEntry();
    for (uint32_t uplink = 1; uplink <= UplinksOf(model); ++uplink) {
        // The speed as the device gives it: four octets, the first one meaning.
        if (const auto speed = mib.Get(Cell(entry, 4, {uplink}))) {
            std::string octets = speed->bytes;
            // resize pads a short value with zeros or cuts a long one to four octets. For example,
            // "\x40" becomes 0x40 0 0 0.
            octets.resize(SpeedOctets, '\0');
            mib.Set(Cell(entry, 4, {uplink}), AsnValue::MakeOctets(octets));
        }
        // Column 10 and the row status are always overwritten; AddRowDefaults then fills only what
        // is still missing.
        mib.Set(Cell(entry, 10, {uplink}), AsnValue::MakeInteger(SimulatedUplinkRateLimit));
        mib.Set(Cell(entry, RowStatusColumn, {uplink}), AsnValue::MakeInteger(Active));
        AddRowDefaults(mib, uplink);
        // Uplink 1 has a link at full duplex; the others are still negotiating.
        mib.Set(Cell(entry, 9, {uplink}), AsnValue::MakeInteger(uplink == 1 ? 3 : 4), Access::ReadOnly);
        // ifSpeed is 100,000,000 bit/s for uplink 2 and 1,000,000,000 for every other uplink.
        mib.Set(At(IfSpeed(), uplink),
                AsnValue::MakeUnsigned(snmp::asn::Gauge32, uplink == 2 ? 100000000u : 1000000000u), Access::ReadOnly);

        const uint32_t bridgePort = UplinkBridgePortOf(uplink);
        mib.Set(At(BridgePortRowStatus(), bridgePort), AsnValue::MakeInteger(Active));
        // Written when the bridge port is made or removed.
        if (const auto ifIndex = mib.Get(At(Dot1dBasePortIfIndex(), bridgePort)))
            mib.Set(At(Dot1dBasePortIfIndex(), bridgePort), *ifIndex, Access::ReadWrite);
        // The base port and bridge port handlers are registered on exact cells, one pair per
        // uplink bridge port.
        mib.OnSet(At(Dot1dBasePortIfIndex(), bridgePort), [model](MibStore& store, const Oid& name,
                                                                    const AsnValue& value, bool apply) {
            return SetUplinkBasePort(model, store, name, value, apply);
        });
        mib.OnSet(At(BridgePortRowStatus(), bridgePort), [model](MibStore& store, const Oid& name,
                                                                   const AsnValue& value, bool apply) {
            return SetUplinkBridgePortStatus(model, store, name, value, apply);
        });
    }
    // The uplinks' admin status: up or down.
    for (uint32_t uplink = 1; uplink <= UplinksOf(model); ++uplink)
        mib.OnSet(At(IfAdminStatus(), uplink), [](MibStore& store, const Oid& name, const AsnValue& value, bool apply) {
            // Only integers 1 and 2 are accepted; the value is stored only on apply.
            if (!InRange(value, 1, 2))
                return snmp::error::BadValue;
            if (apply)
                store.Set(name, value);
            return snmp::error::NoError;
        });
    // One handler covers names below the entry, and SetEthernetColumn splits each name into column
    // and uplink.
    mib.OnSet(entry, [model](MibStore& store, const Oid& name, const AsnValue& value, bool apply) {
        return SetEthernetColumn(store, model, name, value, apply);
    });

    // The default gateway: column 4 of the route table at the row of nine zeros.
    Oid gateway = PrivateOid(".6.4.1.4");
    // The route row's index is nine zero sub-identifiers appended after the column.
    gateway.insert(gateway.end(), 9, 0u);
    // The four octets start zeroed, are filled from SimulatedDefaultGateway, and are stored as an
    // IpAddress.
    std::array<uint8_t, 4> octets{};
    ParseDottedAddress(SimulatedDefaultGateway, octets);
    mib.Set(gateway, AsnValue::MakeOctets(std::string(octets.begin(), octets.end()), snmp::asn::IpAddress));

    const Oid bridging = PrivateOid(".6.2.15.0");
    mib.Set(bridging, AsnValue::MakeInteger(SimulatedBridgingStatus));
    mib.OnSet(bridging, [](MibStore& store, const Oid& name, const AsnValue& value, bool apply) {
        // Bridging accepts integers 1 to 3; any other value gives badValue.
        if (!InRange(value, 1, 3))
            return snmp::error::BadValue;
        if (apply)
            store.Set(name, value);
        return snmp::error::NoError;
    });
}

}  // namespace devicesim
