/*
 * Fills the alarm profile objects with deterministic start values and registers the set handlers
 * that check writes to them. Sources lists each alarm source's alarms, and SourceMask turns that
 * list into the bit mask from which FactorySuppressedMask starts each profile row. FactorySeverity
 * and FactoryThreshold compute the other start values. ThresholdMax is shared by installation,
 * which creates only the columns it gives a maximum, and by the validators, which use it as the
 * upper bound. Per-port writes go through PortObject, which parses the profile index back into an
 * ifIndex and refuses the write while that line's ifAdminStatus is up.
 */
#include "tools/devicesim/AlarmProfileModule.h"

#include <functional>
#include <string>
#include <vector>

#include "tools/devicesim/ConfigTables.h"
#include "tools/devicesim/DeviceSim.h"
#include "tools/devicesim/LineModule.h"
#include "tools/devicesim/InterfacesModule.h"
#include "tools/devicesim/Models.h"

namespace devicesim {

namespace {

using snmp::AsnValue;

// Each OID accessor builds its OID on first use and afterwards returns the same static object.
const snmp::Oid& ProfileEntry()
{
    static const snmp::Oid oid = PrivateOid2(".600.1.2.1.1");
    return oid;
}
const snmp::Oid& AlarmConfEntry()
{
    static const snmp::Oid oid = ParseOid(".1.3.6.1.2.1.10.94.1.1.15.1");
    return oid;
}
const snmp::Oid& AlarmConfExtEntry()
{
    static const snmp::Oid oid = ParseOid(".1.3.6.1.2.1.10.94.3.1.23.1");
    return oid;
}
const snmp::Oid& ThresholdEntry()
{
    static const snmp::Oid oid = PrivateOid(".2.16.1");
    return oid;
}
const snmp::Oid& TrapEnableEntry()
{
    static const snmp::Oid oid = PrivateOid(".2.3.1");
    return oid;
}
const snmp::Oid& LinkUpDownTrapEnable()
{
    static const snmp::Oid oid = ParseOid(".1.3.6.1.2.1.31.1.1.1.14");
    return oid;
}
const snmp::Oid& AdminStatus()
{
    static const snmp::Oid oid = ParseOid(".1.3.6.1.2.1.2.2.1.7");
    return oid;
}

struct Source {
    int32_t number;
    std::vector<int32_t> alarms;
};

const std::vector<Source>& Sources()
{
    static const std::vector<Source> sources = [] {
        // Sources 2 and 3 start empty and are filled below with alarms 1 to 14 and 1 to 26
        // respectively, each followed by 31.
        std::vector<Source> list{{1, {1, 2, 3}}, {2, {}}, {3, {}}, {4, {4, 27, 31}}};
        for (int32_t alarm = 1; alarm <= 14; ++alarm)
            list[1].alarms.push_back(alarm);
        list[1].alarms.push_back(31);
        for (int32_t alarm = 1; alarm <= 26; ++alarm)
            list[2].alarms.push_back(alarm);
        list[2].alarms.push_back(31);
        return list;
    }();
    return sources;
}

// Sets one bit per alarm number: source 1 gives 0xE and source 2 gives 0x80007FFE. An unknown
// source gives 0.
uint32_t SourceMask(int32_t source)
{
    uint32_t mask = 0;
    for (const Source& each : Sources())
        if (each.number == source)
            for (int32_t alarm : each.alarms)
                mask |= 1u << alarm;
    return mask;
}

constexpr uint32_t FifteenMinuteMax = 900;
constexpr uint32_t OneDayMax = 86400;

// The largest value a threshold column takes, or 0 for a column that is no threshold.
uint32_t ThresholdMax(int table, uint32_t column)
{
    switch (table) {
    case 0:
        // In the standard table, column 11 (the trap enable) gets 0 here and is checked separately
        // by the validator.
        return (column >= 2 && column <= 6) || (column >= 12 && column <= 15) ? FifteenMinuteMax : 0;
    case 1:
        return column >= 1 && column <= 5 ? FifteenMinuteMax : 0;
    default:
        // In the private table, columns 1 and 10 are 15-minute thresholds, and the rest of columns
        // 1 to 17 are one-day thresholds.
        if (column == 1 || column == 10)
            return FifteenMinuteMax;
        return column >= 1 && column <= 17 ? OneDayMax : 0;
    }
}

// Whether the line named by a ten-digit profile index is administratively up.
bool ProfileLineUp(const MibStore& mib, const snmp::Oid& index)
{
    // Each of the first LineProfileNameLength sub-identifiers must be an ASCII digit code, read as
    // a decimal number; an index spelling 0000000006 names ifIndex 6. A short or non-digit index
    // counts as not up.
    if (index.size() < LineProfileNameLength)
        return false;
    uint32_t ifIndex = 0;
    for (size_t i = 0; i < LineProfileNameLength; ++i) {
        if (index[i] < '0' || index[i] > '9')
            return false;
        ifIndex = ifIndex * 10 + (index[i] - '0');
    }
    snmp::Oid admin = AdminStatus();
    admin.push_back(ifIndex);
    // An absent ifAdminStatus counts as not up, as does any value other than 1.
    const auto status = mib.Get(admin);
    return status && status->number == 1;
}

// Without apply only success is reported; the value is written only in the apply pass.
int32_t Store(MibStore& mib, const snmp::Oid& name, const AsnValue& value, bool apply)
{
    if (apply)
        mib.Set(name, value);
    return snmp::error::NoError;
}

// A per-port object under `entry`: refused while its line is up, `valid` decides the value.
MibStore::SetHandler PortObject(snmp::Oid entry, std::function<bool(uint32_t column, int64_t value)> valid)
{
    return [entry = std::move(entry), valid = std::move(valid)](MibStore& mib, const snmp::Oid& name,
                                                               const AsnValue& value, bool apply) {
        // Only existing objects can be written, and the name must hold the entry, a column and a
        // full profile index.
        if (!mib.Get(name) || name.size() < entry.size() + 1 + LineProfileNameLength)
            return snmp::error::NoSuchName;
        const uint32_t column = name[entry.size()];
        // The checks run in a fixed order: type and range first (badValue), then the line's state
        // (genErr). So a bad value on an up line reports badValue.
        if (value.type != snmp::asn::Integer || !valid(column, value.number))
            return snmp::error::BadValue;
        const snmp::Oid index(name.begin() + static_cast<long>(entry.size()) + 1, name.end());
        if (ProfileLineUp(mib, index))
            return snmp::error::GenErr;
        return Store(mib, name, value, apply);
    };
}

bool TrapEnableValue(int64_t value) { return value == 1 || value == 2; }

}  // namespace

uint32_t FactorySuppressedMask(int32_t source, int32_t alarm)
{
    const uint32_t all = SourceMask(source);
    // The first alarm of the DSL and DSL performance sources suppresses every other one.
    if ((source == 2 || source == 3) && alarm == 1)
        return all;
    // For source 1, alarm 1, 0x2A5 & 0xE is 0x4 and bit 1 is already clear, so the row starts with
    // 0x4. Sources 2 to 4 add bit 31 on odd alarms. The alarm's own bit is cleared everywhere
    // except the early return above.
    uint32_t mask = (static_cast<uint32_t>(alarm) * 0x2A5u) & all;
    if (source != 1 && alarm % 2 == 1)
        mask |= 0x80000000u;
    return mask & ~(1u << alarm);
}

int32_t FactorySeverity(int32_t source, int32_t alarm)
{
    // The index is (source + alarm) mod 6: source 1 alarm 1 gives index 2 and severity 3, and
    // source 2 alarm 4 gives index 0 and severity 1.
    static const int32_t severities[] = {1, 2, 3, 4, 5, 99};
    return severities[static_cast<size_t>(source + alarm) % 6];
}

int32_t FactoryThreshold(int32_t port, int table, uint32_t column)
{
    const uint32_t max = ThresholdMax(table, column);
    // One-day columns use 1000 × column + port, so private column 4 of port 1 is 4001. Other
    // columns use 10 × column + 100 × table + port, so standard column 3 of port 2 is 32. The
    // modulo keeps the result within the maximum; a column with maximum 0 yields 0.
    const uint32_t value = max == OneDayMax ? 1000 * column + static_cast<uint32_t>(port)
                                            : 10 * column + 100 * static_cast<uint32_t>(table) + static_cast<uint32_t>(port);
    return static_cast<int32_t>(value % (max + 1));
}

void InstallAlarmProfileModule(MibStore& mib, const ModelInfo& model)
{
    for (const Source& source : Sources()) {
        for (int32_t alarm : source.alarms) {
            const snmp::Oid index{static_cast<uint32_t>(source.number), static_cast<uint32_t>(alarm)};
            mib.Set(Cell(ProfileEntry(), 5, index), AsnValue::MakeInteger(FactorySeverity(source.number, alarm)));
            mib.Set(Cell(ProfileEntry(), 6, index), AsnValue::MakeInteger(alarm % 3 == 0 ? 1 : 0));
            mib.Set(Cell(ProfileEntry(), 7, index),
                    AsnValue::MakeUnsigned(snmp::asn::Gauge32, FactorySuppressedMask(source.number, alarm)));
        }
    }
    // Rows exist only for the listed source.alarm pairs. Column 5 takes 1 to 5 or 99, column 6
    // takes 0 or 1, and other columns, including the mask in column 7, are stored as sent.
    mib.OnSet(ProfileEntry(), [](MibStore& store, const snmp::Oid& name, const AsnValue& value, bool apply) {
        if (!store.Get(name))
            return snmp::error::NoSuchName;
        const uint32_t column = name[ProfileEntry().size()];
        if (column == 5 && !(value.number >= 1 && value.number <= 5) && value.number != 99)
            return snmp::error::BadValue;
        if (column == 6 && value.number != 0 && value.number != 1)
            return snmp::error::BadValue;
        return Store(store, name, value, apply);
    });

    for (int32_t port = 1; port <= model.dslPorts; ++port) {
        // The line ifIndex, spelled as digits by LineProfileName, is also the profile index, which
        // lets PortObject recover it.
        const uint32_t lineIfIndex = LineIfIndex(model, port);
        const snmp::Oid name = LineProfileName(lineIfIndex);
        // Only columns with a nonzero ThresholdMax are created, so a write to any other column of
        // these tables finds no object and gets noSuchName.
        for (uint32_t column = 1; column <= 17; ++column) {
            for (int table = 0; table < 3; ++table) {
                if (ThresholdMax(table, column) == 0)
                    continue;
                const snmp::Oid& entry = table == 0 ? AlarmConfEntry() : table == 1 ? AlarmConfExtEntry() : ThresholdEntry();
                mib.Set(Cell(entry, column, name), AsnValue::MakeInteger(FactoryThreshold(port, table, column)));
            }
        }
        // Trap enables take 1 or 2, and the pattern varies by port. Port 6 starts with the
        // initialisation trap at 2, operate state at 2, power management at 1 and link up/down at
        // 1.
        mib.Set(Cell(AlarmConfEntry(), 11, name), AsnValue::MakeInteger(port % 3 == 0 ? 2 : 1));
        mib.Set(Cell(TrapEnableEntry(), 1, name), AsnValue::MakeInteger(port % 2 == 0 ? 2 : 1));
        mib.Set(Cell(TrapEnableEntry(), 2, name), AsnValue::MakeInteger(port % 4 == 0 ? 2 : 1));
        // This table is indexed by the bare line ifIndex, not the profile index.
        mib.Set(Cell(LinkUpDownTrapEnable(), lineIfIndex, {}), AsnValue::MakeInteger(port % 5 == 0 ? 2 : 1));
    }
    mib.Set(ParseOid(".1.3.6.1.2.1.11.30.0"), AsnValue::MakeInteger(1));
    mib.Set(PrivateOid(".3.14.1.0"), AsnValue::MakeInteger(2));

    for (int table = 0; table < 3; ++table) {
        const snmp::Oid& entry = table == 0 ? AlarmConfEntry() : table == 1 ? AlarmConfExtEntry() : ThresholdEntry();
        // Column 11 of the standard table is the only trap enable among the threshold tables.
        // Every other column must lie between 0 and its maximum, so a column with maximum 0 is
        // refused.
        mib.OnSet(entry, PortObject(entry, [table](uint32_t column, int64_t value) {
                      if (table == 0 && column == 11)
                          return TrapEnableValue(value);
                      const uint32_t max = ThresholdMax(table, column);
                      return max != 0 && value >= 0 && value <= max;
                  }));
    }
    // The column is ignored here: every column under TrapEnableEntry takes 1 or 2.
    mib.OnSet(TrapEnableEntry(), PortObject(TrapEnableEntry(), [](uint32_t, int64_t value) { return TrapEnableValue(value); }));
    // Unlike the profile-indexed objects, ifLinkUpDownTrapEnable is not gated on the line's admin
    // status.
    mib.OnSet(LinkUpDownTrapEnable(), [](MibStore& store, const snmp::Oid& name, const AsnValue& value, bool apply) {
        if (!store.Get(name))
            return snmp::error::NoSuchName;
        return TrapEnableValue(value.number) ? Store(store, name, value, apply) : snmp::error::BadValue;
    });
}

}  // namespace devicesim
