#pragma once
// A device dialog test that starts and ends with an empty port/PVC cache kept for the simulated
// device, and can give the device the PVCs a test needs; and one that also reads the device's
// SETs as short texts, one per request.

#include <string>
#include <utility>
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

class PvcCacheSetTextTest : public PvcCacheDialogTest {
protected:
    // How an octet string reads in SetTexts: quoted as it stands, or "x" and its bytes in hex.
    enum class OctetText { Quoted, Hex };

    // An OID as text, "P" standing for the private root and "Q" for the second.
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

    // A binding as "OID=value": INTEGER in decimal, Gauge32 "g" and decimal, an IP address
    // dotted, an octet string as `octets` says.
    static std::string Text(const snmp::VarBind& binding, OctetText octets)
    {
        std::string value;
        switch (binding.value.type) {
        case snmp::asn::Integer:
            value = std::to_string(binding.value.number);
            break;
        case snmp::asn::Gauge32:
            value = "g" + std::to_string(binding.value.number);
            break;
        case snmp::asn::IpAddress:
            for (unsigned char c : binding.value.bytes)
                value += (value.empty() ? "" : ".") + std::to_string(c);
            break;
        default:
            value = octets == OctetText::Hex ? "x" + Hex(binding.value.bytes) : "'" + binding.value.bytes + "'";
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
                text += (text.empty() ? "" : " ") + Text(binding, setOctets);
            texts.push_back(text);
        }
        return texts;
    }

    // How SetTexts writes octet strings; a fixture whose values are binary sets Hex.
    OctetText setOctets = OctetText::Quoted;
};
