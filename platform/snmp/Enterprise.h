#pragma once
// The device family's private enterprise number. The manager's private OID roots and the
// simulated device are both built from this one constant.

#include <string>

namespace snmp {

// Four digits, so that the private roots keep their fixed width.
inline constexpr const char* EnterpriseNumber = "5432";

// ".1.3.6.1.4.1." + EnterpriseNumber
inline std::string EnterpriseOidText() { return std::string(".1.3.6.1.4.1.") + EnterpriseNumber; }

}  // namespace snmp
