// Line model, masks and the margin search.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "dialogs/diagnostics/engine/SeltCapacity.h"
#include "dialogs/diagnostics/engine/SeltTables.h"

using namespace selt;

// Anchors both gauge tables at the first tone and tone 508. Z0 must be within 0.006 ohm, and the
// negated attenuation and phase terms within 2 % of their own size.
TEST(SeltCapacity, LineModelAnchors) {
    struct Case {
        const tables::LineModel* model;
        int tone;
        double z0Re, z0Im, negAlpha, negBeta;
    };
    const Case cases[] = {
        {&tables::kLineModel24Awg, 0, 532.98, -521.26, -5e-5, -5.1e-5},
        {&tables::kLineModel24Awg, 508, 100.38, -5.14, -0.001082, -0.021057},
        {&tables::kLineModel26Awg, 0, 692.67, -670.59, -6.4e-5, -6.4e-5},
        {&tables::kLineModel26Awg, 508, 105.35, -6.38, -0.001349, -0.021656},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tone);
        EXPECT_NEAR(c.model->z0Real[c.tone], c.z0Re, 0.006);
        EXPECT_NEAR(c.model->z0Imag[c.tone], c.z0Im, 0.006);
        EXPECT_NEAR(c.model->negAlpha[c.tone], c.negAlpha, std::fabs(c.negAlpha) * 0.02);
        EXPECT_NEAR(c.model->negBeta[c.tone], c.negBeta, std::fabs(c.negBeta) * 0.02);
    }
}

// Each case names a tone range, first to last inclusive, over which the mask must hold one value.
// Single tones pin the edges and slopes between flat stretches, and reading up to tone 511 needs
// the ADSL2+ tables to hold 512 entries.
TEST(SeltCapacity, PsdMaskTellingValues) {
    using namespace tables;
    struct Case {
        const double* mask;
        int first, last;
        double value;
    };
    const Case cases[] = {
        {kPsdAdslUpstream, 0, 0, -97.5},        {kPsdAdslUpstream, 6, 6, -34.61},
        {kPsdAdslUpstream, 7, 32, -34.5},       {kPsdAdslUpstream, 33, 33, -36.38},
        {kPsdAdslUpstream, 64, 64, -82.25},     {kPsdAdslUpstream, 100, 255, -90},
        {kPsdAdslDownstream, 0, 0, -97.5},      {kPsdAdslDownstream, 6, 6, -80.06},
        {kPsdAdslDownstream, 32, 255, -36.5},   {kPsdAdsl2PlusAnnexAUpstream, 6, 32, -34.5},
        {kPsdAdsl2PlusAnnexAUpstream, 33, 33, -37.69}, {kPsdAdsl2PlusAnnexAUpstream, 100, 100, -96.96},
        {kPsdAdsl2PlusAnnexAUpstream, 255, 511, -100}, {kPsdAdsl2PlusAnnexADownstream, 32, 32, -44.2},
        {kPsdAdsl2PlusAnnexADownstream, 33, 256, -36.5}, {kPsdAdsl2PlusAnnexADownstream, 300, 300, -40.62},
        {kPsdAdsl2PlusAnnexADownstream, 511, 511, -47.79}, {kPsdAdsl2PlusAnnexMUpstream, 6, 64, -37.5},
        {kPsdAdsl2PlusAnnexMUpstream, 100, 100, -83.9}, {kPsdAdsl2PlusAnnexMUpstream, 120, 511, -100},
        {kPsdAdsl2PlusAnnexBUpstream, 0, 6, -90},  {kPsdAdsl2PlusAnnexBUpstream, 27, 63, -34.5},
        {kPsdAdsl2PlusAnnexBUpstream, 64, 64, -36.11}, {kPsdAdsl2PlusAnnexBUpstream, 120, 511, -100},
        {kPsdAdsl2PlusAnnexBMDownstream, 0, 6, -90}, {kPsdAdsl2PlusAnnexBMDownstream, 33, 33, -75.31},
        {kPsdAdsl2PlusAnnexBMDownstream, 60, 256, -36.5}, {kPsdAdsl2PlusAnnexBMDownstream, 511, 511, -47.79},
    };
    // ASSERT stops at the first wrong tone instead of reporting every tone of a wrong range.
    for (const Case& c : cases)
        for (int t = c.first; t <= c.last; ++t) ASSERT_NEAR(c.mask[t], c.value, 1e-9) << c.value << " tone " << t;
}

TEST(SeltCapacity, InsertionGainClosedForms) {
    // A line of real Z0 = 100 ohms is matched: H = -20 log10 e^(alpha l) = -8.686 alpha l.
    const int tones = 8;
    // With Z0 equal to the 100 ohm reference, 0.5(Z0/100 + 100/Z0) is 1, cosh + sinh becomes
    // e^(gamma l), and only the attenuation is left. For example, tone 0 at 2,500 ft gives -8.686
    // x 1e-4 x 2,500, about -2.17 dB.
    std::vector<double> z0Re(tones, 100.0), z0Im(tones, 0.0), negAlpha(tones), negBeta(tones);
    for (int t = 0; t < tones; ++t) {
        negAlpha[t] = -1e-4 * (t + 1);
        negBeta[t] = -0.01 * (t + 1);
    }
    const Vector H = LoopInsertionGain(2500.0, z0Re.data(), z0Im.data(), negAlpha.data(), negBeta.data(), tones);
    for (int t = 0; t < tones; ++t) EXPECT_NEAR(H[t], -20.0 / std::log(10.0) * 1e-4 * (t + 1) * 2500.0, 1e-12);

    // The gauge overload at zero length: cosh 0 = 1 and sinh 0 = 0, so every tone must be exactly
    // 0 dB.
    const Vector zero = LoopInsertionGain(0.0, 3, 512);
    for (double h : zero) ASSERT_EQ(h, 0.0);
    // The general form against cosh and sinh directly, and finite far beyond any real loop.
    const Vector real = LoopInsertionGain(9000.0, 2, 512);
    const tables::LineModel& m = tables::kLineModel26Awg;
    for (int t : {0, 100, 508}) {
        // This is gamma l, with gamma = alpha + j beta recovered by negating the stored terms;
        // gauge code 2 is checked against the 26 AWG table.
        const Complex g = -Complex(m.negAlpha[t], m.negBeta[t]) * 9000.0;
        const Complex z0(m.z0Real[t], m.z0Imag[t]);
        const double direct = -20.0 * std::log10(std::abs(std::cosh(g) + 0.5 * (z0 / 100.0 + 100.0 / z0) * std::sinh(g)));
        EXPECT_NEAR(real[t], direct, 1e-9);
    }
    // At tone 508 of the 26 AWG table, alpha l is about 13,490 here, far past the roughly 709 at
    // which exp overflows a double. A literal cosh would be infinite, yet the gain must still come
    // out finite.
    for (double h : LoopInsertionGain(1e7, 2, 512)) ASSERT_TRUE(std::isfinite(h));
}


TEST(SeltCapacity, MarginSearchPassByPass) {
    const int tones = 512;
    std::vector<double> mask(tones, -36.5), gain(tones, 0.0), noise(tones, -140.0);
    // Plenty of SNR: 100,000 bit/s is exceeded at 20 dB, so the coarse phase climbs and
    // then steps down to the highest whole-dB margin that still exceeds the target.
    const double m = EstimateCapacity(mask.data(), gain.data(), noise.data(), 100000, 33, 479, 4000, 1);
    EXPECT_GT(m, 30);
    std::vector<double> snr(tones);
    // The SNR the margin is measured against: the mask less 3.5 dB, plus the gain, less the noise.
    // Here that is -36.5 - 3.5 + 0 + 140 = 100 dB on every tone.
    for (int t = 0; t < tones; ++t) snr[t] = mask[t] - 3.5 + gain[t] - noise[t];
    // m must be the largest whole-dB margin that still beats the target: at m the loaded rate
    // passes 100,000 bit/s, and one dB more does not.
    EXPECT_GT(LoadingRate(snr.data(), 33, 479, m, 1), 100000);
    EXPECT_LE(LoadingRate(snr.data(), 33, 479, m + 1, 1), 100000);

    // Beyond 15 bits on every tone (28.74 Mbit/s over 479 tones): 200 passes, -180 dB.
    
    EXPECT_EQ(EstimateCapacity(mask.data(), gain.data(), noise.data(), 28740000, 33, 479, 4000, 1), -180);
    // 15 bits x 479 tones x 4000 is exactly 28,740,000, so at that target no margin makes the rate
    // exceed it and the search ends at -180. Just under it, at 28 Mbit/s, the 100 dB SNR still
    // leaves more than 20 dB.
    EXPECT_GT(EstimateCapacity(mask.data(), gain.data(), noise.data(), 28000000, 33, 479, 4000, 1), 20);
}

// MarginCurveFast fills margins for 300 targets, 100,000 to 30,000,000 bit/s in steps of 100,000.
// Each must equal the pass-by-pass search exactly, for two lengths, five band plans and both
// directions.
TEST(SeltCapacity, FastMarginCurveEqualsThePassByPassSearch) {
    for (const double length : {0.0, 9000.0}) {
        for (const std::uint16_t plan : {0x8000, 0x4000, 0x3000, 0x2000, 0x0000}) {
            const BandPlanRow row = BandPlanFor(plan);
            const Vector H = LoopInsertionGain(length, 2, row.toneCount);
            std::vector<double> noise(512);
            // Noise swings between -190 and -110 dBm/Hz across the tones, so both searches work on
            // an uneven SNR profile instead of a flat one.
            for (int t = 0; t < 512; ++t) noise[t] = -150.0 + 40.0 * std::sin(t * 0.05);
            for (const bool up : {true, false}) {
                const double* mask = up ? row.upstreamMask : row.downstreamMask;
                const int first = up ? row.upstreamFirst : row.downstreamFirst;
                const int count = up ? row.upstreamCount : row.downstreamCount;
                // Sized for the 300 targets compared below.
                double fast[300];
                MarginCurveFast(mask, H.data(), noise.data(), first, count, row.minimumBits, fast);
                for (int i = 0; i < 300; ++i) {
                    const double literal =
                        EstimateCapacity(mask, H.data(), noise.data(), (i + 1) * 100000.0, first, count, 4000, row.minimumBits);
                    ASSERT_EQ(fast[i], literal) << "length " << length << " plan " << plan << " target " << i;
                }
            }
        }
    }
}

TEST(SeltCapacity, MarginCurvesAtZeroLength) {
    SeltWork w;
    w.params.bandPlan = 0x8000;
    w.workingGauge = 3;
    // At zero length the line gain must be exactly 0 dB on every tone.
    w.lengthTruncated = 0.0;
    w.qln.assign(512, -125.0);
    // One tone below -140 dBm/Hz shows the floor applied to the far-end noise, while its neighbour
    // keeps -125.
    w.qln[40] = -150.0;
    w.kernels = &DefaultKernels();
    ComputeMarginCurves(w);
    for (int t = 0; t < 512; ++t) ASSERT_EQ(w.lineGain[t], 0.0);
    EXPECT_EQ(w.farEndNoise[39], -125.0);
    EXPECT_EQ(w.farEndNoise[40], -140.0);  // floored
    EXPECT_EQ(w.upstreamMargin.size(), 300u);
    EXPECT_EQ(ReachTableCapacity(2, 6250), 16586.0);
    // The expected value is a straight-line extension: from 1,440 to 1,300 is -140 per step, and
    // two more steps give 1,300 - 280 = 1,020.
    EXPECT_EQ(ReachTableCapacity(3, 22000), 1300 + (1300 - 1440) * 2.0);
}
