/*
 * Models the ATM and bridge stack above each DSL line. Each port has an ATM layer, PVCs sit on
 * that layer, an EOA interface sits on each PVC's AAL5 interface, and a bridge port sits on each
 * EOA interface; uplink bridge ports and IPoA route gateways are added too. Each layer's row
 * status handler refuses to create a row without the layer below, and refuses to destroy one while
 * a layer above still names it, found by scanning a column for the referring ifIndex. Every
 * handler gets an apply flag: when false it only checks, and when true it also writes; the MAC
 * limit total is checked only when apply is false. SetPvcs clears the whole PVC-to-bridge chain
 * before rebuilding it from a list, so calling it again replaces the chain.
 */
#include "tools/devicesim/AtmBridgeModule.h"

#include <string>

#include "tools/devicesim/ConfigTables.h"
#include "tools/devicesim/DeviceSim.h"
#include "tools/devicesim/Models.h"
#include "tools/devicesim/RowTable.h"

namespace devicesim {

namespace {

using namespace row_status;

using snmp::AsnValue;
using snmp::Oid;

// Three-uplink models number each interface one higher, so this offset is added to every ifIndex
// base.
uint32_t Offset(const ModelInfo& model) { return IsThreeUplink(model) ? 1 : 0; }

// Both overloads return the column with the index appended; for example, a column plus {152, 0,
// 35} names that PVC's cell.
Oid Row(Oid column, std::initializer_list<uint32_t> index)
{
    column.insert(column.end(), index);
    return column;
}

Oid Row(Oid column, const Oid& index)
{
    column.insert(column.end(), index.begin(), index.end());
    return column;
}

// The columns of the stack, each as a function so that the enterprise number is read once used.
#define STACK_COLUMN(name, text)            \
    const Oid& name()                       \
    {                                       \
        static const Oid oid = text;        \
        return oid;                         \
    }
STACK_COLUMN(AtmLayerLowerIfIndex, PrivateOid(".1.2.1.1"))
STACK_COLUMN(AtmLayerScheduleProfile, PrivateOid(".1.2.1.7"))
STACK_COLUMN(AtmLayerRowStatus, PrivateOid(".1.2.1.10"))
STACK_COLUMN(PvcOamLoopbackLocation, PrivateOid(".1.4.1.3"))
STACK_COLUMN(PvcAal5IfIndex, PrivateOid(".1.4.1.12"))
STACK_COLUMN(PvcMode, PrivateOid(".1.4.1.13"))
STACK_COLUMN(EoaLowerIfIndex, PrivateOid(".4.1.1.2"))
STACK_COLUMN(EoaRowStatus, PrivateOid(".4.1.1.8"))
STACK_COLUMN(IpoaRouteGateway, PrivateOid(".6.4.1.4"))
STACK_COLUMN(AtmVccAal5EncapsType, ParseOid(".1.3.6.1.2.1.37.1.7.1.11"))
STACK_COLUMN(AtmVclRowStatus, ParseOid(".1.3.6.1.2.1.37.1.7.1.13"))
STACK_COLUMN(Dot1dTpPortInFrames, ParseOid(".1.3.6.1.2.1.17.4.4.1.3"))
STACK_COLUMN(Dot1dTpPortOutFrames, ParseOid(".1.3.6.1.2.1.17.4.4.1.4"))
STACK_COLUMN(Dot1dTpPortInDiscards, ParseOid(".1.3.6.1.2.1.17.4.4.1.5"))
STACK_COLUMN(Dot1dPortDefaultUserPriority, ParseOid(".1.3.6.1.2.1.17.6.1.2.1.1.1"))
STACK_COLUMN(Dot1dTrafficClass, ParseOid(".1.3.6.1.2.1.17.6.1.2.3.1.2"))

constexpr int32_t Up = 1;
constexpr int32_t Down = 2;
// Each bridge port has one traffic class row per user priority, 0 to 7.
constexpr uint32_t UserPriorities = 8;
// The OAM loopback location is always exactly this many octets: creation defaults, SetPvcs values
// and the LimitSize bound all use it.
constexpr size_t OamLocationOctets = 16;
// The schedule profile every port's ATM interface is bound to until another is chosen.
const char* const DefaultScheduleProfile = "SPPROFILE";

// Port 1's ATM interface is ifIndex 149, or 150 on three-uplink models; port 3 on a three-uplink
// model gives 152.
uint32_t AtmIfIndexOf(const ModelInfo& model, int32_t port)
{
    return 149 + Offset(model) + static_cast<uint32_t>(port - 1);
}

// The index of `name` under `column`.
Oid IndexOf(const Oid& column, const Oid& name) { return Oid(name.begin() + static_cast<std::ptrdiff_t>(column.size()), name.end()); }

bool Has(const MibStore& mib, const Oid& name) { return mib.Get(name).has_value(); }

// Whether any object of `column` holds the number `value`.
bool ColumnHolds(const MibStore& mib, const Oid& column, int64_t value)
{
    // This is a linear scan; the length test skips any object stored at the column OID itself.
    // Only numbers are compared, not types, so SetEoaLowerIfIndex can match a Gauge32 value
    // against the INTEGER AAL5 ifIndexes.
    for (const auto& object : mib.Subtree(column))
        if (object.name.size() > column.size() && object.value.number == value)
            return true;
    return false;
}

// A value given only where the row does not hold one yet (a default, or one kept from before).
void SetIfMissing(MibStore& mib, const Oid& name, const AsnValue& value)
{
    if (!Has(mib, name))
        mib.Set(name, value);
}

// An interface column's value: of `type`, in a row of `indexLength` sub-identifiers, and named
// by no other row of the column.
bool FreeInterface(const MibStore& mib, const Oid& column, const Oid& name, const AsnValue& value, size_t indexLength,
                   uint8_t type)
{
    // The index must have exactly indexLength sub-identifiers: 3 for a PVC (ATM ifIndex, vpi,
    // vci), and 1 for EOA rows and bridge ports.
    return IndexOf(column, name).size() == indexLength && value.type == type && !ColumnHolds(mib, column, value.number);
}

std::vector<Oid> BridgePortColumnsOf(uint32_t bridgePort)
{
    // Lists the sixteen objects a bridge port can hold: eight single objects plus one traffic
    // class per priority. SetBridgePortStatus removes exactly these on destroy.
    std::vector<Oid> names = {Row(BridgePortRowStatus(), {bridgePort}),    Row(Dot1dBasePortIfIndex(), {bridgePort}),
                              Row(BridgePortMacLimit(), {bridgePort}),     Row(BridgePortAdminStatus(), {bridgePort}),
                              Row(Dot1dPortDefaultUserPriority(), {bridgePort}), Row(Dot1dTpPortInFrames(), {bridgePort}),
                              Row(Dot1dTpPortOutFrames(), {bridgePort}),   Row(Dot1dTpPortInDiscards(), {bridgePort})};
    for (uint32_t priority = 0; priority < UserPriorities; ++priority)
        names.push_back(Row(Dot1dTrafficClass(), {bridgePort, priority}));
    return names;
}

// What a bridge port has besides its interface and row status; `admin` only when it has none.
void AddBridgePortObjects(MibStore& mib, uint32_t bridgePort, uint32_t macLimit, uint32_t in, uint32_t out,
                          uint32_t discards)
{
    // The MAC limit and admin status keep any value already present, such as an admin status set
    // before the row was created. Priority and traffic classes are reset to 0, and the counters
    // are rewritten as read-only, on every call.
    SetIfMissing(mib, Row(BridgePortMacLimit(), {bridgePort}), AsnValue::MakeUnsigned(snmp::asn::Gauge32, macLimit));
    SetIfMissing(mib, Row(BridgePortAdminStatus(), {bridgePort}), AsnValue::MakeInteger(Up));
    mib.Set(Row(Dot1dPortDefaultUserPriority(), {bridgePort}), AsnValue::MakeInteger(0));
    for (uint32_t priority = 0; priority < UserPriorities; ++priority)
        mib.Set(Row(Dot1dTrafficClass(), {bridgePort, priority}), AsnValue::MakeInteger(0));
    mib.Set(Row(Dot1dTpPortInFrames(), {bridgePort}), AsnValue::MakeUnsigned(snmp::asn::Counter32, in), Access::ReadOnly);
    mib.Set(Row(Dot1dTpPortOutFrames(), {bridgePort}), AsnValue::MakeUnsigned(snmp::asn::Counter32, out), Access::ReadOnly);
    mib.Set(Row(Dot1dTpPortInDiscards(), {bridgePort}), AsnValue::MakeUnsigned(snmp::asn::Counter32, discards),
            Access::ReadOnly);
}

std::vector<Oid> VclColumnsOf(const Oid& index)
{
    // The five objects of a PVC row, all removed together when it is destroyed.
    return {Row(AtmVclRowStatus(), index), Row(AtmVccAal5EncapsType(), index), Row(PvcAal5IfIndex(), index),
            Row(PvcMode(), index), Row(PvcOamLoopbackLocation(), index)};
}

// The parts of a row status SET common to the layers. `exists`: the row existed before this
// binding. A create of a row made earlier in the same request (the combined SET) activates it.
int32_t CheckRowStatus(const AsnValue& value, bool exists)
{
    // Create and destroy pass here whether or not the row exists, and each caller decides what
    // that means. active or notInService on a missing row gets noSuchName. Any other value, such
    // as notReady, gets badValue.
    if (value.type != snmp::asn::Integer)
        return snmp::error::BadValue;
    switch (value.number) {
    case CreateAndGo:
    case CreateAndWait:
    case Destroy:
        return snmp::error::NoError;
    case Active:
    case NotInService:
        return exists ? snmp::error::NoError : snmp::error::NoSuchName;
    default:
        return snmp::error::BadValue;
    }
}

// While validating, a create of an existing row is refused; while applying, the row can only
// exist because this request made it.
int32_t CreateStatus(bool exists, bool apply)
{
    return exists && !apply ? snmp::error::BadValue : snmp::error::NoError;
}

// What a created row's status becomes: active after createAndGo, notInService after createAndWait.
AsnValue CreatedStatus(const AsnValue& value)
{
    return AsnValue::MakeInteger(value.number == CreateAndGo ? Active : NotInService);
}

int32_t SetAtmLayerStatus(MibStore& mib, const Oid& name, const AsnValue& value, bool apply)
{
    // The index is the ATM interface's ifIndex alone.
    const Oid index = IndexOf(AtmLayerRowStatus(), name);
    if (index.size() != 1)
        return snmp::error::NoSuchName;
    const bool exists = Has(mib, name);
    if (int32_t status = CheckRowStatus(value, exists))
        return status;
    // Destroying an absent row succeeds and does nothing.
    if (value.number == Destroy) {
        if (!exists)
            return snmp::error::NoError;
        // Any VCL row whose index starts with this ATM ifIndex blocks the destroy.
        for (const auto& object : mib.Subtree(Row(AtmVclRowStatus(), index)))
            if (object.name.size() > AtmVclRowStatus().size())
                return snmp::error::GenErr;  // PVCs stand on it
        if (apply) {
            // Only the status, lower ifIndex and schedule profile are removed. ifAdminStatus
            // stays, and a later create keeps it through SetIfMissing.
            mib.Remove(name);
            mib.Remove(Row(AtmLayerLowerIfIndex(), index));
            mib.Remove(Row(AtmLayerScheduleProfile(), index));
        }
        return snmp::error::NoError;
    }
    if (value.number == CreateAndGo || value.number == CreateAndWait) {
        if (int32_t status = CreateStatus(exists, apply))
            return status;
        if (apply) {
            mib.Set(name, CreatedStatus(value));
            // A new ATM layer is admin up and bound to the default schedule profile, unless those
            // values were already given.
            SetIfMissing(mib, Row(IfAdminStatus(), index), AsnValue::MakeInteger(Up));
            SetIfMissing(mib, Row(AtmLayerScheduleProfile(), index), AsnValue::MakeOctets(DefaultScheduleProfile));
        }
        return snmp::error::NoError;
    }
    // active and notInService only replace the stored status; CheckRowStatus has already required
    // the row to exist.
    if (apply)
        mib.Set(name, value);
    return snmp::error::NoError;
}

int32_t SetVclStatus(MibStore& mib, const Oid& name, const AsnValue& value, bool apply)
{
    // The index is the ATM ifIndex, vpi and vci, for example 149.0.35.
    const Oid index = IndexOf(AtmVclRowStatus(), name);
    if (index.size() != 3)
        return snmp::error::NoSuchName;
    const bool exists = Has(mib, name);
    if (int32_t status = CheckRowStatus(value, exists))
        return status;
    const Oid aal5 = Row(PvcAal5IfIndex(), index);
    switch (value.number) {
    case Destroy: {
        if (!exists)
            return snmp::error::NoError;
        // The PVC counts as in use when any EOA row's lower ifIndex equals its AAL5 ifIndex.
        const auto pvcIfIndex = mib.Get(aal5);
        if (pvcIfIndex && ColumnHolds(mib, EoaLowerIfIndex(), pvcIfIndex->number))
            return snmp::error::GenErr;  // an EOA interface stands on it
        if (apply)
            for (const Oid& column : VclColumnsOf(index))
                mib.Remove(column);
        return snmp::error::NoError;
    }
    case CreateAndGo:
    case CreateAndWait:
        if (int32_t status = CreateStatus(exists, apply))
            return status;
        // index[0] is the ATM ifIndex, so a PVC can only be made on an existing ATM layer row.
        if (!Has(mib, Row(AtmLayerRowStatus(), {index[0]})))
            return snmp::error::GenErr;  // no ATM layer below
        if (apply) {
            mib.Set(name, CreatedStatus(value));
            // A new PVC gets encapsulation 7, a one-octet mode Bits value and an all-zero OAM
            // location, but no AAL5 ifIndex; it cannot become active until one is given.
            SetIfMissing(mib, Row(AtmVccAal5EncapsType(), index), AsnValue::MakeInteger(7));
            SetIfMissing(mib, Row(PvcMode(), index), AsnValue::MakeOctets(std::string(1, '\x80'), snmp::asn::Bits));
            SetIfMissing(mib, Row(PvcOamLoopbackLocation(), index),
                         AsnValue::MakeOctets(std::string(OamLocationOctets, '\0')));
        }
        return snmp::error::NoError;
    case Active:
        // Activation needs the AAL5 ifIndex, which comes only from SetPvcAal5IfIndex or SetPvcs.
        if (!Has(mib, aal5))
            return snmp::error::BadValue;  // not ready: no AAL5 interface
        [[fallthrough]];
    default:
        if (apply)
            mib.Set(name, value);
        return snmp::error::NoError;
    }
}

// The AAL5 interface of a PVC: given once, before or while its row is made, and never in use.
int32_t SetPvcAal5IfIndex(MibStore& mib, const Oid& name, const AsnValue& value, bool apply)
{
    // The value must be a positive INTEGER, in a three-part index, and not used by another PVC.
    // The cell must not hold a value yet, so the value can be given only once; it is stored
    // read-only. The VCL row does not have to exist.
    if (!FreeInterface(mib, PvcAal5IfIndex(), name, value, 3, snmp::asn::Integer) || value.number <= 0 ||
        Has(mib, name))
        return snmp::error::BadValue;
    if (apply)
        mib.Set(name, value, Access::ReadOnly);
    return snmp::error::NoError;
}

int32_t SetEoaStatus(MibStore& mib, const Oid& name, const AsnValue& value, bool apply)
{
    // EOA rows are indexed by their own ifIndex.
    const Oid index = IndexOf(EoaRowStatus(), name);
    if (index.size() != 1)
        return snmp::error::NoSuchName;
    const bool exists = Has(mib, name);
    if (int32_t status = CheckRowStatus(value, exists))
        return status;
    switch (value.number) {
    case Destroy:
        if (!exists)
            return snmp::error::NoError;
        // index[0] is the EOA ifIndex, and any bridge port naming it blocks the destroy.
        if (ColumnHolds(mib, Dot1dBasePortIfIndex(), index[0]))
            return snmp::error::GenErr;  // a bridge port stands on it
        if (apply) {
            // Destroy removes the status, lower ifIndex and ifAdminStatus together.
            mib.Remove(name);
            mib.Remove(Row(EoaLowerIfIndex(), index));
            mib.Remove(Row(IfAdminStatus(), index));
        }
        return snmp::error::NoError;
    case CreateAndGo:
    case CreateAndWait:
        if (int32_t status = CreateStatus(exists, apply))
            return status;
        if (apply) {
            mib.Set(name, CreatedStatus(value));
            // An EOA interface created this way starts admin down unless a status was already
            // given; SetPvcs instead brings its EOA interfaces up.
            SetIfMissing(mib, Row(IfAdminStatus(), index), AsnValue::MakeInteger(Down));
        }
        return snmp::error::NoError;
    case Active:
        // Activation needs a lower interface.
        if (!Has(mib, Row(EoaLowerIfIndex(), index)))
            return snmp::error::BadValue;
        [[fallthrough]];
    default:
        if (apply)
            mib.Set(name, value);
        return snmp::error::NoError;
    }
}

// The EOA interface's lower interface: a PVC's AAL5 interface that no other EOA row uses, sent
// as Gauge32; not changed once given.
int32_t SetEoaLowerIfIndex(MibStore& mib, const Oid& name, const AsnValue& value, bool apply)
{
    // The value must be a Gauge32 in a one-part index, not be any other EOA row's lower interface,
    // and equal some PVC's AAL5 ifIndex. The row must not already have a lower interface.
    if (!FreeInterface(mib, EoaLowerIfIndex(), name, value, 1, snmp::asn::Gauge32) || Has(mib, name) ||
        !ColumnHolds(mib, PvcAal5IfIndex(), value.number))
        return snmp::error::BadValue;
    if (apply)
        mib.Set(name, value);
    return snmp::error::NoError;
}

// A new bridge port's interface: an EOA interface that no other bridge port uses.
int32_t SetBasePortIfIndex(MibStore& mib, const Oid& name, const AsnValue& value, bool apply)
{
    // The value is used as a sub-identifier to look up the EOA row it names, which must exist.
    if (!FreeInterface(mib, Dot1dBasePortIfIndex(), name, value, 1, snmp::asn::Integer) ||
        !Has(mib, Row(EoaRowStatus(), {static_cast<uint32_t>(value.number)})))
        return snmp::error::BadValue;
    if (apply)
        mib.Set(name, value, Access::ReadOnly);
    return snmp::error::NoError;
}

// Sums the MAC limits of every bridge port, uplinks included. Each value is read as 32 bits and
// added into 64, so the total cannot wrap.
uint64_t MacLimitSum(const MibStore& mib)
{
    uint64_t sum = 0;
    for (const auto& object : mib.Subtree(BridgePortMacLimit()))
        if (object.name.size() > BridgePortMacLimit().size())
            sum += static_cast<uint32_t>(object.value.number);
    return sum;
}

int32_t SetBridgePortStatus(MibStore& mib, const Oid& name, const AsnValue& value, bool apply)
{
    const Oid index = IndexOf(BridgePortRowStatus(), name);
    if (index.size() != 1)
        return snmp::error::NoSuchName;
    const uint32_t bridgePort = index[0];
    const bool exists = Has(mib, name);
    if (int32_t status = CheckRowStatus(value, exists))
        return status;
    switch (value.number) {
    case Destroy:
        // Destroy never fails here. An absent row is a no-op, and an existing one loses every
        // object from BridgePortColumnsOf.
        if (exists && apply)
            for (const Oid& column : BridgePortColumnsOf(bridgePort))
                mib.Remove(column);
        return snmp::error::NoError;
    case CreateAndGo:
    case CreateAndWait:
        if (int32_t status = CreateStatus(exists, apply))
            return status;
        // Only bridge ports 1 to MaxPvcs, the range SetPvcs gives PVCs, can be created.
        if (bridgePort < 1 || bridgePort > MaxPvcs)
            return snmp::error::BadValue;
        // When apply is false, adding NewBridgePortMacLimit must keep the sum of all limits within
        // MacLimitTotal, or the create gets genErr.
        if (!apply && MacLimitSum(mib) + NewBridgePortMacLimit > MacLimitTotal)
            return snmp::error::GenErr;
        if (apply) {
            mib.Set(name, CreatedStatus(value));
            // A created port starts with zero frame counters and the new-port MAC limit, unless a
            // limit was given first.
            AddBridgePortObjects(mib, bridgePort, NewBridgePortMacLimit, 0, 0, 0);
        }
        return snmp::error::NoError;
    default:
        if (apply)
            mib.Set(name, value);
        return snmp::error::NoError;
    }
}

// Enable (1) or disable (2); given with a new bridge port before its row exists.
int32_t SetBridgePortAdminStatus(MibStore& mib, const Oid& name, const AsnValue& value, bool apply)
{
    // The row need not exist, so a create request can carry the admin status in either order. If
    // the status comes first, SetIfMissing on create keeps it; if it comes after, it overwrites
    // the default.
    if (value.type != snmp::asn::Integer || (value.number != Up && value.number != Down))
        return snmp::error::BadValue;
    if (IndexOf(BridgePortAdminStatus(), name).size() != 1)
        return snmp::error::NoSuchName;
    if (apply)
        mib.Set(name, value);
    return snmp::error::NoError;
}

// A user priority or traffic class of an existing bridge port, 0 to 7.
int32_t SetPriorityObject(MibStore& mib, const Oid& name, const AsnValue& value, bool apply)
{
    // Only existing objects can be set. AddBridgePortObjects creates them for each bridge port, so
    // priorities of absent ports get noSuchName.
    if (!Has(mib, name))
        return snmp::error::NoSuchName;
    if (value.type != snmp::asn::Integer || value.number < 0 || value.number >= UserPriorities)
        return snmp::error::BadValue;
    if (apply)
        mib.Set(name, value);
    return snmp::error::NoError;
}

}  // namespace

STACK_COLUMN(BridgePortRowStatus, PrivateOid(".3.1.1.1"))
STACK_COLUMN(BridgePortMacLimit, PrivateOid(".3.7.1.1"))
STACK_COLUMN(BridgePortAdminStatus, PrivateOid(".3.7.1.4"))
#undef STACK_COLUMN

std::vector<SimulatedPvc> DefaultPvcs()
{
    // SetPvcs numbers these PVCs k = 0 to 5 in this order, so the first gets bridge port 1 and the
    // AAL5 and EOA ifIndexes at their bases.
    return {
        {1, 0, 35, 7, 0x80}, {1, 8, 35, 1, 0x40}, {2, 0, 35, 7, 0x80},
        {2, 8, 35, 1, 0x40}, {3, 0, 35, 7, 0x80}, {4, 0, 35, 7, 0x80},
    };
}

std::vector<SimulatedRoute> DefaultRoutes()
{
    // Each route pairs a five-part index with a four-octet gateway, which SetRoutes stores as an
    // IpAddress.
    return {
        {{0, 0, 0, 0, 0}, std::string("\x0a\x00\x00\x01", 4)},
        {{10, 192, 168, 1, 0}, std::string("\xc0\xa8\x01\xfe", 4)},
        {{20, 10, 1, 0, 0}, std::string("\x0a\x01\x00\x01", 4)},
        {{20, 10, 2, 0, 0}, std::string("\x0a\x02\x00\x01", 4)},
    };
}

void SetRoutes(MibStore& mib, const std::vector<SimulatedRoute>& routes)
{
    // Replaces the whole gateway column, so routes not in the list disappear; the gateways are
    // read-only.
    mib.RemoveSubtree(IpoaRouteGateway());
    for (const SimulatedRoute& route : routes)
        mib.Set(Row(IpoaRouteGateway(), Oid(route.index.begin(), route.index.end())),
                AsnValue::MakeOctets(route.gateway, snmp::asn::IpAddress), Access::ReadOnly);
}

void InstallAtmBridge(MibStore& mib, const ModelInfo& model)
{
    // Line ifIndexes start at 5, or 6 on three-uplink models, so each port's ATM layer sits on its
    // own line; port 1 sits on ifIndex 5 or 6.
    const uint32_t lineBase = 5 + Offset(model);
    for (int32_t port = 1; port <= model.dslPorts; ++port) {
        mib.Set(Row(AtmLayerLowerIfIndex(), {AtmIfIndexOf(model, port)}),
                AsnValue::MakeInteger(static_cast<int32_t>(lineBase) + port - 1), Access::ReadOnly);
        mib.Set(Row(AtmLayerRowStatus(), {AtmIfIndexOf(model, port)}), AsnValue::MakeInteger(Active));
        mib.Set(Row(AtmLayerScheduleProfile(), {AtmIfIndexOf(model, port)}), AsnValue::MakeOctets(DefaultScheduleProfile));
    }
    mib.OnSet(AtmLayerRowStatus(), SetAtmLayerStatus);
    mib.OnSet(AtmVclRowStatus(), SetVclStatus);
    mib.OnSet(PvcAal5IfIndex(), SetPvcAal5IfIndex);
    mib.OnSet(EoaRowStatus(), SetEoaStatus);
    mib.OnSet(EoaLowerIfIndex(), SetEoaLowerIfIndex);
    mib.OnSet(Dot1dBasePortIfIndex(), SetBasePortIfIndex);
    mib.OnSet(BridgePortRowStatus(), SetBridgePortStatus);
    mib.OnSet(BridgePortAdminStatus(), SetBridgePortAdminStatus);
    // Both priority columns share one handler with the same 0 to 7 range.
    mib.OnSet(Dot1dPortDefaultUserPriority(), SetPriorityObject);
    mib.OnSet(Dot1dTrafficClass(), SetPriorityObject);
    // Fixes the OAM loopback location at exactly OamLocationOctets octets, both minimum and
    // maximum.
    mib.LimitSize(PvcOamLoopbackLocation(), OamLocationOctets, OamLocationOctets);
    SetPvcs(mib, model, DefaultPvcs());
    SetRoutes(mib, DefaultRoutes());
}

size_t SetPvcs(MibStore& mib, const ModelInfo& model, const std::vector<SimulatedPvc>& pvcs)
{
    // The k-th PVC (counted from 0) gets AAL5 ifIndex 197 + offset + k, EOA ifIndex 582 + offset +
    // k, and bridge port k + 1. On a two-uplink model the third PVC gets 199, 584 and bridge port
    // 3.
    const uint32_t aal5Base = 197 + Offset(model);
    const uint32_t eoaBase = 582 + Offset(model);
    // EOA ifAdminStatus objects are removed first, while EoaRowStatus still lists their ifIndexes;
    // the loop below clears that column.
    for (const auto& object : mib.Subtree(EoaRowStatus()))
        mib.Remove(Row(IfAdminStatus(), IndexOf(EoaRowStatus(), object.name)));
    // Clears every column the PVC chain and the bridge ports use, uplinks included, so
    // SetIfMissing below always installs the new values.
    for (const Oid* column :
         {&PvcAal5IfIndex(), &PvcMode(), &PvcOamLoopbackLocation(), &AtmVccAal5EncapsType(), &AtmVclRowStatus(),
          &EoaLowerIfIndex(), &EoaRowStatus(), &Dot1dBasePortIfIndex(), &BridgePortRowStatus(), &BridgePortMacLimit(),
          &BridgePortAdminStatus(), &Dot1dPortDefaultUserPriority(), &Dot1dTrafficClass(), &Dot1dTpPortInFrames(),
          &Dot1dTpPortOutFrames(), &Dot1dTpPortInDiscards()})
        mib.RemoveSubtree(*column);

    uint32_t k = 0;
    for (const SimulatedPvc& pvc : pvcs) {
        // The next PVC would take the first uplink's bridge port.
        if (k == MaxPvcs)
            break;
        const uint32_t atm = AtmIfIndexOf(model, pvc.port);
        const uint32_t aal5 = aal5Base + k;
        const uint32_t eoa = eoaBase + k;
        const uint32_t bridgePort = k + 1;
        mib.Set(Row(PvcAal5IfIndex(), {atm, pvc.vpi, pvc.vci}), AsnValue::MakeInteger(static_cast<int32_t>(aal5)),
                Access::ReadOnly);
        mib.Set(Row(PvcMode(), {atm, pvc.vpi, pvc.vci}),
                AsnValue::MakeOctets(std::string(1, static_cast<char>(pvc.modeOctet)), snmp::asn::Bits));
        mib.Set(Row(PvcOamLoopbackLocation(), {atm, pvc.vpi, pvc.vci}),
                AsnValue::MakeOctets(std::string(OamLocationOctets, '\xff')));
        mib.Set(Row(AtmVccAal5EncapsType(), {atm, pvc.vpi, pvc.vci}), AsnValue::MakeInteger(pvc.encapsType));
        mib.Set(Row(AtmVclRowStatus(), {atm, pvc.vpi, pvc.vci}), AsnValue::MakeInteger(Active));
        mib.Set(Row(EoaLowerIfIndex(), {eoa}), AsnValue::MakeUnsigned(snmp::asn::Gauge32, aal5));
        mib.Set(Row(EoaRowStatus(), {eoa}), AsnValue::MakeInteger(Active));
        mib.Set(Row(IfAdminStatus(), {eoa}), AsnValue::MakeInteger(Up));
        mib.Set(Row(Dot1dBasePortIfIndex(), {bridgePort}), AsnValue::MakeInteger(static_cast<int32_t>(eoa)),
                Access::ReadOnly);
        mib.Set(Row(BridgePortRowStatus(), {bridgePort}), AsnValue::MakeInteger(Active));
        // Frame counts that differ per PVC; the first bridge port's lie above 2^31.
        AddBridgePortObjects(mib, bridgePort, NewBridgePortMacLimit, (k == 0 ? 3000000000U : 0U) + 1000U * bridgePort,
                             800U * bridgePort, 3U * k);
        ++k;
    }
    // Uplink bridge ports start at FirstUplinkBridgePort and name ifIndexes 1 to 3, or 1 to 2.
    // They get no BridgePortRowStatus row.
    const uint32_t uplinks = IsThreeUplink(model) ? 3 : 2;
    for (uint32_t uplink = 1; uplink <= uplinks; ++uplink) {
        const uint32_t bridgePort = FirstUplinkBridgePort + uplink - 1;
        mib.Set(Row(Dot1dBasePortIfIndex(), {bridgePort}), AsnValue::MakeInteger(static_cast<int32_t>(uplink)),
                Access::ReadOnly);
        // Uplinks take UplinkMacLimit, which counts toward MacLimitSum; uplink 2 starts with
        // 100000 frames in, 80000 out and 2 discards.
        AddBridgePortObjects(mib, bridgePort, UplinkMacLimit, 50000U * uplink, 40000U * uplink, uplink);
    }
    // Returns how many PVCs were installed, which is fewer than the list's length when the list
    // exceeds MaxPvcs.
    return k;
}

}  // namespace devicesim
