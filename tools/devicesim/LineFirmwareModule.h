#pragma once
// What the simulated device's line configuration owes to its firmware:
//
// - the control plane software version (PrivateMibRoot .6.1.4.0, OCTET STRING, read-only), per
//   model;
// - the private line configuration columns 42, 43 and 44 (L0 time, L2 time, L2 ATPR; INTEGER)
//   of each port's row under its line configuration index;
// - on the newer firmware (a version that does not begin with "R1.3"), column 41 of that row
//   holds the allowed power management states as 4 octets (0x40 L2, 0x80 L3, the other three
//   octets 0) rather than an INTEGER, and takes only 4 octets.

#include <string>

namespace devicesim {

class MibStore;
struct ModelInfo;

// The version text the model's firmware reports.
std::string ControlPlaneVersion(const ModelInfo& model);
bool NewerLineFirmware(const ModelInfo& model);

void InstallLineFirmwareModule(MibStore& mib, const ModelInfo& model);

}  // namespace devicesim
