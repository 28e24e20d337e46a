/*
 * Looks up the device's echo calibration by gauge, bandwidth and mode class, hands out the fixed
 * echo filter taps of a mode, and builds the +1 / -1 probe sequence and its spectrum. The
 * calibration rows and the two tap arrays are constant tables that the lookups only read. The
 * probe is the only computed state: one function-local static, built on first use and shared by
 * ProbeSequence and ProbeSpectrum.
 */
#include "dialogs/diagnostics/engine/SeltCalibration.h"

#include <array>

namespace selt {

namespace {

// One calibration entry; a lookup must match all three keys exactly, so a gauge or bandwidth
// absent from kRows finds nothing.
struct CalibrationRow {
    int gauge;
    int bandwidth;
    int modeClass;  // 1, 3, or 0 for every other mode
    SeltCalibration values;
};

// Equalizer and background are indices: EQ1..EQ3 -> 0..2, BG1..BG7 -> 0..6.
constexpr CalibrationRow kRows[] = {
    {3, 256, 1, {0.00371170948617, -0.02220815217391, 2.5e-8, 148, 0, 120, 0.014, -1, 4}},
    {3, 256, 3, {0.0037034, -0.019584, 3e-8, 148, 0, 120, 0.014, -1, 0}},
    {3, 256, 0, {0.00371741030708, -0.02267358366271, 7e-8, 737, 129, 233, 0.014, 0, 1}},
    {3, 1024, 1, {0.00349967061924, -0.02212889492754, 3.5e-8, 148, 0, 120, 0.014, -1, 6}},
    {3, 1024, 0, {0.00352437417655, -0.02276313405797, 7e-8, 737, 129, 233, 0.014, 1, 2}},
    {3, 2048, 1, {0.00346158596838, -0.0220722826087, 3.5e-8, 148, 0, 120, 0.014, -1, 5}},
    {3, 2048, 0, {0.00349555335968, -0.02270652173913, 7e-8, 737, 129, 233, 0.014, 2, 3}},
    {2, 256, 1, {0.00385993083004, -0.0220722826087, 1.2e-8, 148, 0, 120, 0.011, -1, 4}},
    {2, 256, 3, {0.0038299, -0.019495, 1.5e-8, 148, 0, 120, 0.011, -1, 0}},
    {2, 256, 0, {0.00403645833333, -0.02308959842995, 2.5e-8, 737, 129, 233, 0.012, 0, 1}},
    {2, 1024, 1, {0.0035717226614, -0.02208360507246, 1.2e-8, 148, 0, 120, 0.011, -1, 6}},
    {2, 1024, 0, {0.00355444487578, -0.02237655279503, 2e-8, 737, 129, 233, 0.012, 1, 2}},
    {2, 2048, 1, {0.00358716238472, -0.02204963768116, 1.2e-8, 148, 0, 120, 0.011, -1, 5}},
    {2, 2048, 0, {0.00357870729814, -0.02247360248447, 2e-8, 737, 129, 233, 0.012, 2, 3}},
};

constexpr double kTapsMode1And3[16] = {
    1.50199770308822e-06, 4.97004192354333e-06, 1.1238004780296e-05, 1.89677406197939e-05,
    2.55368433901824e-05, 2.7727268599838e-05,  2.18633582795059e-05, 7.78534841952306e-06,
    -1.28467456961872e-05, -3.53436159727338e-05, -5.40953877772021e-05, -6.34995342592762e-05,
    -6.09936056174201e-05, -4.79703195966207e-05, -2.78848438308789e-05, -6.17401708504219e-06,
};

constexpr double kTapsMode16[29] = {
    -1.85485703089186e-06, -4.75117856599169e-06, -8.79902703078292e-06, -1.50019128715828e-05,
    -2.30938950030259e-05, -3.02259581199314e-05, -3.16290354496112e-05, -2.3730686279876e-05,
    -4.97393524600404e-06, 2.20859186986357e-05,  5.00836322250785e-05,  7.14808058191963e-05,
    7.93304760269276e-05,  7.07717155248935e-05,  4.79139331902107e-05,  1.60783999200957e-05,
    -1.63195849739851e-05, -4.17312395243473e-05, -5.61109544437331e-05, -5.94848934244202e-05,
    -5.38795605118696e-05, -4.36436232237633e-05, -3.28621462869346e-05, -2.38757038871089e-05,
    -1.68544285566199e-05, -1.15668940837724e-05, -7.61288464084831e-06, -4.30004104584565e-06,
    -5.3401646640645e-07,
};

struct Probe {
    std::array<double, kEchoSamples> chips{};
    CVector spectrum;
};

Probe makeProbe() {
    Probe probe;
    std::array<int, kEchoSamples> b{};
    // The first 12 bits are fixed; each later bit is the XOR of the bits 1, 2, 5, 6, 9, 10, 11 and
    // 12 places before it, so the whole sequence follows from this seed.
    constexpr int seed[12] = {1, 0, 0, 1, 0, 1, 1, 1, 0, 0, 1, 1};
    for (int n = 0; n < 12; ++n) b[n] = seed[n];
    for (int n = 12; n < kEchoSamples; ++n)
        b[n] = b[n - 1] ^ b[n - 2] ^ b[n - 5] ^ b[n - 6] ^ b[n - 9] ^ b[n - 10] ^ b[n - 11] ^ b[n - 12];
    CVector in(kEchoSamples);
    for (int n = 0; n < kEchoSamples; ++n) {
        // Bit 1 becomes chip +1 and bit 0 becomes -1.
        probe.chips[n] = b[n] ? 1.0 : -1.0;
        in[n] = Complex(probe.chips[n], 0.0);
    }
    probe.spectrum.assign(kEchoSamples, Complex());
    dft_real(probe.spectrum.data(), in.data(), kEchoSamples);
    return probe;
}

// Built on the first call and reused afterwards; C++ runs the initialisation of a local static
// once even if threads race to it, so both pointer accessors point into this one object for the
// program's lifetime.
const Probe& probe() {
    static const Probe p = makeProbe();
    return p;
}

}  // namespace

// Rows are searched in kRows order and the first whose background matches wins, so for a
// background shared by several rows only the earliest row's equalizer is returned.
int EqualizerOfBackground(int background) {
    for (const CalibrationRow& row : kRows)
        if (row.values.background == background) return row.values.equalizer;
    return -1;
}

bool SelectSeltCalibration(int gauge, const SeltParameters& params, SeltCalibration& calibration) {
    if (params.mode == 255) return false;
    const int bandwidth = params.bandwidth;
    const bool wide = bandwidth == 1024 || bandwidth == 2048;
    // Mode 1 always maps to class 1, while mode 3 maps to class 3 only at bandwidth 256. At 1,024
    // or 2,048, mode 3 joins class 0 with every other mode. Example: gauge 2, mode 3 and bandwidth
    // 2,048 match the row {2, 2048, 0}.
    int modeClass = 0;
    if (params.mode == 1)
        modeClass = 1;
    else if (params.mode == 3 && !wide)
        modeClass = 3;
    for (const CalibrationRow& row : kRows) {
        if (row.gauge == gauge && row.bandwidth == bandwidth && row.modeClass == modeClass) {
            calibration = row.values;
            return true;
        }
    }
    return false;
}

EchoFilter EchoFilterForMode(int mode) {
    // Modes 1 and 3 share the 16-tap filter. Any mode other than 1, 3 and 16 gets the default
    // EchoFilter, with null taps, count 0 and origin 0.
    if (mode == 1 || mode == 3) return {kTapsMode1And3, 16, 0.0307};
    if (mode == 16) return {kTapsMode16, 29, 0.117};
    return {};
}

bool ModeHasEchoFilter(int mode) { return EchoFilterForMode(mode).taps != nullptr; }

const double* ProbeSequence() { return probe().chips.data(); }
const Complex* ProbeSpectrum() { return probe().spectrum.data(); }

}  // namespace selt
