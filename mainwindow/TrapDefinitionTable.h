#pragma once
// The table of variable-binding OIDs that the trap decoder knows: standard interface and ADSL
// line objects and the second enterprise's objects, each with the decoding case that turns a
// binding of it into alarm text. Pure C++.

#include <cstdint>
#include <string>

#include "platform/snmp/Asn.h"

struct TrapDefinition {
    uint32_t prefixLength;  // sub-identifiers of `prefix` in use
    uint32_t prefix[127];
    uint8_t code;      // decoding case 1 to 98; TrapCodeNone marks the terminating row
    const char* name;  // display name used by the decoding case
};

inline constexpr uint8_t TrapCodeNone = 99;
inline constexpr int TrapDefinitionRows = 97;

// The 97 rows, then the terminating row (prefix length 0, code 99, empty name).
extern const TrapDefinition TrapDefinitionTable[TrapDefinitionRows + 1];

// The code of the first row whose prefix begins `name`; TrapCodeNone when none does.
uint8_t FindTrapDefinition(const snmp::Oid& name);
// The name of the first row with `code`; "" when no row has it.
std::string TrapDefinitionName(uint8_t code);
