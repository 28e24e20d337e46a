#include "tools/devicesim/AtmBridgeModule.h"

#include <string>

#include "platform/snmp/Enterprise.h"
#include "tools/devicesim/DeviceSim.h"
#include "tools/devicesim/Models.h"

namespace devicesim {

namespace {

using snmp::AsnValue;


uint32_t Offset(const ModelInfo& model) { return IsThreeUplink(model) ? 1 : 0; }

snmp::Oid Private(const std::string& suffix)
{
    return ParseOid(snmp::EnterpriseOidText() + ".1300.8.1" + suffix);
}

snmp::Oid Row(snmp::Oid column, std::initializer_list<uint32_t> index)
{
    column.insert(column.end(), index);
    return column;
}

const snmp::Oid& AtmLayerLowerIfIndex()
{
    static const snmp::Oid oid = Private(".1.2.1.1");
    return oid;
}
const snmp::Oid& PvcAal5IfIndex()
{
    static const snmp::Oid oid = Private(".1.4.1.12");
    return oid;
}
const snmp::Oid& PvcMode()
{
    static const snmp::Oid oid = Private(".1.4.1.13");
    return oid;
}
const snmp::Oid& AtmLayerRowStatus()
{
    static const snmp::Oid oid = Private(".1.2.1.10");
    return oid;
}
const snmp::Oid& EoaLowerIfIndex()
{
    static const snmp::Oid oid = Private(".4.1.1.2");
    return oid;
}
const snmp::Oid& EoaRowStatus()
{
    static const snmp::Oid oid = Private(".4.1.1.8");
    return oid;
}
const snmp::Oid& AtmVclRowStatus()
{
    static const snmp::Oid oid = ParseOid(".1.3.6.1.2.1.37.1.7.1.13");
    return oid;
}
const snmp::Oid& AtmVccAal5EncapsType()
{
    static const snmp::Oid oid = ParseOid(".1.3.6.1.2.1.37.1.7.1.11");
    return oid;
}
const snmp::Oid& Dot1dBasePortIfIndex()
{
    static const snmp::Oid oid = ParseOid(".1.3.6.1.2.1.17.1.4.1.2");
    return oid;
}

constexpr int32_t RowActive = 1;

uint32_t AtmIfIndexOf(const ModelInfo& model, int32_t port)
{
    return 149 + Offset(model) + static_cast<uint32_t>(port - 1);
}

}  // namespace

std::vector<SimulatedPvc> DefaultPvcs()
{
    return {
        {1, 0, 35, 7, 0x80}, {1, 8, 35, 1, 0x40}, {2, 0, 35, 7, 0x80},
        {2, 8, 35, 1, 0x40}, {3, 0, 35, 7, 0x80}, {4, 0, 35, 7, 0x80},
    };
}

void InstallAtmBridge(MibStore& mib, const ModelInfo& model)
{
    const uint32_t lineBase = 5 + Offset(model);
    for (int32_t port = 1; port <= model.dslPorts; ++port) {
        mib.Set(Row(AtmLayerLowerIfIndex(), {AtmIfIndexOf(model, port)}),
                AsnValue::MakeInteger(static_cast<int32_t>(lineBase) + port - 1), Access::ReadOnly);
        mib.Set(Row(AtmLayerRowStatus(), {AtmIfIndexOf(model, port)}), AsnValue::MakeInteger(RowActive));
    }
    SetPvcs(mib, model, DefaultPvcs());
}

size_t SetPvcs(MibStore& mib, const ModelInfo& model, const std::vector<SimulatedPvc>& pvcs)
{
    for (const snmp::Oid* column : {&PvcAal5IfIndex(), &PvcMode(), &AtmVccAal5EncapsType(), &AtmVclRowStatus(),
                                    &EoaLowerIfIndex(), &EoaRowStatus(), &Dot1dBasePortIfIndex()})
        mib.RemoveSubtree(*column);

    const uint32_t aal5Base = 197 + Offset(model);
    const uint32_t eoaBase = 582 + Offset(model);
    uint32_t k = 0;
    for (const SimulatedPvc& pvc : pvcs) {
        // The next PVC would take the first uplink's bridge port.
        if (k == MaxPvcs)
            break;
        const uint32_t atm = AtmIfIndexOf(model, pvc.port);
        const uint32_t aal5 = aal5Base + k;
        const uint32_t eoa = eoaBase + k;
        mib.Set(Row(PvcAal5IfIndex(), {atm, pvc.vpi, pvc.vci}), AsnValue::MakeInteger(static_cast<int32_t>(aal5)));
        mib.Set(Row(PvcMode(), {atm, pvc.vpi, pvc.vci}),
                AsnValue::MakeOctets(std::string(1, static_cast<char>(pvc.modeOctet)), snmp::asn::Bits));
        mib.Set(Row(AtmVccAal5EncapsType(), {atm, pvc.vpi, pvc.vci}), AsnValue::MakeInteger(pvc.encapsType));
        mib.Set(Row(AtmVclRowStatus(), {atm, pvc.vpi, pvc.vci}), AsnValue::MakeInteger(RowActive));
        mib.Set(Row(EoaLowerIfIndex(), {eoa}), AsnValue::MakeUnsigned(snmp::asn::Gauge32, aal5));
        mib.Set(Row(EoaRowStatus(), {eoa}), AsnValue::MakeInteger(RowActive));
        mib.Set(Row(Dot1dBasePortIfIndex(), {k + 1}), AsnValue::MakeInteger(static_cast<int32_t>(eoa)),
                Access::ReadOnly);
        ++k;
    }
    const int32_t uplinks = IsThreeUplink(model) ? 3 : 2;
    for (int32_t uplink = 1; uplink <= uplinks; ++uplink)
        mib.Set(Row(Dot1dBasePortIfIndex(), {FirstUplinkBridgePort + static_cast<uint32_t>(uplink - 1)}),
                AsnValue::MakeInteger(uplink),
                Access::ReadOnly);
    return k;
}

}  // namespace devicesim
