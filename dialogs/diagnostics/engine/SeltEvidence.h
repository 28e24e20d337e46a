#pragma once
// Whether the echo supports a loop estimate: the one place that decides when the analysis
// says it cannot tell rather than give a usable guess.

#include "dialogs/diagnostics/engine/SeltWork.h"

namespace selt {

bool EvidenceSupportsResult(const SeltEvidence& evidence);

// An estimate the evidence does not support becomes an unknown termination, which the
// packing reports as no usable result.
void WeighEvidence(SeltWork& work);

}  // namespace selt
