#pragma once
// The simulated device's QoS tables of its own: the rate-limit (IRL) profiles, named by an
// implied index (one sub-identifier per character, no length in front), and the IRL interface
// map that binds a PVC's AAL5 interface to a profile by name. The priority objects (default
// user priority, traffic classes) are the bridge's (AtmBridgeModule); the DSCP mappings are
// rules of the filter tables (FilterModule).
//
// Rows are made and removed through their row status (4 createAndGo, 6 destroy). The device
// starts with the profile "default". The refusals:
// - a profile name of no character or of more than MaxIrlProfileName, a marker type other than
//   1 or 2, a committed or peak rate outside 0 to MaxIrlRate, a burst size outside
//   MinIrlBurst to MaxIrlBurst, a conform action other than 3, an exceed or violate action
//   other than 1 or 2 (badValue);
// - a profile destroyed while a PVC is bound to it (genErr);
// - a binding of an interface that is no PVC's AAL5 interface, of a PVC that has one already,
//   or with a name of no character or of more than MaxIrlProfileName (badValue).

#include <cstdint>
#include <string>

namespace devicesim {

class MibStore;
struct ModelInfo;

inline constexpr size_t MaxIrlProfileName = 8;
inline constexpr int32_t MaxIrlRate = 16000;
inline constexpr int32_t MinIrlBurst = 96;
inline constexpr int32_t MaxIrlBurst = 15000;

void InstallQosModule(MibStore& mib, const ModelInfo& model);

// Test set-up: a profile as the add dialog makes it.
struct SimulatedIrlProfile {
    std::string name;
    int32_t type = 2;
    int32_t cir = 1000;
    int32_t cbs = 7500;
    int32_t pir = 1000;
    int32_t pbs = 10000;
    int32_t exceed = 2;
    int32_t violate = 1;
};
void AddIrlProfile(MibStore& mib, const SimulatedIrlProfile& profile);
bool HasIrlProfile(const MibStore& mib, const std::string& name);
// Binds the PVC whose AAL5 interface is `aal5IfIndex` to `profile`.
void AddIrlBinding(MibStore& mib, uint32_t aal5IfIndex, const std::string& profile);
// The profile bound to the interface; "" when none is.
std::string IrlBindingOf(const MibStore& mib, uint32_t aal5IfIndex);

}  // namespace devicesim
