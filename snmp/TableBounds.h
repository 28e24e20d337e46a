#pragma once
// The most rows each kind of device table can hold. A walk that passes its table's number has
// met an agent that does not stop (snmp/TableWalk.h). Each table names its number beside its
// OIDs, from these.

namespace tablemax {

inline constexpr int Ports = 48;                 // DSL ports of the largest model (48, 24, 16)
inline constexpr int Uplinks = 3;                // Ethernet uplinks of the three-uplink models
inline constexpr int Pvcs = 8 * Ports;           // 8 PVCs on each port: 384
inline constexpr int Interfaces = Ports + Pvcs + Uplinks;  // one row per port, PVC or uplink
inline constexpr int Vlans = 4095;               // VLAN IDs 1..4095
// Rule IDs 1..300 of the filter dialogs, the DHCP relay's rule 301, and the QoS rules, which
// take IDs above the highest one in use: one upstream rule per DSCP class (21) and at most 8
// downstream rules.
inline constexpr int Rules = 300 + 1 + 21 + 8;
inline constexpr int RuleMappings = Rules * Interfaces;     // a rule on each interface
// Sub-rule IDs run to 1,000,000, but a device keeps every sub-rule of one table in its filter
// memory, whose room it reports as four counts (ingress and egress, each of high and low access
// priority; 64 each on the devices): 1024 in each of them is room to spare.
inline constexpr int SubRules = 4 * 1024;
inline constexpr int Acls = 256;                 // ACL rows
inline constexpr int Communities = 8;
inline constexpr int Hosts = 8;
inline constexpr int TrapHosts = 8;
inline constexpr int SntpServers = 5;
inline constexpr int Users = 2;
inline constexpr int Profiles = 256;             // named profiles of one kind
inline constexpr int MvrChannels = 1024;
inline constexpr int Routes = 256;               // IPoA routes
inline constexpr int Alarms = 1024;              // alarm rows (module, alarm), log entries
inline constexpr int MacAddresses = 16384;       // forwarding database entries
inline constexpr int TrafficClasses = 8;         // 802.1p priorities of a port

}  // namespace tablemax
