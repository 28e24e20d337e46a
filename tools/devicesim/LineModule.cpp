/*
 * Builds each DSL port's rows in the standard ADSL line profile table and in the private line
 * configuration, status, control and ATM tables, using values derived from the port number. It
 * then registers size limits and SET handlers. The profile and configuration rows are indexed by
 * the port's profile name plus a trailing 0. The power columns are also copied under the name
 * alone, and SetLineConfig keeps the two copies equal on writes. ForcePowerState links a write to
 * control column 9 with the read-only power state in the status table.
 */
#include "tools/devicesim/LineModule.h"

#include <string>
#include <vector>

#include "platform/snmp/Enterprise.h"
#include "tools/devicesim/ConfigTables.h"
#include "tools/devicesim/DeviceSim.h"
#include "tools/devicesim/InterfacesModule.h"
#include "tools/devicesim/Models.h"

namespace devicesim {

namespace {

using snmp::AsnValue;

// Builds OIDs under the enterprise root followed by .1300.8.1.
snmp::Oid Private(const std::string& suffix) { return ParseOid(snmp::EnterpriseOidText() + ".1300.8.1" + suffix); }

// Each table OID is parsed once, on first use, and held in a function-local static.
const snmp::Oid& AdslLineConfProfileEntry()
{
    static const snmp::Oid oid = ParseOid(".1.3.6.1.2.1.10.94.1.1.14.1");
    return oid;
}
const snmp::Oid& LineConfigEntry()
{
    static const snmp::Oid oid = Private(".2.11.1");
    return oid;
}
const snmp::Oid& LineStatusEntry()
{
    static const snmp::Oid oid = Private(".2.9.1");
    return oid;
}
const snmp::Oid& LineControlEntry()
{
    static const snmp::Oid oid = Private(".2.10.1");
    return oid;
}
const snmp::Oid& AtmLayerEntry()
{
    static const snmp::Oid oid = Private(".1.2.1");
    return oid;
}

// Takes the index by value, so the caller's OID keeps no trailing 0.
snmp::Oid WithZero(snmp::Oid index)
{
    index.push_back(0);
    return index;
}

AsnValue Gauge(uint32_t value) { return AsnValue::MakeUnsigned(snmp::asn::Gauge32, value); }

constexpr size_t StandardsMaskOctets = 8;
constexpr size_t PowerModeOctets = 4;
// Columns of the line configuration table that the power management objects name.
constexpr uint32_t PowerColumns[] = {37, 41, 45, 48, 49, 50, 52, 53, 54};

void InstallProfileRow(MibStore& mib, const snmp::Oid& index, const LineValues& values, int32_t port)
{
    const auto integer = [&](uint32_t column, int32_t value) {
        mib.Set(Cell(AdslLineConfProfileEntry(), column, index), AsnValue::MakeInteger(value));
    };
    const auto gauge = [&](uint32_t column, uint32_t value) {
        mib.Set(Cell(AdslLineConfProfileEntry(), column, index), Gauge(value));
    };
    integer(2, 2);   // adslAtucConfRateMode: adaptAtStartup
    integer(3, 50);  // rate channel ratio
    // This gives 70, 80, 90, 100 and 60 for ports 1 to 5, which is 6.0 to 10.0 dB.
    integer(4, 60 + port % 5 * 10);  // target SNR margin, tenths of dB
    integer(5, 310);
    integer(6, 0);
    integer(7, 30);
    integer(8, 90);
    integer(9, 60);
    integer(10, 60);
    gauge(11, 32000);
    gauge(12, 32000);
    gauge(13, values.atucMaxRate);
    gauge(14, values.atucMaxRate);
    integer(15, 16);
    integer(16, 2);
    integer(17, 50);
    integer(18, 60);
    integer(19, 310);
    integer(20, 0);
    integer(21, 30);
    integer(22, 90);
    integer(23, 60);
    integer(24, 60);
    gauge(25, 32000);
    gauge(26, 32000);
    gauge(27, values.aturMaxRate);
    gauge(28, values.aturMaxRate);
    integer(29, 16);
    integer(30, 1);  // row status: active
}

void InstallLineConfigRow(MibStore& mib, const snmp::Oid& index, const LineValues& values, int32_t port,
                          bool annexOrAdsl2)
{
    const auto integer = [&](uint32_t column, int32_t value) {
        mib.Set(Cell(LineConfigEntry(), column, index), AsnValue::MakeInteger(value));
    };
    integer(3, values.lineType);
    integer(5, annexOrAdsl2 ? 6 : 32);
    integer(12, values.standard);
    integer(14, 100 + port);
    integer(25, annexOrAdsl2 ? 5 : 0);
    integer(29, values.psdMask);
    integer(33, 1);
    integer(38, 1);
    // This is 4 octets with powerModes first, matching the exact 4-octet limit set on column 37
    // below.
    mib.Set(Cell(LineConfigEntry(), 37, index),
            AsnValue::MakeOctets(std::string{static_cast<char>(values.powerModes), 0, 0, 0}));
    integer(41, values.l2MinRate);
    // For port 1 (l2MinRate 264000), columns 45, 48 and 49 get 328000, 392000 and 520000.
    integer(45, values.l2MinRate + 64000);
    integer(48, values.l2MinRate + 128000);
    integer(49, values.l2MinRate + 256000);
    integer(50, 1800);
    integer(52, 30);
    integer(53, 3);
    integer(54, 1800);
}

// The power management form (the profile name alone) and the line configuration form (with its
// final 0) are one row: a SET through either is stored under both.
int32_t SetLineConfig(MibStore& mib, const snmp::Oid& name, const AsnValue& value, bool apply)
{
    const auto existing = mib.Get(name);
    if (!existing)
        return snmp::error::NoSuchName;
    // This is the number of index arcs after the entry and the column arc: 10 for the name-only
    // form and 11 for the form with the trailing 0.
    const size_t indexLength = name.size() - LineConfigEntry().size() - 1;
    snmp::Oid alias = name;
    // Any other index length leaves alias equal to name, so only that one object is written.
    if (indexLength == LineProfileNameLength + 1 && name.back() == 0)
        alias.pop_back();
    else if (indexLength == LineProfileNameLength)
        alias.push_back(0);
    if (apply) {
        mib.Set(name, value);
        // The alias is written only if it already exists. Only the power columns have the
        // name-only form, so a write to another column creates no new object.
        if (alias != name && mib.Get(alias))
            mib.Set(alias, value);
    }
    return snmp::error::NoError;
}

// A forced transition puts the line in the state it names: L3 to L0 and L2 to L0 give L0, L0 to
// L2 gives L2, to L3 gives L3. Any other value is refused.
int32_t ForcePowerState(MibStore& mib, const snmp::Oid& name, const AsnValue& value, bool apply)
{
    if (!mib.Get(name))
        return snmp::error::NoSuchName;
    // The type is checked before the switch, so value.number is read only from an INTEGER.
    if (value.type != snmp::asn::Integer)
        return snmp::error::BadValue;
    int32_t state = 0;
    switch (value.number) {
    case ForceToL0FromL3:
    case ForceToL0FromL2:
        state = 0;
        break;
    case ForceToL2:
        state = 2;
        break;
    case ForceToL3:
        state = 3;
        break;
    default:
        return snmp::error::BadValue;
    }
    // When apply is false, the call only checks the value and writes nothing.
    if (apply) {
        mib.Set(name, value);
        // The last arc of the control cell is the line ifIndex, so the status row of the same line
        // gets the new state.
        mib.Set(Cell(LineStatusEntry(), 32, {name.back()}), AsnValue::MakeInteger(state), Access::ReadOnly);
    }
    return snmp::error::NoError;
}

}  // namespace

// Digits become their character codes, as in the line firmware module, and are zero-padded to ten.
snmp::Oid LineProfileName(uint32_t lineIfIndex)
{
    std::string digits = std::to_string(lineIfIndex);
    digits.insert(0, LineProfileNameLength - digits.size(), '0');
    return snmp::Oid(digits.begin(), digits.end());
}

// Port 1 gets atucMaxRate 8032000, aturMaxRate 808000, lineType 3, standard 30, powerState 0,
// powerModes 0x40 and l2MinRate 264000. Port 4 gets lineType 2, standard 30, powerState 2 and
// powerModes 0xC0.
LineValues FactoryLineValues(int32_t port)
{
    // Every third port runs ADSL2+ with Annex M, every third ADSL2+, the rest G.dmt and T1.413.
    LineValues values{};
    values.atucMaxRate = static_cast<uint32_t>(8000 + 32 * port) * 1000;
    values.aturMaxRate = static_cast<uint32_t>(800 + 8 * port) * 1000;
    values.lineType = port % 2 == 0 ? 2 : 3;
    switch (port % 3) {
    case 0:
        values.standard = 27;
        values.standardsMask = std::string{0, 0, 0, 0x20, 0, 0, 0, 0x08};
        values.psdMask = 0x8000;
        break;
    case 1:
        values.standard = 30;
        values.standardsMask = std::string{0, 0, 0, 0x28, 0, 0, 0, 0};
        values.psdMask = 0x113;
        break;
    default:
        values.standard = 4;
        values.standardsMask = std::string{static_cast<char>(0xA0), 0, 0, 0, 0, 0, 0, 0};
        values.psdMask = 0;
        break;
    }
    values.powerState = port % 4 == 0 ? 2 : 0;
    values.powerModes = port % 2 == 0 ? 0xC0 : 0x40;
    values.l2MinRate = (256 + 8 * port) * 1000;
    return values;
}

void InstallLineModule(MibStore& mib, const ModelInfo& model)
{
    for (int32_t port = 1; port <= model.dslPorts; ++port) {
        const LineValues values = FactoryLineValues(port);
        const uint32_t lineIfIndex = LineIfIndex(model, port);
        const uint32_t atmIfIndex = lineIfIndex + 144;  // 149 for port 1, one more on three-uplink models
        const snmp::Oid name = LineProfileName(lineIfIndex);
        // Standard 4 is the case port % 3 == 2, so ports 2, 5, 8 and so on get the other two
        // column values.
        const bool annexOrAdsl2 = values.standard != 4;

        InstallProfileRow(mib, WithZero(name), values, port);
        InstallLineConfigRow(mib, WithZero(name), values, port, annexOrAdsl2);
        // Every PowerColumns entry must have been set by InstallLineConfigRow just above, because
        // the looked-up optional is dereferenced directly.
        for (const uint32_t column : PowerColumns)
            mib.Set(Cell(LineConfigEntry(), column, name), *mib.Get(Cell(LineConfigEntry(), column, WithZero(name))));

        mib.Set(Cell(LineStatusEntry(), 32, {lineIfIndex}), AsnValue::MakeInteger(values.powerState),
                Access::ReadOnly);
        mib.Set(Cell(LineControlEntry(), 9, {lineIfIndex}), AsnValue::MakeInteger(0));
        mib.Set(Cell(LineControlEntry(), 11, {lineIfIndex}), AsnValue::MakeOctets(values.standardsMask));
        // The rate is in kbit/s, so port 1 gets 8032.
        mib.Set(Cell(AtmLayerEntry(), 3, {atmIfIndex}), AsnValue::MakeInteger(static_cast<int32_t>(values.atucMaxRate / 1000)));
    }
    // Cells with an empty index name the whole column, so the 8-octet and 4-octet limits cover
    // every line's row.
    mib.LimitSize(Cell(LineControlEntry(), 11, {}), StandardsMaskOctets, StandardsMaskOctets);
    mib.LimitSize(Cell(LineConfigEntry(), 37, {}), PowerModeOctets, PowerModeOctets);
    // Handlers are found by longest prefix, so any name under the configuration entry, in either
    // index form, reaches SetLineConfig.
    mib.OnSet(LineConfigEntry(), SetLineConfig);
    mib.OnSet(Cell(LineControlEntry(), 9, {}), ForcePowerState);
}

}  // namespace devicesim
