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

// What the echo offers in support of a loop estimate, gathered by the estimate that made
// it; SeltEvidence.h decides from it whether the result may stand.
struct SeltEvidence {
    enum Method { None, EchoPeak, ReferenceMatch };
    Method method = None;
    // The estimate weighed: its termination value (1 open, -1 shorted) and length.
    double termination = 0.0;
    double lengthFeet = 0.0;
    // The far-end feature the estimate rests on (echo peak: the lobe; reference match: the
    // energy over the far-end window), and the image's own noise on the same scale.
    double farEnd = 0.0;
    double noise = 0.0;
    std::uint16_t bandwidth = 0;  // the probe's
    std::uint8_t mode = 0;        // the hardware mode (its echo filter shapes a reflection)
    std::uint8_t gauge = 0;       // the working gauge (3 for 24 AWG, 2 for 26 AWG)
    // Echo peak: the peak of the next run, of the other sign (a lobe that is only the
    // forerunner of a larger one of the other sign says nothing of the termination).
    double follower = 0.0;
    // Reference match: the winner's score (the shape's distance from its record) and the best
    // score of the other termination (for the record; the guard does not weigh how the two
    // compare: open and shorted records of one length score alike on right results as often
    // as on wrong ones).
    double score = 0.0;
    double rivalScore = 0.0;
    // Echo peak: the largest excursion before the run of the other sign that leads into the
    // lobe, and that leading run's own (the lobe's forerunner).
    double precursor = 0.0;
    double forerunner = 0.0;
    // Echo peak: the peak of a run of the other sign that follows the lobe's own run at once
    // (after at most two samples of zero), 0 when the next run starts later.
    double nextRun = 0.0;
    // Echo peak: the largest excursion in the span just past the reflection (the lobe's run
    // and the run of the other sign that follows it at once), and the image's noise on the
    // same scale where it lies.
    double later = 0.0;
    double laterNoise = 0.0;
    // Echo peak: past the follower's first hump (up to its peak and down to where it turns or
    // ends), the largest excursion of the follower's sign in the span after it, and the
    // image's noise on the same scale where it lies.
    double secondFollower = 0.0;
    double secondFollowerNoise = 0.0;
    // Echo peak: the peak of the follower when the detrending's zeros part it from the lobe's
    // run by three to six samples (0 when it follows at once or further off), and the image's
    // noise on the same scale where it lies.
    double partedFollower = 0.0;
    double partedFollowerNoise = 0.0;
    // Echo peak: the calibration's least lobe for a far end.
    double threshold = 0.0;
    // Reference match: the far end's reflection of the matched length as a share of a
    // straight loop's (+1 open, -1 shorted) and what the fit leaves unexplained (SeltReferenceMatch.h).
    double endLevel = 0.0;
    double endResidual = 1.0;
    // Reference match on 24 AWG: the log-spectrum stage's length when the time-domain stage
    // replaced it, 0 otherwise.
    double firstStageFeet = 0.0;
    // Reference match: the largest excursion of the response over samples 18 .. 30, where the
    // far end of a loop under about 1,500 ft comes back (the matches look later).
    double shortEndPeak = 0.0;
    // Reference match: the largest excursion of the other sign just before the matched end's
    // reflection, as a share of it.
    double oppositeBefore = 0.0;
    // Reference match: the largest excursion of the matched end's sign just past its pulse, as
    // a share of it.
    double sameSignAfter = 0.0;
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
