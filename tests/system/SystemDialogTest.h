#pragma once
// A system dialog test: a device dialog test with the device's system module at hand.

#include "tests/snmp_ui/DeviceDialogTest.h"
#include "tools/devicesim/SystemModule.h"

class SystemDialogTest : public DeviceDialogTest {
protected:
    std::shared_ptr<devicesim::SystemModule> Module() const { return devicesim::SystemModuleOf(agent->Mib()); }
};
