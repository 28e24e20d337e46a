#pragma once
// The simulated device's IGMP snooping and MVR: the device-wide snooping status, the per-bridge-
// port snooping table and the MVR channel table.
//
// - Snooping status (private .8.1.6.0): 1 enabled, 0 disabled; the device starts disabled. It
//   refuses (genErr) enabling while no classifier sends IGMP to it (no row in the IGMP sub-rule
//   table, private .10.5.1), and setting the value it already holds.
// - Port table (private .8.2.1), one row per bridge port that the device has, made and removed
//   by the device itself as bridge ports come and go: 2 snooping status (1/0, default 0; setting
//   the value held is refused with genErr), 3 leave mode (1 normal, 2 fast, 3 fastNormal),
//   6 querier status (1/2, default 2), 7 MVR status (1/2, default 2). A row of a bridge port that
//   does not exist is noSuchName; another value is badValue.
// - MVR channel table (private .8.5.1), index group(4).source(4).VLAN part(1), made with
//   createAndGo (4) on column 7 and removed with destroy (6): 5 the multicast VLAN ID (Gauge32,
//   1 to 4095), 6 member ports (a port list of at most 49 octets naming only bridge ports the
//   device has). A group outside 224 to 239 is noSuchName; at most MaxMvrChannels rows.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/snmp/Asn.h"

namespace devicesim {

class MibStore;
struct ModelInfo;

inline constexpr size_t MaxMvrChannels = 1024;

void InstallMulticastModule(MibStore& mib, const ModelInfo& model);

snmp::Oid IgmpSnoopingStatus();   // private .8.1.6.0
snmp::Oid IgmpSnoopingPortEntry();  // private .8.2.1
snmp::Oid IgmpSubRuleEntry();     // private .10.5.1: a row is a classifier for IGMP

// Gives every bridge port its snooping row and drops the rows of bridge ports that are gone; the
// device does so itself when a bridge port is made or removed through SNMP, a test after it
// replaced the PVCs directly.
void SyncMulticastPortRows(MibStore& mib);

// A channel as the add dialog leaves it: group "a.b.c.d", source and VLAN part 0.
void AddMvrChannel(MibStore& mib, const std::string& group, uint32_t vlan, const std::vector<uint32_t>& ports = {});
snmp::Oid MvrChannelIndex(const std::string& group);
// `count` channels (at most MaxMvrChannels) on `vlan`, the groups 239.1.0.0, 239.1.0.1 and on in
// index order, so that the channel table can hold more rows than a list of it has room for.
void AddMvrChannels(MibStore& mib, size_t count, uint32_t vlan);
// The group of the `k`th of them (from 0).
std::string NumberedMvrGroup(size_t k);

}  // namespace devicesim
