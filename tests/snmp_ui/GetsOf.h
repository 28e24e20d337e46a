#pragma once
// How many GET requests a simulated device received for an object at or under an OID: a test
// that a handler read nothing it should not.

#include <algorithm>
#include <cstddef>

#include "tools/devicesim/DeviceSim.h"

inline size_t GetsOf(const devicesim::Agent& agent, const snmp::Oid& oid)
{
    size_t count = 0;
    for (const auto& request : agent.Log())
        if (request.pduType == snmp::pdu::GetRequest)
            count += std::any_of(request.bindings.begin(), request.bindings.end(), [&oid](const snmp::VarBind& binding) {
                return binding.name.size() >= oid.size() && std::equal(oid.begin(), oid.end(), binding.name.begin());
            });
    return count;
}
