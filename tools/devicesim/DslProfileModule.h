#pragma once
// The simulated device's named DSL profiles and the profile each DSL port uses:
//
// - the profile table (.7.1.1 under the second private root), one row per profile under its
//   name as a string index (the length, then one sub-identifier per octet), columns 2 to 22 the
//   profile's values and 23 its row status; rows are made with createAndGo and removed with
//   destroy;
// - the port map (.7.2.1 under the second private root), one row for each of the 48 DSL port
//   numbers whatever the model's port count (a 24-port model keeps rows 25 to 48), column 2
//   the name of the port's profile as plain octets.
//
// Refusals, as the devices make them: a profile whose name exists already (badValue), an empty
// name or one longer than 32 octets (badValue), a full table of 32 profiles (genErr),
// destroying a profile that a port still uses (genErr) or one that does not exist
// (noSuchName), a port mapped to a profile the device does not have (badValue), and a map row
// outside 1 to 48 (noSuchName).
//
// The device starts with the profiles in FactoryProfiles and maps the ports in turn to them
// (FactoryPortProfile), so a test can tell neighbouring ports apart.

#include <cstdint>
#include <string>
#include <vector>

namespace devicesim {

class MibStore;
struct ModelInfo;

void InstallDslProfileModule(MibStore& mib, const ModelInfo& model);

inline constexpr int32_t DslProfileMapRows = 48;
inline constexpr size_t MaxDslProfiles = 32;
inline constexpr size_t MaxDslProfileNameLength = 32;

struct FactoryProfile {
    std::string name;
    uint8_t standards;  // first octet of the standard type
    int32_t values[21];  // columns 2 to 22; column 2's place holds 0
};
const std::vector<FactoryProfile>& FactoryProfiles();

// The profile name 1-based port `port` uses when the device starts.
std::string FactoryPortProfile(int32_t port);

}  // namespace devicesim
