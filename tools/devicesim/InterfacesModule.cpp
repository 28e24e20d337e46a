/*
 * Sets ifAdminStatus (column 7, read-write) and ifOperStatus (column 8, read-only) of the standard
 * interface table for the uplinks and every DSL line, then makes a few lines' ifOperStatus live
 * values computed on each read. InstallInterfaces first marks every line up and then overrides the
 * down and alarm ports, so the order of those loops decides each line's final state.
 * StartChangingLines has to run last, because SetInterfaceStatus on a changing line replaces its
 * producer with a fixed value.
 */
#include "tools/devicesim/InterfacesModule.h"

#include <string>

#include "tools/devicesim/DeviceSim.h"
#include "tools/devicesim/Models.h"

namespace devicesim {

namespace {

using snmp::AsnValue;

constexpr int32_t Up = 1;
constexpr int32_t Down = 2;
constexpr int32_t LowerLayerDown = 7;

snmp::Oid Cell(uint32_t column, uint32_t ifIndex) { return {1, 3, 6, 1, 2, 1, 2, 2, 1, column, ifIndex}; }

}  // namespace

uint32_t LineIfIndex(const ModelInfo& model, int32_t port)
{
    // Lines follow the uplinks. Port 1 is ifIndex 5 on two-uplink models and 6 on three-uplink
    // ones, and port 24 is 28 or 29.
    return static_cast<uint32_t>((IsThreeUplink(model) ? 6 : 5) + port - 1);
}

void SetInterfaceStatus(MibStore& mib, uint32_t ifIndex, int32_t adminStatus, int32_t operStatus)
{
    mib.Set(Cell(7, ifIndex), AsnValue::MakeInteger(adminStatus), Access::ReadWrite);
    mib.Set(Cell(8, ifIndex), AsnValue::MakeInteger(operStatus), Access::ReadOnly);
}

void InstallInterfaces(MibStore& mib, const ModelInfo& model)
{
    const uint32_t uplinks = IsThreeUplink(model) ? 3 : 2;
    for (uint32_t uplink = 1; uplink <= uplinks; ++uplink)
        SetInterfaceStatus(mib, uplink, Up, Up);

    for (int32_t port = 1; port <= model.dslPorts; ++port)
        SetInterfaceStatus(mib, LineIfIndex(model, port), Up, Up);
    // Ports past the model's dslPorts are skipped, so no interface row is created beyond the
    // model's last line.
    for (const int32_t port : DownPorts)
        if (port <= model.dslPorts)
            SetInterfaceStatus(mib, LineIfIndex(model, port), Down, Down);
    // This overrides the all-up state set above, so the alarm line reads admin up and oper
    // lowerLayerDown.
    SetInterfaceStatus(mib, LineIfIndex(model, AlarmPort), Up, LowerLayerDown);

    StartChangingLines(mib, model, FlapPeriod);
}

void StartChangingLines(MibStore& mib, const ModelInfo& model, std::chrono::milliseconds period)
{
    // Each changing line keeps a state for one period, the lines out of step with each other.
    const auto start = std::chrono::steady_clock::now();
    // phase counts only the ports actually installed, so installed lines alternate their starting
    // state: Up, then Down, then Up.
    int64_t phase = 0;
    for (const int32_t port : FlappingPorts) {
        if (port > model.dslPorts)
            continue;
        mib.SetLive(Cell(8, LineIfIndex(model, port)), snmp::asn::Integer, [start, phase, period] {
            // With a 30 s period, a read 75 s after start gives periods = 2, so phase 0 reads Up
            // and phase 1 reads Down; nothing is stored between reads.
            const int64_t periods = (std::chrono::steady_clock::now() - start) / period;
            return AsnValue::MakeInteger((periods + phase) % 2 == 0 ? Up : Down);
        });
        ++phase;
    }
}

}  // namespace devicesim
