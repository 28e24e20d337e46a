#pragma once
// A device dialog test that starts and ends with an empty port/PVC cache kept for the simulated
// device, and can give the device the PVCs a test needs.

#include <vector>

#include "snmp/PortPvcCache.h"
#include "tests/snmp_ui/DeviceDialogTest.h"
#include "tools/devicesim/AtmBridgeModule.h"

class PvcCacheDialogTest : public DeviceDialogTest {
protected:
    void SetUp() override
    {
        DeviceDialogTest::SetUp();
        PortPvcCache = TPortPvcCache{};
        PortPvcCache.CachedAgentIP = "127.0.0.1";
    }
    void TearDown() override
    {
        PortPvcCache = TPortPvcCache{};
        DeviceDialogTest::TearDown();
    }

    // The device's PVCs: none but these.
    void GivePvcs(const std::vector<devicesim::SimulatedPvc>& pvcs)
    {
        devicesim::SetPvcs(agent->Mib(), *devicesim::FindModel(agent->Model()), pvcs);
    }
};
