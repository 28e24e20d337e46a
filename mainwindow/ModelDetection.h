#pragma once
// Which device model a sysObjectID.0 value names.

#include <cstdint>
#include <string>

#include "snmp/SharedOids.h"

inline constexpr const char* UnknownModel = "UNKNOWN";

struct DetectedModel {
    std::string model;
    int32_t portCount = 0;
};

// The model of a sysObjectID.0 value text in the manager's symbolic form
// (".iso.org.dod.internet.private.enterprises.<enterprise>.1300.N"); "UNKNOWN" with 0 ports for
// any value the program does not know.
DetectedModel ModelOfObjectId(const std::string& valueText);
