/*
 * Keeps two row tables in the MIB store: the IRL profiles, indexed by the profile name one
 * character per sub-identifier, and the IRL bindings, indexed by one AAL5 ifIndex with the profile
 * name as a column. ProfileTable and BindingTable build the table descriptions used by
 * InstallRowTable and also by the set-up helpers' AddRow calls, so operator sets and test seeding
 * share the same defaults and checks. A new binding is checked against the PVC table's AAL5
 * column, and a profile whose name a binding holds cannot be destroyed.
 */
#include "tools/devicesim/QosModule.h"

#include "tools/devicesim/DeviceSim.h"
#include "tools/devicesim/Models.h"
#include "tools/devicesim/RowTable.h"

namespace devicesim {

namespace {

using snmp::AsnValue;
using snmp::Oid;


constexpr uint32_t ProfileRowStatusColumn = 10;
constexpr uint32_t BindingNameColumn = 2;
constexpr uint32_t BindingRowStatusColumn = 3;
constexpr size_t MaxProfiles = 64;
constexpr size_t MaxBindings = 48 * 8;
// The only conform action a profile accepts, and the value every profile added by AddIrlProfile
// gets in column 7.
constexpr int32_t ColorGreen = 3;

const Oid& ProfileEntry()
{
    static const Oid oid = PrivateOid(".9.2.1");
    return oid;
}
const Oid& BindingEntry()
{
    static const Oid oid = PrivateOid(".9.1.1");
    return oid;
}
const Oid& PvcAal5IfIndexColumn()
{
    static const Oid oid = PrivateOid(".1.4.1.12");
    return oid;
}

Oid Column(const Oid& entry, uint32_t column, const Oid& index)
{
    Oid name = entry;
    name.push_back(column);
    return JoinOid(name, index);
}

// Builds an implied index: each byte becomes one sub-identifier with no length in front, read as
// unsigned so it lies in 0 to 255; "ab" gives {97, 98}, and "default" gives seven sub-identifiers.
Oid ImpliedIndex(const std::string& name)
{
    Oid index;
    for (unsigned char c : name)
        index.push_back(c);
    return index;
}

std::function<bool(const AsnValue&)> Between(int64_t low, int64_t high)
{
    // Accepts only an INTEGER inside the closed range, so Between(3, 3) lets through 3 alone.
    return [low, high](const AsnValue& v) { return v.type == snmp::asn::Integer && v.number >= low && v.number <= high; };
}

// Rebuilds the name from the index, one character per sub-identifier. This round-trips because
// checkIndex keeps each sub-identifier in 1 to 255. The name is then compared with the name column
// of every binding row.
bool ProfileInUse(const MibStore& mib, const Oid& index)
{
    std::string name(index.begin(), index.end());
    for (const auto& object : mib.Subtree(Column(BindingEntry(), BindingNameColumn, {})))
        if (object.value.bytes == name)
            return true;
    return false;
}

bool IsPvcInterface(const MibStore& mib, uint32_t ifIndex)
{
    // Scans the AAL5 ifIndex column of the PVC table; any row holding ifIndex makes it a PVC
    // interface.
    for (const auto& object : mib.Subtree(PvcAal5IfIndexColumn()))
        if (object.value.number == static_cast<int64_t>(ifIndex))
            return true;
    return false;
}

RowTableSpec ProfileTable()
{
    RowTableSpec spec;
    spec.entry = ProfileEntry();
    spec.rowStatusColumn = ProfileRowStatusColumn;
    spec.limit = MaxProfiles;
    spec.columns[2] = {AsnValue::MakeInteger(2), Between(1, 2)};
    spec.columns[3] = {AsnValue::MakeInteger(0), Between(0, MaxIrlRate)};
    spec.columns[4] = {AsnValue::MakeInteger(MinIrlBurst), Between(MinIrlBurst, MaxIrlBurst)};
    spec.columns[5] = {AsnValue::MakeInteger(0), Between(0, MaxIrlRate)};
    spec.columns[6] = {AsnValue::MakeInteger(MinIrlBurst), Between(MinIrlBurst, MaxIrlBurst)};
    spec.columns[7] = {AsnValue::MakeInteger(ColorGreen), Between(ColorGreen, ColorGreen)};
    spec.columns[8] = {AsnValue::MakeInteger(1), Between(1, 2)};
    spec.columns[9] = {AsnValue::MakeInteger(1), Between(1, 2)};
    // Allows a name of 1 to MaxIrlProfileName characters with no sub-identifier that is 0 or above
    // 255.
    spec.checkIndex = [](const Oid& index) {
        if (index.empty() || index.size() > MaxIrlProfileName)
            return snmp::error::BadValue;
        for (uint32_t code : index)
            if (code == 0 || code > 255)
                return snmp::error::BadValue;
        return snmp::error::NoError;
    };
    spec.checkDestroy = [](MibStore& mib, const Oid& index) {
        return ProfileInUse(mib, index) ? snmp::error::GenErr : snmp::error::NoError;
    };
    return spec;
}

RowTableSpec BindingTable()
{
    RowTableSpec spec;
    spec.entry = BindingEntry();
    spec.rowStatusColumn = BindingRowStatusColumn;
    spec.limit = MaxBindings;
    // A bound name must have 1 to MaxIrlProfileName bytes.
    spec.columns[BindingNameColumn] = {AsnValue::MakeOctets(""), [](const AsnValue& v) {
                                           return !v.bytes.empty() && v.bytes.size() <= MaxIrlProfileName;
                                       }};
    spec.checkIndex = [](const Oid& index) {
        return index.size() == 1 ? snmp::error::NoError : snmp::error::BadValue;
    };
    // Only an index equal to some PVC's AAL5 ifIndex may be bound.
    spec.checkCreate = [](MibStore& mib, const Oid& index) {
        return IsPvcInterface(mib, index[0]) ? snmp::error::NoError : snmp::error::BadValue;
    };
    return spec;
}

}  // namespace

void InstallQosModule(MibStore& mib, const ModelInfo&)
{
    InstallRowTable(mib, ProfileTable());
    // Seeds the profile "default" with the SimulatedIrlProfile defaults once its table is
    // installed.
    AddIrlProfile(mib, {.name = "default"});
    RowTableSpec bindings = BindingTable();
    InstallRowTable(mib, bindings);
}

void AddIrlProfile(MibStore& mib, const SimulatedIrlProfile& profile)
{
    AddRow(mib, ProfileTable(), ImpliedIndex(profile.name),
           {{2, AsnValue::MakeInteger(profile.type)},
            {3, AsnValue::MakeInteger(profile.cir)},
            {4, AsnValue::MakeInteger(profile.cbs)},
            {5, AsnValue::MakeInteger(profile.pir)},
            {6, AsnValue::MakeInteger(profile.pbs)},
            {7, AsnValue::MakeInteger(ColorGreen)},
            {8, AsnValue::MakeInteger(profile.exceed)},
            {9, AsnValue::MakeInteger(profile.violate)}});
}

bool HasIrlProfile(const MibStore& mib, const std::string& name)
{
    // An empty name gives false without a lookup.
    return !name.empty() && RowExists(mib, ProfileEntry(), ProfileRowStatusColumn, ImpliedIndex(name));
}

void AddIrlBinding(MibStore& mib, uint32_t aal5IfIndex, const std::string& profile)
{
    AddRow(mib, BindingTable(), {aal5IfIndex}, {{BindingNameColumn, AsnValue::MakeOctets(profile)}});
}

std::string IrlBindingOf(const MibStore& mib, uint32_t aal5IfIndex)
{
    // The result is "" when the interface has no row, and also when the row has no name cell.
    if (!RowExists(mib, BindingEntry(), BindingRowStatusColumn, {aal5IfIndex}))
        return "";
    auto name = mib.Get(Column(BindingEntry(), BindingNameColumn, {aal5IfIndex}));
    return name ? name->bytes : "";
}

}  // namespace devicesim
