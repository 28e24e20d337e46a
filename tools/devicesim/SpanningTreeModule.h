#pragma once
// The simulated device's spanning tree, rapid spanning tree, MAC limits and bridge settings:
//
// - BRIDGE-MIB dot1dStp scalars (timers in hundredths of a second) and dot1dStpPortTable for the
//   uplinks' bridge ports. The bridge priority takes 0 to 61440 in steps of 4096, the bridge
//   max age 600 to 4000, hello time 100 to 1000 and forward delay 400 to 3000; anything else is
//   badValue.
// - The private device STP status (1 enable, 2 disable) with its reset object, and the private
//   uplink STP table (status and reset) of bridge ports 385 and 386. A status SET of the state
//   the device already holds is refused with genErr; a reset takes 1 only.
// - The private RSTP scalars and port table (uplinks 1 and 2) under the second private root,
//   timers in whole seconds: status 0/1, version 0/2, priority as above, bridge max age 6 to 40,
//   hello time 1 to 10, forward delay 4 to 30; a port's priority 0 to 240 in steps of 16,
//   status 0/1, path cost 1 to 200000000, edge 0/1. Other values are badValue.
// - The MAC limit of a bridge port (the limit table of AtmBridgeModule.h): written only while
//   the port's status column is 2 (genErr otherwise), 1 to 2048 on an uplink and 1 to 256 on a
//   PVC (badValue), and only while the limits of all bridge ports stay within MacLimitTotal
//   (genErr).
// - The private bridge settings: three aging times (10 to 1000000 seconds), five switches (1/2),
//   the full bridging status and residential net learning (read-only).

#include "platform/snmp/Asn.h"

namespace devicesim {

class MibStore;
struct ModelInfo;

// What the device starts with.
inline constexpr int32_t DefaultStpPriority = 32768;
inline constexpr int32_t DefaultBridgeMaxAge = 2000;       // hundredths of a second
inline constexpr int32_t DefaultBridgeHelloTime = 200;
inline constexpr int32_t DefaultBridgeForwardDelay = 1500;
inline constexpr int32_t DefaultDslAgingTime = 300;
inline constexpr int32_t DefaultDownlinkAgingTime = 900;
inline constexpr int32_t DefaultUplinkAgingTime = 600;

// dot1dStp + column + ".0"; the private STP objects; the uplink STP column by bridge port.
snmp::Oid Dot1dStpScalar(uint32_t column);
snmp::Oid DslamStpStatus();
snmp::Oid DslamStpReset();
snmp::Oid UplinkStpColumn(uint32_t column, uint32_t bridgePort);
// The RSTP scalar n and the RSTP port table's column for uplink 1 or 2.
snmp::Oid RstpScalar(uint32_t n);
snmp::Oid RstpPortColumn(uint32_t column, uint32_t uplink);
// The private bridge setting n (".3.5." + n + ".0").
snmp::Oid BridgeInfoScalar(uint32_t n);

void InstallSpanningTreeModule(MibStore& mib, const ModelInfo& model);

}  // namespace devicesim
