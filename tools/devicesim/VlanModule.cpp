/*
 * Puts the simulated device's VLAN objects into a MibStore. InstallVlanTables writes VLAN 1 over
 * the factory bridge ports, bounds the name column and installs the row table that VlanTable
 * describes. It then sets the GVRP status and every factory port's dot1q row, and hooks
 * SetGvrpStatus to the global and per-port GVRP objects so that it checks every write to them.
 */
#include "tools/devicesim/VlanModule.h"

#include <cstdint>
#include <vector>

#include "snmp/PortList.h"
#include "tools/devicesim/AtmBridgeModule.h"
#include "tools/devicesim/ConfigTables.h"
#include "tools/devicesim/DeviceSim.h"
#include "tools/devicesim/Models.h"
#include "tools/devicesim/RowTable.h"

namespace devicesim {

namespace {

using snmp::AsnValue;
using snmp::Oid;

// The factory ports are bridge ports 1 up to the number of default PVCs. After them come the
// uplinks, numbered up from FirstUplinkBridgePort: three for a model whose text starts
// "KWO_VOVE_", otherwise two.
std::vector<uint32_t> FactoryBridgePorts(const ModelInfo& model)
{
    std::vector<uint32_t> ports;
    for (uint32_t port = 1; port <= DefaultPvcs().size(); ++port)
        ports.push_back(port);
    const uint32_t uplinks = model.text.starts_with("KWO_VOVE_") ? 3 : 2;
    for (uint32_t uplink = 0; uplink < uplinks; ++uplink)
        ports.push_back(FirstUplinkBridgePort + uplink);
    return ports;
}

RowTableSpec VlanTable(MibStore& mib)
{
    RowTableSpec spec;
    spec.entry = VlanEntry();
    spec.rowStatusColumn = 20;
    spec.limit = MaxVlans;
    spec.columns[2] = {AsnValue::MakeOctets(""), {}};  // a DisplayString: its size bound is the store's
    // Each port-list column is checked by NamesOnlyBridgePorts against the store at write time.
    // The lambda holds mib by reference, so the store must outlive the installed table.
    for (const uint32_t column : {3u, 4u, 5u})
        spec.columns[column] = {AsnValue::MakeOctets(EmptyPortList()),
                                [&mib](const AsnValue& v) { return NamesOnlyBridgePorts(mib, v.bytes); }};
    spec.columns[6] = {AsnValue::MakeInteger(2), {}, false};
    spec.columns[7] = {AsnValue::MakeInteger(1), {}, false};
    spec.columns[8] = {AsnValue::MakeInteger(1), {}, false};
    // An index must be a single arc from 1 to 4095; {0}, {4096} and {1, 2} all give noSuchName.
    spec.checkIndex = [](const Oid& index) {
        return index.size() == 1 && index[0] >= 1 && index[0] <= 4095 ? snmp::error::NoError : snmp::error::NoSuchName;
    };
    // Only VLAN 1's row refuses destroy; every other index passes.
    spec.checkDestroy = [](MibStore&, const Oid& index) {
        return index == Oid{1} ? snmp::error::GenErr : snmp::error::NoError;
    };
    return spec;
}

// 1 or 2, and not the value the object already holds.
int32_t SetGvrpStatus(MibStore& mib, const Oid& name, const AsnValue& value, bool apply)
{
    // The checks run in this order: unknown object, then type and range, then the value already
    // held. So writing 2 over a held 2 gives genErr, while 3 gives badValue whatever is held. Only
    // a call with apply true stores the value.
    const auto held = mib.Get(name);
    if (!held)
        return snmp::error::NoSuchName;
    if (value.type != snmp::asn::Integer || (value.number != 1 && value.number != 2))
        return snmp::error::BadValue;
    if (value.number == held->number)
        return snmp::error::GenErr;
    if (apply)
        mib.Set(name, value);
    return snmp::error::NoError;
}

}  // namespace

Oid Dot1qGvrpStatus() { return ParseOid(".1.3.6.1.2.1.17.7.1.1.5.0"); }

void InstallVlanTables(MibStore& mib, const ModelInfo& model)
{
    const std::vector<uint32_t> ports = FactoryBridgePorts(model);
    SetVlan(mib, {1, "Default-Vlan", ports, ports});
    mib.LimitSize(Cell(VlanEntry(), 2, {}), 0, DisplayStringMaxSize);
    InstallRowTable(mib, VlanTable(mib));

    // GVRP starts at 2, so a first write of 1 succeeds and a first write of 2 is refused.
    mib.Set(Dot1qGvrpStatus(), AsnValue::MakeInteger(2));
    mib.OnSet(Dot1qGvrpStatus(), SetGvrpStatus);
    // The same handler serves column 4 of the port table, so a port's GVRP status follows the same
    // rules as the global object.
    mib.OnSet(Cell(Dot1qPortVlanEntry(), 4, {}), SetGvrpStatus);
    for (const uint32_t port : ports) {
        SetPortVlan(mib, {port, 1, 1, 2, 2});
        // Columns 5 and 6 of each factory port start as a zero Counter32 and six zero octets, both
        // read-only.
        mib.Set(Cell(Dot1qPortVlanEntry(), 5, {port}), AsnValue::MakeUnsigned(snmp::asn::Counter32, 0), Access::ReadOnly);
        mib.Set(Cell(Dot1qPortVlanEntry(), 6, {port}), AsnValue::MakeOctets(std::string(6, '\0')), Access::ReadOnly);
    }
}

}  // namespace devicesim
