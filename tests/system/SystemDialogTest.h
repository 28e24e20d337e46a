#pragma once
// A system dialog test: the simulated device as the selected agent, the SETs it received, and
// its objects by their private OID suffixes.

#include <string>
#include <vector>

#include "platform/snmp/Asn.h"
#include "snmp/Snmpunit.h"
#include "tests/snmp_ui/DeviceDialogTest.h"
#include "tools/devicesim/SystemModule.h"

class SystemDialogTest : public DeviceDialogTest {
protected:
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

    std::shared_ptr<devicesim::SystemModule> Module() const { return devicesim::SystemModuleOf(agent->Mib()); }
};
