#include "dialogs/diagnostics/engine/SeltEchoPeak.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "dialogs/diagnostics/engine/SeltCalibration.h"
#include "dialogs/diagnostics/engine/SeltCapacity.h"
#include "dialogs/diagnostics/engine/SeltTables.h"

namespace selt {

namespace {

constexpr double kAxisStep = 2.78125 / 4094.0;
constexpr std::size_t kMaximumRuns = 100;
constexpr int kMedianSpan = 21;
constexpr int kMedianPad = 10;

int signOf(double v) { return v > 0.0 ? 1 : (v < 0.0 ? -1 : 0); }

// Lags from here on hold nothing of any loop's echo (the equalised path's delay and the
// longest loop's round trip are far shorter), only the measurement's noise.
constexpr std::size_t kNoiseFirst = 1024;
constexpr std::size_t kNoiseEnd = 4000;
// Zero samples that may separate two runs of one reflection.
constexpr int kAdjacentGap = 2;
// Zero samples that may part a reflection's follower from its lobe, and the samples past a
// reflection searched for another (about 1,800 ft of loop).
constexpr int kFollowerGap = 6;
constexpr int kLaterSpan = 10;

void gatherEvidence(SeltWork& work, const EchoFilter& filter, const Vector& filtered, const Vector& v, int p) {
    const SeltCalibration& cal = work.calibration;
    const int s = cal.windowStart;
    const int n = cal.windowEnd - cal.windowStart - 1;
    auto gain = [&](int k) { return std::pow(10.0, (-filter.axisOrigin + (s + k) * kAxisStep) / cal.gainScale); };
    SeltEvidence& e = work.evidence;
    e.method = SeltEvidence::EchoPeak;
    e.mode = work.params.mode;
    e.gauge = work.params.gauge;
    e.bandwidth = work.params.bandwidth;
    e.farEnd = std::fabs(v[p]);
    e.threshold = cal.peakThreshold;
    double sum = 0.0;
    for (std::size_t i = kNoiseFirst; i < kNoiseEnd; ++i) sum += filtered[i] * filtered[i];
    e.noise = std::sqrt(sum / static_cast<double>(kNoiseEnd - kNoiseFirst)) * gain(p);
    const int sign = signOf(v[p]);
    // Where the lobe's own run (its sign, no zeros) ends.
    int lobeEnd = p + 1;
    while (lobeEnd < n && signOf(v[lobeEnd]) == sign) ++lobeEnd;
    // The run that follows the lobe's own at once: the detrending leaves a sample or two of
    // zero between two halves of one reflection, never more.
    e.nextRun = 0.0;
    {
        int j = lobeEnd;
        const int gapEnd = std::min(n, j + kAdjacentGap);
        while (j < gapEnd && v[j] == 0.0) ++j;
        for (; j < n && signOf(v[j]) == -sign; ++j) e.nextRun = std::max(e.nextRun, std::fabs(v[j]));
    }
    // An excursion past the lobe kept if it is the largest so far, with the image's noise
    // where it lies (the gain grows with the lag).
    auto keepLargest = [&](double& peak, double& noiseThere, double value, int at) {
        if (value > peak) {
            peak = value;
            noiseThere = e.noise * gain(at) / gain(p);
        }
    };
    // The span just past the reflection: past the lobe's run and its follower, which the
    // detrending may part from the lobe by a few zeros.
    e.later = 0.0;
    e.laterNoise = 0.0;
    e.partedFollower = 0.0;
    e.partedFollowerNoise = 0.0;
    {
        int j = lobeEnd;
        const int gapEnd = std::min(n, j + kFollowerGap);
        int g = j;
        while (g < gapEnd && v[g] == 0.0) ++g;
        if (g < n && signOf(v[g]) == -sign) {
            // Parted from the lobe by more zeros than one reflection's halves ever are.
            const bool parted = g - lobeEnd > kAdjacentGap;
            for (j = g; j < n && signOf(v[j]) == -sign; ++j)
                if (parted) keepLargest(e.partedFollower, e.partedFollowerNoise, std::fabs(v[j]), j);
        }
        const int spanEnd = std::min(n, j + kLaterSpan);
        for (; j < spanEnd; ++j) keepLargest(e.later, e.laterNoise, std::fabs(v[j]), j);
    }
    // Past the follower's first hump, another excursion of its sign: a second reflection of the
    // other sign just after the lobe's own follower.
    e.secondFollower = 0.0;
    e.secondFollowerNoise = 0.0;
    {
        int j = p + 1;
        while (j < n && sign * v[j] >= 0.0) ++j;
        if (j < n) {
            // Up the follower's hump, then down to its trough (where it turns or ends).
            while (j + 1 < n && sign * v[j + 1] < 0.0 && std::fabs(v[j + 1]) >= std::fabs(v[j])) ++j;
            while (j + 1 < n && sign * v[j + 1] < 0.0 && std::fabs(v[j + 1]) <= std::fabs(v[j])) ++j;
            for (int q = j + 1; q < std::min(n, j + 1 + kLaterSpan); ++q)
                keepLargest(e.secondFollower, e.secondFollowerNoise, -sign * v[q], q);
        }
    }
    // The follower: past the lobe's own run (same sign or zero), up to the next change of sign.
    int k = p + 1;
    while (k < n && (signOf(v[k]) == sign || v[k] == 0.0)) ++k;
    e.follower = 0.0;
    for (; k < n && signOf(v[k]) != sign; ++k) e.follower = std::max(e.follower, std::fabs(v[k]));
    int first = p;
    while (first > 0 && (signOf(v[first - 1]) == sign || v[first - 1] == 0.0)) --first;
    // Before the run of the other sign that leads into the lobe (its forerunner).
    int lead = first;
    while (lead > 0 && (signOf(v[lead - 1]) != sign)) --lead;
    e.precursor = 0.0;
    e.forerunner = 0.0;
    for (int i = 0; i < lead; ++i) e.precursor = std::max(e.precursor, std::fabs(v[i]));
    for (int i = lead; i < first; ++i) e.forerunner = std::max(e.forerunner, std::fabs(v[i]));
}

}  // namespace

void EchoImpulseResponse(const double* echo, Complex* out, const SeltKernels& kernels) {
    const std::size_t N = kEchoSamples;
    CVector in(N), spectrum(N);
    for (std::size_t n = 0; n < N; ++n) in[n] = Complex(echo[n], 0.0);
    kernels.dftReal(spectrum.data(), in.data(), N);
    const Complex* probe = ProbeSpectrum();
    for (std::size_t k = 0; k < N; ++k) spectrum[k] *= std::conj(probe[k]);
    Vector h(N);
    kernels.idftRealPart(h.data(), spectrum.data(), N);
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
        if (sign == 0) {
            while (end < n && v[end] == 0.0) ++end;
        } else {
            while (end < n && (signOf(v[end]) == sign || v[end] == 0.0)) ++end;
        }
        if (end == n && v[n] == 0.0) ++end;
        // More than a hundred runs is noise, not a reflection.
        if (runs.size() == kMaximumRuns) return -1;
        runs.push_back({start, end});
        start = end;
    }
    for (const Run& run : runs) {
        const int peak = static_cast<int>(run.start) + argmax_abs(v + run.start, run.end - run.start);
        if (std::fabs(v[peak]) > threshold) return peak;
    }
    return -1;
}

void EstimateLoopByEchoPeak(SeltWork& work) {
    const SeltCalibration& cal = work.calibration;
    const std::size_t N = kEchoSamples;

    CVector response(N);
    EchoImpulseResponse(work.echo.data(), response.data(), *work.kernels);
    Vector r(N);
    for (std::size_t n = 0; n < N; ++n) r[n] = response[n].real();

    double mean = 0.0;
    if (cal.meanStart < static_cast<int>(N)) {
        for (std::size_t n = static_cast<std::size_t>(cal.meanStart); n < N; ++n) mean += r[n];
        mean /= static_cast<double>(N - static_cast<std::size_t>(cal.meanStart));
    }
    const double* background = tables::kBackground[cal.background];
    for (std::size_t n = 0; n < N; ++n) r[n] = r[n] - background[n] - mean;

    if (cal.equalizer >= 0) {
        CVector in(N), spectrum(N);
        for (std::size_t n = 0; n < N; ++n) in[n] = Complex(r[n], 0.0);
        work.kernels->dftReal(spectrum.data(), in.data(), N);
        const double* eqRe = tables::kEqualizerReal[cal.equalizer];
        const double* eqIm = tables::kEqualizerImag[cal.equalizer];
        for (std::size_t k = 0; k < N; ++k) spectrum[k] *= Complex(eqRe[k], eqIm[k]);
        work.kernels->idftRealPart(r.data(), spectrum.data(), N);
    }

    const EchoFilter filter = EchoFilterForMode(work.params.mode);
    Vector filtered(N, 0.0);
    if (filter.taps) fir_correlate(r.data(), N, filter.taps, filter.count, filtered.data());

    const int s = cal.windowStart;
    const int windowLength = cal.windowEnd - cal.windowStart;
    auto axis = [&](int i) { return -filter.axisOrigin + i * kAxisStep; };
    Vector v(static_cast<std::size_t>(windowLength), 0.0);
    for (int k = 0; k < windowLength; ++k) v[k] = std::pow(10.0, axis(s + k) / cal.gainScale) * filtered[s + k];

    // Baseline: running median of 21 over the window padded with ten zeros each side.
    Vector padded(static_cast<std::size_t>(windowLength + 2 * kMedianPad - 1), 0.0);
    for (int k = 0; k + 1 < windowLength; ++k) padded[kMedianPad + k] = v[k];
    for (int k = 0; k + 1 < windowLength; ++k) v[k] -= median(padded.data() + k, kMedianSpan);

    const int p = FindFirstStrongLobe(v.data(), static_cast<std::size_t>(windowLength - 1), cal.peakThreshold);
    if (p >= 0) gatherEvidence(work, filter, filtered, v, p);
    if (p < 0) {
        // No reflection stands out: no length and an unknown termination.
        work.lengthFeet = 0.0;
        work.terminationValue = 0.0;
    } else {
        work.lengthFeet = (axis(s + p) - cal.intercept) / cal.slope * 1000.0;
        double termination = v[p] > 0.0 ? 1.0 : (v[p] < 0.0 ? -1.0 : 0.0);
        const int mode = work.params.mode;
        if (mode == 1 || (mode == 2 && work.params.gauge == 2)) termination = termination == 1.0 ? -1.0 : 1.0;
        work.terminationValue = termination;
    }
    work.lengthTruncated = std::trunc(work.lengthFeet);
    work.workingGauge = work.params.gauge;

    work.echoCurve.assign(kEchoCurveLength, 0.0);
    for (int k = 0; k <= 88 && k + 11 < windowLength; ++k) work.echoCurve[k] = 65000.0 * v[k + 11];

    ComputeMarginCurves(work);
}

}  // namespace selt
