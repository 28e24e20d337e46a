/*
 * Sets up the simulated device's DSL profile table and its per-port profile map in a MibStore. The
 * profile table is a RowTable spec seeded with the factory profiles. Its destroy check scans the
 * map, so a profile in use cannot be removed. The map's SET handler accepts only names present in
 * the table, so each table constrains the other.
 */
#include "tools/devicesim/DslProfileModule.h"

#include "tools/devicesim/DeviceSim.h"
#include "tools/devicesim/Models.h"
#include "tools/devicesim/RowTable.h"

namespace devicesim {

namespace {

using snmp::AsnValue;
using snmp::Oid;

constexpr uint32_t StandardTypeColumn = 2;
constexpr uint32_t FirstValueColumn = 3;
constexpr uint32_t LastValueColumn = 22;
constexpr uint32_t RowStatusColumn = 23;
constexpr uint32_t MapNameColumn = 2;


const Oid& ProfileEntry()
{
    static const Oid oid = PrivateOid2(".7.1.1");
    return oid;
}

const Oid& MapNameColumnOid()
{
    static const Oid oid = PrivateOid2(".7.2.1.2");
    return oid;
}

Oid MapNameOid(int32_t port) { return JoinOid(MapNameColumnOid(), {static_cast<uint32_t>(port)}); }

// The standard type is four octets: the given first octet followed by three zeros. That is also
// the length column 2's check requires.
std::string StandardOctets(uint8_t first) { return std::string(1, static_cast<char>(first)) + std::string(3, '\0'); }

bool ProfileInUse(const MibStore& mib, const std::string& name)
{
    // All 48 map rows are scanned whatever the model's port count. A profile mapped only on rows
    // past the model's ports still counts as in use.
    for (int32_t port = 1; port <= DslProfileMapRows; ++port) {
        auto value = mib.Get(MapNameOid(port));
        if (value && value->bytes == name)
            return true;
    }
    return false;
}

bool ProfileExists(const MibStore& mib, const std::string& name)
{
    return RowExists(mib, ProfileEntry(), RowStatusColumn, StringIndex(name));
}

RowTableSpec ProfileTable()
{
    RowTableSpec spec;
    spec.entry = ProfileEntry();
    spec.rowStatusColumn = RowStatusColumn;
    spec.limit = MaxDslProfiles;
    spec.columns[StandardTypeColumn] = {AsnValue::MakeOctets(StandardOctets(0x08)),
                                        [](const AsnValue& v) { return v.bytes.size() == 4; }};
    // Columns 3 to 22 default to integer 0 and have no value check.
    for (uint32_t column = FirstValueColumn; column <= LastValueColumn; ++column)
        spec.columns[column] = {AsnValue::MakeInteger(0), {}};
    spec.checkIndex = NameIndexCheck(MaxDslProfileNameLength);
    // Destroying a profile that any map row names is refused with genErr.
    spec.checkDestroy = [](MibStore& mib, const Oid& index) {
        return ProfileInUse(mib, IndexName(index)) ? snmp::error::GenErr : snmp::error::NoError;
    };
    return spec;
}

}  // namespace

const std::vector<FactoryProfile>& FactoryProfiles()
{
    // Values within what the manager accepts, different in every profile.
    static const std::vector<FactoryProfile> profiles{
        {"DEFVAL", 0x08, {0, 0, 1, 0, 60, 0, 310, 64, 28000, 16, 60, 0, 310, 64, 1088, 16, 0, 256, 1800, 512, 1024}},
        {"FAST", 0x18, {0, 1, 2, 1, 80, 10, 300, 128, 24000, 8, 90, 20, 250, 96, 1024, 4, 1, 128, 900, 256, 768}},
        {"ADSL2PLUS", 0xC0, {0, 0, 0, 0, 70, 5, 200, 256, 16000, 32, 50, 5, 280, 128, 800, 8, 0, 64, 3600, 128, 512}},
    };
    return profiles;
}

std::string FactoryPortProfile(int32_t port)
{
    const auto& profiles = FactoryProfiles();
    // Ports take the profiles in turn: port 1 gets DEFVAL, 2 FAST, 3 ADSL2PLUS, and 4 DEFVAL
    // again.
    return profiles[static_cast<size_t>(port - 1) % profiles.size()].name;
}

void InstallDslProfileModule(MibStore& mib, const ModelInfo&)
{
    const RowTableSpec profiles = ProfileTable();
    for (const FactoryProfile& profile : FactoryProfiles()) {
        std::map<uint32_t, AsnValue> values{{StandardTypeColumn, AsnValue::MakeOctets(StandardOctets(profile.standards))}};
        for (uint32_t column = FirstValueColumn; column <= LastValueColumn; ++column)
            values[column] = AsnValue::MakeInteger(profile.values[column - StandardTypeColumn]);
        AddRow(mib, profiles, StringIndex(profile.name), values);
    }
    InstallRowTable(mib, profiles);

    for (int32_t port = 1; port <= DslProfileMapRows; ++port)
        mib.Set(MapNameOid(port), AsnValue::MakeOctets(FactoryPortProfile(port)));
    mib.OnSet(MapNameColumnOid(), [](MibStore& store, const Oid& name, const AsnValue& value, bool apply) {
        const size_t column = MapNameColumnOid().size();
        // The name must be the column plus exactly one sub-identifier from 1 to 48. Row 0 or 49
        // gives noSuchName.
        if (name.size() != column + 1 || name[column] < 1 || name[column] > static_cast<uint32_t>(DslProfileMapRows))
            return snmp::error::NoSuchName;
        // The profile is looked up by the string index of the written octets, so the name must
        // match a row exactly. Both phases check it; only apply stores it.
        if (value.type != snmp::asn::OctetString || !ProfileExists(store, value.bytes))
            return snmp::error::BadValue;
        if (apply)
            store.Set(name, value);
        return snmp::error::NoError;
    });
}

}  // namespace devicesim
