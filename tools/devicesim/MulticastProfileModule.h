#pragma once
// The simulated device's multicast profiles and the profile each bridge port is bound to, both
// under the second private root:
//
// - the profile table (.12.1.1), one row per profile under its name as a string index (the
//   length, then one sub-identifier per octet); columns 2 to 9 the start and end addresses of
//   the four group ranges (IpAddress, 0.0.0.0 for an unused one), 10 the row status; rows are
//   made with createAndGo and removed with destroy;
// - the map table (.12.2.1), one row for every bridge port a PVC can have and for the two
//   uplinks', which the device keeps itself; column 2 the name of the bound profile as plain
//   octets, empty when none is bound. "none" and the empty name unbind.
//
// Refusals, as the devices make them: a profile whose name exists already, an empty name or one
// longer than MaxMulticastProfileNameLength octets, and a group address that is neither 0.0.0.0
// nor a multicast address (badValue); a full table of MaxMulticastProfiles profiles and
// destroying a profile a bridge port is bound to (genErr); destroying a profile that does not
// exist and a map row of a bridge port the device does not have (noSuchName); a binding to a
// profile the device does not have (badValue).
//
// The device starts with the profiles of FactoryMulticastProfiles and no port bound.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/snmp/Asn.h"

namespace devicesim {

class MibStore;
struct ModelInfo;

void InstallMulticastProfileModule(MibStore& mib, const ModelInfo& model);

inline constexpr size_t MaxMulticastProfiles = 32;
inline constexpr size_t MaxMulticastProfileNameLength = 62;

struct MulticastProfile {
    std::string name;
    std::array<std::string, 8> addresses;  // dotted: group 1 start, group 1 end, ... group 4 end
};
const std::vector<MulticastProfile>& FactoryMulticastProfiles();

// Entries without the column.
snmp::Oid MulticastProfileEntry();     // .12.1.1
snmp::Oid MulticastProfileMapEntry();  // .12.2.1

// The name bound to `bridgePort` ("" when none, or when the device has no row for it).
std::string MulticastProfileBinding(const MibStore& mib, uint32_t bridgePort);

}  // namespace devicesim
