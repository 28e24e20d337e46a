#pragma once
// A simulated device whose walk does not move forward: a GET-NEXT of one object is answered
// with another one, the object itself (a repeat) or one before it (a cycle). The fault wears
// off after a number of answers, so that a walk that fails to stop still ends and the test can
// show what it took in.

#include <atomic>
#include <memory>
#include <optional>
#include <string>

#include "tools/devicesim/DeviceSim.h"

// A GET-NEXT of `asked` answers `answer` (its value from the store), the first `times` times.
inline void BreakWalk(devicesim::Agent& agent, const snmp::Oid& asked, const snmp::Oid& answer, int times = 20)
{
    devicesim::Faults faults;
    auto left = std::make_shared<std::atomic<int>>(times);
    faults.nextObject = [asked, answer, left](const snmp::Oid& name) -> std::optional<snmp::Oid> {
        if (name != asked || left->fetch_sub(1) <= 0)
            return std::nullopt;
        return answer;
    };
    agent.SetFaults(faults);
}

inline void BreakWalk(devicesim::Agent& agent, const std::string& asked, const std::string& answer, int times = 20)
{
    BreakWalk(agent, devicesim::ParseOid(asked), devicesim::ParseOid(answer), times);
}
