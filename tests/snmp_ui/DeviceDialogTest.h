#pragma once
// A dialog test with a simulated device as the selected agent: the current agent, the model
// with its port count and the interface-index bases set as agent selection, model detection
// and the status monitor set them; the SETs the device received and its objects by their
// private OID suffixes.

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "platform/snmp/Asn.h"
#include "platform/snmp/SnmpMgr.h"
#include "snmp/AgentState.h"
#include "snmp/PortIndex.h"
#include "snmp/Snmpunit.h"
#include "tests/platform_ui/DialogTestHarness.h"
#include "tests/snmp/SharedState.h"
#include "tests/snmp_ui/HexText.h"
#include "tools/devicesim/DeviceSim.h"
#include "tools/devicesim/Models.h"

class DeviceDialogTest : public DialogTest {
protected:
    void SetUp() override
    {
        DialogTest::SetUp();
        UseDevice("KWO_L_DC");
    }
    void TearDown() override
    {
        agent.reset();
        DialogTest::TearDown();
        ResetSnmpSharedState();
    }

    // Replaces the device by one of `model`, selected with its own port count.
    void UseDevice(const std::string& model, const std::string& address = "127.0.0.1")
    {
        agent.reset();
        agent = std::make_unique<devicesim::Agent>(model, address);
        snmp::SetAgentPort(agent->Port());
        SetCurrentAgent({address, "public", "private"});
        SetCurrentDevice(model, devicesim::FindModel(model)->dslPorts);
        IfIndexBaseTable.Fill(model);
    }

    // The device stops answering; the SNMP time-out is shortened for it.
    void SilenceDevice()
    {
        devicesim::Faults silent;
        silent.noAnswer = true;
        agent->SetFaults(silent);
        ExpectSilentAgent();
    }

    // GETs of objects at or under `oid` get no answer; the SNMP time-out is shortened for them.
    void SilenceGetsUnder(const snmp::Oid& oid)
    {
        devicesim::Faults faults;
        faults.silentGetsUnder = oid;
        agent->SetFaults(faults);
        ExpectSilentAgent();
    }

    static snmp::Oid Private(const std::string& suffix) { return devicesim::ParseOid(".1.3.6.1.4.1." + PrivateMibRoot + suffix); }
    static snmp::Oid Private2(const std::string& suffix) { return devicesim::ParseOid(".1.3.6.1.4.1." + PrivateMibRoot2 + suffix); }

    // The SET requests the device received, oldest first.
    std::vector<devicesim::ReceivedRequest> Sets() const
    {
        std::vector<devicesim::ReceivedRequest> sets;
        for (const auto& request : agent->Log())
            if (request.pduType == snmp::pdu::SetRequest)
                sets.push_back(request);
        return sets;
    }

    static std::string Hex(const std::string& bytes) { return HexText(bytes); }

    // Each SET's bindings as "OID=value" texts, the OID in full, an octet string as "0x" and its
    // bytes in hex and an IpAddress dotted, oldest first.
    std::vector<std::vector<std::string>> SetItemTexts() const
    {
        std::vector<std::vector<std::string>> sets;
        for (const auto& request : Sets()) {
            std::vector<std::string> set;
            for (const auto& binding : request.bindings) {
                std::string value = std::to_string(binding.value.number);
                if (binding.value.type == snmp::asn::OctetString)
                    value = "0x" + Hex(binding.value.bytes);
                if (binding.value.type == snmp::asn::IpAddress)
                    value = Dotted(binding.value.bytes);
                set.push_back(OidToText(binding.name) + "=" + value);
            }
            sets.push_back(set);
        }
        return sets;
    }

    // The IpAddress values of every SET the device received, oldest first, each dotted.
    std::vector<std::string> SentAddresses() const
    {
        std::vector<std::string> addresses;
        for (const auto& request : Sets())
            for (const auto& binding : request.bindings)
                if (binding.value.type == snmp::asn::IpAddress)
                    addresses.push_back(Dotted(binding.value.bytes));
        return addresses;
    }

    // An IpAddress value's octets in decimal joined by dots ("10.2.2.10"), whatever their number.
    static std::string Dotted(const std::string& octets)
    {
        std::string text;
        for (unsigned char octet : octets)
            text += (text.empty() ? "" : ".") + std::to_string(octet);
        return text;
    }

    // The device's log and the user's messages cleared: what follows is what a step did.
    void Forget()
    {
        agent->ClearLog();
        user.Clear();
    }

    size_t Requests(uint8_t pduType) const
    {
        size_t count = 0;
        for (const auto& request : agent->Log())
            count += request.pduType == pduType;
        return count;
    }

    std::string Octets(const snmp::Oid& oid) const
    {
        auto value = agent->Mib().Get(oid);
        return value ? value->bytes : "<none>";
    }
    int64_t Number(const snmp::Oid& oid) const
    {
        auto value = agent->Mib().Get(oid);
        return value ? value->number : -1;
    }

    // The device refuses every SET at or under `oid` with `status`.
    void RefuseSets(const snmp::Oid& oid, int32_t status = snmp::error::GenErr)
    {
        agent->Mib().OnSet(oid, [status](devicesim::MibStore&, const snmp::Oid&, const snmp::AsnValue&, bool) {
            return status;
        });
    }

    // The device refuses (genErr) every INTEGER SET of `value` at or under `oid`; every other SET
    // goes to the handler it had.
    void RefuseSetsOf(const snmp::Oid& oid, int64_t value)
    {
        auto handler = agent->Mib().HandlerFor(oid);
        agent->Mib().OnSet(oid, [handler, value](devicesim::MibStore& mib, const snmp::Oid& name,
                                                 const snmp::AsnValue& v, bool apply) {
            if (v.type == snmp::asn::Integer && v.number == value)
                return snmp::error::GenErr;
            return handler(mib, name, v, apply);
        });
    }

    std::unique_ptr<devicesim::Agent> agent;
};
