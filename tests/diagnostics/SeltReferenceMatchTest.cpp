// Reference matching rules on small hand-made tables, and the Annex B path end to end.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "dialogs/diagnostics/engine/SeltReferenceMatch.h"
#include "dialogs/diagnostics/engine/Seltapi.h"
#include "tools/devicesim/SeltImageGenerator.h"

using namespace selt;
using tables::ReferenceEchoRecord;

namespace {

// Two tables of 80 records whose curves are all `value`, lengths as given.
struct Pair {
    // Table 0 is the open table and table 1 the shorted one, as the match tests read. Record r is
    // 100·r feet long, so record 12 reports 1200.
    ReferenceEchoRecord records[2][tables::kReferenceRecords];
    Pair() {
        for (int t = 0; t < 2; ++t)
            for (int r = 0; r < tables::kReferenceRecords; ++r) {
                records[t][r].lengthFeet = static_cast<std::uint32_t>(100 * r);
                records[t][r].reserved = 0;
                // Unit-energy curves never come near 50, so only records a test overwrites can
                // match.
                for (double& c : records[t][r].curve) c = 50.0;  // far from anything normalised
            }
    }
    ReferencePair pair() const { return records; }
};

// A response whose normalised, gained samples 46..117 the test can copy into a record.
CVector shapedResponse() {
    // A decaying sine fills the first 200 samples, and the rest are zero.
    CVector a(kEchoSamples, Complex());
    for (int k = 0; k < 200; ++k) a[k] = Complex(std::sin(k * 0.3) * std::exp(-0.03 * k), 0.0);
    return a;
}

// Samples 46..117 get a gain rising by 10^((10000/227)/1472) per sample, about 25.5 at sample 46
// and 3,400 at sample 117. The 72 gained values are then divided by their root energy, so the
// curve has unit energy.
std::vector<double> echoShapeCurve(const CVector& a) {
    std::vector<double> y(118);
    for (int k = 0; k <= 117; ++k) y[k] = a[k].real();
    for (int k = 46; k <= 117; ++k) y[k] *= std::pow(10.0, (k + 1) * (10000.0 / 227.0) / 1472.0);
    double e = 0;
    for (int k = 46; k <= 117; ++k) e += y[k] * y[k];
    std::vector<double> curve(72);
    for (int j = 0; j < 72; ++j) curve[j] = y[46 + j] / std::sqrt(e);
    return curve;
}

}  // namespace

TEST(SeltReferenceMatch, EqualScoresKeepTheEarlierRecordAndTheOpenTable) {
    Pair p;
    const CVector a = shapedResponse();
    const std::vector<double> curve = echoShapeCurve(a);
    // Placing the same curve in records 12 and 30 of both tables makes four exact ties, and record
    // 12 of table 0 must win.
    for (int t = 0; t < 2; ++t)
        for (int r : {12, 30})
            std::memcpy(p.records[t][r].curve, curve.data(), sizeof(double) * 72);
    const MatchResult m = MatchEchoShape(a.data(), p.pair(), 0, 55);
    EXPECT_EQ(m.tableIndex, 0);
    EXPECT_EQ(m.lengthFeet, 1200u);
    EXPECT_LT(m.score, 1e-9);
}

TEST(SeltReferenceMatch, ShortedTableWinsOnlyWhenStrictlyBetter) {
    Pair p;
    const CVector a = shapedResponse();
    std::vector<double> curve = echoShapeCurve(a);
    std::memcpy(p.records[1][20].curve, curve.data(), sizeof(double) * 72);
    // The open copy is offset by 1e-3 per value, so it scores slightly worse and shorted record 20
    // (2000 ft) wins.
    for (double& c : curve) c += 1e-3;
    std::memcpy(p.records[0][10].curve, curve.data(), sizeof(double) * 72);
    const MatchResult m = MatchEchoShape(a.data(), p.pair(), 0, 55);
    EXPECT_EQ(m.tableIndex, 1);
    EXPECT_EQ(m.lengthFeet, 2000u);
}

TEST(SeltReferenceMatch, LongWinnerIsClipped) {
    Pair p;
    const CVector a = shapedResponse();
    const std::vector<double> curve = echoShapeCurve(a);
    p.records[0][50].lengthFeet = 9200;
    std::memcpy(p.records[0][50].curve, curve.data(), sizeof(double) * 72);
    // A winner over 9000 ft is reported as a clipped match at 9500 ft, while exactly 9000 ft is
    // kept.
    const MatchResult m = MatchEchoShape(a.data(), p.pair(), 40, 80);
    EXPECT_EQ(m.tableIndex, kClippedMatch);
    EXPECT_EQ(m.lengthFeet, 9500u);
    p.records[0][50].lengthFeet = 9000;
    EXPECT_EQ(MatchEchoShape(a.data(), p.pair(), 40, 80).lengthFeet, 9000u);
}

TEST(SeltReferenceMatch, SilentResponseMatchesNothing) {
    Pair p;
    const CVector zero(kEchoSamples, Complex());
    EXPECT_EQ(MatchEchoShape(zero.data(), p.pair(), 0, 55).tableIndex, kNoMatch);
    EXPECT_EQ(MatchPolynomialResidual(zero.data(), p.pair()).tableIndex, kNoMatch);
    CVector z = zero;
    // A silent response has no energy to normalise by, so each matcher must answer kNoMatch.
    // MatchLogSpectrum takes a mutable buffer, so it gets its own copy.
    EXPECT_EQ(MatchLogSpectrum(z.data(), p.pair()).tableIndex, kNoMatch);
}

TEST(SeltReferenceMatch, RepairStepsInterpolatesAcrossJumps) {
    std::vector<Complex> L(10);
    for (int i = 0; i < 10; ++i) L[i] = Complex(0.01 * i, 0.0);
    L[4] = Complex(1.0, 1.0);  // a jump in and out: indices 4 and 5 are marked
    // Both steps, into and out of index 4, exceed 0.02, so indices 4 and 5 are put back on the
    // line through their neighbours. Other samples keep their exact values.
    RepairSteps(L.data(), L.size(), 0.02);
    EXPECT_NEAR(L[4].real(), 0.04, 1e-12);
    EXPECT_NEAR(L[5].real(), 0.05, 1e-12);
    EXPECT_NEAR(L[4].imag(), 0.0, 1e-12);
    EXPECT_EQ(L[9], Complex(0.09, 0.0));
}

TEST(SeltReferenceMatch, AnnexBPlansAreMatchedAndClipped) {
    struct Case {
        int gauge;
        double feet;
        bool open;
        std::uint8_t plan;
    };
    // The cases cover both gauges, both terminations and plans 0x20 and 0x30, with loops on either
    // side of 9000 ft.
    for (const Case c : {Case{2, 1200, true, 0x30}, Case{2, 7000, false, 0x20}, Case{3, 3000, false, 0x30},
                         Case{3, 6000, true, 0x20}, Case{3, 12000, true, 0x30}, Case{3, 14000, true, 0x30},
                         Case{3, 19000, false, 0x20}, Case{2, 22000, true, 0x30}}) {
        seltsim::SeltImageSpec spec;
        spec.gauge = c.gauge;
        spec.lengthFeet = c.feet;
        spec.open = c.open;
        spec.bandwidthCode = 0x08;
        spec.bandPlanByte = c.plan;
        const std::string image = seltsim::MakeSeltImage(spec);
        SeltResultRecord out;
        const SeltAnalysis a = AnalyzeSeltImageInto(reinterpret_cast<const std::uint8_t*>(image.data()),
                                                    static_cast<std::uint16_t>(image.size()), {}, out);
        ASSERT_EQ(a.rc, 0);
        SCOPED_TRACE(c.feet);
        // Beyond 9000 ft the clipped answer is expected whatever the loop: 9500 ft, termination
        // value 5, reported termination 2 and gauge 1.
        if (c.feet > 9000) {
            EXPECT_EQ(a.work.lengthFeet, 9500.0);
            EXPECT_EQ(a.work.terminationValue, 5.0);
            EXPECT_EQ(out.Termination, 2);
            EXPECT_EQ(out.Gauge, 1);
        } else {
            // Shorter loops must be found within 200 ft, reported as 0 when open and 1 when
            // shorted.
            EXPECT_NEAR(a.work.lengthFeet, c.feet, 200.0);
            EXPECT_EQ(out.Termination, c.open ? 0 : 1);
            EXPECT_EQ(out.Gauge, c.gauge);
        }
    }
}

// The far end must stand out over samples 36 .. 114, the noise seen past half the probe
// period taken off, by an energy of 1.4e-4.
TEST(SeltReferenceMatch, FarEndReflectionMustShowAboveTheNoise) {
    struct Case {
        const char* what;
        double windowSample;  // on each of samples 36 .. 114
        double tailSample;    // on each of samples 2,048 .. 4,094
        bool shows;
    };
    // 79 samples of atFloor have a root sum of squares of exactly 1.4e-4, the threshold. The ±1%
    // cases sit just either side of it.
    const double atFloor = 1.4e-4 / std::sqrt(79.0);
    const Case cases[] = {
        {"nothing", 0.0, 0.0, false},
        {"just above the floor", atFloor * 1.01, 0.0, true},
        {"just below the floor", atFloor * 0.99, 0.0, false},
        {"above the floor, but only as much as the noise", atFloor * 1.5, atFloor * 1.2, false},
        {"above the floor with the noise taken off", atFloor * 1.5, atFloor * 0.5, true},
    };
    for (const Case& c : cases) {
        CVector B(kEchoSamples, Complex());
        // Alternating signs give every sample in a range the same magnitude while the range sums
        // to zero.
        for (int i = 36; i <= 114; ++i) B[i] = Complex(i % 2 ? c.windowSample : -c.windowSample, 0.0);
        for (int i = 2048; i < kEchoSamples; ++i) B[i] = Complex(i % 2 ? c.tailSample : -c.tailSample, 0.0);
        // Unit samples next to each range would dominate the result if any bound were off by one.
        B[35] = B[115] = B[2047] = Complex(1.0, 0.0);  // outside both ranges
        EXPECT_EQ(HoldsFarEndReflection(B.data()), c.shows) << c.what;
    }
}

TEST(SeltReferenceMatch, StageThresholds) {
    CVector B(kEchoSamples, Complex());
    // A single sample at index 36 decides the outcome. 0.0007 passes, and the next double below it
    // fails.
    B[36] = Complex(0.0007, 0.0);
    EXPECT_TRUE(IsShortLoopResponse(B.data()));  // exactly 0.0007 searches the short records
    B[36] = Complex(std::nextafter(0.0007, 0.0), 0.0);
    EXPECT_FALSE(IsShortLoopResponse(B.data()));
    B[36] = Complex();
    B[115] = Complex(1.0, 0.0);  // outside 36 .. 114
    EXPECT_FALSE(IsShortLoopResponse(B.data()));

    MatchResult first;
    first.tableIndex = 0;
    first.lengthFeet = 4000;
    // From table 0, 4000 ft is final and 4100 ft needs the second stage. Clipped and unmatched
    // results never do.
    EXPECT_FALSE(NeedsSecondStage(first));
    first.lengthFeet = 4100;
    EXPECT_TRUE(NeedsSecondStage(first));
    first.tableIndex = kClippedMatch;  // beyond the range: final, not refined into a short loop
    first.lengthFeet = 9500;
    EXPECT_FALSE(NeedsSecondStage(first));
    first.tableIndex = kNoMatch;
    EXPECT_FALSE(NeedsSecondStage(first));
}
