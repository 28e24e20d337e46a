#pragma once
// What the alarm setting tests share: the device's SETs as "OID=type:value" texts, one list
// per request, oldest first.

#include <string>
#include <vector>

#include "snmp/Snmpunit.h"
#include "tests/snmp_ui/DeviceDialogTest.h"

class AlarmSettingTest : public DeviceDialogTest {
protected:
    static std::string BindingText(const snmp::VarBind& binding)
    {
        const char* type = binding.value.type == snmp::asn::Integer   ? "i"
                           : binding.value.type == snmp::asn::Gauge32 ? "g"
                                                                      : "?";
        return OidToText(binding.name) + "=" + type + ":" + std::to_string(binding.value.number);
    }
    std::vector<std::vector<std::string>> SetTexts() const
    {
        std::vector<std::vector<std::string>> sets;
        for (const auto& request : Sets()) {
            std::vector<std::string> set;
            for (const auto& binding : request.bindings)
                set.push_back(BindingText(binding));
            sets.push_back(set);
        }
        return sets;
    }
    // The OID text as the device names it (empty components dropped).
    static std::string Canonical(std::string oidText)
    {
        while (oidText.ends_with('.'))
            oidText.pop_back();
        return OidToText(devicesim::ParseOid(oidText));
    }
};
