#pragma once
// A QoS dialog test: the simulated device (a three-uplink model, the only ones whose menus
// offer the QoS dialogs) with the port/PVC cache read afresh, and the SETs it received as short
// texts ("P" the private root, octet strings quoted), one text per request.

#include <string>
#include <vector>

#include "snmp/PortPvcCache.h"
#include "tests/snmp_ui/PvcCacheDialogTest.h"
#include "tools/devicesim/FilterModule.h"
#include "tools/devicesim/QosModule.h"

class QosTest : public PvcCacheDialogTest {
protected:
    void SetUp() override
    {
        PvcCacheDialogTest::SetUp();
        UseDevice("KWO_VOVE_L_DC");
    }

    devicesim::MibStore& Mib() const { return agent->Mib(); }

    static std::string Short(const snmp::Oid& oid)
    {
        std::string text;
        for (uint32_t arc : oid)
            text += "." + std::to_string(arc);
        const std::string prefix = ".1.3.6.1.4.1." + PrivateMibRoot;
        return text.starts_with(prefix + ".") ? "P" + text.substr(prefix.size()) : text;
    }

    static std::string Text(const snmp::VarBind& binding)
    {
        const std::string value = binding.value.type == snmp::asn::Integer ? std::to_string(binding.value.number)
                                                                           : "'" + binding.value.bytes + "'";
        return Short(binding.name) + "=" + value;
    }

    // Each SET since the log was cleared, its bindings joined by " ".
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

    // Whether any SET carried the INTEGER `value`.
    bool AnySetOf(int64_t value) const
    {
        for (const auto& request : Sets())
            for (const auto& binding : request.bindings)
                if (binding.value.type == snmp::asn::Integer && binding.value.number == value)
                    return true;
        return false;
    }

    void Forget()
    {
        agent->ClearLog();
        user.Clear();
    }

    int64_t RuleColumn(int column, uint32_t rule) const
    {
        return Number(Private(".10.1.1." + std::to_string(column) + "." + std::to_string(rule)));
    }
    bool RuleExists(uint32_t rule) const { return RuleColumn(15, rule) != -1; }
};
