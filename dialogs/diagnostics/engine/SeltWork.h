#pragma once
// The SELT engine's private work record and the settings and kernels an analysis runs with.

#include <cstddef>
#include <cstdint>

#include "dialogs/diagnostics/engine/SeltNumeric.h"

namespace selt {

// Status codes of the work record.
constexpr std::int32_t kStatusCompleted = 1;
constexpr std::int32_t kStatusTooShort = 0x8050;
constexpr std::int32_t kStatusModeRejected = 0x8300;
constexpr std::int32_t kStatusBandwidthRejected = 0x8400;
constexpr std::int32_t kStatusGaugeRejected = 0x8500;
// A full-scale word of 1 makes the echo divisor 2 x (W - 1) zero. (0 is defined: the product
// is taken as an unsigned 32-bit value, 4,294,967,294.)
constexpr std::int32_t kStatusScaleRejected = 0x8600;

constexpr std::size_t kBodyLength = 17664;
constexpr int kEchoSamples = 4095;
constexpr int kNoiseTones = 256;
constexpr int kQlnTones = 512;
constexpr int kEchoCurveLength = 180;
constexpr int kMarginTargets = 300;
// The packing marks a length past this unusable (beyond the range).
constexpr std::uint32_t kPackedRangeFeet = 10000;

// What the SELT test dialog chooses: the gauge for images that carry none and the loop
// type that forces the bandwidth.
struct SeltSettings {
    std::uint8_t defaultGauge = 2;
    bool loopTypeDls400 = false;
    bool loopTypeDls90 = false;
};

// Trailer parameters after decoding (fields by image length, band-plan flags, overrides).
struct SeltParameters {
    std::uint8_t gainSelector = 0;
    std::uint16_t bandwidth = 0;
    std::uint8_t mode = 0;
    std::uint8_t gauge = 0;
    std::uint16_t scaleWord = 0;
    std::uint16_t bandPlan = 0;
    std::uint8_t spareByte = 0;
};

struct SeltCalibration {
    double slope = 0.0;      // axis units per 1,000 ft
    double intercept = 0.0;  // axis value of a zero-length loop
    double peakThreshold = 0.0;
    std::int32_t meanStart = 0;
    std::int32_t windowStart = 0;
    std::int32_t windowEnd = 0;
    double gainScale = 1.0;
    int equalizer = -1;   // EQ1 .. EQ3 as 0 .. 2, -1 none
    int background = 0;   // BG1 .. BG7 as 0 .. 6
};

// The transforms and the margin search an analysis uses; the benchmark swaps in the
// direct sums and the pass-by-pass search to compare.
struct SeltKernels {
    void (*dftReal)(Complex* out, const Complex* in, std::size_t N);
    void (*idftRealPart)(double* out, Complex* in, std::size_t N);
    // Margins in dB for the targets (i + 1) x 100,000 bit/s, i = 0 .. 299.
    void (*marginCurve)(const double* mask, const double* lineGain, const double* noise, int firstTone,
                        int toneCount, double minimumBits, double* margins);
};
const SeltKernels& DefaultKernels();

// What the echo offers in support of a loop estimate, gathered by the estimate that made it;
// SeltEvidence.h decides from it whether the result may stand.
struct SeltEvidence {
    enum Method { None, EchoPeak, ReferenceMatch };
    Method method = None;
    // The estimate weighed: its termination value (1 open, -1 shorted) and length.
    double termination = 0.0;
    double lengthFeet = 0.0;
    // The fit of straight loops (SeltLoopEcho.h) to the response the method read, from just before
    // the best loop's far end to the end of the method's window (fitSamples samples from
    // fitFirst; 0 when no fit was made): the response's noise per sample (its mean square over
    // samples 1,024 .. 3,999); what the best straight loop with the reading's termination and a
    // far end within the reading's tolerance leaves unexplained (sum of squares), the energy its
    // far end brings, its length in feet of the published L and C and its resistance as a share
    // of the published (SeltLoopEcho.h); and what the rivals
    // leave: the other termination, a reflection at most half an end's level (a junction's) or
    // none, a far end one window further.
    double fitNoise = 0.0;
    int fitFirst = 0;
    int fitSamples = 0;
    double fitResidual = 0.0;
    double fitEnergy = 0.0;
    double fitFeet = 0.0;
    double fitResistance = 1.0;
    double otherEndResidual = 0.0;
    double weakerResidual = 0.0;
    double furtherResidual = 0.0;
    // Before the judged span (samples 0 .. fitFirst - 1): what the best straight loop leaves (its
    // endless line and its far end's onset, no reflection on the way), and what the best
    // reflection of a shorted end's shape at up to half its level adds to it leaves, that level
    // and its place in feet (a junction on the way).
    double beforeResidual = 0.0;
    double junctionResidual = 0.0;
    double junctionLevel = 0.0;
    double junctionFeet = 0.0;
};

struct SeltWork {
    std::int32_t status = 0;
    SeltParameters params;
    SeltCalibration calibration;
    double lengthFeet = 0.0;
    double lengthTruncated = 0.0;
    double terminationValue = 0.5;
    std::uint8_t workingGauge = 5;
    Vector echo;          // 4,095 samples
    Vector rawNoise;      // 256 40-bit values
    double noiseGainFactor = 1.0;
    Vector linearNoise;   // 256
    Vector qln;           // 512, dBm/Hz
    Vector echoCurve;     // 180
    Vector lineGain;      // per tone of the band plan
    Vector farEndNoise;   // per tone of the band plan
    Vector upstreamMargin;    // 300
    Vector downstreamMargin;  // 300
    SeltEvidence evidence;
    const SeltKernels* kernels = nullptr;
};

// What a test or the benchmark may look at after a call.
struct SeltWorkSummary {
    std::int32_t status = 0;
    SeltParameters params;
    double lengthFeet = 0.0;
    double terminationValue = 0.0;
    double estimatedTermination = 0.0;  // as the estimate gave it, before the evidence was weighed
    SeltEvidence evidence;
    Vector echoCurve;
    Vector upstreamMargin;
    Vector downstreamMargin;
};

}  // namespace selt
