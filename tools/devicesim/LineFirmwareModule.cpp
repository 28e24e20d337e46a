/*
 * Adds each DSL line's firmware-dependent private configuration: the older control plane version
 * on models that are neither KWO_L_DC nor KWO_VOVE_L_*, three integer timing columns per port, and
 * on KWO_VOVE_L_* a power-state column of octet strings held to exactly 4 octets. Each cell's
 * index is built from the line's ifIndex by LineConfigCell.
 */
#include "tools/devicesim/LineFirmwareModule.h"

#include "tools/devicesim/DeviceSim.h"
#include "tools/devicesim/InterfacesModule.h"
#include "tools/devicesim/LineModule.h"
#include "tools/devicesim/Models.h"

namespace devicesim {

namespace {

// A port's row of the private line configuration table: its ifIndex as ten zero-padded digits,
// one sub-identifier each, then 0.
snmp::Oid LineConfigCell(uint32_t column, uint32_t lineIfIndex)
{
    snmp::Oid oid = PrivateOid(".2.11.1");
    oid.push_back(column);
    // Each sub-identifier is a character's code, so ifIndex 5 becomes nine 48s, then 53, then the
    // final 0.
    std::string digits = std::to_string(lineIfIndex);
    digits.insert(0, 10 - digits.size(), '0');
    oid.insert(oid.end(), digits.begin(), digits.end());
    oid.push_back(0);
    return oid;
}

constexpr size_t PowerStateOctets = 4;

}  // namespace

bool PowerStatesAsOctets(const ModelInfo& model) { return model.text.starts_with("KWO_VOVE_L_"); }

bool OlderLineFirmware(const ModelInfo& model) { return !PowerStatesAsOctets(model) && model.text != "KWO_L_DC"; }

void InstallLineFirmwareModule(MibStore& mib, const ModelInfo& model)
{
    if (OlderLineFirmware(model))
        mib.Set(PrivateOid(".6.1.4.0"), snmp::AsnValue::MakeOctets(OlderControlPlaneVersion), Access::ReadOnly);
    const bool newer = PowerStatesAsOctets(model);
    for (int32_t port = 1; port <= model.dslPorts; ++port) {
        const uint32_t lineIfIndex = LineIfIndex(model, port);
        mib.Set(LineConfigCell(42, lineIfIndex), snmp::AsnValue::MakeInteger(180));
        mib.Set(LineConfigCell(43, lineIfIndex), snmp::AsnValue::MakeInteger(60));
        // For ports 1, 2 and 3 this gives 40, 50 and 30.
        mib.Set(LineConfigCell(44, lineIfIndex), snmp::AsnValue::MakeInteger(30 + port % 3 * 10));
        if (newer) {
            // The first octet is 0x40 on odd ports and 0xC0 on even ones; the remaining three
            // octets are 0.
            const char state = static_cast<char>(FactoryLineValues(port).powerModes);
            mib.Set(LineConfigCell(41, lineIfIndex), snmp::AsnValue::MakeOctets(std::string{state, 0, 0, 0}));
        }
    }
    if (newer) {
        snmp::Oid column = PrivateOid(".2.11.1");
        column.push_back(41);
        // Applies to every row of column 41, so SizeFits rejects octet strings of any length other
        // than 4.
        mib.LimitSize(column, PowerStateOctets, PowerStateOctets);
    }
}

}  // namespace devicesim
