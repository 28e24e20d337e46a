// kwo-devicesim: serves simulated devices on loopback addresses until SIGINT or SIGTERM.
// Besides SNMP, each device may serve its command line over telnet and its configuration file
// over TFTP, and send traps now and then; a reboot silences it for its restart time.

#include <atomic>
#include <chrono>
#include <csignal>
#include <ctime>
#include <iostream>
#include <memory>

#include "tools/devicesim/CommandLine.h"
#include "tools/devicesim/DeviceSim.h"
#include "tools/devicesim/DiagnosticsModule.h"
#include "tools/devicesim/Models.h"
#include "tools/devicesim/SystemModule.h"
#include "tools/devicesim/TelnetServer.h"
#include "tools/devicesim/TftpServer.h"
#include "tools/devicesim/TrapSource.h"

namespace {

using Clock = std::chrono::steady_clock;

// One served device with the services around it.
struct ServedDevice {
    std::unique_ptr<devicesim::Agent> agent;
    std::unique_ptr<devicesim::TelnetServer> telnet;
    std::unique_ptr<devicesim::TftpServer> tftp;
    std::unique_ptr<devicesim::TrapSource> traps;
    // Until when the device is down after a reboot, in steady-clock ticks; 0 when it is up.
    std::atomic<Clock::rep> downUntil{0};
};

void StartServices(ServedDevice& device, const devicesim::AgentSpec& spec, const devicesim::CommandLine& line)
{
    auto& agent = *device.agent;
    if (line.telnetPort) {
        device.telnet = std::make_unique<devicesim::TelnetServer>(agent.Mib(), spec.address, *line.telnetPort);
        devicesim::TelnetServerSettings settings;
        settings.tftpPort = line.downloadPort;
        device.telnet->SetSettings(settings);
    }
    if (line.tftpPort)
        device.tftp = std::make_unique<devicesim::TftpServer>(spec.address, *line.tftpPort);
    // A finished line test leaves its raw image where the device's TFTP server serves it.
    if (auto diagnostics = devicesim::DiagnosticsModuleOf(agent.Mib()); diagnostics && device.tftp)
        diagnostics->ServeFilesThrough(
            [server = device.tftp.get()](const std::string& name, std::string contents) {
                server->PutFile(name, std::move(contents));
            });
    if (!line.trapHost.empty()) {
        const auto* model = devicesim::FindModel(spec.model);
        const uint32_t lineBase = model && devicesim::IsThreeUplink(*model) ? 6 : 5;
        device.traps = std::make_unique<devicesim::TrapSource>(
            spec.address, line.trapHost, line.trapPort, std::chrono::seconds(line.trapIntervalSeconds), lineBase);
    }
    // The agent answers nothing while the device restarts, as a real one does.
    if (auto system = devicesim::SystemModuleOf(agent.Mib())) {
        system->OnRestart([&device](std::chrono::milliseconds down) {
            device.downUntil = (Clock::now() + down).time_since_epoch().count();
            devicesim::Faults silent;
            silent.noAnswer = true;
            device.agent->SetFaults(silent);
        });
    }
}

// Brings back the devices whose restart time has passed.
void EndRestarts(std::vector<std::unique_ptr<ServedDevice>>& devices)
{
    const auto now = Clock::now().time_since_epoch().count();
    for (auto& device : devices) {
        auto until = device->downUntil.load();
        if (until != 0 && until <= now && device->downUntil.compare_exchange_strong(until, 0))
            device->agent->SetFaults({});
    }
}

}  // namespace

int main(int argc, char** argv)
{
    auto parsed = devicesim::ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
    if (auto* problem = std::get_if<std::string>(&parsed)) {
        std::cerr << "kwo-devicesim: " << *problem << "\n";
        return 2;
    }
    const auto& line = std::get<devicesim::CommandLine>(parsed);

    // Blocked before the agents' threads exist, so that only the wait below takes them.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    std::vector<std::unique_ptr<ServedDevice>> devices;
    // Port 0: the first agent's port, picked by the system, serves them all.
    uint16_t port = line.port;
    try {
        for (const auto& spec : line.agents) {
            auto device = std::make_unique<ServedDevice>();
            device->agent = std::make_unique<devicesim::Agent>(spec.model, spec.address, port, line.readCommunity,
                                                               line.writeCommunity);
            port = device->agent->Port();
            StartServices(*device, spec, line);
            std::cout << "serving " << spec.model << " on " << spec.address << ":" << device->agent->Port();
            if (device->telnet)
                std::cout << ", command line on TCP " << device->telnet->Port();
            if (device->tftp)
                std::cout << ", TFTP on " << device->tftp->Port();
            if (device->traps)
                std::cout << ", traps to " << line.trapHost << ":" << line.trapPort;
            std::cout << std::endl;
            devices.push_back(std::move(device));
        }
    } catch (const std::exception& error) {
        std::cerr << "kwo-devicesim: " << error.what() << "\n";
        return 1;
    }

    const timespec step{0, 100 * 1000 * 1000};
    while (sigtimedwait(&stopSignals, nullptr, &step) < 0)
        EndRestarts(devices);
    return 0;
}
