/*
 * Estimates each tone's line insertion gain from a transmission-line model, then its
 * signal-to-noise ratio from a transmit mask, that gain and a noise level, and from that the bits
 * the tone could carry. A stepped search then finds, for each rate target, the margin at which the
 * loaded rate exceeds it. ComputeMarginCurves ties these together for one SeltWork: it picks the
 * band plan, fills the line gain and far-end noise, then calls the work's margin kernel once
 * upstream and once downstream. ReachTableCapacity instead reads a rate from a fixed table by
 * gauge and length.
 */
#include "dialogs/diagnostics/engine/SeltCapacity.h"

#include <cmath>
#include <numbers>

#include "dialogs/diagnostics/engine/SeltTables.h"

namespace selt {

namespace {

constexpr double kSymbolRate = 4000.0;
constexpr double kCodingGap = 9.9;
constexpr double kMaskBackoff = 3.5;
constexpr double kMaximumBits = 15.0;
constexpr double kQlnFloor = -140.0;

constexpr XY kReach26Awg[43] = {
    {0, 23008},    {500, 23704},  {1000, 23827},  {1500, 23976},  {2000, 23984},  {2500, 23843},  {3000, 23587},
    {3500, 23368}, {4000, 22576}, {4500, 21552},  {5000, 20548},  {5500, 19648},  {6000, 17584},  {6500, 15588},
    {7000, 13852}, {7500, 12356}, {8000, 11048},  {8500, 9864},   {9000, 8764},   {9500, 7768},   {10000, 6860},
    {10500, 6032}, {11000, 5272}, {11500, 4612},  {12000, 4032},  {12500, 3524},  {13000, 3076},  {13500, 2684},
    {14000, 2336}, {14500, 2020}, {15000, 1748},  {15500, 1496},  {16000, 1288},  {16500, 1092},  {17000, 924},
    {17500, 780},  {18000, 644},  {18500, 532},   {19000, 428},   {19500, 340},   {20000, 268},   {20500, 186},
    {21000, 142},
};
constexpr XY kReach24Awg[43] = {
    {0, 23280},    {500, 23280},  {1000, 23280},  {1500, 23523},  {2000, 24416},  {2500, 23600},  {3000, 23987},
    {3500, 23760}, {4000, 23627}, {4500, 23299},  {5000, 23296},  {5500, 22491},  {6000, 22139},  {6500, 20776},
    {7000, 19152}, {7500, 17516}, {8000, 15924},  {8500, 14452},  {9000, 13188},  {9500, 12064},  {10000, 11056},
    {10500, 10120}, {11000, 9256}, {11500, 8444}, {12000, 7700},  {12500, 7008},  {13000, 6368},  {13500, 5776},
    {14000, 5244}, {14500, 4756}, {15000, 4316},  {15500, 3908},  {16000, 3552},  {16500, 3220},  {17000, 2912},
    {17500, 2652}, {18000, 2396}, {18500, 2168},  {19000, 1968},  {19500, 1776},  {20000, 1596},  {20500, 1440},
    {21000, 1300},
};

// Gap formula: with snr 40 dB and margin 6 dB, the exponent is (40 - 6 - 9.9) / 10 = 2.41, so
// log2(1 + 257) gives about 8 bits. Results below minimumBits drop to 0, and results above 15 are
// capped at 15.
double bitsAt(double snr, double margin, double minimumBits) {
    double b = std::log2(1.0 + std::pow(10.0, (snr - margin - kCodingGap) / 10.0));
    if (b < minimumBits) b = 0.0;
    if (b > kMaximumBits) b = kMaximumBits;
    return b;
}

// Indexed by absolute tone number, so the vector has firstTone + toneCount slots and those below
// firstTone stay 0; every input array must reach tone firstTone + toneCount - 1.
Vector snrOf(const double* mask, const double* lineGain, const double* noise, int firstTone, int toneCount) {
    Vector snr(static_cast<std::size_t>(firstTone + toneCount), 0.0);
    for (int t = firstTone; t < firstTone + toneCount; ++t) snr[t] = mask[t] - kMaskBackoff + lineGain[t] - noise[t];
    return snr;
}

}  // namespace

// Any bandPlan value other than the four listed takes the default row.
BandPlanRow BandPlanFor(std::uint16_t bandPlan) {
    using namespace tables;
    switch (bandPlan) {
    case 0x8000: return {512, 6, 27, 33, 479, kPsdAdsl2PlusAnnexAUpstream, kPsdAdsl2PlusAnnexADownstream, 1};
    case 0x4000: return {512, 6, 57, 63, 449, kPsdAdsl2PlusAnnexMUpstream, kPsdAdsl2PlusAnnexBMDownstream, 1};
    case 0x3000: return {512, 32, 32, 64, 448, kPsdAdsl2PlusAnnexBUpstream, kPsdAdsl2PlusAnnexBMDownstream, 1};
    case 0x2000: return {512, 32, 32, 64, 192, kPsdAdslUpstream, kPsdAdslDownstream, 2};
    default: return {256, 6, 27, 33, 223, kPsdAdslUpstream, kPsdAdslDownstream, 2};
    }
}

Vector LoopInsertionGain(double lengthFeet, const double* z0Real, const double* z0Imag, const double* negAlpha,
                         const double* negBeta, int toneCount) {
    Vector H(static_cast<std::size_t>(toneCount), 0.0);
    // A zero-length loop has 0 dB on every tone.
    if (lengthFeet == 0.0) return H;
    for (int t = 0; t < toneCount; ++t) {
        const Complex gammaL = Complex(-negAlpha[t], -negBeta[t]) * lengthFeet;
        const Complex z0(z0Real[t], z0Imag[t]);
        const Complex k = 0.5 * (z0 / 100.0 + 100.0 / z0);
        // cosh(gl) + k sinh(gl) = e^(gl) ((1 + k) + (1 - k) e^(-2 gl)) / 2, which stays finite
        // where cosh and sinh alone would overflow.
        const Complex rest = 0.5 * ((1.0 + k) + (1.0 - k) * std::exp(-2.0 * gammaL));
        // |e^(gl)| is e^(Re gl), so the log of the magnitude is Re gl plus log|rest|; dividing by
        // ln 10 turns this into log10 for the dB value.
        const double logMagnitude = gammaL.real() + std::log(std::abs(rest));
        H[t] = -20.0 * logMagnitude / std::numbers::ln10;
    }
    return H;
}

Vector LoopInsertionGain(double lengthFeet, int gauge, int toneCount) {
    // Gauge 3 selects the 24 AWG model; every other gauge uses 26 AWG.
    const tables::LineModel& m = gauge == 3 ? tables::kLineModel24Awg : tables::kLineModel26Awg;
    return LoopInsertionGain(lengthFeet, m.z0Real, m.z0Imag, m.negAlpha, m.negBeta, toneCount);
}

double LoadingRate(const double* snr, int firstTone, int toneCount, double margin, double minimumBits,
                   double symbolRate) {
    double sum = 0.0;
    for (int t = firstTone; t < firstTone + toneCount; ++t) sum += bitsAt(snr[t], margin, minimumBits);
    // Example: 100 tones at 8 bits each, at 4,000 symbols per second, give 3.2 Mb/s.
    return symbolRate * sum;
}

double EstimateCapacity(const double* mask, const double* lineGain, const double* noise, double targetRate,
                        int firstTone, int toneCount, double symbolRate, double minimumBits) {
    const Vector snr = snrOf(mask, lineGain, noise, firstTone, toneCount);
    // While the rate still exceeds the target, the margin rises in 10 dB strides, each costing two
    // of the 200 budget units. Once the rate falls to or below the target, the search steps down 1
    // dB at a time until the rate exceeds it again, and returns that margin. Example: over the
    // target at 20 and 30 but not at 40, it tries 39, 38 and so on. If no margin ever exceeds the
    // target, the walk ends at -180.
    double m = 20.0;
    bool coarse = true;
    int i = 1;
    while (i <= 200) {
        const double rate = LoadingRate(snr.data(), firstTone, toneCount, m, minimumBits, symbolRate);
        if (rate > targetRate && coarse) {
            m += 10.0;
            i += 2;
        } else if (rate > targetRate) {
            break;
        } else {
            coarse = false;
            m -= 1.0;
            i += 1;
        }
    }
    return m;
}

void MarginCurveFast(const double* mask, const double* lineGain, const double* noise, int firstTone, int toneCount,
                     double minimumBits, double* margins) {
    const Vector snr = snrOf(mask, lineGain, noise, firstTone, toneCount);
    // The pass-by-pass search only ever visits whole margins from -180 to 20 + 10 x 100,
    // and the loading at a margin does not depend on the target: evaluate each once.
    constexpr int kLowest = -180, kHighest = 1020;
    std::vector<double> rateAt(kHighest - kLowest + 1, std::nan(""));
    std::vector<char> known(rateAt.size(), 0);
    auto rate = [&](int m) {
        const std::size_t slot = static_cast<std::size_t>(m - kLowest);
        if (!known[slot]) {
            rateAt[slot] = LoadingRate(snr.data(), firstTone, toneCount, m, minimumBits, kSymbolRate);
            known[slot] = 1;
        }
        return rateAt[slot];
    };
    // Targets are 100 kb/s apart, starting at 100 kb/s for index 0. Each search repeats
    // EstimateCapacity's steps with whole margins, so given a symbol rate of 4,000 both return the
    // same margin.
    for (int target = 0; target < kMarginTargets; ++target) {
        const double targetRate = (target + 1) * 100000.0;
        int m = 20;
        bool coarse = true;
        int i = 1;
        while (i <= 200) {
            const double r = rate(m);
            if (r > targetRate && coarse) {
                m += 10;
                i += 2;
            } else if (r > targetRate) {
                break;
            } else {
                coarse = false;
                m -= 1;
                i += 1;
            }
        }
        margins[target] = m;
    }
}

void ComputeMarginCurves(SeltWork& work) {
    const BandPlanRow plan = BandPlanFor(work.params.bandPlan);
    // The line gain must come first: the far-end noise below and both margin curves read it.
    work.lineGain = LoopInsertionGain(work.lengthTruncated, work.workingGauge, plan.toneCount);
    work.farEndNoise.assign(static_cast<std::size_t>(plan.toneCount), 0.0);
    for (int t = 0; t < plan.toneCount; ++t) {
        // qln plus the line gain, clamped so it never falls below -140; work.qln must hold at
        // least plan.toneCount values.
        const double v = work.qln[t] + work.lineGain[t];
        work.farEndNoise[t] = v < kQlnFloor ? kQlnFloor : v;
    }
    work.upstreamMargin.assign(kMarginTargets, 0.0);
    work.downstreamMargin.assign(kMarginTargets, 0.0);
    // Upstream takes qln as its noise directly, downstream the far-end noise; each writes
    // kMarginTargets margins into the vectors sized just above.
    work.kernels->marginCurve(plan.upstreamMask, work.lineGain.data(), work.qln.data(), plan.upstreamFirst,
                              plan.upstreamCount, plan.minimumBits, work.upstreamMargin.data());
    work.kernels->marginCurve(plan.downstreamMask, work.lineGain.data(), work.farEndNoise.data(),
                              plan.downstreamFirst, plan.downstreamCount, plan.minimumBits,
                              work.downstreamMargin.data());
}

double ReachTableCapacity(int gauge, double lengthFeet) {
    // Gauge 3 reads the 24 AWG table and any other gauge the 26 AWG one; both hold 43 points every
    // 500 feet from 0 to 21,000.
    return interp_linear(gauge == 3 ? kReach24Awg : kReach26Awg, 43, lengthFeet);
}

}  // namespace selt
