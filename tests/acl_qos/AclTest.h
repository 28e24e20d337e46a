#pragma once
// An access control or schedule profile test: the simulated device as the selected agent, an
// empty port/PVC cache, the port opener reset, and the SETs the device received as short texts
// ("P" the private root, octet strings quoted), one text per request.

#include <string>
#include <vector>

#include "dialogs/common/PortChoice.h"
#include "tests/snmp_ui/PvcCacheDialogTest.h"

class AclTest : public PvcCacheDialogTest {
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

    static void OpenFromPopup(int port) { InstallPortOpener([port] { return PortOpener{true, port}; }); }

    static std::string Text(const snmp::VarBind& binding)
    {
        std::string name;
        for (uint32_t arc : binding.name)
            name += "." + std::to_string(arc);
        const std::string root = ".1.3.6.1.4.1." + PrivateMibRoot + ".";
        if (name.starts_with(root))
            name = "P." + name.substr(root.size());
        if (binding.value.type == snmp::asn::Integer)
            return name + "=" + std::to_string(binding.value.number);
        return name + "='" + binding.value.bytes + "'";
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

    // The profile name the device binds to DSL port `port` (1-based).
    std::string BoundProfile(int port) const
    {
        return Octets(Private(".1.2.1.7." + std::to_string(AtmIfIndex(port))));
    }
    uint32_t AtmIfIndex(int port) const
    {
        return static_cast<uint32_t>(149 + port - 1 + (agent->Model().starts_with("KWO_VOVE_") ? 1 : 0));
    }
};
