// The calibration data the engine carries: the values the device's description fixes.
#include <gtest/gtest.h>

#include <cmath>
#include <complex>

#include "dialogs/diagnostics/engine/SeltTables.h"

using namespace selt::tables;

// Each of the seven background tables is searched for the sample of largest magnitude. The strict
// > keeps the first index on a tie. That peak must fall between samples 33 and 37 and equal the
// signed value listed for it.
TEST(SeltTables, BackgroundPeaks) {
    // These are the signed peaks for BG1 to BG7. With a 1e-12 tolerance, each table must hold its
    // four-digit value exactly at the peak.
    const double largest[7] = {-2.100e-3, -7.769e-4, -8.273e-4, -8.669e-4, -4.457e-4, -5.070e-4, -4.925e-4};
    for (int b = 0; b < 7; ++b) {
        int at = 0;
        for (int n = 1; n < kEchoLength; ++n)
            if (std::fabs(kBackground[b][n]) > std::fabs(kBackground[b][at])) at = n;
        EXPECT_GE(at, 33) << "BG" << b + 1;
        EXPECT_LE(at, 37) << "BG" << b + 1;
        EXPECT_NEAR(kBackground[b][at], largest[b], 1e-12) << "BG" << b + 1;
    }
    int at = 0;
    for (int n = 1; n < kEchoLength; ++n)
        if (kAnnexBBackground[n] > kAnnexBBackground[at]) at = n;
    EXPECT_EQ(at, 28);
    EXPECT_NEAR(kAnnexBBackground[at], 1.359e-2, 1e-12);
}

TEST(SeltTables, Equalizers) {
    EXPECT_EQ(kEqualizerReal[0][0], 0.9893662410412);
    EXPECT_EQ(kEqualizerReal[1][0], 0.98623111624345);
    EXPECT_EQ(kEqualizerReal[2][0], 0.98859431263515);
    EXPECT_NEAR(kEqualizerReal[0][1], 0.9706, 5e-5);
    EXPECT_NEAR(kEqualizerImag[0][1], -0.1931, 5e-5);
    for (int e = 0; e < 3; ++e) {
        EXPECT_EQ(kEqualizerImag[e][0], 0.0);
        for (int k = 1; k < kEchoLength; ++k) {
            const double m = std::hypot(kEqualizerReal[e][k], kEqualizerImag[e][k]);
            ASSERT_GE(m, 0.37 - 1e-9);
            ASSERT_LE(m, 1.02 + 1e-9);
            // A real impulse response: the spectrum mirrors as its conjugate.
            ASSERT_EQ(kEqualizerReal[e][k], kEqualizerReal[e][kEchoLength - k]);
            // k and kEchoLength - k pair entries from both ends, so k = 1 is checked against the
            // last entry and every pair is checked twice.
            ASSERT_EQ(kEqualizerImag[e][k], -kEqualizerImag[e][kEchoLength - k]);
        }
    }
}

TEST(SeltTables, ReferenceRecordLengths) {
    for (int t = 0; t < 6; ++t) {
        // Records 0 to 50 step by 100 feet, up to 5000. Records 51 to 75 step by 200 from 5200, so
        // record 75 is 10000.
        for (int r = 0; r <= 50; ++r) ASSERT_EQ(kReferenceEcho[t][r].lengthFeet, 100u * r);
        for (int r = 51; r <= 75; ++r) ASSERT_EQ(kReferenceEcho[t][r].lengthFeet, 5200u + 200u * (r - 51));
        EXPECT_EQ(kReferenceEcho[t][76].lengthFeet, 11000u);
        EXPECT_EQ(kReferenceEcho[t][79].lengthFeet, 18000u);
        for (int r = 0; r < kReferenceRecords; ++r) ASSERT_EQ(kReferenceEcho[t][r].reserved, 0u);
    }
}
