#pragma once
// Loop length and termination from the first strong reflection in the echo-path impulse
// response.

#include <cstddef>

#include "dialogs/diagnostics/engine/SeltWork.h"

namespace selt {

// The normalised circular cross-correlation of the 4,095 echo samples with the probe,
// rotated by one sample: the echo-path impulse response (4,095 values, imaginary parts 0).
void EchoImpulseResponse(const double* echo, Complex* out, const SeltKernels& kernels);

// The response the echo peak is sought in, before the mode's echo filter: the impulse response
// less its mean (from the row's mean start) and the row's background, through the row's
// equalizer (4,095 values).
void EqualisedEchoResponse(const SeltWork& work, double* out);

// Index of the peak of the first run of v_0 .. v_(n-1) whose largest magnitude exceeds
// threshold; -1 when none does or when the values split into more than 100 runs. Reads
// v_n (the run end), so v holds n + 1 values.
int FindFirstStrongLobe(const double* v, std::size_t n, double threshold);

// Sets length, termination value, working gauge and echo curve, then the margin curves.
void EstimateLoopByEchoPeak(SeltWork& work);

}  // namespace selt
