#pragma once
// An access control or schedule profile test: the simulated device as the selected agent, an
// empty port/PVC cache and the port opener reset; its SETs read as short texts with octet
// strings quoted.

#include <string>
#include <vector>

#include "dialogs/common/PortChoice.h"
#include "tests/snmp_ui/NoPortOpener.h"
#include "tests/snmp_ui/PvcCacheDialogTest.h"

class AclTest : public PvcCacheSetTextTest {
protected:
    NoPortOpener noPortOpener;

    // The profile name the device binds to DSL port `port` (1-based).
    std::string BoundProfile(int port) const
    {
        return Octets(Private(".1.2.1.7." + std::to_string(AtmIfIndex(port))));
    }
    uint32_t AtmIfIndex(int port) const
    {
        return static_cast<uint32_t>(149 + port - 1 + (agent->Model().starts_with("KWO_VOVE_") ? 1 : 0));
    }
};
