#pragma once
// The simulated device's bridge forwarding: the private unicast forwarding table (index bridge
// port . VLAN . six MAC octets, column 4 the entry's status: 1 other, 3 learned, 5 management),
// Q-BRIDGE-MIB dot1qStaticMulticastTable (index VLAN . six MAC octets . receive port; column 3
// the egress ports, column 4 the forbidden egress ports, both least-significant-bit-first port
// lists of PortListOctets octets, column 5 the status, 3 permanent) and the private multicast
// forwarding table (index VLAN . six MAC octets . bridge port; column 9: 1 static, 2 learned).
// Every entry is read-only.
//
// It also keeps the rules of dot1qPortVlanTable's settings (the rows themselves are the VLAN
// module's): the device refuses
// - a PVID (a Gauge32, as its row holds it) outside 1 to 4095, with badValue;
// - acceptable frame types or ingress filtering other than 1 or 2, with badValue;
// - a setting of a bridge port that has no row, with noSuchName.
//
// The bridge holds at most MaxForwardingEntries unicast entries in all; SetUnicastEntries
// leaves out what is beyond.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace devicesim {

class MibStore;
struct ModelInfo;

inline constexpr size_t MaxForwardingEntries = 4000;

using MacAddress = std::array<uint8_t, 6>;

struct UnicastEntry {
    uint32_t bridgePort = 1;
    uint32_t vlan = 1;
    MacAddress mac{};
    int32_t status = 3;  // 1 other, 3 learned, 5 management
};

struct StaticMulticastEntry {
    uint32_t vlan = 1;
    MacAddress mac{};
    uint32_t receivePort = 0;
    std::string egressPorts;  // the port list as the device holds it; any length
    int32_t status = 3;       // 1 other, 2 invalid, 3 permanent, 4 deleteOnReset, 5 deleteOnTimeout
};

struct MulticastEntry {
    uint32_t vlan = 1;
    MacAddress mac{};
    uint32_t bridgePort = 1;
    int32_t type = 2;  // 1 static, 2 learned
};

void InstallBridgeForwarding(MibStore& mib, const ModelInfo& model);

// What the device starts with: a few learned entries on the first PVCs' bridge ports and on
// uplink 1, one management entry on uplink 2; one static group with PVC and uplink members and
// one learned group on the private table.
std::vector<UnicastEntry> DefaultUnicastEntries();
std::vector<StaticMulticastEntry> DefaultStaticMulticastEntries();
std::vector<MulticastEntry> DefaultMulticastEntries();

// Replace the whole table; answers how many entries the device holds.
size_t SetUnicastEntries(MibStore& mib, const std::vector<UnicastEntry>& entries);
void SetStaticMulticastEntries(MibStore& mib, const std::vector<StaticMulticastEntry>& entries);
void SetMulticastEntries(MibStore& mib, const std::vector<MulticastEntry>& entries);

// `count` learned entries spread over `bridgePorts` in turn, VLAN 1, distinct MACs
// 00:0A:xx:xx:xx:xx.
std::vector<UnicastEntry> LearnedEntries(size_t count, const std::vector<uint32_t>& bridgePorts);

// Gives every bridge port of the device (dot1dBasePortIfIndex) without a port VLAN row the
// row a new bridge port has: PVID 1, all frames, no ingress filtering, GVRP disabled.
void AddPortVlanRows(MibStore& mib);

}  // namespace devicesim
