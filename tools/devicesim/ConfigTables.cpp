/*
 * Names the OIDs of the configuration tables and writes whole rows of them into a MibStore. Cell
 * builds each object name as entry.column.index. Row setters convert bridge-port vectors through
 * the shared snmp/PortList.h codec and store each column with MibStore::Set. The VLAN setter keeps
 * columns the device already holds and only fills them when the row is new. NamesOnlyBridgePorts
 * checks a port list against the device's dot1dBasePortIfIndex rows.
 */
#include "tools/devicesim/ConfigTables.h"

#include <arpa/inet.h>

#include "platform/snmp/Enterprise.h"
#include "snmp/PortList.h"
#include "tools/devicesim/BridgeBasePort.h"
#include "tools/devicesim/DeviceSim.h"

namespace devicesim {

namespace {

using snmp::AsnValue;
using snmp::Oid;

// Produces a four-octet IpAddress value, with the octets in dotted order.
AsnValue Address(const std::string& dotted)
{
    std::array<uint8_t, 4> octets{};
    ParseDottedAddress(dotted, octets);
    return AsnValue::MakeOctets(std::string(octets.begin(), octets.end()), snmp::asn::IpAddress);
}

}  // namespace

Oid VlanEntry() { return PrivateOid(".3.8.1"); }
Oid MvrChannelEntry() { return PrivateOid(".8.5.1"); }
Oid Dot1qPortVlanEntry() { return ParseOid(".1.3.6.1.2.1.17.7.1.4.5.1"); }
Oid EthernetIntfEntry() { return PrivateOid(".4.2.1"); }
Oid IfAdminStatus() { return ParseOid(".1.3.6.1.2.1.2.2.1.7"); }

// For example, VlanEntry() with column 2 and index {10} yields the VLAN entry OID followed by
// .2.10.
Oid Cell(const Oid& entry, uint32_t column, const Oid& index)
{
    Oid cell = entry;
    cell.push_back(column);
    cell.insert(cell.end(), index.begin(), index.end());
    return cell;
}

// Ports past PortListOctets * 8 are dropped, so the encoded list never grows past PortListOctets
// octets.
std::string PortListOf(const std::vector<uint32_t>& ports)
{
    std::vector<int32_t> positions;
    for (const uint32_t port : ports)
        if (port <= PortListOctets * 8)
            positions.push_back(static_cast<int32_t>(port));
    // The global qualifier reaches the snmp/PortList.h codec rather than calling this overload
    // again.
    return ::PortListOf(positions);
}

std::vector<uint32_t> PortsOf(const std::string& list)
{
    std::vector<uint32_t> ports;
    for (const int32_t position : PortListPositions(list))
        ports.push_back(static_cast<uint32_t>(position));
    return ports;
}

bool NamesOnlyBridgePorts(const MibStore& mib, const std::string& list)
{
    // Length is checked before decoding. An empty list passes, since it names no port.
    if (list.size() > PortListOctets)
        return false;
    for (const int32_t position : PortListPositions(list))
        if (!mib.Get(Cell(Dot1dBasePortIfIndex(), static_cast<uint32_t>(position), {})))
            return false;
    return true;
}

bool ParseDottedAddress(const std::string& text, std::array<uint8_t, 4>& octets)
{
    in_addr address{};
    if (inet_pton(AF_INET, text.c_str(), &address) != 1)
        return false;
    const auto* bytes = reinterpret_cast<const uint8_t*>(&address.s_addr);
    std::copy(bytes, bytes + 4, octets.begin());
    return true;
}

void SetVlan(MibStore& mib, const VlanRow& row)
{
    const Oid index = {row.id};
    mib.Set(Cell(VlanEntry(), 2, index), AsnValue::MakeOctets(row.name));
    mib.Set(Cell(VlanEntry(), 3, index), AsnValue::MakeOctets(PortListOf(row.egress)));
    // The forbidden-ports column is written only for a new row, so a later SetVlan keeps whatever
    // it already holds.
    if (!mib.Get(Cell(VlanEntry(), 4, index)))
        mib.Set(Cell(VlanEntry(), 4, index), AsnValue::MakeOctets(PortListOf({})));
    mib.Set(Cell(VlanEntry(), 5, index), AsnValue::MakeOctets(PortListOf(row.untagged)));
    // Bridging, flood and broadcast status are the device's own; a new row gets its defaults.
    const std::pair<uint32_t, int32_t> defaults[] = {{6, 2}, {7, 1}, {8, 1}};
    // These defaults go only into absent columns and are stored read-only. An existing row keeps
    // its values.
    for (const auto& [column, value] : defaults)
        if (!mib.Get(Cell(VlanEntry(), column, index)))
            mib.Set(Cell(VlanEntry(), column, index), AsnValue::MakeInteger(value), Access::ReadOnly);
    // Row status is written as 1 on every call, whether the row is new or not.
    mib.Set(Cell(VlanEntry(), 20, index), AsnValue::MakeInteger(1));
}

void SetMvrChannel(MibStore& mib, const MvrChannelRow& row)
{
    Oid index(row.group.begin(), row.group.end());
    index.insert(index.end(), row.source.begin(), row.source.end());
    index.push_back(row.vlan);
    mib.Set(Cell(MvrChannelEntry(), 4, index), AsnValue::MakeInteger(row.sTag));
    mib.Set(Cell(MvrChannelEntry(), 5, index), AsnValue::MakeInteger(row.cTag));
    mib.Set(Cell(MvrChannelEntry(), 6, index), AsnValue::MakeOctets(PortListOf(row.ports)));
}

void SetPortVlan(MibStore& mib, const PortVlanRow& row)
{
    const Oid index = {row.bridgePort};
    // PVID is stored as a Gauge32; the other columns are INTEGERs.
    mib.Set(Cell(Dot1qPortVlanEntry(), 1, index), AsnValue::MakeUnsigned(snmp::asn::Gauge32, row.pvid));
    mib.Set(Cell(Dot1qPortVlanEntry(), 2, index), AsnValue::MakeInteger(row.acceptableFrameTypes));
    mib.Set(Cell(Dot1qPortVlanEntry(), 3, index), AsnValue::MakeInteger(row.ingressFiltering));
    mib.Set(Cell(Dot1qPortVlanEntry(), 4, index), AsnValue::MakeInteger(row.gvrpStatus));
}

void SetUplink(MibStore& mib, const UplinkRow& row)
{
    const Oid index = {row.uplink};
    const Oid entry = EthernetIntfEntry();
    mib.Set(Cell(entry, 2, index), Address(row.address));
    mib.Set(Cell(entry, 3, index), Address(row.mask));
    // Speed is one octet holding the flag value, so auto becomes the single byte 0x80.
    mib.Set(Cell(entry, 4, index), AsnValue::MakeOctets(std::string(1, static_cast<char>(row.speed))));
    mib.Set(Cell(entry, 5, index), AsnValue::MakeInteger(row.dhcp));
    mib.Set(Cell(entry, 6, index), AsnValue::MakeInteger(1));
    mib.Set(Cell(entry, 8, index), AsnValue::MakeInteger(row.duplex));
    mib.Set(Cell(entry, 10, index), AsnValue::MakeInteger(row.orl));
    mib.Set(Cell(entry, 13, index), AsnValue::MakeInteger(row.managementVlan));
    mib.Set(Cell(entry, 14, index), AsnValue::MakeInteger(1));
    mib.Set(Cell(entry, 15, index), AsnValue::MakeInteger(row.priority));
}

void SetAdminStatus(MibStore& mib, uint32_t ifIndex, int32_t status)
{
    // ifIndex takes the column position and the index is empty, giving ifAdminStatus.ifIndex.
    mib.Set(Cell(IfAdminStatus(), ifIndex, {}), AsnValue::MakeInteger(status));
}

}  // namespace devicesim
