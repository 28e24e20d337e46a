#pragma once
// The second private enterprise arc under which the devices' line chip reports its traps
// (operation state, DHCP, congestion, power management, forward error correction). The trap
// decoder and the simulated device's trap sender are both built from this one constant.

#include <cstdint>

namespace snmp {

inline constexpr uint32_t SecondEnterpriseNumber = 6527;

}  // namespace snmp
