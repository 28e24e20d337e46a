#pragma once
// Whether the echo supports a loop estimate: the one place that decides when the analysis
// says it cannot tell rather than give a usable guess. The reading (the method's length and
// termination) is fitted with straight loops of the line model (SeltLoopEcho.h); it stands only
// when the best of them explains the response to within the measured noise and the spread of
// real cables, and every rival reading fits clearly worse; an open end behind a bridged tap's
// junction never stands (it may be the tap's stub end).

#include "dialogs/diagnostics/engine/SeltWork.h"

namespace selt {

// What the fit of straight loops needs: the response as the method read it (before any distance
// gain, 4,095 samples), the row's receive path (its background index, or kAnnexBEchoPath: SeltLoopEcho.h),
// the mode's echo filter (none for the reference match), the gauge, and the index past the last
// sample the method searched.
struct LoopFitInput {
    const double* response = nullptr;
    int path = 0;
    const double* taps = nullptr;
    int tapCount = 0;
    int gauge = 2;
    int windowEnd = 0;
};
// Fits straight loops to the response around the reading in `evidence` (its method, length and
// termination) and fills the evidence's fit fields.
void FitStraightLoops(const LoopFitInput& input, SeltEvidence& evidence);

// Why a reading is refused, in the order the rule asks.
enum class SeltRefusal {
    None,              // the evidence supports it
    NotFitted,         // no fit was made (the reading lies outside what the fit covers)
    Unexplained,       // the best straight loop leaves more than the noise and the cable spread explain
    OtherTermination,  // the other termination fits about as well
    WeakerReflection,  // a reflection at a junction's level (a bridged tap's), or none, fits about as well
    FartherEnd,        // a far end one window further fits about as well
    StubEnd,           // an open end behind a bridged tap's junction: it may be the tap's stub end
    PastRange,         // a loop past the method's range fits as well
};
SeltRefusal WhyRefused(const SeltEvidence& evidence);
bool EvidenceSupportsResult(const SeltEvidence& evidence);

// An estimate the evidence does not support becomes an unknown termination, which the
// packing reports as no usable result.
void WeighEvidence(SeltWork& work);

}  // namespace selt
