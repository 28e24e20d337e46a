// The analysis on loops of the field: for every cable variant, loops drawn with a fixed seed
// from the accuracy benchmark's generator over 300 - 25,000 ft, every setting, both gauges
// and terminations, and line noise from -140 to -70 dBm/Hz; and loops of the benchmark's random
// families drawn outside both of its halves. A result may be unusable or its length off (the
// benchmark measures that); it may never be usable with the wrong termination, nor usable for a
// loop beyond the method's range. Then the guard's one rule (SeltEvidence.h) on the physics it
// rests on: straight loops stand, what a straight loop does not explain is refused, and each
// rival reading must fit clearly worse.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "dialogs/diagnostics/engine/SeltEvidence.h"
#include "dialogs/diagnostics/engine/Seltapi.h"
#include "tools/devicesim/SeltFieldLoops.h"

using namespace selt;

namespace {

constexpr int kLoopsPerVariant = 200;

constexpr std::uint32_t kFieldSeed = 37;

// One loop's image in a setting, analysed into a result block of its own.
struct Analysed {
    int rc;
    SeltResultRecord out;
};
Analysed analyse(const seltsim::FieldSetting& setting, int gauge, const seltsim::Loop& loop, double dbm,
                 std::uint32_t seed) {
    const std::string image = seltsim::FieldImage(setting, gauge, loop, dbm, seed);
    Analysed a{};
    a.rc = AnalyzeSeltImageInto(reinterpret_cast<const std::uint8_t*>(image.data()),
                                static_cast<std::uint16_t>(image.size()), {}, a.out)
               .rc;
    return a;
}

struct Weighed {
    int rc;
    SeltResultRecord out;
    SeltEvidence evidence;
    double estimated;  // the method's termination value, before the evidence was weighed
};
Weighed weigh(const seltsim::FieldSetting& setting, int gauge, const seltsim::Loop& loop, double dbm,
              std::uint32_t seed = 1) {
    const std::string image = seltsim::FieldImage(setting, gauge, loop, dbm, seed);
    Weighed w{};
    const SeltAnalysis a = AnalyzeSeltImageInto(reinterpret_cast<const std::uint8_t*>(image.data()),
                                                static_cast<std::uint16_t>(image.size()), {}, w.out);
    w.rc = a.rc;
    w.evidence = a.work.evidence;
    w.estimated = a.work.estimatedTermination;
    return w;
}

bool wrongOrBeyond(seltsim::Verdict v) { return v == seltsim::Verdict::WrongEnd || v == seltsim::Verdict::BeyondRange; }

const char* shownEnd(const SeltResultRecord& out) { return out.Termination == 0 ? "OPEN" : "SHORT"; }

const seltsim::FieldSetting* settingNamed(const char* name) {
    for (const seltsim::FieldSetting& s : seltsim::FieldSettings())
        if (std::string(s.name) == name) return &s;
    return nullptr;
}

}  // namespace

class SeltFieldAccuracy : public ::testing::TestWithParam<int> {};

TEST_P(SeltFieldAccuracy, NeverUsableWithTheWrongEndOrBeyondRange) {
    const seltsim::FieldVariant& variant = seltsim::FieldVariants()[GetParam()];
    const auto& settings = seltsim::FieldSettings();
    std::mt19937 random(kFieldSeed + static_cast<std::uint32_t>(GetParam()));
    std::uniform_real_distribution<double> lengths(300.0, 25000.0), noise(-140.0, -70.0);
    std::uniform_int_distribution<std::size_t> pick(0, settings.size() - 1);
    int usable = 0;
    for (int i = 0; i < kLoopsPerVariant; ++i) {
        const seltsim::FieldSetting& setting = settings[pick(random)];
        const int gauge = seltsim::VariantHasGauge(variant.kind, 2) && random() % 2 ? 2 : 3;
        const bool open = random() % 2 == 0;
        const double feet = std::round(lengths(random));
        const double dbm = std::round(noise(random));
        const seltsim::Loop loop = seltsim::FieldLoop(variant.kind, gauge, feet, open, random);
        const Analysed a = analyse(setting, gauge, loop, dbm, static_cast<std::uint32_t>(random()));
        ASSERT_EQ(a.rc, 0);
        const SeltResultRecord& out = a.out;
        const seltsim::Verdict v = seltsim::Judge(setting, feet, open, out.Termination, out.LengthFeet);
        usable += out.Termination == 0 || out.Termination == 1;
        EXPECT_FALSE(wrongOrBeyond(v)) << variant.name << ", " << setting.name << ", " << (gauge == 2 ? 26 : 24)
                                       << " AWG, " << feet << " ft " << (open ? "open" : "short") << " at " << dbm
                                       << " dBm/Hz: shown as " << out.LengthFeet << " ft " << shownEnd(out) << " ("
                                       << seltsim::VerdictName(v) << ")";
    }
    std::printf("%s: %d of %d usable\n", variant.name, usable, kLoopsPerVariant);
}

INSTANTIATE_TEST_SUITE_P(Variants, SeltFieldAccuracy,
                         ::testing::Range(0, static_cast<int>(seltsim::FieldVariants().size())));

// The benchmark's random families (nominal, cable spread, gauge changes, bridged taps), each loop
// at a setting drawn with it and its own noise (-140 to -70 dBm/Hz, flat or shaped). The draws
// lie outside both halves of the benchmark (which draws from 0): the guard was built on neither.
class SeltFamilyAccuracy : public ::testing::TestWithParam<int> {};

TEST_P(SeltFamilyAccuracy, NeverUsableWithTheWrongEndOrBeyondRange) {
    const seltsim::FieldFamilyName& family = seltsim::FieldFamilies()[GetParam()];
    const auto& settings = seltsim::FieldSettings();
    constexpr int kDraws = 120;
    constexpr int kFirstDraw = 1000001;
    int usable = 0;
    for (int i = 0; i < kDraws; ++i) {
        const int index = kFirstDraw + 2 * i;
        const seltsim::FieldDraw d = seltsim::DrawFieldLoop(family.family, index);
        const seltsim::FieldSetting& setting = settings[static_cast<std::size_t>(index / 2) % settings.size()];
        const std::string image =
            seltsim::FieldImage(setting, d.gauge, d.loop, d.noiseDbmPerHz, d.noiseSeed, d.noiseShape);
        SeltResultRecord out;
        ASSERT_EQ(AnalyzeSeltImageInto(reinterpret_cast<const std::uint8_t*>(image.data()),
                                       static_cast<std::uint16_t>(image.size()), {}, out)
                      .rc,
                  0);
        const double feet = d.loop.LengthFeet();
        const seltsim::Verdict v = seltsim::Judge(setting, feet, d.loop.open, out.Termination, out.LengthFeet);
        usable += out.Termination == 0 || out.Termination == 1;
        EXPECT_FALSE(wrongOrBeyond(v)) << family.name << " draw " << index << ", " << setting.name << ", "
                                       << seltsim::DescribeLoop(d.loop) << ", " << (d.gauge == 2 ? 26 : 24)
                                       << " AWG declared, at " << d.noiseDbmPerHz << " dBm/Hz: shown as "
                                       << out.LengthFeet << " ft " << shownEnd(out) << " ("
                                       << seltsim::VerdictName(v) << ")";
    }
    std::printf("%s: %d of %d usable\n", family.name, usable, kDraws);
}

INSTANTIATE_TEST_SUITE_P(Families, SeltFamilyAccuracy,
                         ::testing::Range(0, static_cast<int>(seltsim::FieldFamilies().size())));

// A straight loop of either termination and gauge, read by each method, is explained by the best
// straight loop for its reading to within the measured noise and the cable spread, and every rival
// fits clearly worse: the result stands.
TEST(SeltEvidence, StraightLoopsOfEitherEndStand) {
    for (const char* name : {"mode 1, 256", "mode 3, 256", "mode 16, 1024", "Annex B 0x3000, 2048"}) {
        const seltsim::FieldSetting* setting = settingNamed(name);
        ASSERT_NE(setting, nullptr);
        for (const int gauge : {2, 3})
            for (const bool open : {true, false})
                for (const double feet : {1200.0, 4300.0, 6000.0}) {
                    const Weighed w = weigh(*setting, gauge, seltsim::StraightLoop(gauge, feet, open), -120.0);
                    ASSERT_EQ(w.rc, 0);
                    const std::string what = std::string(name) + ", " + (gauge == 2 ? "26" : "24") + " AWG, " +
                                             std::to_string(static_cast<int>(feet)) + " ft " +
                                             (open ? "open" : "shorted");
                    EXPECT_EQ(WhyRefused(w.evidence), SeltRefusal::None) << what;
                    EXPECT_EQ(w.out.Termination, open ? 0 : 1) << what;
                    // Explained to a small share of the far end's energy; the other termination
                    // and a junction's reflection leave many times more.
                    EXPECT_LT(w.evidence.fitResidual,
                              0.02 * w.evidence.fitEnergy + 3.0 * w.evidence.fitSamples * w.evidence.fitNoise)
                        << what;
                    EXPECT_GT(w.evidence.otherEndResidual, 4.0 * w.evidence.fitResidual) << what;
                    EXPECT_GT(w.evidence.weakerResidual, 4.0 * w.evidence.fitResidual) << what;
                    // Nothing before the far end looks like a junction: the best reflection there
                    // is under a tenth of a shorted end's (a tap's junction: a third).
                    EXPECT_LT(w.evidence.junctionLevel, 0.1) << what;
                }
    }
}

// What the noise explains: on a noisy image the best straight loop leaves about as much as the
// noise measured on samples 1,024 .. 3,999 brings to the fitted samples, and the loop stands.
TEST(SeltEvidence, TheNoiseMeasuredPastTheEchoExplainsTheFit) {
    const seltsim::FieldSetting* setting = settingNamed("mode 3, 256");
    ASSERT_NE(setting, nullptr);
    for (const std::uint32_t seed : {1u, 2u, 3u, 4u, 5u}) {
        const Weighed w = weigh(*setting, 3, seltsim::StraightLoop(3, 7600.0, true), -70.0, seed);
        const double expected = w.evidence.fitSamples * w.evidence.fitNoise;
        EXPECT_GT(w.evidence.fitResidual, 0.3 * expected) << seed;
        EXPECT_LT(w.evidence.fitResidual, 3.0 * expected) << seed;
        EXPECT_EQ(WhyRefused(w.evidence), SeltRefusal::None) << seed;
        EXPECT_EQ(w.out.Termination, 0) << seed;
    }
}

// Loops a straight loop does not explain: the reading of a tap's junction or stub end, or of a
// reflection a gauge change has reshaped, came back with the wrong termination or for a loop past
// the range; the best straight loop for it leaves far more than the noise and the spread explain.
TEST(SeltEvidence, WhatAStraightLoopDoesNotExplainIsRefused) {
    struct Case {
        const char* setting;
        seltsim::Loop loop;
        int gauge;
    };
    auto tapped = [](int gauge, double feet, bool open, double at, double tap) {
        seltsim::Loop loop = seltsim::StraightLoop(gauge, feet, open);
        loop.taps.push_back({at, gauge, tap, {}});
        return loop;
    };
    auto changed = [](int first, double split, double feet, bool open) {
        seltsim::Loop loop = seltsim::StraightLoop(first, feet, open);
        loop.sections = {{first, split, {}}, {first == 3 ? 2 : 3, feet - split, {}}};
        return loop;
    };
    const Case cases[] = {
        {"mode 1, 1024", tapped(3, 822.0, false, 186.0, 728.0), 3},     // the stub's end beside the end, as OPEN
        {"mode 3, 256", tapped(3, 4876.0, false, 1688.0, 1217.0), 3},   // the stub's end as 3,052 ft OPEN
        {"mode 16, 256", tapped(3, 9089.0, true, 7297.0, 1282.0), 3},   // the junction as 7,155 ft SHORT
        {"Annex B 0x3000, 256", tapped(3, 15380.0, true, 3099.0, 1124.0), 3},  // the junction as SHORT
        {"mode 3, 256", changed(2, 1400.0, 11680.0, false), 2},  // a change at 12 %, read as OPEN
        {"mode 1, 256", changed(2, 1400.0, 11680.0, false), 2},
    };
    for (const Case& c : cases) {
        const seltsim::FieldSetting* setting = settingNamed(c.setting);
        ASSERT_NE(setting, nullptr) << c.setting;
        const Weighed w = weigh(*setting, c.gauge, c.loop, -140.0);
        ASSERT_EQ(w.rc, 0);
        const std::string what = std::string(c.setting) + ", " + seltsim::DescribeLoop(c.loop);
        const double feet = c.loop.LengthFeet();
        // The method alone read it wrong: the other termination, or a usable length for a loop past the range.
        const int estimated = w.estimated == 1.0 ? 0 : w.estimated == -1.0 ? 1 : 2;
        ASSERT_TRUE(wrongOrBeyond(seltsim::Judge(*setting, feet, c.loop.open, estimated, w.out.LengthFeet))) << what;
        EXPECT_EQ(WhyRefused(w.evidence), SeltRefusal::Unexplained) << what;
        EXPECT_GT(w.evidence.fitResidual, 0.1 * w.evidence.fitEnergy) << what;
        EXPECT_FALSE(wrongOrBeyond(seltsim::Judge(*setting, feet, c.loop.open, w.out.Termination, w.out.LengthFeet)))
            << what;
    }
}

// Near the range's end no echo tells a nominal loop from a longer one on a faster cable: a
// 10,600 ft loop whose L, C and R are each 5.7 % under nominal sends back exactly the echo of a
// nominal 10,000 ft loop. A reading whose fitted far end, on the fastest cable of the spread (L and
// C 10 % under nominal), lies past the range's tolerance is refused; one short of it stands.
TEST(SeltEvidence, ALoopPastTheRangeOnAFasterCableFitsAsWell) {
    const seltsim::FieldSetting* setting = settingNamed("mode 1, 1024");
    ASSERT_NE(setting, nullptr);
    seltsim::CableVariant fast;
    fast.resistance = fast.inductance = fast.capacitance = 10000.0 / 10600.0;
    const Weighed past = weigh(*setting, 3, seltsim::StraightLoop(3, 10600.0, false, fast), -120.0);
    const Weighed nominal = weigh(*setting, 3, seltsim::StraightLoop(3, 10000.0, false), -120.0);
    EXPECT_NEAR(past.evidence.fitFeet, nominal.evidence.fitFeet, 1.0);
    EXPECT_EQ(WhyRefused(past.evidence), SeltRefusal::PastRange);
    const Weighed inside = weigh(*setting, 3, seltsim::StraightLoop(3, 9000.0, false), -120.0);
    EXPECT_EQ(WhyRefused(inside.evidence), SeltRefusal::None);
    EXPECT_EQ(inside.out.Termination, 1);
    // At the spread's edge (R, L and C all 10 % under) a 10,600 ft loop comes back as a nominal
    // 9,540 ft one: no usable result, on either method's range. A nominal loop whose far end lies
    // short of the range's tolerance even on that cable stands.
    seltsim::CableVariant fastest;
    fastest.resistance = fastest.inductance = fastest.capacitance = 0.9;
    struct EdgeCase {
        const char* setting;
        double pastFeet, nominalFeet;
    };
    for (const EdgeCase& c : {EdgeCase{"mode 1, 1024", 10600.0, 9300.0}, EdgeCase{"Annex B 0x3000, 256", 9500.0, 8300.0}}) {
        const seltsim::FieldSetting* s = settingNamed(c.setting);
        ASSERT_NE(s, nullptr) << c.setting;
        for (const bool open : {true, false}) {
            const Weighed edge = weigh(*s, 3, seltsim::StraightLoop(3, c.pastFeet, open, fastest), -120.0);
            EXPECT_NEAR(edge.evidence.fitFeet, 0.9 * c.pastFeet, 150.0) << c.setting;
            EXPECT_NE(edge.out.Termination, 0) << c.setting << ", " << c.pastFeet << " ft";
            EXPECT_NE(edge.out.Termination, 1) << c.setting << ", " << c.pastFeet << " ft";
            const Weighed short_of = weigh(*s, 3, seltsim::StraightLoop(3, c.nominalFeet, open), -120.0);
            EXPECT_EQ(WhyRefused(short_of.evidence), SeltRefusal::None) << c.setting << ", " << c.nominalFeet << " ft";
            EXPECT_EQ(short_of.out.Termination, open ? 0 : 1) << c.setting << ", " << c.nominalFeet << " ft";
        }
    }
    // A cable with C 8 % under nominal carries loops of 10,511 to 10,749 ft into readings under
    // 10,000 ft.
    seltsim::CableVariant lowC;
    lowC.capacitance = 0.92;
    for (const double feet : {10511.0, 10749.0}) {
        const Weighed w = weigh(*setting, 2, seltsim::StraightLoop(2, feet, false, lowC), -120.0);
        EXPECT_NE(w.out.Termination, 1) << feet;
        EXPECT_NE(w.out.Termination, 0) << feet;
    }
}

// The rule itself, on a reading's fit: each part refuses on its own, in the order asked.
TEST(SeltEvidence, EachRivalMustFitClearlyWorse) {
    SeltEvidence e;
    e.method = SeltEvidence::EchoPeak;
    e.termination = 1.0;
    e.lengthFeet = 5000.0;
    e.fitNoise = 1.0;
    e.fitSamples = 50;
    e.fitEnergy = 10000.0;
    e.fitFeet = 5000.0;
    e.fitResidual = 100.0;  // 3 x 50 x 1 + 0.05 x 10,000 = 650 is what the noise and the spread explain
    e.otherEndResidual = e.weakerResidual = e.furtherResidual = 225.0;  // 2 x 100 + 25 x 1
    auto with = [&e](auto change) {
        SeltEvidence c = e;
        change(c);
        return WhyRefused(c);
    };
    EXPECT_EQ(WhyRefused(e), SeltRefusal::None);
    EXPECT_EQ(with([](SeltEvidence& c) { c.fitResidual = 650.0; c.otherEndResidual = c.weakerResidual = c.furtherResidual = 1e9; }),
              SeltRefusal::None);
    EXPECT_EQ(with([](SeltEvidence& c) { c.fitResidual = 651.0; c.otherEndResidual = c.weakerResidual = c.furtherResidual = 1e9; }),
              SeltRefusal::Unexplained);
    // Louder noise explains more.
    EXPECT_EQ(with([](SeltEvidence& c) { c.fitResidual = 651.0; c.fitNoise = 1.01; c.otherEndResidual = c.weakerResidual = c.furtherResidual = 1e9; }),
              SeltRefusal::None);
    EXPECT_EQ(with([](SeltEvidence& c) { c.otherEndResidual = 224.9; }), SeltRefusal::OtherTermination);
    EXPECT_EQ(with([](SeltEvidence& c) { c.furtherResidual = 224.9; }), SeltRefusal::FartherEnd);
    EXPECT_EQ(with([](SeltEvidence& c) { c.weakerResidual = 224.9; }), SeltRefusal::WeakerReflection);
    // Five noise deviations more, however small the residual.
    EXPECT_EQ(with([](SeltEvidence& c) { c.fitResidual = 0.0; c.otherEndResidual = 24.9; }), SeltRefusal::OtherTermination);
    // The echo peak's range is 10,000 ft and a loop within 5 % past it may come back either way:
    // a far end fitted at 9,450 ft of the nominal cable may be one at 10,500 ft on the fastest.
    EXPECT_EQ(with([](SeltEvidence& c) { c.fitFeet = 9449.0; }), SeltRefusal::None);
    EXPECT_EQ(with([](SeltEvidence& c) { c.fitFeet = 9451.0; }), SeltRefusal::PastRange);
    // The reference match's is 9,000 ft.
    EXPECT_EQ(with([](SeltEvidence& c) { c.method = SeltEvidence::ReferenceMatch; c.fitFeet = 8504.0; }),
              SeltRefusal::None);
    EXPECT_EQ(with([](SeltEvidence& c) { c.method = SeltEvidence::ReferenceMatch; c.fitFeet = 8506.0; }),
              SeltRefusal::PastRange);
    EXPECT_EQ(with([](SeltEvidence& c) { c.fitSamples = 0; }), SeltRefusal::NotFitted);
    // An open end behind a reflection at a tap junction's level (at least a quarter of a shorted
    // end's: more than a gauge change or a short stub gives), which nothing else before the far end
    // explains as well (twice the residual and five noise deviations), may be a tap's stub end; a
    // shorted end may not.
    auto behindJunction = [](SeltEvidence& c) {
        c.junctionLevel = 0.25;
        c.junctionResidual = 100.0;
        c.beforeResidual = 225.0;
    };
    EXPECT_EQ(with(behindJunction), SeltRefusal::StubEnd);
    EXPECT_EQ(with([&](SeltEvidence& c) { behindJunction(c); c.junctionLevel = 0.24; }), SeltRefusal::None);
    EXPECT_EQ(with([&](SeltEvidence& c) { behindJunction(c); c.beforeResidual = 224.9; }), SeltRefusal::None);
    EXPECT_EQ(with([&](SeltEvidence& c) { behindJunction(c); c.termination = -1.0; }), SeltRefusal::None);

    // An unsupported estimate becomes an unknown termination; an unusable one stays as it is.
    SeltWork work;
    work.evidence = e;
    work.evidence.fitResidual = 1e6;
    work.terminationValue = -1.0;
    WeighEvidence(work);
    EXPECT_EQ(work.terminationValue, 0.0);
    work.terminationValue = 5.0;
    WeighEvidence(work);
    EXPECT_EQ(work.terminationValue, 5.0);
    work.evidence = e;
    work.terminationValue = 1.0;
    WeighEvidence(work);
    EXPECT_EQ(work.terminationValue, 1.0);
}

// Loops with a bridged tap whose junction or stub end the analysis once reported as the loop's
// end, usable, with the wrong termination or for a loop beyond the range. Each is held on its own
// here: the seeded sweep above seldom lands on one.
TEST(SeltFieldAccuracy, TapsOnceTakenForTheLoopsEnd) {
    struct TapCase {
        const char* setting;
        int gauge;
        double feet;
        bool open;
        double tapAt;
        double tapFeet;
    };
    const TapCase cases[] = {
        {"Annex B 0x3000, 256", 3, 12770.0, false, 5410.0, 1046.0},  // its stub's end read as 6,600 ft OPEN
        {"Annex B 0x2000, 1024", 3, 21325.0, true, 6562.0, 1499.0},  // ... as 8,400 ft OPEN
        {"Annex B 0x3000, 2048", 3, 5259.0, false, 3053.0, 690.0},   // ... as 3,700 ft OPEN
        {"Annex B 0x3000, 256", 3, 15380.0, true, 3099.0, 1124.0},   // its junction as 3,600 ft SHORT
        {"Annex B 0x3000, 256", 2, 3461.0, false, 736.0, 1455.0},    // its stub's end as 900 ft OPEN
        {"Annex B 0x2000, 256", 2, 4621.0, true, 1033.0, 121.0},     // its junction as 600 ft SHORT
        {"mode 16, 256", 3, 3954.0, false, 1977.0, 839.0},           // its stub's end as 3,134 ft OPEN
        {"mode 16, 256", 2, 3751.0, false, 1652.0, 1049.0},          // ... as 2,990 ft OPEN
        {"mode 1, 1024", 3, 822.0, false, 186.0, 728.0},             // ... beside the end, as 2,598 ft OPEN
        {"mode 3, 256", 3, 822.0, false, 186.0, 728.0},              // ... as 3,052 ft OPEN
        {"mode 1, 256", 3, 9291.0, true, 7249.0, 1157.0},            // its junction as 6,864 ft SHORT
        {"mode 3, 256", 3, 11204.0, true, 8949.0, 1403.0},           // ... as 8,555 ft SHORT
        {"mode 1, 2048", 3, 11581.0, true, 9651.0, 1077.0},          // ... as 9,283 ft SHORT
        {"mode 3, 256", 3, 11581.0, true, 9651.0, 1077.0},           // ... as 9,105 ft SHORT
        {"mode 3, 256", 3, 15862.0, false, 10373.0, 708.0},          // ... as 9,472 ft SHORT
        {"mode 1, 1024", 3, 11397.0, true, 9800.0, 1182.0},          // ... as 9,392 ft SHORT
        {"mode 1, 2048", 3, 11609.0, true, 9793.0, 1484.0},          // ... as 9,479 ft SHORT
        {"mode 1, 256", 3, 11480.0, true, 9785.0, 1040.0},           // ... as 9,243 ft SHORT
        {"mode 1, 256", 3, 2899.0, false, 2291.0, 719.0},            // its stub's end as 4,850 ft OPEN
        {"mode 3, 256", 3, 4671.0, false, 1654.0, 1270.0},           // ... as 3,052 ft OPEN
        {"mode 1, 256", 2, 2417.0, true, 522.0, 586.0},              // read far off, as 9,381 ft SHORT
        {"mode 1, 256", 2, 859.0, false, 315.0, 1012.0},             // ... as 9,381 ft OPEN
        {"mode 16, 256", 2, 2039.0, false, 1390.0, 791.0},           // its second round trip as 4,336 ft OPEN
        {"mode 16, 1024", 2, 2483.0, false, 1970.0, 825.0},          // ... as 4,915 ft OPEN
        {"mode 16, 1024", 2, 5553.0, false, 3858.0, 864.0},          // its stub's end as 4,915 ft OPEN
        {"mode 16, 256", 2, 2997.0, false, 613.0, 1278.0},           // ... as 2,317 ft OPEN
        {"mode 16, 256", 2, 2968.0, false, 491.0, 1235.0},           // ... as 2,148 ft OPEN
        {"mode 16, 2048", 3, 3717.0, false, 1626.0, 1212.0},         // ... as 2,760 ft OPEN
        {"mode 16, 256", 3, 4440.0, false, 2061.0, 1240.0},          // ... as 3,500 ft OPEN
        {"mode 16, 256", 3, 9089.0, true, 7297.0, 1282.0},           // its junction as 7,155 ft SHORT
        {"mode 16, 2048", 3, 10903.0, true, 9084.0, 1221.0},         // ... as 8,979 ft SHORT
        {"mode 3, 256", 2, 9888.0, false, 8260.0, 595.0},            // its stub's end as 8,604 ft OPEN
        {"mode 3, 256", 3, 4876.0, false, 1688.0, 1217.0},           // ... as 3,052 ft OPEN
        {"mode 3, 256", 2, 9518.0, false, 7657.0, 579.0},            // ... as 8,249 ft OPEN
        {"mode 16, 1024", 3, 11044.0, false, 8734.0, 515.0},         // ... as 9,692 ft OPEN
        {"Annex B 0x3000, 256", 2, 4860.0, false, 901.0, 341.0},     // ... as 0 ft OPEN
        {"Annex B 0x3000, 256", 2, 6081.0, true, 1116.0, 1046.0},    // its junction as 1,100 ft SHORT
        {"Annex B 0x3000, 256", 2, 5315.0, true, 671.0, 1480.0},     // ... as 800 ft SHORT
    };
    for (const TapCase& c : cases) {
        const seltsim::FieldSetting* setting = settingNamed(c.setting);
        ASSERT_NE(setting, nullptr) << c.setting;
        seltsim::Loop loop = seltsim::StraightLoop(c.gauge, c.feet, c.open);
        loop.taps.push_back({c.tapAt, c.gauge, c.tapFeet, {}});
        const Analysed a = analyse(*setting, c.gauge, loop, -140.0, 1);
        ASSERT_EQ(a.rc, 0);
        const seltsim::Verdict v = seltsim::Judge(*setting, c.feet, c.open, a.out.Termination, a.out.LengthFeet);
        EXPECT_FALSE(wrongOrBeyond(v)) << c.setting << ", " << (c.gauge == 2 ? 26 : 24) << " AWG, " << c.feet << " ft "
                                       << (c.open ? "open" : "short") << " with a " << c.tapFeet << " ft tap at "
                                       << c.tapAt << " ft: shown as " << a.out.LengthFeet << " ft " << shownEnd(a.out)
                                       << " (" << seltsim::VerdictName(v) << ")";
    }
}

// Loops whose bridged tap's open stub end (or two stub ends at about one distance) the reference
// match read as an open far end and the straight-loop fit explained on a cable of the spread's
// highest resistance: on a quiet line they give no usable result, or the right one, on every
// Annex B setting.
TEST(SeltFieldAccuracy, AStubsEndIsNotReadAsTheLoopsEnd) {
    struct StubCase {
        int gauge;  // of the loop and its taps
        double feet;
        bool open;
        std::vector<std::pair<double, double>> taps;  // (where, how long)
    };
    const StubCase cases[] = {
        {2, 16777.0, false, {{2454.0, 1760.0}}},                  // once shown as 4,800 ft OPEN
        {2, 12596.0, true, {{2396.0, 1705.0}}},                   // ... 4,800 ft OPEN, the loop past the range
        {3, 9740.0, false, {{626.0, 1319.0}, {1341.0, 502.0}}},  // ... 2,000 ft OPEN
    };
    for (const seltsim::FieldSetting& setting : seltsim::FieldSettings()) {
        if (!setting.annexB()) continue;
        for (const StubCase& c : cases) {
            seltsim::Loop loop = seltsim::StraightLoop(c.gauge, c.feet, c.open);
            for (const auto& [at, feet] : c.taps) loop.taps.push_back({at, c.gauge, feet, {}});
            const Weighed w = weigh(setting, c.gauge, loop, -140.0);
            ASSERT_EQ(w.rc, 0);
            const seltsim::Verdict v = seltsim::Judge(setting, c.feet, c.open, w.out.Termination, w.out.LengthFeet);
            EXPECT_TRUE(v == seltsim::Verdict::Right || v == seltsim::Verdict::UnusableInRange)
                << setting.name << ", " << seltsim::DescribeLoop(loop) << ": shown as " << w.out.LengthFeet << " ft "
                << shownEnd(w.out) << " (" << seltsim::VerdictName(v) << ")";
        }
    }
}

// A stub too short for its end to come back after the probe's pulse has passed its junction is
// no junction the far end could be a branch of: the far end behind it, read right, stays usable.
TEST(SeltFieldAccuracy, AShortStubLeavesTheFarEndUsable) {
    struct ShortStubCase {
        int gauge;
        double feet;
        double tapAt;
        int tapGauge;
        double tapFeet;
    };
    const ShortStubCase cases[] = {
        {3, 2537.0, 1544.0, 3, 133.0},  // read as 2,600 ft OPEN
        {2, 7828.0, 5052.0, 3, 285.0},  // ... 7,800 ft OPEN
    };
    const seltsim::FieldSetting* setting = settingNamed("Annex B 0x3000, 256");
    ASSERT_NE(setting, nullptr);
    for (const ShortStubCase& c : cases) {
        seltsim::Loop loop = seltsim::StraightLoop(c.gauge, c.feet, true);
        loop.taps.push_back({c.tapAt, c.tapGauge, c.tapFeet, {}});
        const Weighed w = weigh(*setting, c.gauge, loop, -140.0);
        ASSERT_EQ(w.rc, 0);
        const seltsim::Verdict v = seltsim::Judge(*setting, c.feet, true, w.out.Termination, w.out.LengthFeet);
        EXPECT_EQ(v, seltsim::Verdict::Right) << seltsim::DescribeLoop(loop) << ": shown as " << w.out.LengthFeet
                                              << " ft " << shownEnd(w.out) << " (" << seltsim::VerdictName(v) << ")";
    }
}

// Nominal loops whose end the method reads right stay usable, those near the range's end included
// as far as no loop past the range on a faster cable could send back the same echo.
TEST(SeltFieldAccuracy, NominalLoopsReadRightStayUsable) {
    struct NominalCase {
        const char* setting;
        int gauge;
        double feet;
        bool open;
    };
    const NominalCase cases[] = {
        {"mode 1, 256", 2, 500.0, true},            // read as 581 ft OPEN
        {"mode 3, 256", 3, 700.0, true},            // ... as 851 ft OPEN
        {"mode 1, 256", 2, 9200.0, false},
        {"mode 1, 2048", 3, 9300.0, false},
        {"mode 16, 1024", 3, 9200.0, true},
        {"mode 16, 2048", 3, 9300.0, false},
        {"mode 3, 256", 2, 9200.0, false},
        {"Annex B 0x3000, 256", 2, 8000.0, true},   // ... as 8,000 ft OPEN
        {"Annex B 0x2000, 2048", 2, 8400.0, false}, // ... as 8,400 ft SHORT
        {"Annex B 0x3000, 1024", 2, 300.0, true},   // ... as 300 ft OPEN
        {"Annex B 0x2000, 256", 3, 648.0, true},    // ... as 600 ft OPEN
        {"Annex B 0x3000, 256", 3, 1494.0, true},   // the far end's own onset is no junction before it
    };
    for (const NominalCase& c : cases) {
        const seltsim::FieldSetting* setting = settingNamed(c.setting);
        ASSERT_NE(setting, nullptr) << c.setting;
        const Analysed a = analyse(*setting, c.gauge, seltsim::StraightLoop(c.gauge, c.feet, c.open), -140.0, 1);
        ASSERT_EQ(a.rc, 0);
        const seltsim::Verdict v = seltsim::Judge(*setting, c.feet, c.open, a.out.Termination, a.out.LengthFeet);
        EXPECT_EQ(v, seltsim::Verdict::Right) << c.setting << ", " << (c.gauge == 2 ? 26 : 24) << " AWG, " << c.feet
                                              << " ft " << (c.open ? "open" : "short") << ": shown as "
                                              << a.out.LengthFeet << " ft " << shownEnd(a.out) << " ("
                                              << seltsim::VerdictName(v) << ")";
    }
}

// A bridged tap's junction sends back a third of what a shorted end there would: with a 1,200 ft
// tap 1,000 ft out on a loop past the range, the fit finds a reflection of about that level within
// a sample of the junction, before whatever end the method read behind it. (Through mode 16's echo
// filter or mode 1's 256 probe the junction's reflection spreads into the far end's span, where it
// is part of what the straight loop leaves unexplained.)
TEST(SeltEvidence, AJunctionOnTheWayIsSeenAtATapsLevel) {
    struct JunctionCase {
        const char* setting;
        int gauge;
    };
    for (const JunctionCase& c : {JunctionCase{"mode 1, 1024", 2}, JunctionCase{"mode 3, 256", 2},
                                  JunctionCase{"Annex B 0x3000, 256", 3}, JunctionCase{"Annex B 0x2000, 2048", 3}}) {
        const seltsim::FieldSetting* setting = settingNamed(c.setting);
        ASSERT_NE(setting, nullptr) << c.setting;
        seltsim::Loop loop = seltsim::StraightLoop(c.gauge, 14000.0, true);
        loop.taps.push_back({1000.0, c.gauge, 1200.0, {}});
        const Weighed w = weigh(*setting, c.gauge, loop, -120.0);
        ASSERT_EQ(w.rc, 0);
        ASSERT_GT(w.evidence.fitSamples, 0) << c.setting;
        EXPECT_GT(w.evidence.junctionLevel, 0.25) << c.setting;
        EXPECT_LT(w.evidence.junctionLevel, 0.45) << c.setting;
        EXPECT_NEAR(w.evidence.junctionFeet, 1000.0, 150.0) << c.setting;
        EXPECT_GT(w.evidence.beforeResidual, 10.0 * w.evidence.junctionResidual) << c.setting;
    }
}
