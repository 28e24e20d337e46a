#pragma once
// The simulated device's traps: SNMPv1 Trap-PDUs of every kind the manager decodes, sent from
// one of the device's addresses to a trap host that a test or the quick start names.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/snmp/Asn.h"

namespace devicesim {

// Sends one SNMPv1 trap with `community` from `fromAddress` (an ephemeral port of that local
// address) to `host`:`port`. The trap's agent address is taken from `fromAddress` when empty.
// False when the addresses do not convert or the datagram cannot be sent.
bool SendTrap(const snmp::TrapPdu& trap, const std::string& community, const std::string& fromAddress,
              const std::string& host, uint16_t port);

// One trap of each kind: the generic traps 0 to 4 (coldStart, warmStart, linkDown and linkUp
// with their ifOperStatus binding, authenticationFailure) and enterprise-specific traps (6)
// with the ADSL threshold, initial failure, rate and second-enterprise bindings, and one whose
// only binding no table row knows. `lineIfIndexBase` is the interface index of DSL port 1's
// line; `port` the 0-based DSL port they concern.
std::vector<snmp::TrapPdu> SampleTraps(uint32_t lineIfIndexBase, uint32_t port = 0);

}  // namespace devicesim
