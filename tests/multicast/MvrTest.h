#pragma once
// A test of the IGMP snooping and MVR dialogs: the simulated device with the PVCs a test gives
// it (their snooping rows made as the device makes them), the port opener reset, and the SETs
// the device received as short texts, one per request ("P" the private root; an octet string as
// "x" and its bytes in hex, INTEGER and Gauge32 as decimals, a Gauge32 marked "g").

#include <cstdio>
#include <string>
#include <vector>

#include "dialogs/common/PortChoice.h"
#include "snmp/PortPvcCache.h"
#include "tests/snmp_ui/PvcCacheDialogTest.h"
#include "tools/devicesim/ConfigTables.h"
#include "tools/devicesim/MulticastModule.h"

class MvrTest : public PvcCacheDialogTest {
protected:
    void SetUp() override
    {
        PvcCacheDialogTest::SetUp();
        InstallPortOpener({});
    }
    void TearDown() override
    {
        InstallPortOpener({});
        PvcCacheDialogTest::TearDown();
    }

    void Give(const std::vector<devicesim::SimulatedPvc>& pvcs)
    {
        GivePvcs(pvcs);
        devicesim::SyncMulticastPortRows(agent->Mib());
        PortPvcCache.Dirty = 1;
    }

    static std::string Short(const snmp::Oid& oid)
    {
        std::string text;
        for (uint32_t arc : oid)
            text += "." + std::to_string(arc);
        const std::string prefix = ".1.3.6.1.4.1." + PrivateMibRoot;
        return text.starts_with(prefix + ".") ? "P" + text.substr(prefix.size()) : text;
    }

    static std::string Hex(const std::string& bytes)
    {
        std::string text;
        for (unsigned char c : bytes) {
            char pair[3];
            std::snprintf(pair, sizeof pair, "%02x", c);
            text += pair;
        }
        return text;
    }

    static std::string Text(const snmp::VarBind& binding)
    {
        switch (binding.value.type) {
        case snmp::asn::Integer:
            return Short(binding.name) + "=" + std::to_string(binding.value.number);
        case snmp::asn::Gauge32:
            return Short(binding.name) + "=g" + std::to_string(binding.value.number);
        default:
            return Short(binding.name) + "=x" + Hex(binding.value.bytes);
        }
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

    // A port list of 49 octets with these bridge ports, in hex.
    static std::string PortsHex(const std::vector<uint32_t>& ports) { return Hex(devicesim::PortListOf(ports)); }
};
