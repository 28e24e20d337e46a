// Echo-path impulse response, calibration choice, lobe search and termination polarity.
#include <gtest/gtest.h>

#include <vector>

#include "dialogs/diagnostics/engine/SeltCalibration.h"
#include "dialogs/diagnostics/engine/SeltEchoPeak.h"
#include "dialogs/diagnostics/engine/Seltapi.h"
#include "tools/devicesim/SeltImageGenerator.h"

using namespace selt;

// These are the checks of a +-1 maximum-length sequence. 2,048 positive samples against 2,047
// negative ones sum to 1, which is the DC bin. Every other bin has magnitude 64, the square root
// of 4,096, so the spectrum is flat.
TEST(SeltEchoPeak, ProbeIsAMaximumLengthSequence) {
    const double* c = ProbeSequence();
    int plus = 0;
    for (int n = 0; n < kEchoSamples; ++n) plus += c[n] > 0;
    EXPECT_EQ(plus, 2048);
    const Complex* P = ProbeSpectrum();
    EXPECT_NEAR(std::abs(P[0] - Complex(1, 0)), 0.0, 1e-9);
    for (int k = 1; k < kEchoSamples; ++k) ASSERT_NEAR(std::abs(P[k]), 64.0, 1e-9) << k;
}

// A circular delay of d samples must give exactly 1 at sample d - 1 and -1/4,095 at every other
// sample, with no imaginary part.
TEST(SeltEchoPeak, DelayedProbeGivesUnitResponseOneSampleEarlier) {
    const double* c = ProbeSequence();
    for (const int d : {1, 37, 4094}) {
        std::vector<double> echo(kEchoSamples);
        // Adding kEchoSamples after % keeps the index in range, since % of a negative number is
        // negative in C++. For example, with d = 4094 and n = 0 this reads c[1].
        for (int n = 0; n < kEchoSamples; ++n) echo[n] = c[((n - d) % kEchoSamples + kEchoSamples) % kEchoSamples];
        CVector r(kEchoSamples);
        EchoImpulseResponse(echo.data(), r.data(), DefaultKernels());
        for (int n = 0; n < kEchoSamples; ++n) {
            const double expected = n == d - 1 ? 1.0 : -1.0 / 4095.0;
            ASSERT_NEAR(r[n].real(), expected, 1e-12) << "d=" << d << " n=" << n;
            ASSERT_EQ(r[n].imag(), 0.0);
        }
    }
}

// FindFirstStrongLobe reads n values plus a run-end entry. A run is a stretch of one sign, and
// zeros, -0 included, continue it. The result is the index of the largest magnitude in the first
// run whose peak exceeds the threshold, or -1.
TEST(SeltEchoPeak, FirstStrongLobe) {
    struct Case {
        const char* what;
        std::vector<double> v;  // n values plus the run end
        double threshold;
        int expected;
    };
    // In the first case, 0.1 forms a run below the threshold. Then -0.5, -2.0, -0.1 and 0 form the
    // next run, whose peak 2.0 at index 2 wins although 9.0 comes later.
    const Case cases[] = {
        {"first run over the threshold, not the largest", {0.1, -0.5, -2.0, -0.1, 0, 5.0, 9.0, 0}, 1.0, 2},
        {"runs at or below the threshold are passed over", {1.0, 1.0, -1.0, 0, 3.0, 0}, 1.0, 4},
        {"equal magnitudes in a run: the later", {0, 2.0, -0.0, 2.0, 1.0, -1.0, 0}, 1.0, 3},
        {"zeros continue a run", {-2.0, 0.0, 0.0, -3.0, 1.0, 0}, 1.0, 3},
        {"none over the threshold", {0.5, -0.5, 0.5, 0}, 1.0, -1},
        {"the run end joins when it is zero", {0.5, 2.0, 0.0}, 1.0, 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FindFirstStrongLobe(c.v.data(), c.v.size() - 1, c.threshold), c.expected) << c.what;

    std::vector<double> alternating(120);
    for (std::size_t i = 0; i < alternating.size(); ++i) alternating[i] = i % 2 ? -0.1 : 0.1;
    alternating[110] = 50.0;  // a 111th run: beyond a hundred runs there is no lobe
    EXPECT_EQ(FindFirstStrongLobe(alternating.data(), alternating.size() - 1, 1.0), -1);
    // The strong sample at 90, the 91st run, is still refused in 120 samples but found in 99. What
    // decides is how many runs the whole input holds, not how early the lobe comes.
    alternating[90] = 50.0;
    EXPECT_EQ(FindFirstStrongLobe(alternating.data(), alternating.size() - 1, 1.0), -1);
    std::vector<double> fewer(alternating.begin(), alternating.begin() + 99);
    fewer[90] = 50.0;
    EXPECT_EQ(FindFirstStrongLobe(fewer.data(), fewer.size() - 1, 1.0), 90);
}

// SelectSeltCalibration fills cal and returns true for a gauge, bandwidth and mode it has a row
// for. Otherwise it returns false and leaves cal as it was.
TEST(SeltEchoPeak, CalibrationChoice) {
    SeltCalibration cal;
    SeltParameters p;
    p.bandwidth = 1024;
    p.mode = 3;
    ASSERT_TRUE(SelectSeltCalibration(2, p, cal));  // mode 3 at 1,024 takes the "other" row
    EXPECT_EQ(cal.equalizer, 1);
    EXPECT_EQ(cal.windowStart, 129);
    EXPECT_EQ(cal.windowEnd, 233);
    EXPECT_EQ(cal.meanStart, 737);
    EXPECT_EQ(EchoFilterForMode(3).count, 16u);  // ...but the mode-3 taps and origin
    EXPECT_EQ(EchoFilterForMode(3).axisOrigin, 0.0307);

    p.bandwidth = 256;
    ASSERT_TRUE(SelectSeltCalibration(3, p, cal));
    EXPECT_EQ(cal.background, 0);  // BG1
    EXPECT_EQ(cal.peakThreshold, 3e-8);

    // Covers a bandwidth, a mode and a gauge with no row; the slope staying 42 shows nothing was
    // written.
    for (const auto& [gauge, bandwidth, mode] : {std::tuple{3, 512, 1}, std::tuple{2, 256, 255}, std::tuple{4, 256, 1}}) {
        p.bandwidth = static_cast<std::uint16_t>(bandwidth);
        p.mode = static_cast<std::uint8_t>(mode);
        SeltCalibration untouched;
        untouched.slope = 42;
        EXPECT_FALSE(SelectSeltCalibration(gauge, p, untouched));
        EXPECT_EQ(untouched.slope, 42);
    }
}

// terminationValue is +1 for an open end and -1 for a shorted one, and Termination reports these
// as 0 and 1.
TEST(SeltEchoPeak, TerminationPolarityByMode) {
    // Mode 1 reverses the lobe's sign, modes 3 and 16 do not: the device's receive path
    // differs, and each reports an open loop as open.
    for (const std::uint8_t mode : {1, 3, 16}) {
        for (const bool open : {true, false}) {
            seltsim::SeltImageSpec spec;
            spec.gauge = 3;
            spec.lengthFeet = 4000;
            spec.open = open;
            spec.mode = mode;
            const std::string image = seltsim::MakeSeltImage(spec);
            SeltResultRecord out;
            const SeltAnalysis a = AnalyzeSeltImageInto(reinterpret_cast<const std::uint8_t*>(image.data()),
                                                        static_cast<std::uint16_t>(image.size()), {}, out);
            ASSERT_EQ(a.rc, 0);
            EXPECT_EQ(a.work.terminationValue, open ? 1.0 : -1.0) << int(mode);
            EXPECT_EQ(out.Termination, open ? 0 : 1) << int(mode);
        }
    }
}

TEST(SeltEchoPeak, LineWithoutFarEndIsUnusable) {
    seltsim::SeltImageSpec spec;
    spec.lengthFeet = 1e6;  // nothing comes back from the far end: only the hybrid's echo
    const std::string image = seltsim::MakeSeltImage(spec);
    SeltResultRecord out;
    const SeltAnalysis a = AnalyzeSeltImageInto(reinterpret_cast<const std::uint8_t*>(image.data()),
                                                static_cast<std::uint16_t>(image.size()), {}, out);
    ASSERT_EQ(a.rc, 0);
    // At most line noise lifted by the distance gain at the far end of the window: never a
    // usable loop.
    EXPECT_TRUE(out.Termination == 2 || out.Termination == 6) << out.Termination;
    // An unusable result carries gauge code 1 and no rate in either direction.
    EXPECT_EQ(out.Gauge, 1);
    EXPECT_EQ(out.DownstreamKbps, 0);
    EXPECT_EQ(out.UpstreamKbps, 0);
}
