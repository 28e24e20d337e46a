/*
 * Installs the multicast profile table and the per-bridge-port profile map into a MibStore.
 * ProfileTable describes the profile rows as a RowTableSpec: eight IpAddress columns checked by
 * GroupAddress, a name index, and a destroy check that refuses with genErr while any map row names
 * the profile. The factory profiles are added as rows before the spec is installed. The map column
 * starts empty for bridge ports 1 to LastMappedBridgePort, and an OnSet handler lets it take only
 * the name of an existing profile or an unbinding value, so the destroy check and the binding
 * check each consult the other table.
 */
#include "tools/devicesim/MulticastProfileModule.h"

#include "tools/devicesim/AtmBridgeModule.h"
#include "tools/devicesim/ConfigTables.h"
#include "tools/devicesim/DeviceSim.h"
#include "tools/devicesim/Models.h"
#include "tools/devicesim/RowTable.h"

namespace devicesim {

namespace {

using snmp::AsnValue;
using snmp::Oid;

// The address columns hold the four start/end pairs in order; the loops below read
// addresses[column - FirstAddressColumn], so column 2 takes addresses[0] and column 9 takes
// addresses[7].
constexpr uint32_t FirstAddressColumn = 2;
constexpr uint32_t LastAddressColumn = 9;
constexpr uint32_t RowStatusColumn = 10;
// Shares the number 2 with FirstAddressColumn, but it is a column of the map table, not of the
// profile table.
constexpr uint32_t MapNameColumn = 2;
// PVC bridge ports 1 to MaxPvcs, then the two uplinks'.
constexpr uint32_t LastMappedBridgePort = FirstUplinkBridgePort + 1;

AsnValue Address(const std::string& dotted)
{
    // The octets start at zero, and ParseDottedAddress fills them in; the four octets are then
    // packed as an IpAddress value.
    std::array<uint8_t, 4> octets{};
    ParseDottedAddress(dotted, octets);
    return AsnValue::MakeOctets(std::string(octets.begin(), octets.end()), snmp::asn::IpAddress);
}

// 0.0.0.0 (an unused range) or an address of 224.0.0.0 to 239.255.255.255.
bool GroupAddress(const AsnValue& value)
{
    // Only the length and the first octet are examined, so a value of any other length fails
    // before the first octet is read.
    if (value.bytes.size() != 4)
        return false;
    const auto first = static_cast<uint8_t>(value.bytes[0]);
    return value.bytes == std::string(4, '\0') || (first >= 224 && first <= 239);
}

Oid MapNameColumnOid() { return JoinOid(MulticastProfileMapEntry(), {MapNameColumn}); }

bool ProfileBound(const MibStore& mib, const std::string& name)
{
    // Scans every map row; an unbound row holds the empty name.
    for (const auto& binding : mib.Subtree(MapNameColumnOid()))
        if (binding.value.bytes == name)
            return true;
    return false;
}

RowTableSpec ProfileTable()
{
    RowTableSpec spec;
    spec.entry = MulticastProfileEntry();
    spec.rowStatusColumn = RowStatusColumn;
    spec.limit = MaxMulticastProfiles;
    for (uint32_t column = FirstAddressColumn; column <= LastAddressColumn; ++column)
        spec.columns[column] = {Address("0.0.0.0"), GroupAddress};
    spec.checkIndex = NameIndexCheck(MaxMulticastProfileNameLength);
    spec.checkDestroy = [](MibStore& mib, const Oid& index) {
        // The index is turned back into the profile name, so a profile is refused with genErr
        // while even one bridge port names it.
        return ProfileBound(mib, IndexName(index)) ? snmp::error::GenErr : snmp::error::NoError;
    };
    return spec;
}

}  // namespace

Oid MulticastProfileEntry() { return PrivateOid2(".12.1.1"); }
Oid MulticastProfileMapEntry() { return PrivateOid2(".12.2.1"); }

const std::vector<MulticastProfile>& FactoryMulticastProfiles()
{
    static const std::vector<MulticastProfile> profiles{
        {"IPTV", {"239.1.1.1", "239.1.1.255", "239.2.0.1", "239.2.0.64", "0.0.0.0", "0.0.0.0", "0.0.0.0", "0.0.0.0"}},
        {"NEWS", {"224.5.0.1", "224.5.0.9", "0.0.0.0", "0.0.0.0", "0.0.0.0", "0.0.0.0", "0.0.0.0", "0.0.0.0"}},
        {"SPORT",
         {"225.0.0.1", "225.0.0.20", "226.1.0.0", "226.1.255.255", "227.0.0.1", "227.0.0.2", "238.9.9.1", "238.9.9.9"}},
    };
    return profiles;
}

std::string MulticastProfileBinding(const MibStore& mib, uint32_t bridgePort)
{
    const auto value = mib.Get(JoinOid(MapNameColumnOid(), {bridgePort}));
    // A bridge port without a map row reads the same as an unbound one: the empty string.
    return value ? value->bytes : std::string();
}

void InstallMulticastProfileModule(MibStore& mib, const ModelInfo&)
{
    const RowTableSpec profiles = ProfileTable();
    // Each factory profile becomes a row under its name's string index, with column c taking
    // addresses[c - 2].
    for (const MulticastProfile& profile : FactoryMulticastProfiles()) {
        std::map<uint32_t, AsnValue> values;
        for (uint32_t column = FirstAddressColumn; column <= LastAddressColumn; ++column)
            values[column] = Address(profile.addresses[column - FirstAddressColumn]);
        AddRow(mib, profiles, StringIndex(profile.name), values);
    }
    InstallRowTable(mib, profiles);

    // Gives every mappable bridge port a row with the empty name, so the device starts with no
    // port bound.
    for (uint32_t bridgePort = 1; bridgePort <= LastMappedBridgePort; ++bridgePort)
        mib.Set(JoinOid(MapNameColumnOid(), {bridgePort}), AsnValue::MakeOctets(""));
    mib.LimitSize(MapNameColumnOid(), 0, MaxMulticastProfileNameLength);
    // The handler is called with apply false to check a value and with apply true to store it; it
    // writes only in the second call.
    mib.OnSet(MapNameColumnOid(), [](MibStore& store, const Oid& name, const AsnValue& value, bool apply) {
        const size_t column = MapNameColumnOid().size();
        // The name must be the column plus exactly one sub-identifier in 1 to
        // LastMappedBridgePort; a deeper name, port 0 or a higher port is noSuchName.
        if (name.size() != column + 1 || name[column] < 1 || name[column] > LastMappedBridgePort)
            return snmp::error::NoSuchName;
        if (value.type != snmp::asn::OctetString)
            return snmp::error::BadValue;
        // The unbinding value is stored as sent, so a row set to "none" reads back "none", not the
        // empty name.
        const bool unbinds = value.bytes.empty() || value.bytes == "none";
        // Any other name must have a profile row, looked up through the same string index the
        // profile table uses.
        if (!unbinds && !RowExists(store, MulticastProfileEntry(), RowStatusColumn, StringIndex(value.bytes)))
            return snmp::error::BadValue;
        if (apply)
            store.Set(name, value);
        return snmp::error::NoError;
    });
}

}  // namespace devicesim
