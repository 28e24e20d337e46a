/*
 * Turns the recorded echo into a loop length and termination sign. The echo is correlated with the
 * probe, less its mean and background, equalised, passed through the mode's echo filter, and given
 * a gain that grows along the window. The result is flattened by a running median. The first run
 * of one sign whose peak clears the calibration threshold gives the length and the sign. A reading
 * with a ±1 termination within the packed range is then fitted with straight loops. The truncated
 * length and working gauge must be set before ComputeMarginCurves, which reads them.
 */
#include "dialogs/diagnostics/engine/SeltEchoPeak.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "dialogs/diagnostics/engine/SeltCalibration.h"
#include "dialogs/diagnostics/engine/SeltCapacity.h"
#include "dialogs/diagnostics/engine/SeltEvidence.h"
#include "dialogs/diagnostics/engine/SeltTables.h"

namespace selt {

namespace {

constexpr double kAxisStep = 2.78125 / 4094.0;
constexpr std::size_t kMaximumRuns = 100;
constexpr int kMedianSpan = 21;
constexpr int kMedianPad = 10;

int signOf(double v) { return v > 0.0 ? 1 : (v < 0.0 ? -1 : 0); }

}  // namespace

void EchoImpulseResponse(const double* echo, Complex* out, const SeltKernels& kernels) {
    const std::size_t N = kEchoSamples;
    CVector in(N), spectrum(N);
    for (std::size_t n = 0; n < N; ++n) in[n] = Complex(echo[n], 0.0);
    kernels.dftReal(spectrum.data(), in.data(), N);
    const Complex* probe = ProbeSpectrum();
    // Multiplying by the probe's conjugate spectrum makes the inverse transform a circular
    // cross-correlation of echo and probe.
    for (std::size_t k = 0; k < N; ++k) spectrum[k] *= std::conj(probe[k]);
    Vector h(N);
    kernels.idftRealPart(h.data(), spectrum.data(), N);
    // out[n] takes h[n+1], so out[N-1] holds h[0]; the division by N normalises.
    for (std::size_t n = 0; n < N; ++n) out[n] = Complex(h[(n + 1) % N] / static_cast<double>(N), 0.0);
}

int FindFirstStrongLobe(const double* v, std::size_t n, double threshold) {
    struct Run {
        std::size_t start, end;
    };
    std::vector<Run> runs;
    std::size_t start = 0;
    while (start < n) {
        const int sign = signOf(v[start]);
        std::size_t end = start + 1;
        // A run of zeros stands on its own only where no nonzero value opens it; otherwise zeros
        // join the run of the sign before them.
        if (sign == 0) {
            while (end < n && v[end] == 0.0) ++end;
        } else {
            while (end < n && (signOf(v[end]) == sign || v[end] == 0.0)) ++end;
        }
        // When the last run reaches n and v[n] is zero, the run also covers v[n], and start passes
        // n to end the loop.
        if (end == n && v[n] == 0.0) ++end;
        // More than a hundred runs is noise, not a reflection.
        if (runs.size() == kMaximumRuns) return -1;
        runs.push_back({start, end});
        start = end;
    }
    for (const Run& run : runs) {
        const int peak = static_cast<int>(run.start) + argmax_abs(v + run.start, run.end - run.start);
        // The first run to clear the threshold wins, even when a later run peaks higher.
        if (std::fabs(v[peak]) > threshold) return peak;
    }
    return -1;
}

void EqualisedEchoResponse(const SeltWork& work, double* r) {
    const SeltCalibration& cal = work.calibration;
    const std::size_t N = kEchoSamples;

    CVector response(N);
    EchoImpulseResponse(work.echo.data(), response.data(), *work.kernels);
    for (std::size_t n = 0; n < N; ++n) r[n] = response[n].real();

    double mean = 0.0;
    // When meanStart is at or past N, the mean stays 0.
    if (cal.meanStart < static_cast<int>(N)) {
        for (std::size_t n = static_cast<std::size_t>(cal.meanStart); n < N; ++n) mean += r[n];
        mean /= static_cast<double>(N - static_cast<std::size_t>(cal.meanStart));
    }
    const double* background = tables::kBackground[cal.background];
    for (std::size_t n = 0; n < N; ++n) r[n] = r[n] - background[n] - mean;

    // A negative equalizer index leaves r as the background-corrected response.
    if (cal.equalizer >= 0) {
        CVector in(N), spectrum(N);
        for (std::size_t n = 0; n < N; ++n) in[n] = Complex(r[n], 0.0);
        work.kernels->dftReal(spectrum.data(), in.data(), N);
        const double* eqRe = tables::kEqualizerReal[cal.equalizer];
        const double* eqIm = tables::kEqualizerImag[cal.equalizer];
        for (std::size_t k = 0; k < N; ++k) spectrum[k] *= Complex(eqRe[k], eqIm[k]);
        work.kernels->idftRealPart(r, spectrum.data(), N);
    }
}

void EstimateLoopByEchoPeak(SeltWork& work) {
    const SeltCalibration& cal = work.calibration;
    const std::size_t N = kEchoSamples;
    Vector r(N);
    EqualisedEchoResponse(work, r.data());

    const EchoFilter filter = EchoFilterForMode(work.params.mode);
    Vector filtered(N, 0.0);
    // Without taps, filtered stays all zeros.
    if (filter.taps) fir_correlate(r.data(), N, filter.taps, filter.count, filtered.data());

    const int s = cal.windowStart;
    const int windowLength = cal.windowEnd - cal.windowStart;
    auto axis = [&](int i) { return -filter.axisOrigin + i * kAxisStep; };
    Vector v(static_cast<std::size_t>(windowLength), 0.0);
    // Each sample is scaled by 10^(axis/gainScale), so later samples get more gain.
    for (int k = 0; k < windowLength; ++k) v[k] = std::pow(10.0, axis(s + k) / cal.gainScale) * filtered[s + k];

    // Baseline: running median of 21 over the window padded with ten zeros each side.
    Vector padded(static_cast<std::size_t>(windowLength + 2 * kMedianPad - 1), 0.0);
    // Only v[0] .. v[windowLength-2] are padded and flattened. Each median then spans padded[k ..
    // k+20], centred on v[k]. The last value stays raw and is the extra v[n] that
    // FindFirstStrongLobe reads.
    for (int k = 0; k + 1 < windowLength; ++k) padded[kMedianPad + k] = v[k];
    for (int k = 0; k + 1 < windowLength; ++k) v[k] -= median(padded.data() + k, kMedianSpan);

    const int p = FindFirstStrongLobe(v.data(), static_cast<std::size_t>(windowLength - 1), cal.peakThreshold);
    if (p < 0) {
        // No reflection stands out: no length and an unknown termination.
        work.lengthFeet = 0.0;
        work.terminationValue = 0.0;
    } else {
        // The lobe's axis position maps to length through the calibrated line (intercept, slope),
        // scaled by 1000.
        work.lengthFeet = (axis(s + p) - cal.intercept) / cal.slope * 1000.0;
        double termination = v[p] > 0.0 ? 1.0 : (v[p] < 0.0 ? -1.0 : 0.0);
        const int mode = work.params.mode;
        // Mode 1, and mode 2 on gauge 2, invert the sign read from the lobe.
        if (mode == 1 || (mode == 2 && work.params.gauge == 2)) termination = termination == 1.0 ? -1.0 : 1.0;
        work.terminationValue = termination;
        // A reading the packing keeps (a termination, a length inside 10,000 ft) is weighed
        // against straight loops.
        work.evidence.method = SeltEvidence::EchoPeak;
        work.evidence.termination = termination;
        work.evidence.lengthFeet = work.lengthFeet;
        if (std::fabs(termination) == 1.0 && work.lengthFeet >= 0.0 && work.lengthFeet <= kPackedRangeFeet) {
            LoopFitInput fit;
            // The fit gets the filtered response before the distance gain.
            fit.response = filtered.data();
            fit.path = cal.background;
            fit.taps = filter.taps;
            fit.tapCount = static_cast<int>(filter.count);
            fit.gauge = work.params.gauge;
            fit.windowEnd = cal.windowEnd;
            FitStraightLoops(fit, work.evidence);
        }
    }
    work.lengthTruncated = std::trunc(work.lengthFeet);
    work.workingGauge = work.params.gauge;

    work.echoCurve.assign(kEchoCurveLength, 0.0);
    // Takes at most 89 values, v[11] .. v[99], scaled by 65000; the rest of the curve stays 0.
    for (int k = 0; k <= 88 && k + 11 < windowLength; ++k) work.echoCurve[k] = 65000.0 * v[k + 11];

    ComputeMarginCurves(work);
}

}  // namespace selt
