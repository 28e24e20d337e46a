#pragma once
// The device's echo calibration by gauge, bandwidth and mode, the echo filter taps and the
// distance axis origins, and the probe sequence the device sends.

#include <cstddef>

#include "dialogs/diagnostics/engine/SeltWork.h"

namespace selt {

// Fills `calibration` and returns true for gauge 2 or 3, bandwidth 256, 1,024 or 2,048 and
// any mode but 255; returns false and leaves it alone otherwise.
bool SelectSeltCalibration(int gauge, const SeltParameters& params, SeltCalibration& calibration);

// The equalizer (EQ1 .. EQ3 as 0 .. 2) of the rows whose background is `background` (BG1 .. BG7
// as 0 .. 6), -1 for none.
int EqualizerOfBackground(int background);

// The echo filter of a mode: taps and count, or nullptr and 0 for a mode without one.
struct EchoFilter {
    const double* taps = nullptr;
    std::size_t count = 0;
    double axisOrigin = 0.0;  // t0 of the distance axis
};
EchoFilter EchoFilterForMode(int mode);

// True for the modes whose echo filter and axis are known (1, 3 and 16).
bool ModeHasEchoFilter(int mode);

// The 4,095 chips (+1 / -1) of the maximum-length probe sequence.
const double* ProbeSequence();
// Its 4,095-point spectrum P_k = sum_n c_n e^(-2 pi i k n / 4095).
const Complex* ProbeSpectrum();

}  // namespace selt
