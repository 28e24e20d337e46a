#pragma once
// The simulated device's system administration objects: the private system information and
// sizes, the address-learning counters with their reset, commit with a status that settles
// after a delay, reboot and factory restore (the device comes back with a restarted sysUpTime
// and the last committed, or the factory, configuration), the user table with its two-account
// limit, the VLAN mode, and on the three-uplink models the temperature objects and the remote
// DSLAM table under the second private root.
//
// Refusals, as the devices make them (badValue unless said): a commit, reboot, factory,
// counter-reset, VLAN mode or remote DSLAM status value it does not know; a threshold outside
// 0 to 127; a third account (genErr); a user name or password with a reserved character or
// longer than 62 octets; creating an account that exists, destroying one that does not, and
// destroying the default account "qorv".

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>

namespace devicesim {

class MibStore;
struct ModelInfo;

struct SystemModuleSettings {
    // How long the commit status reads "in progress" (4) after a commit.
    std::chrono::milliseconds commitTime{5000};
    // The status a finished commit reports: 0 success, 1 checksum error, 2 bad device,
    // 3 not initialised.
    int32_t commitOutcome = 0;
    // From an accepted reboot until the device is up again; its sysUpTime counts from then.
    std::chrono::milliseconds restartTime{20000};
};

// What tests may change or watch of one device's system module.
class SystemModule {
public:
    void SetSettings(const SystemModuleSettings& settings);
    SystemModuleSettings Settings() const;

    // Called on the agent's thread when a reboot (or factory restore) is accepted, with the
    // time until the device is up again. The agent itself keeps answering (its uptime reads 0
    // meanwhile); a test may silence it for that time from here.
    void OnRestart(std::function<void(std::chrono::milliseconds down)> observer);

    int RestartCount() const;

protected:
    mutable std::mutex mutex_;
    SystemModuleSettings settings_;
    std::function<void(std::chrono::milliseconds)> observer_;
    int restarts_ = 0;
};

void InstallSystemModule(MibStore& mib, const ModelInfo& model);

// The system module of a store it was installed into, or nullptr.
std::shared_ptr<SystemModule> SystemModuleOf(const MibStore& mib);

}  // namespace devicesim
