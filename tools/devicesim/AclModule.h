#pragma once
// The simulated device's access control lists and schedule profiles.
//
// The global ACL (index: the six octets of a MAC address; column 5 the row status) holds at most
// GlobalAclLimit denied addresses; the port ACL (index: a bridge port, then the six octets;
// column 3 the row status) at most PortAclLimit allowed pairs. Both refuse, as the devices do:
// an address that is not unicast (the group bit of its first octet set, broadcast included) or
// all zero, and an index that is no six octets (badValue); a row that exists (badValue); a full
// table (genErr); destroying a row that does not exist (noSuchName). The port ACL also refuses
// a key that is no bridge port of the device (badValue).
//
// Schedule profiles (index: the name as a string index, 1 to ScheduleProfileNameLimit octets;
// 2 algorithm and 3 interface type, 1 or 2; 4 the row status) come with their eight class rows,
// which the device makes when the profile is made and removes with it (index: the profile's
// index, then the class ID 1 to 8; columns 3, 4, 5 the parameters, INTEGER 0 to
// ScheduleParamLimit; the manager writes them but never creates or destroys them). The device
// starts with the default profile "SPPROFILE" (custom/ATM), to which every DSL port is bound
// (column 7 of the private ATM layer table). A port may be bound only to a profile the device
// holds; the default profile cannot be destroyed, nor a profile a port is bound to (genErr).

#include <cstddef>
#include <cstdint>
#include <string>

namespace devicesim {

class MibStore;
struct ModelInfo;

inline constexpr size_t GlobalAclLimit = 256;
inline constexpr size_t PortAclLimit = 1024;
inline constexpr size_t ScheduleProfileNameLimit = 32;
inline constexpr size_t ScheduleProfileLimit = 16;
inline constexpr int64_t ScheduleParamLimit = 65535;
inline const std::string DefaultScheduleProfileName = "SPPROFILE";

void InstallAclModule(MibStore& mib, const ModelInfo& model);

// Adds a global ACL row for each of `count` distinct unicast addresses (tests fill the table).
void FillGlobalAcl(MibStore& mib, size_t count);

}  // namespace devicesim
