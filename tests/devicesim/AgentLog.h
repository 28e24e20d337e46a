#pragma once
// The simulated device's log once it holds a number of requests: a request the device drops
// is logged by the device's own thread, which a loaded machine may run only after the sender
// gave up waiting for an answer.

#include <chrono>
#include <thread>
#include <vector>

#include "tools/devicesim/DeviceSim.h"

inline std::vector<devicesim::ReceivedRequest> LogOnceItHolds(const devicesim::Agent& agent, size_t count)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (agent.Log().size() < count && std::chrono::steady_clock::now() < end)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    return agent.Log();
}
