#pragma once
// A PVC test: a device dialog test whose port/PVC cache is read from the simulated device, and
// the SETs the device received written as short texts ("P" for the private root, Gauge32
// values after "g", octet strings in hex) so that a whole sequence reads as one list.

#include <iomanip>
#include <sstream>
#include <string>
#include <vector>

#include "snmp/PortPvcCache.h"
#include "snmp/PortPvcRefresh.h"
#include "tests/snmp_ui/PvcCacheDialogTest.h"
#include "tools/devicesim/AtmBridgeModule.h"

class PvcDialogTest : public PvcCacheDialogTest {
protected:
    void Give(const std::vector<devicesim::SimulatedPvc>& pvcs)
    {
        GivePvcs(pvcs);
    }

    // The cache read from the device, as a dialog that finds it dirty reads it.
    void ReadCache()
    {
        PortPvcRefreshView quiet;
        ASSERT_EQ(RefreshPortPvcCache(PortPvcCache, quiet), SnmpResultOk);
        PortPvcCacheIsValid(PortPvcCache);
    }

    static std::string Short(const snmp::Oid& oid)
    {
        std::string text;
        for (uint32_t arc : oid)
            text += "." + std::to_string(arc);
        const std::string root = ".1.3.6.1.4.1." + PrivateMibRoot;
        if (text.starts_with(root))
            text = "P" + text.substr(root.size());
        return text;
    }

    static std::string Text(const snmp::VarBind& binding)
    {
        std::string value;
        switch (binding.value.type) {
        case snmp::asn::Integer:
            value = std::to_string(binding.value.number);
            break;
        case snmp::asn::Gauge32:
            value = "g" + std::to_string(binding.value.number);
            break;
        default: {
            std::ostringstream hex;
            for (unsigned char c : binding.value.bytes)
                hex << std::hex << std::setw(2) << std::setfill('0') << int(c);
            value = "x" + hex.str();
        }
        }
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

    bool Exists(const std::string& oidText) const { return agent->Mib().Get(devicesim::ParseOid(oidText)).has_value(); }
    // oidText with "P" for the private root.
    bool Has(const std::string& shortText) const
    {
        const std::string root = ".1.3.6.1.4.1." + PrivateMibRoot;
        return Exists(shortText.starts_with("P") ? root + shortText.substr(1) : shortText);
    }
    int64_t AdminStatus(int ifIndex) const
    {
        return Number(devicesim::ParseOid(".1.3.6.1.2.1.2.2.1.7." + std::to_string(ifIndex)));
    }
};
