// kwo-devicesim: serves simulated devices on loopback addresses until SIGINT or SIGTERM.

#include <csignal>
#include <iostream>
#include <memory>

#include "tools/devicesim/CommandLine.h"
#include "tools/devicesim/DeviceSim.h"

int main(int argc, char** argv)
{
    auto parsed = devicesim::ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
    if (auto* problem = std::get_if<std::string>(&parsed)) {
        std::cerr << "kwo-devicesim: " << *problem << "\n";
        return 2;
    }
    const auto& line = std::get<devicesim::CommandLine>(parsed);

    // Blocked before the agents' threads exist, so that only sigwait below takes them.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    std::vector<std::unique_ptr<devicesim::Agent>> agents;
    try {
        for (const auto& spec : line.agents) {
            agents.push_back(std::make_unique<devicesim::Agent>(
                spec.model, spec.address, line.port, line.readCommunity, line.writeCommunity));
            std::cout << "serving " << spec.model << " on " << spec.address << ":"
                      << agents.back()->Port() << std::endl;
        }
    } catch (const std::exception& error) {
        std::cerr << "kwo-devicesim: " << error.what() << "\n";
        return 1;
    }

    int signal = 0;
    while (sigwait(&stopSignals, &signal) != 0) {
    }
    return 0;
}
