#pragma once
// The simulated device's DHCP and PPPoE relay: the DHCP relay scalars and the per-PVC remote IDs
// under the second private root; under the first, the relay information profile (one row,
// index 1, made with createAndGo), the DHCP relay agent's scalars and its port table, the PPPoE
// intermediate agent's status and its port table; and the packet filter tables that the relay
// keeps its control rules in (rules, UDP and Ethernet sub-rules, rule-to-interface mapping),
// unless another module handles them already.
//
// Port tables are indexed by bridge port and RelayPortSuffix. The device fills a new row's
// VCI (column 13) and VPI (column 14) itself from the PVC behind the bridge port (0 for an
// uplink); the operator cannot write them. It refuses (noSuchName) a port row of a bridge port
// that does not exist or of another suffix, a second profile row, and a remote ID longer than
// MaxRemoteIdOctets (badValue). Rows are destroyed with 6; a destroy of a row that does not
// exist is refused with noSuchName.

#include <cstdint>
#include <string>

#include "platform/snmp/Asn.h"

namespace devicesim {

class MibStore;
struct ModelInfo;

inline constexpr uint32_t RelayPortSuffix = 4097;
inline constexpr size_t MaxRemoteIdOctets = 62;
// Filter rules the device holds at most.
inline constexpr size_t MaxFilterRules = 512;

void InstallRelayModule(MibStore& mib, const ModelInfo& model);

// Entries (private root 1 unless said), each an Oid without the column.
snmp::Oid IaProfileEntry();      // .29.1.1
snmp::Oid DraPortEntry();        // .29.5.1
snmp::Oid PiaPortEntry();        // .29.2.1
snmp::Oid FilterRuleEntry();     // .10.1.1
snmp::Oid UdpSubRuleEntry();     // .10.7.1
snmp::Oid EthernetSubRuleEntry();  // .10.2.1
snmp::Oid RuleMapEntry();        // .10.10.1

// A relay port row as the device holds it.
struct RelayPortRow {
    uint32_t bridgePort = 1;
    int32_t status = 1;
    int32_t option = 1;
    std::string remoteId;
};
void SetDraPort(MibStore& mib, const RelayPortRow& row);
void SetPiaPort(MibStore& mib, const RelayPortRow& row);

// A filter rule with only its description (and the columns a rule starts with).
void SetFilterRule(MibStore& mib, uint32_t ruleId, const std::string& description);

}  // namespace devicesim
