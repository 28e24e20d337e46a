/*
 * Builds the relay part of the simulated MIB from plain scalars set directly and from row tables
 * described by RowTableSpec and handed to InstallRowTable. The DHCP relay agent and PPPoE
 * intermediate agent port tables share PortTableSpec. After a row is created, that spec's hook
 * follows the bridge port to its EOA interface, then to its AAL5 interface, then to the PVC
 * table's index, and writes the VCI and VPI into read-only columns 13 and 14. SetDraPort and
 * SetPiaPort seed rows through the same spec and call its created hook themselves. The filter
 * tables are installed only when no handler answers for them yet.
 */
#include "tools/devicesim/RelayModule.h"

#include <string>

#include "tools/devicesim/AtmBridgeModule.h"
#include "tools/devicesim/ConfigTables.h"
#include "tools/devicesim/DeviceSim.h"
#include "tools/devicesim/Models.h"
#include "tools/devicesim/RowTable.h"

namespace devicesim {

namespace {

using snmp::AsnValue;
using snmp::Oid;

AsnValue Integer(int32_t value) { return AsnValue::MakeInteger(value); }
AsnValue Octets(std::string value) { return AsnValue::MakeOctets(std::move(value)); }

// A column with its initial value and no value check; it is operator-writable unless `writable` is
// false.
RowTableSpec::Column Col(AsnValue initial, bool writable = true) { return {std::move(initial), {}, writable}; }

// The PVC behind a bridge port: bridge port -> EOA interface -> AAL5 interface -> the PVC
// table's index (ATM interface, VPI, VCI). False for an uplink or an unknown port.
bool PvcOfBridgePort(const MibStore& mib, uint32_t bridgePort, uint32_t& vpi, uint32_t& vci)
{
    // Each hop is a plain lookup, and a missing cell at any hop ends with false, which leaves the
    // row's VPI and VCI at their initial 0.
    const auto eoa = mib.Get(Cell(Dot1dBasePortIfIndex(), bridgePort, {}));
    if (!eoa)
        return false;
    const auto aal5 = mib.Get(Cell(PrivateOid(".4.1.1.2"), static_cast<uint32_t>(eoa->number), {}));
    if (!aal5)
        return false;
    const Oid column = PrivateOid(".1.4.1.12");
    // PVC table rows are indexed by ATM interface, VPI and VCI, so a matching name has three
    // sub-identifiers after the column: the second is the VPI and the third is the VCI. Names of
    // any other length are passed over.
    for (const auto& object : mib.Subtree(column))
        if (object.value.number == aal5->number && object.name.size() == column.size() + 3) {
            vpi = object.name[column.size() + 1];
            vci = object.name[column.size() + 2];
            return true;
        }
    return false;
}

int32_t CheckPortIndex(MibStore& mib, const Oid& index)
{
    // A port row index is exactly (bridge port, RelayPortSuffix). For example, {1, 4097} passes,
    // while {1, 1} or a one-part index gets noSuchName, as does a bridge port without a
    // dot1dBasePortIfIndex cell.
    if (index.size() != 2 || index[1] != RelayPortSuffix)
        return snmp::error::NoSuchName;
    if (!mib.Get(Cell(Dot1dBasePortIfIndex(), index[0], {})))
        return snmp::error::NoSuchName;
    return snmp::error::NoError;
}

RowTableSpec PortTableSpec(const Oid& entry, uint32_t rowStatusColumn, int32_t initialStatus)
{
    RowTableSpec spec;
    spec.entry = entry;
    spec.rowStatusColumn = rowStatusColumn;
    spec.limit = MaxPvcs + 3;
    // Column 4 starts with the table's own initial status. Columns 13 and 14 are read-only and
    // stay 0 unless the created hook finds a PVC.
    spec.columns = {{3, Col(Integer(1))},
                    {4, Col(Integer(initialStatus))},
                    {5, Col(Integer(1))},
                    {8, Col(Octets(""))},
                    {13, Col(Integer(0), false)},
                    {14, Col(Integer(0), false)}};
    spec.checkCreate = CheckPortIndex;
    // `entry` refers to the temporary Oid passed in by DraSpec or PiaSpec, so the hook captures
    // its own copy.
    const Oid tableEntry = entry;
    spec.created = [tableEntry](MibStore& mib, const Oid& index) {
        uint32_t vpi = 0;
        uint32_t vci = 0;
        if (!PvcOfBridgePort(mib, index[0], vpi, vci))
            return;
        mib.Set(Cell(tableEntry, 13, index), Integer(static_cast<int32_t>(vci)), Access::ReadOnly);
        mib.Set(Cell(tableEntry, 14, index), Integer(static_cast<int32_t>(vpi)), Access::ReadOnly);
    };
    return spec;
}

// The DHCP relay agent port table keeps its row status in column 18 and starts column 4 at 1; the
// PPPoE table below uses 17 and 2.
RowTableSpec DraSpec() { return PortTableSpec(DraPortEntry(), 18, 1); }
RowTableSpec PiaSpec() { return PortTableSpec(PiaPortEntry(), 17, 2); }

RowTableSpec FilterRuleSpec()
{
    RowTableSpec spec;
    spec.entry = FilterRuleEntry();
    spec.rowStatusColumn = 15;
    spec.limit = MaxFilterRules;
    spec.columns = {{2, Col(Integer(1))},  {3, Col(Octets(""))},  {4, Col(Integer(0))},  {5, Col(Integer(2))},
                    {6, Col(Integer(2))},  {11, Col(Integer(1))}, {13, Col(Integer(0))}, {14, Col(Integer(0))}};
    return spec;
}

RowTableSpec SubRuleSpec(const Oid& entry, uint32_t rowStatusColumn, std::initializer_list<uint32_t> columns)
{
    RowTableSpec spec;
    spec.entry = entry;
    spec.rowStatusColumn = rowStatusColumn;
    spec.limit = MaxFilterRules * 4;
    for (uint32_t column : columns)
        spec.columns[column] = Col(Integer(0));
    // Sub-rule rows take a two-part index; any other length gets noSuchName.
    spec.checkIndex = [](const Oid& index) { return index.size() == 2 ? snmp::error::NoError : snmp::error::NoSuchName; };
    return spec;
}

// Uses the row status cell of index 1 as the probe for whether the table already has a handler.
void InstallUnlessHandled(MibStore& mib, RowTableSpec spec)
{
    // The filter area's module owns these tables when it is installed first.
    if (mib.HandlerFor(Cell(spec.entry, spec.rowStatusColumn, {1})))
        return;
    InstallRowTable(mib, std::move(spec));
}

}  // namespace

Oid IaProfileEntry() { return PrivateOid(".29.1.1"); }
Oid DraPortEntry() { return PrivateOid(".29.5.1"); }
Oid PiaPortEntry() { return PrivateOid(".29.2.1"); }
Oid FilterRuleEntry() { return PrivateOid(".10.1.1"); }
Oid UdpSubRuleEntry() { return PrivateOid(".10.7.1"); }
Oid EthernetSubRuleEntry() { return PrivateOid(".10.2.1"); }
Oid RuleMapEntry() { return PrivateOid(".10.10.1"); }

void SetDraPort(MibStore& mib, const RelayPortRow& row)
{
    const RowTableSpec spec = DraSpec();
    const Oid index{row.bridgePort, RelayPortSuffix};
    // Columns 4, 5 and 8 take the row's status, option and remote ID; the other columns keep their
    // initial values.
    AddRow(mib, spec, index, {{4, Integer(row.status)}, {5, Integer(row.option)}, {8, Octets(row.remoteId)}});
    // Runs the created hook after adding the row, so a seeded row gets its VCI and VPI as an
    // operator-created one does.
    spec.created(mib, index);
}

void SetPiaPort(MibStore& mib, const RelayPortRow& row)
{
    const RowTableSpec spec = PiaSpec();
    const Oid index{row.bridgePort, RelayPortSuffix};
    AddRow(mib, spec, index, {{4, Integer(row.status)}, {5, Integer(row.option)}, {8, Octets(row.remoteId)}});
    spec.created(mib, index);
}

void SetFilterRule(MibStore& mib, uint32_t ruleId, const std::string& description)
{
    AddRow(mib, FilterRuleSpec(), {ruleId}, {{3, Octets(description)}});
}

void InstallRelayModule(MibStore& mib, const ModelInfo& model)
{
    (void)model;
    // DHCP relay configuration: status and option 82 (1 on, 0 off), server and agent address,
    // circuit ID.
    mib.Set(PrivateOid2(".1.1.1.0"), Integer(0));
    mib.Set(PrivateOid2(".1.1.2.0"), Integer(0));
    mib.Set(PrivateOid2(".1.1.3.0"), AsnValue::MakeOctets(std::string(4, '\0'), snmp::asn::IpAddress));
    mib.Set(PrivateOid2(".1.1.4.0"), AsnValue::MakeOctets(std::string(4, '\0'), snmp::asn::IpAddress));
    mib.Set(PrivateOid2(".1.1.5.0"), Octets("ipdslam-port-vpi-vci"));
    // A remote ID for every bridge port a PVC can have.
    for (uint32_t bridgePort = 1; bridgePort <= MaxPvcs; ++bridgePort)
        mib.Set(PrivateOid2(".1.2.1.2." + std::to_string(bridgePort)), Octets(""));
    mib.LimitSize(PrivateOid2(".1.2.1.2"), 0, MaxRemoteIdOctets);

    // The relay information profile: one row, index 1.
    RowTableSpec profile;
    profile.entry = IaProfileEntry();
    profile.rowStatusColumn = 12;
    profile.limit = 1;
    profile.columns = {{2, Col(Integer(1))},
                       {3, Col(Octets(""))},
                       {4, Col(Octets(""))},
                       {5, Col(Octets(std::string(4, '\0')))},
                       {6, Col(Octets(std::string(4, '\0')))}};
    for (uint32_t column = 7; column <= 11; ++column)
        profile.columns[column] = Col(Octets(""));
    profile.checkIndex = [](const Oid& index) {
        // Only index {1} passes, so any second profile row gets noSuchName.
        return index == Oid{1} ? snmp::error::NoError : snmp::error::NoSuchName;
    };
    // The single profile row is added before its table's handler is installed, with fixed octet
    // values in columns 4 to 6.
    AddRow(mib, profile, {1},
           {{4, Octets("DSL")}, {5, Octets(std::string("\x01\xC0\0\0", 4))}, {6, Octets(std::string("\x80\0\0\0", 4))}});
    InstallRowTable(mib, std::move(profile));
    // After the table is installed, columns 3 and 4 take at most 16 octets and columns 7 to 11
    // take at most 2.
    for (uint32_t column : {3u, 4u})
        mib.LimitSize(Cell(IaProfileEntry(), column, {}), 0, 16);
    for (uint32_t column = 7; column <= 11; ++column)
        mib.LimitSize(Cell(IaProfileEntry(), column, {}), 0, 2);

    // The DHCP relay agent: status (1 enable, 2 disable), server address, uplink, MAC valid,
    // server MAC (read only), server VLAN, agent address, VLAN translation (1 on, 0 off).
    mib.Set(PrivateOid(".29.8.1.0"), Integer(2));
    mib.Set(PrivateOid(".29.8.2.0"), AsnValue::MakeOctets(std::string("\x0a\0\0\x01", 4), snmp::asn::IpAddress));
    mib.Set(PrivateOid(".29.8.3.0"), Integer(1));
    mib.Set(PrivateOid(".29.8.4.0"), Integer(1), Access::ReadOnly);
    mib.Set(PrivateOid(".29.8.5.0"), Octets(std::string("\x00\x0a\x0b\x0c\x0d\x0e", 6)), Access::ReadOnly);
    mib.Set(PrivateOid(".29.8.6.0"), Integer(10));
    mib.Set(PrivateOid(".29.8.7.0"), AsnValue::MakeOctets(std::string("\x0a\0\0\x02", 4), snmp::asn::IpAddress));
    mib.Set(PrivateOid(".29.8.8.0"), Integer(0));
    InstallRowTable(mib, DraSpec());
    mib.LimitSize(Cell(DraPortEntry(), 8, {}), 0, MaxRemoteIdOctets);
    // Seeds both uplink bridge ports and bridge port 1; each gets the VPI and VCI of a PVC only if
    // the lookup chain finds one.
    SetDraPort(mib, {FirstUplinkBridgePort, 3, 1, ""});
    SetDraPort(mib, {FirstUplinkBridgePort + 1, 1, 1, ""});
    SetDraPort(mib, {1, 2, 2, "0001-0-35"});

    // The PPPoE intermediate agent: status (1 enable, 2 disable) and its PVC rows.
    mib.Set(PrivateOid(".29.4.1.0"), Integer(2));
    InstallRowTable(mib, PiaSpec());
    mib.LimitSize(Cell(PiaPortEntry(), 8, {}), 0, MaxRemoteIdOctets);
    SetPiaPort(mib, {2, 1, 2, "0001-8-35"});

    // The filter tables that hold the relay's control rules.
    InstallUnlessHandled(mib, FilterRuleSpec());
    InstallUnlessHandled(mib, SubRuleSpec(UdpSubRuleEntry(), 11, {3, 5, 7, 8}));
    InstallUnlessHandled(mib, SubRuleSpec(EthernetSubRuleEntry(), 31, {7, 19}));
    RowTableSpec map;
    map.entry = RuleMapEntry();
    map.rowStatusColumn = 5;
    map.limit = MaxFilterRules * 4;
    map.columns = {{4, Col(Integer(0))}};
    // Rule map rows take a three-part index, and column 4 is their only column besides the row
    // status.
    map.checkIndex = [](const Oid& index) { return index.size() == 3 ? snmp::error::NoError : snmp::error::NoSuchName; };
    InstallUnlessHandled(mib, std::move(map));
}

}  // namespace devicesim
