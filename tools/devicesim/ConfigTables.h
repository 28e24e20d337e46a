#pragma once
// The tables that a configuration command file describes, as the simulated device holds them:
// VLANs, multicast VLAN (MVR) channels, the per-port VLAN settings and the Ethernet uplinks.
// Their OIDs and row setters are shared by the modules that install them, the command apply
// and tests that set up a device.
//
// Port lists are those of snmp/PortList.h, the one codec the program and the device share.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/snmp/Asn.h"
#include "snmp/PortList.h"

namespace devicesim {

class MibStore;

snmp::Oid VlanEntry();           // private .3.8.1: 2 name, 3 egress, 4 forbidden, 5 untagged ports, 20 row status
snmp::Oid MvrChannelEntry();     // private .8.5.1: 4 S-tag, 5 C-tag (the VLAN), 6 port list
snmp::Oid Dot1qPortVlanEntry();  // 1 PVID, 2 acceptable frame types, 3 ingress filtering, 4 GVRP
snmp::Oid EthernetIntfEntry();   // private .4.2.1, indexed by the uplink number
snmp::Oid IfAdminStatus();       // ifAdminStatus, indexed by ifIndex (the uplinks are 1, 2, 3)

// entry.column.index
snmp::Oid Cell(const snmp::Oid& entry, uint32_t column, const snmp::Oid& index);

// A port list of PortListOctets octets with these bridge ports; ports outside it are ignored.
std::string PortListOf(const std::vector<uint32_t>& ports);
// The bridge ports set in a list, ascending.
std::vector<uint32_t> PortsOf(const std::string& list);
// Whether the device takes `list` as a port list column's value: at most PortListOctets octets,
// naming only bridge ports it has (a dot1dBasePortIfIndex row).
bool NamesOnlyBridgePorts(const MibStore& mib, const std::string& list);

struct VlanRow {
    uint32_t id = 1;
    std::string name;
    std::vector<uint32_t> egress;
    std::vector<uint32_t> untagged;
};

struct MvrChannelRow {
    std::array<uint8_t, 4> group{};
    std::array<uint8_t, 4> source{};
    uint32_t vlan = 0;  // the last part of the index
    int32_t sTag = 0;
    int32_t cTag = 0;   // the multicast VLAN's ID
    std::vector<uint32_t> ports;
};

struct PortVlanRow {
    uint32_t bridgePort = 1;
    uint32_t pvid = 1;
    int32_t acceptableFrameTypes = 1;  // 1 all, 2 tagged only
    int32_t ingressFiltering = 2;      // 1 true, 2 false
    int32_t gvrpStatus = 2;            // 1 enabled, 2 disabled
};

struct UplinkRow {
    uint32_t uplink = 1;
    std::string address = "0.0.0.0";  // dotted
    std::string mask = "0.0.0.0";
    uint8_t speed = 0x80;              // 0x80 auto, 0x40 10, 0x20 100, 0x10 1000 Mbit/s
    int32_t dhcp = 2;                  // 1 true, 2 false
    int32_t duplex = 1;                // 1 auto, 2 half, 3 full
    int32_t orl = 0;
    int32_t managementVlan = 1;
    int32_t priority = 0;
};

void SetVlan(MibStore& mib, const VlanRow& row);
void SetMvrChannel(MibStore& mib, const MvrChannelRow& row);
void SetPortVlan(MibStore& mib, const PortVlanRow& row);
void SetUplink(MibStore& mib, const UplinkRow& row);
void SetAdminStatus(MibStore& mib, uint32_t ifIndex, int32_t status);

// Dotted IPv4 text to its four octets; false for anything else.
bool ParseDottedAddress(const std::string& text, std::array<uint8_t, 4>& octets);

}  // namespace devicesim
