#pragma once
// Loop length and termination for the Annex B band plans, by matching the echo response
// against stored reference echoes of straight loops.

#include <cstdint>

#include "dialogs/diagnostics/engine/SeltTables.h"
#include "dialogs/diagnostics/engine/SeltWork.h"

namespace selt {

constexpr int kNoMatch = -1;
constexpr int kClippedMatch = 4;

struct MatchResult {
    std::uint32_t lengthFeet = 0;
    int tableIndex = kNoMatch;  // 0 open, 1 shorted, 4 clipped, -1 no record scored
    double score = 10000.0;
    double rivalScore = 10000.0;  // the other table's best
};

using ReferencePair = const tables::ReferenceEchoRecord (*)[tables::kReferenceRecords];
// Table pairs of kReferenceEcho.
ReferencePair ReferencePair26AwgTime();
ReferencePair ReferencePair24AwgLogSpectrum();
ReferencePair ReferencePair24AwgTime();

// out_n = r_n - background_n - mean(r - background), r the echo impulse response.
void EchoResponseMinusBackground(const SeltWork& work, Complex* out);

MatchResult MatchEchoShape(const Complex* response, ReferencePair pair, int firstRecord, int endRecord);
// Replaces response (4,095 values) by the smoothed, then by the repaired log spectrum.
MatchResult MatchLogSpectrum(Complex* response, ReferencePair pair);
MatchResult MatchPolynomialResidual(const Complex* response, ReferencePair pair);

// The repaired log spectrum (4,096 bins) of 55 samples (x_4 .. x_58 of a response).
void LogSpectrumOf(const double* samples55, Complex* out);
// The same for a reference record's curve (no time-domain smoothing).
void ReferenceLogSpectrum(Complex* out, const tables::ReferenceEchoRecord& record);
// Marked steps above threshold replaced by interpolation between the steady bins.
void RepairSteps(Complex* L, std::size_t n, double threshold);

// 26 AWG: the response's energy over samples 36 .. 114 says a short loop (records 0 .. 54)
// at 0.0007 and above, a long one (records 40 .. 79) below.
bool IsShortLoopResponse(const Complex* response);
// Whether the far end shows above the noise over samples 36 .. 114; when it does not, the
// loop lies beyond what either gauge's match measures and the result is clipped.
bool HoldsFarEndReflection(const Complex* response);
// 24 AWG: a first-stage length beyond 4,000 ft goes on to the time-domain stage; a clipped
// first stage is final.
bool NeedsSecondStage(const MatchResult& firstStage);

// Fills length, termination value, working gauge and echo curve, then the margin curves.
void FitLoopModel(SeltWork& work);

}  // namespace selt
