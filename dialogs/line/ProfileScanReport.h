#pragma once
// Where the profile implementation reports: the port range it applied a profile to, and the
// profile each scanned port's settings equal. The device line profile scan opens the
// implementation dialog and receives its reports through this, so that the implementation
// does not depend on the dialog that opens it.

#include <cstdint>
#include <string>

#include "platform/ui/LiveInstance.h"

// The live report (its LiveInstance) is the device line profile scan once it is made; null
// before and after.
class ProfileScanReport {
public:
    // 0-based ports `first` .. `last` were given a profile.
    virtual void PortRangeApplied(int32_t first, int32_t last) = 0;
    // The text for 0-based port `port`: a profile's name or "Undefined profile".
    virtual void ShowPortResult(int port, const std::string& text) = 0;

protected:
    ~ProfileScanReport() = default;
};
