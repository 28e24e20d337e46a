#pragma once
// The simulated device's SNMP proxy to the CPE modems behind its DSL ports.
//
// On the device: the proxy status (1 enable, 2 disable; disabled at start), the proxy
// community table (the community that the device uses toward a port's CPE, and the port's
// management PVC interface), the proxy host table, the management PVC 0/16 of each port
// (created on the ATM interface with createAndWait and activated, which also gives its AAL5
// interface VPI 0 and VCI 16 in the private PVC interface table), and ifAdminStatus of each
// port's line and ATM interface.
//
// A request with the proxy community of port n (the prefix "lqz_" followed by n, unless the
// settings name another prefix) is answered as that port's CPE while the proxy holds: the
// proxy is enabled, port n has an active proxy community row and an active management PVC,
// and its line and ATM interface are up. Otherwise, and while the CPE restarts, it gets no
// answer.
//
// The CPE has a small MIB of its own: sysDescr, sysName, sysUpTime, its DSL version, its PVCs
// on ATM interface 140000 (the management PVC 0/16 and 8/35 at the start) with their
// encapsulation and bridging, and commit (1), reboot (1) and factory restore (2). A reboot
// silences the CPE for the restart time and brings back the last committed PVCs; a factory
// restore brings back the first PVCs and commits them. The CPE refuses a PVC that exists, one
// beyond 8, one outside VPI 0 to 255 or VCI 0 to 65535, and destroying its management PVC.

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>

namespace devicesim {

class MibStore;
struct ModelInfo;

// The enterprise arc of the CPE's own MIB (the number kept for documentation).
inline constexpr const char* CpeMibRootText = ".1.3.6.1.4.1.32473";
inline constexpr uint32_t CpeAtmIfIndex = 140000;

struct ProxySettings {
    std::string communityPrefix = "lqz_";
    // From an accepted CPE reboot until the CPE answers again.
    std::chrono::milliseconds cpeRestartTime{20000};
};

class ProxyModule {
public:
    virtual ~ProxyModule() = default;
    virtual void SetSettings(const ProxySettings& settings) = 0;
    virtual ProxySettings Settings() const = 0;
    // The MIB of the CPE on DSL port n (from 1), or nullptr for a port the device lacks.
    virtual MibStore* Cpe(int port) = 0;
};

void InstallProxyModule(MibStore& mib, const ModelInfo& model);

// The proxy module of a store it was installed into, or nullptr.
std::shared_ptr<ProxyModule> ProxyModuleOf(const MibStore& mib);

}  // namespace devicesim
