#pragma once
// A QoS dialog test: the simulated device (a three-uplink model, the only ones whose menus
// offer the QoS dialogs) with the port/PVC cache read afresh; its SETs read as short texts with
// octet strings quoted.

#include <string>
#include <vector>

#include "snmp/PortPvcCache.h"
#include "tests/snmp_ui/PvcCacheDialogTest.h"
#include "tools/devicesim/FilterModule.h"
#include "tools/devicesim/QosModule.h"

class QosTest : public PvcCacheSetTextTest {
protected:
    void SetUp() override
    {
        PvcCacheSetTextTest::SetUp();
        UseDevice("KWO_VOVE_L_DC");
    }

    devicesim::MibStore& Mib() const { return agent->Mib(); }

    // Whether any SET carried the INTEGER `value`.
    bool AnySetOf(int64_t value) const
    {
        for (const auto& request : Sets())
            for (const auto& binding : request.bindings)
                if (binding.value.type == snmp::asn::Integer && binding.value.number == value)
                    return true;
        return false;
    }

    int64_t RuleColumn(int column, uint32_t rule) const
    {
        return Number(Private(".10.1.1." + std::to_string(column) + "." + std::to_string(rule)));
    }
    bool RuleExists(uint32_t rule) const { return RuleColumn(15, rule) != -1; }
};
