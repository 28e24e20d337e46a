#pragma once
// A spanning tree, RSTP, MAC limit or bridge information test: the device's SETs as texts,
// each item "OID=value" (a Gauge32 value written "g" + value), and the GETs it received.

#include <string>
#include <vector>

#include "snmp/Snmpunit.h"
#include "tests/snmp_ui/PvcCacheDialogTest.h"
#include "tools/devicesim/SpanningTreeModule.h"

using SetTexts = std::vector<std::vector<std::string>>;

class SpanningTreeTest : public PvcCacheDialogTest {
protected:
    static std::string T(const snmp::Oid& oid) { return OidToText(oid); }

    SetTexts SentSets() const
    {
        SetTexts sets;
        for (const auto& request : Sets()) {
            std::vector<std::string> set;
            for (const auto& binding : request.bindings)
                set.push_back(OidToText(binding.name) + "=" +
                              (binding.value.type == snmp::asn::Gauge32 ? "g" : "") +
                              std::to_string(binding.value.number));
            sets.push_back(set);
        }
        return sets;
    }

    // The OIDs of each GET, in order.
    std::vector<std::vector<std::string>> Gets() const
    {
        std::vector<std::vector<std::string>> gets;
        for (const auto& request : agent->Log()) {
            if (request.pduType != snmp::pdu::GetRequest)
                continue;
            std::vector<std::string> names;
            for (const auto& binding : request.bindings)
                names.push_back(OidToText(binding.name));
            gets.push_back(names);
        }
        return gets;
    }

    void SetInteger(const snmp::Oid& oid, int32_t value) { agent->Mib().Set(oid, snmp::AsnValue::MakeInteger(value)); }
};
