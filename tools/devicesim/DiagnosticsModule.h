#pragma once
// The simulated device's line tests and line reports:
//
// - the single-ended line test: the per-line action column (.2.10.1.1) set to 4134 starts it
//   and takes the line's link down; set to 0 it ends, and the device leaves the raw image of the
//   line's loop (made by the SELT image generator, see SeltLoopOf) as SeltRawFileName, through
//   the file sink a test or the executable connects to its TFTP server;
// - the double-ended line test: the DELT control column (.2.10.1.10) set to 1 starts it; the
//   line's operation state (.2.9.1.1) then reads 139 (training) for DeltTrainingReads reads and
//   140 (delt) after, until the control is set to 0 (1, data, again);
// - the DELT report (Hlog and QLN, up- and downstream), the attainable rates, and the bin
//   tables of the ADSL line MIB (bits and SNR per bin), with a pattern per port;
// - the ATM OAM loopback: atmVclOperStatus of every PVC of DefaultPvcs is up; SET 1 to the
//   private PVC table's column 5 starts a loopback, after which column 4 reads the codes of
//   SetOamResults one per read (the last one stays); -1 before any loopback.
//
// Refusals: an action or control value the device does not know (badValue); a line that is up
// does not start a single-ended test (genErr).

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "tools/devicesim/SeltImageGenerator.h"

namespace devicesim {

class MibStore;
struct ModelInfo;

inline constexpr const char* SeltRawFileName = "/sdram/user/seltraw.dat";
inline constexpr int32_t SeltStartAction = 4134;
inline constexpr int32_t DeltTrainingState = 139;
inline constexpr int32_t DeltDoneState = 140;

// The loop of 1-based port `port` that its single-ended test measures: 26 AWG, open, 1,500 feet
// plus 500 feet per port.
seltsim::SeltImageSpec SeltLoopOf(int32_t port);

// Octet i of a port's report and bin values (what the device holds before any change).
uint8_t UpBinBitsAt(int32_t port, size_t bin);
uint8_t DownBinBitsAt(int32_t port, size_t bin);
uint8_t BinSnrAt(int32_t port, size_t bin);
uint16_t HlogAt(int32_t port, size_t subCarrier);
uint8_t QlnAt(int32_t port, size_t subCarrier);
// Attainable rates in bit/s.
uint32_t AtucAttainableRate(int32_t port);
uint32_t AturAttainableRate(int32_t port);

class DiagnosticsModule {
public:
    using FileSink = std::function<void(const std::string& name, std::string contents)>;
    // Where the device leaves a finished single-ended test's image.
    void ServeFilesThrough(FileSink sink);
    // Faults: the image cut to `octets`; no image at all.
    void TruncateSeltImage(std::optional<size_t> octets);
    void LeaveNoSeltImage(bool none);
    int SeltRuns() const;

    // How many reads of the operation state say 139 before 140 (2 unless changed).
    void SetDeltTrainingReads(int reads);
    int DeltStarts() const;

    // The codes the result column gives for the loopbacks that follow, one per read.
    void SetOamResults(std::vector<int32_t> codes);

    // Used by the module's handlers.
    struct Impl;
    std::shared_ptr<Impl> impl;
};

void InstallDiagnosticsModule(MibStore& mib, const ModelInfo& model);

// The diagnostics module of a store it was installed into, or nullptr.
std::shared_ptr<DiagnosticsModule> DiagnosticsModuleOf(const MibStore& mib);

}  // namespace devicesim
