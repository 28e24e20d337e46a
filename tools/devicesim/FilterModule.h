#pragma once
// The simulated device's packet filters: the rule table with the device's rules 1 (IGMP
// snooping) and 2 (the default rule) and a hit counter per rule that grows at every read, the
// seven sub-rule tables and the rule-to-interface mapping table.
//
// Rows are made and removed by row status. The refusals:
// - a rule is created with an ID that is taken (create of an existing row), or destroyed while
//   it still has sub-rules or mappings, or is one of the device's rules 1 and 2;
// - a sub-rule or a mapping names a rule that does not exist; a mapping names an interface that
//   is neither uplink 1 or 2, an EOA interface of the device nor one of the five groups
//   (4294967291 to 4294967295), or has another middle sub-identifier than 1;
// - a sub-rule row is created again (createAndWait of an existing row), or with a value out of
//   its column's range: VLAN ID 0 to 4095, priority tag 0 to 7, IP protocol and ICMP/IGMP type
//   and code 0 to 255, ports and other numbers 0 to 65535, an operator other than 1 to 9 (the
//   ICMP and IGMP type and code: 1, 2 or 7), a MAC address of other than 6 octets, a transport
//   header other than 80 00 00 00 or 40 00 00 00;
// - a sub-rule is activated while it conflicts with an active sub-rule of the same rule: another
//   transport header, or a PPP sub-rule beside an Ethernet-header one.
// A mapping row created by row status alone answers in column 4 with its rule ID.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "platform/snmp/Asn.h"

namespace devicesim {

class MibStore;
struct ModelInfo;

void InstallFilterModule(MibStore& mib, const ModelInfo& model);

// Test set-up: a rule made as a dialog leaves it (active), and a mapping and sub-rule rows.
struct SimulatedRule {
    uint32_t id = 0;
    std::string description;
    int32_t action = 2;
    int32_t priority = 0;
    int32_t admin = 1;
    int32_t statistics = 1;
    int32_t direction = 1;
    uint8_t packetType = 0x20;
    int32_t tosValue = 0;
    int32_t tosMask = 0;
};
void AddFilterRule(MibStore& mib, const SimulatedRule& rule);
void AddRuleMapping(MibStore& mib, uint32_t interfaceIndex, uint32_t rule);
bool HasRuleMapping(const MibStore& mib, uint32_t interfaceIndex, uint32_t rule);
// `table`: 2 Ethernet, 3 IP, 4 ICMP, 5 IGMP, 6 TCP, 7 UDP, 15 PPP; `columns` beyond the
// defaults (operators "any", values 0, no transport header).
void AddSubRule(MibStore& mib, uint32_t table, uint32_t rule, uint32_t subRule,
                const std::vector<std::pair<uint32_t, snmp::AsnValue>>& columns = {});

}  // namespace devicesim
