#pragma once
// A relay test: the simulated device with its PVCs read into the port/PVC cache; its SETs read
// as short texts with octet strings quoted.

#include <string>
#include <vector>

#include "snmp/PortPvcCache.h"
#include "snmp/PortPvcRefresh.h"
#include "tests/snmp_ui/PvcCacheDialogTest.h"
#include "tools/devicesim/AtmBridgeModule.h"
#include "tools/devicesim/RelayModule.h"

class RelayTest : public PvcCacheSetTextTest {
protected:
    void Give(const std::vector<devicesim::SimulatedPvc>& pvcs)
    {
        GivePvcs(pvcs);
        PortPvcCache.Dirty = 1;
    }

    // A device with the uplinks' MAC addresses, three PVCs (bridge ports 1 to 3) and two rules.
    void FreshRelayDevice()
    {
        UseDevice("KWO_L_DC");
        Give({{1, 0, 35}, {2, 8, 35}, {3, 8, 35}});
        agent->Mib().Set(devicesim::ParseOid(".1.3.6.1.2.1.2.2.1.6.1"),
                         snmp::AsnValue::MakeOctets(std::string("\x00\x0a\x0b\x0c\x0d\x0e", 6)));
        agent->Mib().Set(devicesim::ParseOid(".1.3.6.1.2.1.2.2.1.6.2"),
                         snmp::AsnValue::MakeOctets(std::string("\x00\x0a\x0b\x0c\x0d\x0f", 6)));
        Rules({{1, "a"}, {2, "b"}});
    }

    // The device's filter rules: none but these.
    void Rules(const std::vector<std::pair<uint32_t, std::string>>& rules)
    {
        agent->Mib().RemoveSubtree(devicesim::FilterRuleEntry());
        for (const auto& [id, description] : rules)
            devicesim::SetFilterRule(agent->Mib(), id, description);
    }

    // A walk of the filter rule table that fails after its second rule: the device falls
    // silent once it has answered the second step.
    void BreakRuleWalkAfterTwoRows()
    {
        snmp::Oid descriptions = devicesim::FilterRuleEntry();
        descriptions.push_back(3);
        devicesim::Agent* device = agent.get();
        auto steps = std::make_shared<int>(0);
        devicesim::Faults faults;
        faults.nextObject = [descriptions, steps, device](const snmp::Oid& asked) -> std::optional<snmp::Oid> {
            const bool inRules = asked.size() >= descriptions.size() &&
                                 std::equal(descriptions.begin(), descriptions.end(), asked.begin());
            if (inRules && ++*steps == 2) {
                devicesim::Faults silent;
                silent.noAnswer = true;
                device->SetFaults(silent);
            }
            return std::nullopt;
        };
        agent->SetFaults(faults);
        ExpectSilentAgent();
    }
};
