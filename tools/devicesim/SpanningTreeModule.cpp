/*
 * Builds the simulated device's spanning tree objects in a MibStore and attaches a SET handler to
 * every writable one. These are the BRIDGE-MIB dot1dStp scalars and port rows, the private STP and
 * RSTP objects, the private bridge settings and the per-port MAC limit. Each Install function
 * first stores the initial values and then registers handlers. A handler receives the full object
 * name and an apply flag. When apply is false, the handler only checks the request. When it is
 * true, the handler also stores the value. The OID builders below the anonymous namespace are also
 * used by other modules, so their layouts must stay stable.
 */
#include "tools/devicesim/SpanningTreeModule.h"

#include <functional>
#include <string>

#include "tools/devicesim/AtmBridgeModule.h"
#include "tools/devicesim/DeviceSim.h"
#include "tools/devicesim/Models.h"

namespace devicesim {

namespace {

using snmp::AsnValue;
using snmp::Oid;

// Uplink n (1-based) maps to bridge port FirstUplinkBridgePort + n - 1 in the STP tables, and to
// row n in the RSTP port table.
constexpr uint32_t Uplinks = 2;  // the uplinks that have a bridge port in these tables
constexpr int32_t Enable = 1;
constexpr int32_t Disable = 2;
// SetMacLimit accepts a new limit only while the port's admin status column holds this value.
constexpr int32_t HeldDown = 2;  // the limit table's status column while a limit is changed
constexpr uint32_t MaxUplinkMacLimit = 2048;
constexpr uint32_t MaxPvcMacLimit = 256;

// Eight octets of a bridge identifier: the priority, then the bridge's MAC address.
const std::string BridgeId("\x80\x00\x00\x0e\x2e\x11\x22\x33", 8);
// The root bridge identifier, distinct from BridgeId. It is reported as the designated root in
// both the STP and RSTP objects.
const std::string RootId("\x10\x00\x00\x0e\x2e\x44\x55\x66", 8);

// Takes base by value and returns it with tail appended. For example, With({1,2}, {3,4}) gives
// {1,2,3,4}.
Oid With(Oid base, std::initializer_list<uint32_t> tail)
{
    base.insert(base.end(), tail);
    return base;
}

Oid Dot1dStp() { return ParseOid(".1.3.6.1.2.1.17.2"); }
// A dot1dStpPortEntry column (dot1dStp.15.1.column), without a row index.
Oid Dot1dStpPortColumn(uint32_t column) { return With(Dot1dStp(), {15, 1, column}); }

using Rule = std::function<bool(int64_t)>;

// Accepts 0 to high in multiples of step. With high 61440 and step 4096, 32768 (8 × 4096) passes,
// while 4097 and 65536 fail.
bool InSteps(int64_t value, int64_t high, int64_t step) { return value >= 0 && value <= high && value % step == 0; }
// Both bounds are inclusive.
Rule Between(int64_t low, int64_t high) { return [low, high](int64_t v) { return v >= low && v <= high; }; }
Rule OneOf(int64_t a, int64_t b) { return [a, b](int64_t v) { return v == a || v == b; }; }

// An INTEGER object of `mib` that takes the values `rule` passes.
void OnInteger(MibStore& mib, const Oid& name, Rule rule)
{
    // The object must already exist, so a SET on an index or scalar that was never installed gives
    // noSuchName rather than creating it.
    mib.OnSet(name, [rule](MibStore& store, const Oid& oid, const AsnValue& value, bool apply) {
        if (!store.Get(oid))
            return snmp::error::NoSuchName;
        if (value.type != snmp::asn::Integer || !rule(value.number))
            return snmp::error::BadValue;
        if (apply)
            store.Set(oid, value);
        return snmp::error::NoError;
    });
}

// A status that the device refuses to set to the state it already holds.
void OnStatus(MibStore& mib, const Oid& name)
{
    // Unlike OnInteger, this handler reads the held value first. For example, with the status at
    // 1, a SET of 1 gives genErr and a SET of 2 is stored.
    mib.OnSet(name, [](MibStore& store, const Oid& oid, const AsnValue& value, bool apply) {
        const auto held = store.Get(oid);
        if (!held)
            return snmp::error::NoSuchName;
        if (value.type != snmp::asn::Integer || (value.number != Enable && value.number != Disable))
            return snmp::error::BadValue;
        if (held->number == value.number)
            return snmp::error::GenErr;
        if (apply)
            store.Set(oid, value);
        return snmp::error::NoError;
    });
}

// A reset: takes 1 and keeps nothing.
void OnReset(MibStore& mib, const Oid& name)
{
    // The value is never stored, so a later GET still returns the installed value.
    mib.OnSet(name, [](MibStore& store, const Oid& oid, const AsnValue& value, bool) {
        if (!store.Get(oid))
            return snmp::error::NoSuchName;
        return value.type == snmp::asn::Integer && value.number == 1 ? snmp::error::NoError : snmp::error::BadValue;
    });
}

// Registered on the limit column itself, so name must be exactly one sub-identifier longer than
// the column (the bridge port) and must already exist.
int32_t SetMacLimit(MibStore& mib, const Oid& name, const AsnValue& value, bool apply)
{
    const Oid& column = BridgePortMacLimit();
    if (name.size() != column.size() + 1 || !mib.Get(name))
        return snmp::error::NoSuchName;
    const uint32_t bridgePort = name.back();
    const auto status = mib.Get(With(BridgePortAdminStatus(), {bridgePort}));
    // A missing status row counts the same as one that is not held down.
    if (!status || status->number != HeldDown)
        return snmp::error::GenErr;
    // Ports from FirstUplinkBridgePort upward are uplinks, capped at 2048. Lower ports are capped
    // at 256, and 0 is always rejected.
    const uint32_t high = bridgePort >= FirstUplinkBridgePort ? MaxUplinkMacLimit : MaxPvcMacLimit;
    if (value.number < 1 || value.number > high)
        return snmp::error::BadValue;
    // The sum runs in 64 bits over the new value plus every other row's current limit. Suppose the
    // other rows add up to MacLimitTotal − 100. Then 100 is accepted and 101 gives genErr.
    uint64_t total = static_cast<uint64_t>(value.number);
    for (const auto& object : mib.Subtree(column))
        if (object.name != name)
            total += static_cast<uint32_t>(object.value.number);
    if (total > MacLimitTotal)
        return snmp::error::GenErr;
    if (apply)
        mib.Set(name, value);
    return snmp::error::NoError;
}

void InstallStp(MibStore& mib)
{
    // Stores dot1dStp scalar `column`, read-only unless access says otherwise.
    const auto integer = [&mib](uint32_t column, int32_t v, Access access = Access::ReadOnly) {
        mib.Set(Dot1dStpScalar(column), AsnValue::MakeInteger(v), access);
    };
    // Columns 3 to 11 are fixed status values: the top-change time and count, the designated root,
    // root cost, root port, and the current timers. Only the priority (2) and the bridge timers
    // (12 to 14) are writable.
    integer(1, 3);  // ieee8021d
    integer(2, DefaultStpPriority, Access::ReadWrite);
    mib.Set(Dot1dStpScalar(3), AsnValue::MakeUnsigned(snmp::asn::TimeTicks, 9006100), Access::ReadOnly);
    mib.Set(Dot1dStpScalar(4), AsnValue::MakeUnsigned(snmp::asn::Counter32, 7), Access::ReadOnly);
    mib.Set(Dot1dStpScalar(5), AsnValue::MakeOctets(RootId), Access::ReadOnly);
    integer(6, 19);
    // The root port is reported as the first uplink's bridge port.
    integer(7, static_cast<int32_t>(FirstUplinkBridgePort));
    integer(8, 2000);
    integer(9, 200);
    integer(10, 100);
    integer(11, 1500);
    integer(12, DefaultBridgeMaxAge, Access::ReadWrite);
    integer(13, DefaultBridgeHelloTime, Access::ReadWrite);
    integer(14, DefaultBridgeForwardDelay, Access::ReadWrite);
    // The priority takes 0 to 61440 in steps of 4096. The timers are in hundredths of a second, so
    // 600 to 4000 covers 6 to 40 seconds.
    OnInteger(mib, Dot1dStpScalar(2), [](int64_t v) { return InSteps(v, 61440, 4096); });
    OnInteger(mib, Dot1dStpScalar(12), Between(600, 4000));
    OnInteger(mib, Dot1dStpScalar(13), Between(100, 1000));
    OnInteger(mib, Dot1dStpScalar(14), Between(400, 3000));

    // dot1dStpPortTable of the uplinks: port, priority, state (5 forwarding), enable, path cost.
    for (uint32_t uplink = 1; uplink <= Uplinks; ++uplink) {
        // For uplinks 1 and 2, this gives bridge ports FirstUplinkBridgePort and
        // FirstUplinkBridgePort + 1.
        const uint32_t port = FirstUplinkBridgePort + uplink - 1;
        mib.Set(With(Dot1dStpPortColumn(1), {port}), AsnValue::MakeInteger(static_cast<int32_t>(port)), Access::ReadOnly);
        mib.Set(With(Dot1dStpPortColumn(2), {port}), AsnValue::MakeInteger(128));
        mib.Set(With(Dot1dStpPortColumn(3), {port}), AsnValue::MakeInteger(5), Access::ReadOnly);
        mib.Set(With(Dot1dStpPortColumn(4), {port}), AsnValue::MakeInteger(Enable));
        mib.Set(With(Dot1dStpPortColumn(5), {port}), AsnValue::MakeInteger(19));
    }

    mib.Set(DslamStpStatus(), AsnValue::MakeInteger(Enable));
    mib.Set(DslamStpReset(), AsnValue::MakeInteger(1));
    OnStatus(mib, DslamStpStatus());
    OnReset(mib, DslamStpReset());
    for (uint32_t uplink = 1; uplink <= Uplinks; ++uplink) {
        const uint32_t port = FirstUplinkBridgePort + uplink - 1;
        mib.Set(UplinkStpColumn(1, port), AsnValue::MakeInteger(Enable));
        mib.Set(UplinkStpColumn(2, port), AsnValue::MakeInteger(1));
    }
    // Registered on the status and reset columns of the uplink STP table, so the handler applies
    // to each row created just above by UplinkStpColumn.
    OnStatus(mib, PrivateOid(".3.11.1.1"));
    OnReset(mib, PrivateOid(".3.11.1.2"));
}

void InstallRstp(MibStore& mib)
{
    // Stores RSTP scalar n, read-only unless access says otherwise.
    const auto scalar = [&mib](uint32_t n, AsnValue v, Access access = Access::ReadOnly) {
        mib.Set(RstpScalar(n), std::move(v), access);
    };
    scalar(1, AsnValue::MakeInteger(1), Access::ReadWrite);
    scalar(2, AsnValue::MakeInteger(2), Access::ReadWrite);
    scalar(3, AsnValue::MakeOctets(BridgeId));
    scalar(4, AsnValue::MakeInteger(DefaultStpPriority), Access::ReadWrite);
    scalar(5, AsnValue::MakeUnsigned(snmp::asn::TimeTicks, 123400));
    scalar(6, AsnValue::MakeOctets(RootId));
    scalar(7, AsnValue::MakeInteger(1));
    scalar(8, AsnValue::MakeInteger(20));
    scalar(9, AsnValue::MakeInteger(2));
    scalar(10, AsnValue::MakeInteger(1));
    scalar(11, AsnValue::MakeInteger(15));
    scalar(12, AsnValue::MakeInteger(20), Access::ReadWrite);
    scalar(13, AsnValue::MakeInteger(2), Access::ReadWrite);
    scalar(14, AsnValue::MakeInteger(15), Access::ReadWrite);
    OnInteger(mib, RstpScalar(1), OneOf(0, 1));
    OnInteger(mib, RstpScalar(2), OneOf(0, 2));
    OnInteger(mib, RstpScalar(4), [](int64_t v) { return InSteps(v, 61440, 4096); });
    // The RSTP timers are whole seconds, the same 6 to 40, 1 to 10 and 4 to 30 second ranges as
    // the dot1dStp timers at 12 to 14.
    OnInteger(mib, RstpScalar(12), Between(6, 40));
    OnInteger(mib, RstpScalar(13), Between(1, 10));
    OnInteger(mib, RstpScalar(14), Between(4, 30));

    // The RSTP port table is indexed by uplink number (1, 2), not by bridge port.
    for (uint32_t uplink = 1; uplink <= Uplinks; ++uplink) {
        const auto column = [&mib, uplink](uint32_t c, AsnValue v, Access access = Access::ReadOnly) {
            mib.Set(RstpPortColumn(c, uplink), std::move(v), access);
        };
        column(1, AsnValue::MakeInteger(static_cast<int32_t>(uplink)));
        // Columns 2 and 10 hold 0x8000 + uplink, so uplink 1 shows 32769 and uplink 2 shows 32770.
        column(2, AsnValue::MakeInteger(static_cast<int32_t>(0x8000 + uplink)));
        column(3, AsnValue::MakeInteger(128), Access::ReadWrite);
        column(4, AsnValue::MakeInteger(4));
        column(5, AsnValue::MakeInteger(1), Access::ReadWrite);
        column(6, AsnValue::MakeInteger(20000), Access::ReadWrite);
        column(7, AsnValue::MakeOctets(RootId));
        column(8, AsnValue::MakeInteger(0));
        column(9, AsnValue::MakeOctets(BridgeId));
        column(10, AsnValue::MakeInteger(static_cast<int32_t>(0x8000 + uplink)));
        column(11, AsnValue::MakeInteger(0), Access::ReadWrite);
    }
    // The RSTP port entry prefix, so With(port, {c}) is the same column prefix that
    // RstpPortColumn(c, uplink) extends with the uplink.
    const Oid port = PrivateOid2(".4.2.1");
    // The port priority takes 0 to 240 in steps of 16. For example, 128 passes and 130 fails.
    OnInteger(mib, With(port, {3}), [](int64_t v) { return InSteps(v, 240, 16); });
    OnInteger(mib, With(port, {5}), OneOf(0, 1));
    OnInteger(mib, With(port, {6}), Between(1, 200000000));
    OnInteger(mib, With(port, {11}), OneOf(0, 1));
}

void InstallBridgeInfo(MibStore& mib)
{
    // values[n - 1] is the initial value of setting n. The three aging times are followed by the
    // values of settings 4 to 10.
    const int32_t values[] = {DefaultDslAgingTime, DefaultDownlinkAgingTime, DefaultUplinkAgingTime, 1, 1, 1, 2, 2, 1, 1};
    // Only settings 8 and 10 are read-only, and they are the only ones left without a SET handler.
    for (uint32_t n = 1; n <= 10; ++n)
        mib.Set(BridgeInfoScalar(n), AsnValue::MakeInteger(values[n - 1]),
                n == 8 || n == 10 ? Access::ReadOnly : Access::ReadWrite);
    for (uint32_t n : {1u, 2u, 3u})
        OnInteger(mib, BridgeInfoScalar(n), Between(10, 1000000));
    for (uint32_t n : {4u, 5u, 6u, 7u, 9u})
        OnInteger(mib, BridgeInfoScalar(n), OneOf(Enable, Disable));
}

}  // namespace

// For example, column 12 gives dot1dStp.12.0.
Oid Dot1dStpScalar(uint32_t column) { return With(Dot1dStp(), {column, 0}); }
Oid DslamStpStatus() { return PrivateOid(".3.10.1.0"); }
Oid DslamStpReset() { return PrivateOid(".3.10.2.0"); }
Oid UplinkStpColumn(uint32_t column, uint32_t bridgePort)
{
    // bridgePort is appended last as the row index, such as ".3.11.1.1." followed by the first
    // uplink's bridge port for that uplink's status.
    return PrivateOid(".3.11.1." + std::to_string(column) + "." + std::to_string(bridgePort));
}
Oid RstpScalar(uint32_t n) { return PrivateOid2(".4.1." + std::to_string(n) + ".0"); }
Oid RstpPortColumn(uint32_t column, uint32_t uplink)
{
    return PrivateOid2(".4.2.1." + std::to_string(column) + "." + std::to_string(uplink));
}
Oid BridgeInfoScalar(uint32_t n) { return PrivateOid(".3.5." + std::to_string(n) + ".0"); }

// The model is not consulted; every model gets the same objects.
void InstallSpanningTreeModule(MibStore& mib, const ModelInfo&)
{
    InstallStp(mib);
    InstallRstp(mib);
    InstallBridgeInfo(mib);
    // Registered on the limit column, so SetMacLimit sees each row's full name.
    mib.OnSet(BridgePortMacLimit(), SetMacLimit);
}

}  // namespace devicesim
