#pragma once
// The SELT analysis engine's entry: one raw single-ended line test image in, loop length,
// termination, gauge, capacities and four curves out. Plain C++, no user interface; the
// one shared state is the result block behind SeltResult().

#include <cstddef>
#include <cstdint>

#include "dialogs/diagnostics/engine/SeltWork.h"

namespace selt {

// The result block the SELT test dialog reads; all zero before the first analysis.
struct SeltResultRecord {
    std::int32_t Status = 0;
    std::int32_t LengthFeet = 0;
    std::int32_t Termination = 0;  // 0 OPEN, 1 SHORT, 2 UNKNOWN, 6 beyond 10,000 ft
    std::int32_t Gauge = 0;        // 2 = 26 AWG, 3 = 24 AWG, 1 = no usable result
    std::int32_t UpstreamKbps = 0;
    std::int32_t DownstreamKbps = 0;
    std::int32_t QlnCurve[512] = {};
    std::int32_t EchoCurve[180] = {};
    std::int32_t UpstreamMarginCurve[300] = {};
    std::int32_t DownstreamMarginCurve[300] = {};
};

// The Gauge of a result the engine marks as no use (its termination 2 or 6, no capacities).
inline constexpr std::int32_t GaugeNoUsableResult = 1;

// The last completed analysis; a failed call leaves it as it was.
const SeltResultRecord& SeltResult();

// Analyses `count` bytes (only the low 16 bits of the count take part, as the device's file
// length does) and replaces SeltResult on success. Returns 0 when the analysis completed,
// 1 otherwise.
int SeltAnalyzeBuffer(const std::uint8_t* bytes, std::size_t count, const SeltSettings& settings = {});
int AnalyzeSeltImage(const std::uint8_t* image, std::uint16_t length, const SeltSettings& settings = {});

// The same analysis into a caller's record, with the transforms and margin search given,
// and the private work record's outcome for inspection (tests, benchmark). `result` is
// written only when the call returns 0.
struct SeltAnalysis {
    int rc = 1;
    SeltWorkSummary work;
};
SeltAnalysis AnalyzeSeltImageInto(const std::uint8_t* image, std::uint16_t length, const SeltSettings& settings,
                                  SeltResultRecord& result, const SeltKernels& kernels = DefaultKernels());

// Parameter checks in their fixed order; sets work.status and returns false on the first
// that fails.
bool ValidateSeltParameters(SeltWork& work);

// Converts the floating-point results of `work` into the integer fields of `out`.
void PackSeltResult(const SeltWork& work, SeltResultRecord& out);

}  // namespace selt
