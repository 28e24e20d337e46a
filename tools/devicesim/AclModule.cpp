/*
 * Registers the global and per-port MAC ACL tables and the schedule profile table, whose rows
 * carry eight class rows that the created and destroyed hooks add and remove. Separate SET
 * handlers let a manager change class parameters and port profile bindings only on objects that
 * already exist. A profile cannot be destroyed while it is the default or any value under the ATM
 * layer profile name column names it. FillGlobalAcl adds distinct generated rows straight to the
 * store.
 */
#include "tools/devicesim/AclModule.h"

#include "tools/devicesim/AtmBridgeModule.h"
#include "tools/devicesim/DeviceSim.h"
#include "tools/devicesim/Models.h"
#include "tools/devicesim/RowTable.h"

namespace devicesim {

namespace {

using snmp::AsnValue;
using snmp::Oid;

constexpr uint32_t ClassCount = 8;
constexpr uint32_t FirstParamColumn = 3;
constexpr uint32_t LastParamColumn = 5;

const Oid& GlobalAclEntry()
{
    static const Oid oid = PrivateOid(".13.1.1");
    return oid;
}
const Oid& PortAclEntry()
{
    static const Oid oid = PrivateOid(".13.2.1");
    return oid;
}
const Oid& ProfileEntry()
{
    static const Oid oid = PrivateOid(".17.1.1");
    return oid;
}
const Oid& ClassEntry()
{
    static const Oid oid = PrivateOid(".17.2.1");
    return oid;
}
const Oid& AtmLayerProfileName()
{
    static const Oid oid = PrivateOid(".1.2.1.7");
    return oid;
}

// Six octets from `from` to the end, of a unicast address that is not all zero.
int32_t CheckMacIndex(const Oid& index, size_t from)
{
    // The address must be exactly the last six sub-identifiers, so a port index plus six octets
    // passes only with `from` 1.
    if (index.size() != from + 6)
        return snmp::error::BadValue;
    bool zero = true;
    for (size_t i = from; i < index.size(); ++i) {
        if (index[i] > 255)
            return snmp::error::BadValue;
        zero = zero && index[i] == 0;
    }
    // An odd first octet marks a group address: 01:00:5e:... and ff:ff:... are refused, 00:1a:...
    // is accepted.
    if (zero || (index[from] & 1) != 0)
        return snmp::error::BadValue;
    return snmp::error::NoError;
}

RowTableSpec GlobalAclTable()
{
    RowTableSpec spec;
    spec.entry = GlobalAclEntry();
    spec.rowStatusColumn = 5;
    spec.limit = GlobalAclLimit;
    spec.checkIndex = [](const Oid& index) { return CheckMacIndex(index, 0); };
    return spec;
}

RowTableSpec PortAclTable()
{
    RowTableSpec spec;
    spec.entry = PortAclEntry();
    spec.rowStatusColumn = 3;
    spec.limit = PortAclLimit;
    spec.checkIndex = [](const Oid& index) { return CheckMacIndex(index, 1); };
    spec.checkCreate = [](MibStore& mib, const Oid& index) {
        // The first sub-identifier is the bridge port, which must already have a base port ifIndex
        // entry.
        return mib.Get(JoinOid(Dot1dBasePortIfIndex(), {index[0]})) ? snmp::error::NoError : snmp::error::BadValue;
    };
    return spec;
}

bool ProfileExists(const MibStore& mib, const std::string& name)
{
    return RowExists(mib, ProfileEntry(), 4, StringIndex(name));
}

bool ProfileBound(const MibStore& mib, const std::string& name)
{
    // Scans every port's profile name value, so the cost grows with the number of ports.
    for (const auto& object : mib.Subtree(AtmLayerProfileName()))
        if (object.value.bytes == name)
            return true;
    return false;
}

void AddClassRows(MibStore& mib, const Oid& index)
{
    for (uint32_t k = 1; k <= ClassCount; ++k) {
        Oid row = index;
        row.push_back(k);
        // The first parameter column gets 10 times the class ID and the other two get 0; class 3
        // starts as 30, 0, 0 under the profile's index followed by 3.
        mib.Set(JoinOid(JoinOid(ClassEntry(), {FirstParamColumn}), row),
                AsnValue::MakeInteger(10 * static_cast<int32_t>(k)));
        for (uint32_t column = FirstParamColumn + 1; column <= LastParamColumn; ++column)
            mib.Set(JoinOid(JoinOid(ClassEntry(), {column}), row), AsnValue::MakeInteger(0));
    }
}

void RemoveClassRows(MibStore& mib, const Oid& index)
{
    for (uint32_t column = FirstParamColumn; column <= LastParamColumn; ++column)
        mib.RemoveSubtree(JoinOid(JoinOid(ClassEntry(), {column}), index));
}

RowTableSpec ProfileTable()
{
    RowTableSpec spec;
    spec.entry = ProfileEntry();
    spec.rowStatusColumn = 4;
    spec.limit = ScheduleProfileLimit;
    // Both columns start at 2 and accept only 1 or 2.
    auto code = [](const AsnValue& v) { return v.number == 1 || v.number == 2; };
    spec.columns[2] = {AsnValue::MakeInteger(2), code};
    spec.columns[3] = {AsnValue::MakeInteger(2), code};
    spec.checkIndex = NameIndexCheck(ScheduleProfileNameLimit);
    spec.checkDestroy = [](MibStore& mib, const Oid& index) {
        const std::string name = IndexName(index);
        return name == DefaultScheduleProfileName || ProfileBound(mib, name) ? snmp::error::GenErr
                                                                              : snmp::error::NoError;
    };
    spec.created = AddClassRows;
    spec.destroyed = RemoveClassRows;
    return spec;
}

// The class parameters: written in rows the device made, never created by the manager.
int32_t SetClassParam(MibStore& mib, const Oid& name, const AsnValue& value, bool apply)
{
    // An absent object gives noSuchName, so this handler never creates class rows.
    if (!mib.Get(name))
        return snmp::error::NoSuchName;
    if (value.type != snmp::asn::Integer || value.number < 0 || value.number > ScheduleParamLimit)
        return snmp::error::BadValue;
    if (apply)
        mib.Set(name, value);
    return snmp::error::NoError;
}

// A port's profile: one the device holds, on a port the device has.
int32_t SetPortProfile(MibStore& mib, const Oid& name, const AsnValue& value, bool apply)
{
    if (!mib.Get(name))
        return snmp::error::NoSuchName;
    if (value.type != snmp::asn::OctetString || !ProfileExists(mib, value.bytes))
        return snmp::error::BadValue;
    if (apply)
        mib.Set(name, value);
    return snmp::error::NoError;
}

}  // namespace

void InstallAclModule(MibStore& mib, const ModelInfo&)
{
    InstallRowTable(mib, GlobalAclTable());
    InstallRowTable(mib, PortAclTable());

    const RowTableSpec profiles = ProfileTable();
    AddRow(mib, profiles, StringIndex(DefaultScheduleProfileName));
    // The seeded default profile gets its class rows here, next to the seeded row.
    AddClassRows(mib, StringIndex(DefaultScheduleProfileName));
    InstallRowTable(mib, profiles);
    mib.OnSet(ClassEntry(), SetClassParam);
    mib.OnSet(AtmLayerProfileName(), SetPortProfile);
}

void FillGlobalAcl(MibStore& mib, size_t count)
{
    const RowTableSpec spec = GlobalAclTable();
    for (size_t i = 0; i < count; ++i)
        AddRow(mib, spec, {0, 0x1a, 0, 0, static_cast<uint32_t>(i / 256), static_cast<uint32_t>(i % 256)});
}

}  // namespace devicesim
