#pragma once
// What the simulated device's line configuration owes to its firmware:
//
// - the control plane software version (PrivateMibRoot .6.1.4.0, OCTET STRING, read-only): the
//   older firmware, "R1.3.22", on every model but KWO_L_DC and KWO_VOVE_L_*, which keep the
//   system module's newer version text;
// - the private line configuration columns 42, 43 and 44 (L0 time, L2 time, L2 ATPR; INTEGER)
//   of each port's row under its line configuration index;
// - on KWO_VOVE_L_*, column 41 of that row holds the allowed power management states as 4
//   octets (0x40 L2, 0x80 L3, the other three octets 0) rather than an INTEGER, and takes only 4
//   octets. KWO_L_DC keeps the line module's INTEGER there although its version is the newer
//   one, so a write of the state as octets is refused on it (badValue).

#include <string>

namespace devicesim {

class MibStore;
struct ModelInfo;

inline constexpr const char* OlderControlPlaneVersion = "R1.3.22";
// Whether the model runs the older firmware (and reports OlderControlPlaneVersion).
bool OlderLineFirmware(const ModelInfo& model);
// Whether column 41 of the line configuration holds the power states as 4 octets.
bool PowerStatesAsOctets(const ModelInfo& model);

void InstallLineFirmwareModule(MibStore& mib, const ModelInfo& model);

}  // namespace devicesim
