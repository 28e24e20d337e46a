#pragma once
// A device configuration with a multicast VLAN channel, VLANs, port VLAN settings and both
// uplinks set up, and the command file that the collection writes for it.

#include <algorithm>
#include <string>
#include <vector>

#include "tools/devicesim/ConfigTables.h"
#include "tools/devicesim/DeviceSim.h"

namespace configuration_test {

// Sets the example's VLANs, channels, port VLAN settings and uplinks, in place of the
// factory's rows or, with `keepFactoryRows`, over them; the device is reached through uplink
// 1 at `agentAddress`.
inline void SetUpExample(devicesim::MibStore& mib, const std::string& agentAddress, bool keepFactoryRows = false)
{
    using namespace devicesim;
    if (!keepFactoryRows)
        for (const auto& table : {VlanEntry(), MvrChannelEntry(), Dot1qPortVlanEntry(), EthernetIntfEntry()})
            mib.RemoveSubtree(table);
    SetMvrChannel(mib, {{239, 1, 1, 1}, {0, 0, 0, 0}, 100, 0, 100, {1, 8, 385}});
    SetVlan(mib, {100, "mcvlan-100", {1, 8, 385}, {}});
    SetVlan(mib, {1, "Default-Vlan", {1, 2, 385, 386}, {1, 2}});
    SetVlan(mib, {20, "video", {}, {}});
    SetPortVlan(mib, {1, 20, 2, 1, 2});
    SetPortVlan(mib, {2, 1, 3, 3, 2});
    SetPortVlan(mib, {385, 1, 1, 2, 2});
    SetUplink(mib, {1, agentAddress, "255.0.0.0", 0x20, 2, 3, 0, 10, 3});
    SetUplink(mib, {2, "0.0.0.0", "0.0.0.0", 0x80, 3, 1, 5, 1, 0});
    SetAdminStatus(mib, 1, 1);
}

// The example's command lines, without their line ends.
inline std::vector<std::string> ExampleLines(const std::string& agentAddress)
{
    return {
        "create igmpsnoop mvlan config grpipaddr 239.1.1.1 srcipaddr 0.0.0.0 vlanid 100 mcastvlanstag 0 "
        "mcastvlanctag 100 portlist 1 8 385",
        "create vlan static vlanname mcvlan-100 vlanid 100 egressports 1 8 385 untaggedports none",
        "modify vlan static vlanid 1 egressports 1 2 385 386 untaggedports 1 2",
        "create vlan static vlanname video vlanid 20 egressports none untaggedports none",
        "modify gvrp port info portid 1 portvlanid 20 acceptframetypes tagged ingressfiltering true",
        "modify gvrp port info portid 2 portvlanid 1",
        "modify gvrp port info portid 385 portvlanid 1 acceptframetypes all ingressfiltering false",
        "modify ethernet intf ifname eth-2 ip 0.0.0.0 mask 0.0.0.0 orl 5 speed auto duplex auto ",
        "modify ethernet intf ifname eth-1 ip " + agentAddress +
            " mask 255.0.0.0 orl 0 mgmtvlanid 10 priority 3 speed 100bt usedhcp false duplex full enable",
    };
}

inline std::string JoinedLines(const std::vector<std::string>& lines)
{
    std::string text;
    for (const auto& line : lines)
        text += line + "\r\n";
    return text;
}

// One object as "oid = type:value", octets in hex.
inline std::string ObjectText(const snmp::VarBind& object)
{
    std::string text;
    for (const uint32_t arc : object.name)
        text += "." + std::to_string(arc);
    text += " = " + std::to_string(object.value.type) + ":" + std::to_string(object.value.number);
    static const char* Hex = "0123456789abcdef";
    for (const char c : object.value.bytes)
        text += std::string(" ") + Hex[static_cast<uint8_t>(c) >> 4] + Hex[static_cast<uint8_t>(c) & 15];
    return text;
}

// Every object of the configuration tables and the uplinks' admin status, for comparing two
// devices.
inline std::vector<std::string> ConfigurationObjects(const devicesim::MibStore& mib)
{
    using namespace devicesim;
    std::vector<std::string> objects;
    for (const auto& table : {VlanEntry(), MvrChannelEntry(), Dot1qPortVlanEntry(), EthernetIntfEntry(),
                              Cell(IfAdminStatus(), 1, {}), Cell(IfAdminStatus(), 2, {})}) {
        for (const auto& object : mib.Subtree(table))
            objects.push_back(ObjectText(object));
    }
    return objects;
}

}  // namespace configuration_test
