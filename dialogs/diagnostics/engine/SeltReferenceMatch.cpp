#include "dialogs/diagnostics/engine/SeltReferenceMatch.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "dialogs/diagnostics/engine/SeltCapacity.h"
#include "dialogs/diagnostics/engine/SeltEchoPeak.h"
#include "dialogs/diagnostics/engine/SeltEvidence.h"
#include "dialogs/diagnostics/engine/SeltLoopEcho.h"

namespace selt {

namespace {

constexpr int kSpectrumPoints = 4096;
constexpr int kFirstScoredBin = 14;
constexpr int kLastScoredBin = 1009;
constexpr int kTimeScaleSteps[6] = {0, -2, -1, 1, 2, 3};
constexpr double kStartScore = 10000.0;
constexpr std::uint32_t kClipAboveFeet = 9000;
constexpr std::uint32_t kClippedLengthFeet = 9500;
constexpr double kShortLoopEnergy = 0.0007;
// Samples 36 .. 114 hold the far end of every loop the references place inside their range.
constexpr int kFarEndFirst = 36;
constexpr int kFarEndLast = 114;
// Lags from half the probe period on hold no echo of the loop, only the measurement's noise.
constexpr int kNoiseFirst = 2048;
// Far-end energy over samples 36 .. 114 (noise taken off) below which no reflection shows.
// The background cannot match every line: on an endless line of either gauge about 1.2e-4
// remains (tools/seltdata --annexb-energy), and a 26 AWG loop of 8,000 ft leaves 1.6e-4. The
// matches normalise the level away, so below this they would fit that remainder to some
// short record.
constexpr double kFarEndEnergyFloor = 1.4e-4;
// The matchers read up to sample 117: the far end of every record's loop, 18,000 ft included.
constexpr int kFitWindowEnd = 118;

// The K + 1 samples of the response seen at a time scale step (0: as they are).
Vector atTimeScale(const Complex* A, int K, int step) {
    Vector y(static_cast<std::size_t>(K + 1));
    if (step == 0) {
        for (int k = 0; k <= K; ++k) y[k] = A[k].real();
        return y;
    }
    const int points = K + 2 - step;
    std::vector<XY> table(static_cast<std::size_t>(points));
    for (int j = 0; j < points; ++j) table[j] = {static_cast<double>(j) * (K + step), A[j].real()};
    for (int k = 0; k <= K; ++k) y[k] = interp_linear(table.data(), table.size(), static_cast<double>(k) * K);
    return y;
}

// Gain from `first` to K, then all samples divided by the norm over first .. K.
// False when that norm gives nothing to divide by.
bool gainAndNormalise(Vector& y, int first, double decadesPerSample) {
    const int K = static_cast<int>(y.size()) - 1;
    for (int k = first; k <= K; ++k) y[k] *= std::pow(10.0, (k + 1) * decadesPerSample);
    double energy = 0.0;
    for (int k = first; k <= K; ++k) energy += y[k] * y[k];
    const double norm = std::sqrt(energy);
    if (!(norm > 0.0) || !std::isfinite(norm)) return false;
    for (double& v : y) v /= norm;
    return true;
}

// Per-table bests, the strictly smallest winning; ties keep the earlier table.
struct PairBest {
    double score[2] = {kStartScore, kStartScore};
    std::uint32_t length[2] = {0, 0};
    bool found[2] = {false, false};

    void offer(int table, double s, std::uint32_t lengthFeet) {
        if (s < score[table]) {
            score[table] = s;
            length[table] = lengthFeet;
            found[table] = true;
        }
    }
    MatchResult winner() const {
        MatchResult result;
        for (int t = 0; t < 2; ++t) {
            if (found[t] && score[t] < result.score) {
                result.score = score[t];
                result.lengthFeet = length[t];
                result.tableIndex = t;
            }
        }
        if (result.tableIndex == 0 || result.tableIndex == 1) result.rivalScore = score[1 - result.tableIndex];
        if (result.tableIndex != kNoMatch && result.lengthFeet > kClipAboveFeet) {
            result.lengthFeet = kClippedLengthFeet;
            result.tableIndex = kClippedMatch;
        }
        return result;
    }
};

using ScoredSpectrum = std::vector<Complex>;  // bins 14 .. 1009

struct ReferenceSpectra {
    ScoredSpectrum bins[2][tables::kReferenceRecords];
};

const ReferenceSpectra& referenceLogSpectra() {
    // Derived from constant tables only, so they are built once and shared.
    static const ReferenceSpectra spectra = [] {
        ReferenceSpectra s;
        CVector L(kSpectrumPoints);
        ReferencePair pair = ReferencePair24AwgLogSpectrum();
        for (int t = 0; t < 2; ++t)
            for (int r = 0; r < tables::kReferenceRecords; ++r) {
                ReferenceLogSpectrum(L.data(), pair[t][r]);
                s.bins[t][r].assign(L.begin() + kFirstScoredBin, L.begin() + kLastScoredBin + 1);
            }
        return s;
    }();
    return spectra;
}

}  // namespace

ReferencePair ReferencePair26AwgTime() { return &tables::kReferenceEcho[0]; }
ReferencePair ReferencePair24AwgLogSpectrum() { return &tables::kReferenceEcho[2]; }
ReferencePair ReferencePair24AwgTime() { return &tables::kReferenceEcho[4]; }

void EchoResponseMinusBackground(const SeltWork& work, Complex* out) {
    EchoImpulseResponse(work.echo.data(), out, *work.kernels);
    double sum = 0.0;
    for (int n = 0; n < kEchoSamples; ++n) {
        out[n] = Complex(out[n].real() - tables::kAnnexBBackground[n], 0.0);
        sum += out[n].real();
    }
    const double mean = sum / kEchoSamples;
    for (int n = 0; n < kEchoSamples; ++n) out[n] = Complex(out[n].real() - mean, 0.0);
}

MatchResult MatchEchoShape(const Complex* response, ReferencePair pair, int firstRecord, int endRecord) {
    constexpr int K = 117, first = 46, curveLength = 72, span = 26, offsets = 46;
    PairBest best;
    for (const int step : kTimeScaleSteps) {
        Vector y = atTimeScale(response, K, step);
        if (!gainAndNormalise(y, first, (10000.0 / 227.0) / 1472.0)) continue;
        for (int t = 0; t < 2; ++t) {
            for (int r = firstRecord; r < endRecord; ++r) {
                const double* curve = pair[t][r].curve;
                double d[curveLength];
                for (int j = 0; j < curveLength; ++j) d[j] = curve[j] - y[first + j];
                double score = HUGE_VAL;
                for (int o = 0; o < offsets; ++o) {
                    double sum = 0.0;
                    for (int m = 0; m < span; ++m) sum += d[o + m] * d[o + m];
                    score = std::min(score, std::sqrt(sum));
                }
                best.offer(t, score, pair[t][r].lengthFeet);
            }
        }
    }
    return best.winner();
}

void RepairSteps(Complex* L, std::size_t n, double threshold) {
    if (n < 2) return;
    std::vector<char> marked(n, 0);
    for (std::size_t r = 1; r + 1 < n; ++r) marked[r] = std::abs(L[r] - L[r - 1]) > threshold;
    std::size_t previous = 0;
    for (std::size_t r = 1; r < n; ++r) {
        if (!marked[r]) {
            previous = r;
            continue;
        }
        std::size_t next = r + 1;
        while (marked[next]) ++next;
        const double x = static_cast<double>(r), xa = static_cast<double>(previous), xb = static_cast<double>(next);
        const double re = L[previous].real() + (L[next].real() - L[previous].real()) * (x - xa) / (xb - xa);
        const double im = L[previous].imag() + (L[next].imag() - L[previous].imag()) * (x - xa) / (xb - xa);
        L[r] = Complex(re, im);
    }
}

void LogSpectrumOf(const double* samples55, Complex* out) {
    CVector x(kSpectrumPoints, Complex());
    for (int k = 0; k < 55; ++k) x[k] = Complex(samples55[k], 0.0);
    fft(out, x.data(), kSpectrumPoints, 12);
    MovingAverage(out, kSpectrumPoints, 2, false);
    for (int k = 0; k < kSpectrumPoints; ++k) {
        const double re = out[k].real();
        out[k] = Complex(std::log10(std::fabs(re)), re >= 0.0 ? 0.0 : std::numbers::pi / std::numbers::ln10);
    }
    RepairSteps(out, kSpectrumPoints, 0.02);
}

void ReferenceLogSpectrum(Complex* out, const tables::ReferenceEchoRecord& record) {
    LogSpectrumOf(record.curve + 4, out);
}

MatchResult MatchLogSpectrum(Complex* response, ReferencePair pair) {
    MovingAverage(response, kEchoSamples, 2, true);
    double samples[55];
    for (int k = 0; k < 55; ++k) samples[k] = response[k + 4].real();
    CVector L(kSpectrumPoints);
    LogSpectrumOf(samples, L.data());

    const bool builtIn = pair == ReferencePair24AwgLogSpectrum();
    CVector R(kSpectrumPoints);
    PairBest best;
    for (int t = 0; t < 2; ++t) {
        for (int r = 0; r < tables::kReferenceRecords; ++r) {
            const Complex* reference;
            if (builtIn) {
                reference = referenceLogSpectra().bins[t][r].data() - kFirstScoredBin;
            } else {
                ReferenceLogSpectrum(R.data(), pair[t][r]);
                reference = R.data();
            }
            double sum = 0.0;
            for (int j = kFirstScoredBin; j <= kLastScoredBin; ++j) sum += std::abs(reference[j] - L[j]);
            best.offer(t, std::sqrt(sum), pair[t][r].lengthFeet);
        }
    }
    for (int k = 0; k < kEchoSamples; ++k) response[k] = L[k];
    return best.winner();
}

MatchResult MatchPolynomialResidual(const Complex* response, ReferencePair pair) {
    constexpr int K = 99, first = 39, points = 61, coefficients = 7;
    PairBest best;
    for (const int step : kTimeScaleSteps) {
        Vector y = atTimeScale(response, K, step);
        if (!gainAndNormalise(y, first, 100.0 / 1472.0)) continue;
        for (int t = 0; t < 2; ++t) {
            for (int r = 26; r < tables::kReferenceRecords; ++r) {
                const double* curve = pair[t][r].curve;
                double x[points + 1], d[points + 1];
                for (int j = 1; j <= points; ++j) {
                    x[j] = j;
                    d[j] = curve[j - 1] - y[j + 38];
                }
                const PolyFit fit = polyfit(x, d, points, coefficients);
                if (!fit.ok) continue;
                double sum = 0.0;
                for (int j = 1; j <= points; ++j) {
                    const double e = d[j] - polyval(fit, x[j]);
                    sum += e * e;
                }
                best.offer(t, std::sqrt(sum), pair[t][r].lengthFeet);
            }
        }
    }
    return best.winner();
}

namespace {

// Energy over the far-end window 36 .. 114.
double windowEnergy(const Complex* response) {
    double energy = 0.0;
    for (int i = kFarEndFirst; i <= kFarEndLast; ++i) energy += response[i].real() * response[i].real();
    return energy;
}

// The noise past half the probe period, scaled to as many samples as the far-end window.
double tailEnergy(const Complex* response) {
    double noise = 0.0;
    for (int i = kNoiseFirst; i < kEchoSamples; ++i) noise += response[i].real() * response[i].real();
    return noise * static_cast<double>(kFarEndLast - kFarEndFirst + 1) / (kEchoSamples - kNoiseFirst);
}

}  // namespace

bool IsShortLoopResponse(const Complex* response) {
    double energy = 0.0;
    for (int i = 36; i <= 114; ++i) energy += response[i].real() * response[i].real();
    return std::sqrt(energy) >= kShortLoopEnergy;
}

bool HoldsFarEndReflection(const Complex* response) {
    return windowEnergy(response) - tailEnergy(response) >= kFarEndEnergyFloor * kFarEndEnergyFloor;
}

bool NeedsSecondStage(const MatchResult& firstStage) {
    // A clipped first stage is a verdict (beyond the range), not a length to refine: the
    // second stage cannot see a far end that lies past its samples and would answer with
    // the nearest short record.
    return (firstStage.tableIndex == 0 || firstStage.tableIndex == 1) && firstStage.lengthFeet > 4000;
}

void FitLoopModel(SeltWork& work) {
    CVector B(kEchoSamples);
    EchoResponseMinusBackground(work, B.data());
    const CVector A = B;

    MatchResult result;
    if (!HoldsFarEndReflection(B.data())) {
        // Nothing comes back inside the window: the loop is longer than the method measures.
        result.lengthFeet = kClippedLengthFeet;
        result.tableIndex = kClippedMatch;
    } else if (work.params.gauge == 2) {
        result = IsShortLoopResponse(B.data()) ? MatchEchoShape(A.data(), ReferencePair26AwgTime(), 0, 55)
                           : MatchEchoShape(A.data(), ReferencePair26AwgTime(), 40, 80);
    } else {
        result = MatchLogSpectrum(B.data(), ReferencePair24AwgLogSpectrum());
        if (NeedsSecondStage(result)) {
            result = MatchPolynomialResidual(A.data(), ReferencePair24AwgTime());
        }
    }

    work.lengthFeet = static_cast<double>(result.lengthFeet);
    work.lengthTruncated = work.lengthFeet;
    work.workingGauge = work.params.gauge;
    switch (result.tableIndex) {
    case 0: work.terminationValue = 1.0; break;
    case 1: work.terminationValue = -1.0; break;
    case kClippedMatch: work.terminationValue = 5.0; break;
    default: work.terminationValue = 0.0; break;
    }

    work.echoCurve.assign(kEchoCurveLength, 0.0);
    for (int k = 0; k <= 88; ++k) work.echoCurve[k] = 65000.0 * B[k].real();

    SeltEvidence& e = work.evidence;
    e.method = SeltEvidence::ReferenceMatch;
    e.termination = work.terminationValue;
    e.lengthFeet = work.lengthFeet;
    if (result.tableIndex == 0 || result.tableIndex == 1) {
        // A match within the range is weighed against straight loops on the Annex B hybrid.
        Vector response(kEchoSamples);
        for (int n = 0; n < kEchoSamples; ++n) response[n] = A[n].real();
        LoopFitInput loops;
        loops.response = response.data();
        loops.path = kAnnexBEchoPath;
        loops.gauge = work.params.gauge;
        loops.windowEnd = kFitWindowEnd;
        FitStraightLoops(loops, e);
    }

    ComputeMarginCurves(work);
}

}  // namespace selt
