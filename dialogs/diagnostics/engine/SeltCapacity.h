#pragma once
// Capacity estimate: line insertion gain from the cable model, the bit-loading margin
// search per target rate, the band plans and the reach table of downstream capacity.

#include <cstdint>

#include "dialogs/diagnostics/engine/SeltWork.h"

namespace selt {

struct BandPlanRow {
    int toneCount;
    int upstreamFirst;
    int upstreamCount;
    int downstreamFirst;
    int downstreamCount;
    const double* upstreamMask;
    const double* downstreamMask;
    double minimumBits;
};
BandPlanRow BandPlanFor(std::uint16_t bandPlan);

// Gain in dB per tone (0 or negative) of `lengthFeet` of the gauge's cable between 100-ohm
// source and load; gauge 3 is 24 AWG, any other 26 AWG.
Vector LoopInsertionGain(double lengthFeet, int gauge, int toneCount);
Vector LoopInsertionGain(double lengthFeet, const double* z0Real, const double* z0Imag, const double* negAlpha,
                         const double* negBeta, int toneCount);

// Bit rate in bit/s of a loading at margin m over the tones first .. first+count-1.
double LoadingRate(const double* snr, int firstTone, int toneCount, double margin, double minimumBits,
                   double symbolRate = 4000.0);

// The margin in dB at which the loading just exceeds `targetRate`, searched pass by pass
// (coarse steps of +10 dB from 20 dB, then -1 dB steps, at most 200 passes).
double EstimateCapacity(const double* mask, const double* lineGain, const double* noise, double targetRate,
                        int firstTone, int toneCount, double symbolRate, double minimumBits);

// The same 300 answers as EstimateCapacity for the targets 100,000 .. 30,000,000 bit/s,
// evaluating each loading margin once for all targets.
void MarginCurveFast(const double* mask, const double* lineGain, const double* noise, int firstTone, int toneCount,
                     double minimumBits, double* margins);

// Line gain, far-end noise and both margin curves of `work` (band plan, working gauge,
// truncated length, QLN).
void ComputeMarginCurves(SeltWork& work);

// Downstream capacity in kbit/s at a length, from the gauge's reach table (extrapolated).
double ReachTableCapacity(int gauge, double lengthFeet);

}  // namespace selt
