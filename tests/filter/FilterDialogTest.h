#pragma once
// A filter dialog test: the simulated device with its filter tables, the port/PVC cache read
// afresh, and the SETs the device received as short texts ("P" for the private root, octet
// strings in hex after "x") so that a sequence reads as one list.

#include <iomanip>
#include <sstream>
#include <string>
#include <vector>

#include "snmp/PortPvcCache.h"
#include "tests/snmp_ui/PvcCacheDialogTest.h"
#include "tools/devicesim/FilterModule.h"

class FilterDialogTest : public PvcCacheDialogTest {
protected:
    devicesim::MibStore& Mib() const { return agent->Mib(); }

    static std::string Short(const snmp::Oid& oid)
    {
        std::string text;
        for (uint32_t arc : oid)
            text += "." + std::to_string(arc);
        const std::string root = ".1.3.6.1.4.1." + PrivateMibRoot;
        return text.starts_with(root) ? "P" + text.substr(root.size()) : text;
    }

    static std::string Text(const snmp::VarBind& binding)
    {
        if (binding.value.type == snmp::asn::Integer)
            return Short(binding.name) + "=" + std::to_string(binding.value.number);
        std::ostringstream hex;
        for (unsigned char c : binding.value.bytes)
            hex << std::hex << std::setw(2) << std::setfill('0') << int(c);
        return Short(binding.name) + "=x" + hex.str();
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

    int64_t RuleColumn(int column, uint32_t rule) const
    {
        return Number(Private(".10.1.1." + std::to_string(column) + "." + std::to_string(rule)));
    }
    bool RuleExists(uint32_t rule) const { return RuleColumn(15, rule) != -1; }
};
