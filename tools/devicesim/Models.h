#pragma once
// The device models the simulator can be, and the modules that fill a model's MIB.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/snmp/Asn.h"

namespace devicesim {

class MibStore;

struct ModelInfo {
    std::string text;         // "KWO_L_DC"
    uint32_t objectIdNumber;  // the last arc of sysObjectID
    int dslPorts;
};

// The models with three Ethernet uplinks, whose interface numbering is one higher.
inline bool IsThreeUplink(const ModelInfo& model) { return model.text.starts_with("KWO_VOVE_"); }

// Every model, in the order of their sysObjectID numbers.
const std::vector<ModelInfo>& Models();
// The model of that text, or nullptr.
const ModelInfo* FindModel(const std::string& text);
// sysObjectID.0 of a model: 1.3.6.1.4.1.<enterprise>.1300.N
snmp::Oid ModelObjectId(const ModelInfo& model);

// A module installs the objects and SET handlers of one area into a fresh store. Each area
// of the device adds its own installer and lists it in InstallModules.
void InstallSystemGroup(MibStore& mib, const ModelInfo& model);

// Runs every module's installer, once per agent, before the agent serves.
void InstallModules(MibStore& mib, const ModelInfo& model);

}  // namespace devicesim
