#pragma once
// A relay test: the simulated device with its PVCs read into the port/PVC cache, and the SETs it
// received as short texts ("P" the private root, "Q" the second, octet strings quoted, IP
// addresses dotted), one text per request.

#include <string>
#include <vector>

#include "snmp/PortPvcCache.h"
#include "snmp/PortPvcRefresh.h"
#include "tests/snmp_ui/PvcCacheDialogTest.h"
#include "tools/devicesim/AtmBridgeModule.h"
#include "tools/devicesim/RelayModule.h"

class RelayTest : public PvcCacheDialogTest {
protected:
    void Give(const std::vector<devicesim::SimulatedPvc>& pvcs)
    {
        GivePvcs(pvcs);
        PortPvcCache.Dirty = 1;
    }

    // The device's filter rules: none but these.
    void Rules(const std::vector<std::pair<uint32_t, std::string>>& rules)
    {
        agent->Mib().RemoveSubtree(devicesim::FilterRuleEntry());
        for (const auto& [id, description] : rules)
            devicesim::SetFilterRule(agent->Mib(), id, description);
    }

    static std::string Short(const snmp::Oid& oid)
    {
        std::string text;
        for (uint32_t arc : oid)
            text += "." + std::to_string(arc);
        for (const auto& [root, letter] : {std::pair{PrivateMibRoot, "P"}, std::pair{PrivateMibRoot2, "Q"}}) {
            const std::string prefix = ".1.3.6.1.4.1." + root;
            if (text.starts_with(prefix + "."))
                return letter + text.substr(prefix.size());
        }
        return text;
    }

    static std::string Text(const snmp::VarBind& binding)
    {
        std::string value;
        switch (binding.value.type) {
        case snmp::asn::Integer:
            value = std::to_string(binding.value.number);
            break;
        case snmp::asn::IpAddress:
            for (unsigned char c : binding.value.bytes)
                value += (value.empty() ? "" : ".") + std::to_string(c);
            break;
        default:
            value = "'" + binding.value.bytes + "'";
        }
        return Short(binding.name) + "=" + value;
    }

    std::vector<std::string> SetTexts() const
    {
        std::vector<std::string> texts;
        for (const auto& request : Sets()) {
            std::string text;
            for (const auto& binding : request.bindings)
                text += (text.empty() ? "" : " ") + Text(binding);
            texts.push_back(text);
        }
        return texts;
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
