#pragma once
// The longest OID the SNMP layer accepts or produces, in sub-identifiers: the BER codec, its
// reader and writer and the OID text conversion share it.

#include <cstddef>

namespace snmp {

inline constexpr size_t MaxOidLength = 128;

}  // namespace snmp
