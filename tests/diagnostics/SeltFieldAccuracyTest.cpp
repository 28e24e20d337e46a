// The analysis on loops of the field: for every cable variant, loops drawn with a fixed seed
// from the accuracy benchmark's generator over 300 - 25,000 ft, every setting, both gauges
// and terminations, and line noise from -140 to -70 dBm/Hz. A result may be unusable or its
// length off (the benchmark measures that); it may never be usable with the wrong
// termination, nor usable for a loop beyond the method's range.
#include <gtest/gtest.h>

#include <cstdio>
#include <random>
#include <string>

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

// The guard's rules at their edges, each case one straight-loop estimate that the evidence supports
// with one value moved: the far end against the image's own noise (eight times); echo peak: a lobe
// against the next run of the other sign (1.15 to 4 times as large: the two halves disagree on the
// termination; more than 1.15 times when that run follows the lobe's at once: a reshaped
// reflection; twice for an open end under 1,750 ft, and 1.05 times from 4,000 ft outside mode 16;
// outside mode 16, more than 0.8 times when the lobe is under 1.1 times the calibration's threshold
// or 200 times the noise, or than 0.65 times after an open end at 2,250 to 6,750 ft (0.5 times with
// a forerunner over 0.12 times); past a shorted end's follower from 6,000 ft at most 0.15 times of
// the follower's sign clear of the noise, and a follower parted from it by a few zeros at most 0.3
// times; with the 256 probe a lobe of at least 1.2 times the threshold in mode 1 and 1.6 times in
// mode 3, save an open end on 26 AWG (in mode 3 under 8,000 ft)), what comes before it (a fifth of
// it, just before it only for an open end; mode 16's filter brings a forerunner of at least 0.12
// times the lobe and at most 0.3 times plus 0.05 per 1,000 ft, and a follower of at most 1.15
// times; on 24 AWG at most 0.07 times before an open end's lobe; modes 1 and 3: at most 0.085 times
// before a shorted end's, from 8,000 ft at most 0.12 times before a 26 AWG open end's, under 3,300
// ft at most 0.15 times just before a 24 AWG open end's, and from 9,000 ft a shorted end running at
// once into at most 0.9 times, and into at most half unless 0.1 times comes ahead; just past the
// reflection, clear of the noise there (eight times), mode 16 at most 0.15 times, modes 1 and 3
// past a shorted end beyond 3,000 ft at most 0.6 times, mode 16 past a shorted end from 4,000 ft at
// most 0.05 times and past an open end from 5,000 ft at most 0.1 times; mode 16's follower at least
// 0.2 times under 7,500 ft, and under 6,000 ft, with the lobe over a thousand times the noise, at
// least 0.3 times at once or parted from it by a few zeros; on 24 AWG under 3,600 ft an open end's
// forerunner at most 0.275 times; on 26 AWG not a forerunner over 0.37 times with more than 0.12
// times just past it; and on 26 AWG a shorted end's forerunner at least 0.08 times per 1,000 ft
// less 0.2 and an open end's at least 0.1 times per 1,000 ft less 0.5; a follower of at least 0.1
// times unless the noise is a hundredth of the lobe or more; on 24 AWG not a forerunner over 0.26
// times with more than 0.05 times just past the reflection, on 26 AWG not a precursor over 0.065
// times with more than 0.05 times), lengths up to 9,700 ft with the 256 probe and 9,960 ft with the
// wider ones (mode 16: 10,000 ft); reference match: six times the noise for a match of 400 ft or
// less, the far-end energy against what the background leaves (1.45e-4 with every probe), lengths
// up to 8,800 ft, the far end of the matched length (on 24 AWG only from 1,500 ft) back at 0.5 to 2
// times a straight loop's level with the matched termination and at most 0.15 of the response left
// unexplained, the shape at most 20.5 from its record; on 24 AWG the time-domain stage at most
// 1,000 ft short of the log-spectrum stage, and a log spectrum under 3,500 ft at most 17.5 from its
// record; on 26 AWG a match of 600 ft or less with the end's reflection at least 12 times the
// far-end window's level, and a shorted one of 1,000 ft or less with it at 0.017 or more; past the
// end's pulse at most half of it of its sign, and at most 0.4 of it of the other sign just before
// it.
TEST(SeltEvidence, WhatTheEchoMustShow) {
    SeltEvidence peak;
    peak.method = SeltEvidence::EchoPeak;
    peak.mode = 1;
    peak.farEnd = 100.0;
    peak.noise = 0.1;
    peak.forerunner = 5.0;
    peak.precursor = 5.0;
    peak.termination = 1.0;
    peak.lengthFeet = 5000.0;
    SeltEvidence shortedFar = peak;
    shortedFar.termination = -1.0;
    shortedFar.lengthFeet = 6000.0;
    shortedFar.follower = 50.0;
    shortedFar.secondFollower = 15.0;
    shortedFar.secondFollowerNoise = 0.1;
    SeltEvidence peak16 = peak;
    peak16.mode = 16;
    peak16.forerunner = 30.0;
    peak16.follower = 60.0;
    SeltEvidence match;
    match.method = SeltEvidence::ReferenceMatch;
    match.bandwidth = 2048;
    match.farEnd = 1e-3;
    match.noise = 1e-5;
    match.termination = 1.0;
    match.lengthFeet = 5000.0;
    match.endLevel = 1.0;
    match.endResidual = 0.01;
    struct Case {
        const char* what;
        SeltEvidence e;
        bool supported;
    };
    auto with = [](SeltEvidence e, auto change) {
        change(e);
        return e;
    };
    // A shorted 26 AWG match at a straight loop's level, whose end over samples 18 .. 30 is given.
    auto shorted26 = [](SeltEvidence& e, double feet, double endPeak) {
        e.gauge = 2;
        e.termination = -1.0;
        e.endLevel = -1.0;
        e.lengthFeet = feet;
        e.shortEndPeak = endPeak;
    };
    const Case cases[] = {
        {"echo peak, a straight loop", peak, true},
        {"echo peak, clear of the noise", with(peak, [](SeltEvidence& e) { e.noise = 100.0 / 8.01; }), true},
        {"echo peak, within eight times the noise", with(peak, [](SeltEvidence& e) { e.noise = 100.0 / 7.99; }), false},
        {"echo peak, the next run smaller", with(peak, [](SeltEvidence& e) { e.follower = 114.0; }), true},
        {"echo peak, the next run a little larger", with(peak, [](SeltEvidence& e) { e.follower = 116.0; }), false},
        {"echo peak, the next run three times larger", with(peak, [](SeltEvidence& e) { e.follower = 300.0; }), false},
        {"echo peak, the lobe a small forerunner", with(peak, [](SeltEvidence& e) { e.follower = 401.0; }), true},
        {"echo peak, running at once into a run about as large",
         with(peak, [](SeltEvidence& e) { e.termination = -1.0; e.lengthFeet = 3999.0; e.follower = 114.0; e.nextRun = 114.0; }), true},
        {"echo peak, from 4,000 ft running at once into 1.05 times it",
         with(peak, [](SeltEvidence& e) { e.termination = -1.0; e.lengthFeet = 4000.0; e.follower = 105.0; e.nextRun = 105.0; }), true},
        {"echo peak, from 4,000 ft running at once into more",
         with(peak, [](SeltEvidence& e) { e.termination = -1.0; e.lengthFeet = 4000.0; e.follower = 105.1; e.nextRun = 105.1; }), false},
        {"mode 3, an open end at 8,000 ft running at once into more",
         with(peak, [](SeltEvidence& e) { e.mode = 3; e.lengthFeet = 8000.0; e.follower = 105.1; e.nextRun = 105.1; }), false},
        {"mode 16, from 4,000 ft running at once into more",
         with(peak16, [](SeltEvidence& e) { e.follower = 110.0; e.nextRun = 110.0; }), true},
        {"echo peak, running at once into a larger run",
         with(peak, [](SeltEvidence& e) { e.follower = 116.0; e.nextRun = 116.0; }), false},
        {"echo peak, running at once into a far larger run",
         with(peak, [](SeltEvidence& e) { e.follower = 600.0; e.nextRun = 600.0; }), false},
        {"echo peak, an open end under 1,750 ft running at once into twice it",
         with(peak, [](SeltEvidence& e) { e.lengthFeet = 1749.0; e.follower = 200.0; e.nextRun = 200.0; }), true},
        {"echo peak, an open end under 1,750 ft running at once into more than twice it",
         with(peak, [](SeltEvidence& e) { e.lengthFeet = 1749.0; e.follower = 201.0; e.nextRun = 201.0; }), false},
        {"echo peak, an open end at 1,750 ft running at once into a larger run",
         with(peak, [](SeltEvidence& e) { e.lengthFeet = 1750.0; e.follower = 116.0; e.nextRun = 116.0; }), false},
        {"echo peak, a shorted end under 1,750 ft running at once into a larger run",
         with(peak, [](SeltEvidence& e) { e.termination = -1.0; e.lengthFeet = 1000.0; e.follower = 116.0; e.nextRun = 116.0; }), false},
        {"echo peak, just clear of the threshold, a smaller run at once after it",
         with(peak, [](SeltEvidence& e) { e.lengthFeet = 7000.0; e.threshold = 95.0; e.follower = 79.0; e.nextRun = 79.0; }), true},
        {"echo peak, just clear of the threshold, a run nearly as large at once after it",
         with(peak, [](SeltEvidence& e) { e.threshold = 95.0; e.follower = 81.0; e.nextRun = 81.0; }), false},
        {"echo peak, 200 times the noise, a run nearly as large at once after it",
         with(peak, [](SeltEvidence& e) { e.lengthFeet = 7000.0; e.noise = 0.5; e.follower = 81.0; e.nextRun = 81.0; }), true},
        {"echo peak, under 200 times the noise, a run nearly as large at once after it",
         with(peak, [](SeltEvidence& e) { e.noise = 0.501; e.follower = 81.0; e.nextRun = 81.0; }), false},
        {"echo peak, under 200 times the noise, a smaller run at once after it",
         with(peak, [](SeltEvidence& e) { e.lengthFeet = 7000.0; e.noise = 0.501; e.follower = 79.0; e.nextRun = 79.0; }), true},
        {"echo peak, well clear of the threshold, a run as large at once after it",
         with(peak, [](SeltEvidence& e) { e.lengthFeet = 7000.0; e.threshold = 90.0; e.follower = 100.0; e.nextRun = 100.0; }), true},
        {"echo peak, an open end at 3,000 ft running into 0.65 of it",
         with(peak, [](SeltEvidence& e) { e.lengthFeet = 3000.0; e.nextRun = 65.0; }), true},
        {"echo peak, an open end at 2,250 ft running into more",
         with(peak, [](SeltEvidence& e) { e.lengthFeet = 2250.0; e.nextRun = 66.0; }), false},
        {"echo peak, mode 3, an open end at 6,750 ft running into more",
         with(peak, [](SeltEvidence& e) { e.mode = 3; e.lengthFeet = 6750.0; e.nextRun = 66.0; }), false},
        {"echo peak, an open end at 3,000 ft, 0.12 of it ahead, running into more than half",
         with(peak, [](SeltEvidence& e) { e.lengthFeet = 3000.0; e.forerunner = 12.0; e.follower = 50.1; e.nextRun = 50.1; }), true},
        {"echo peak, an open end at 3,000 ft, more ahead, running into half",
         with(peak, [](SeltEvidence& e) { e.lengthFeet = 3000.0; e.forerunner = 12.1; e.follower = 50.0; e.nextRun = 50.0; }), true},
        {"echo peak, an open end at 3,000 ft, more ahead, running into more than half",
         with(peak, [](SeltEvidence& e) { e.lengthFeet = 3000.0; e.forerunner = 12.1; e.follower = 50.1; e.nextRun = 50.1; }), false},
        {"mode 3, an open end at 6,750 ft, more ahead, running into more than half",
         with(peak, [](SeltEvidence& e) { e.mode = 3; e.lengthFeet = 6750.0; e.forerunner = 12.1; e.follower = 50.1; e.nextRun = 50.1; }), false},
        {"echo peak, an open end at 6,800 ft, more ahead, running into more than half",
         with(peak, [](SeltEvidence& e) { e.lengthFeet = 6800.0; e.forerunner = 12.1; e.follower = 50.1; e.nextRun = 50.1; }), true},
        {"echo peak, a shorted end at 3,000 ft, more ahead, running into more than half",
         with(peak, [](SeltEvidence& e) { e.termination = -1.0; e.lengthFeet = 3000.0; e.forerunner = 12.1; e.follower = 50.1; e.nextRun = 50.1; }), true},
        {"echo peak, an open end at 2,200 ft running into more",
         with(peak, [](SeltEvidence& e) { e.lengthFeet = 2200.0; e.nextRun = 66.0; }), true},
        {"echo peak, an open end at 6,800 ft running into more",
         with(peak, [](SeltEvidence& e) { e.lengthFeet = 6800.0; e.nextRun = 66.0; }), true},
        {"echo peak, a shorted end at 3,000 ft running into more",
         with(peak, [](SeltEvidence& e) { e.termination = -1.0; e.lengthFeet = 3000.0; e.nextRun = 66.0; }), true},
        {"mode 16, an open end at 3,000 ft running into more",
         with(peak16, [](SeltEvidence& e) { e.lengthFeet = 3000.0; e.nextRun = 66.0; }), true},
        {"echo peak, shorted at 6,000 ft, 0.15 of the follower's sign past its hump", shortedFar, true},
        {"echo peak, shorted at 6,000 ft, more past the follower's hump",
         with(shortedFar, [](SeltEvidence& e) { e.secondFollower = 15.1; }), false},
        {"echo peak, shorted at 6,000 ft, more past the follower's hump, within eight times the noise",
         with(shortedFar, [](SeltEvidence& e) { e.secondFollower = 15.1; e.secondFollowerNoise = 1.9; }), true},
        {"echo peak, shorted under 6,000 ft, more past the follower's hump",
         with(shortedFar, [](SeltEvidence& e) { e.secondFollower = 15.1; e.lengthFeet = 5999.0; }), true},
        {"echo peak, open at 6,000 ft, more past the follower's hump",
         with(shortedFar, [](SeltEvidence& e) { e.secondFollower = 15.1; e.termination = 1.0; }), true},
        {"echo peak, shorted at 6,000 ft, the lobe a small forerunner, more past the follower's hump",
         with(shortedFar, [](SeltEvidence& e) { e.secondFollower = 15.1; e.follower = 401.0; }), true},
        {"echo peak, shorted at 6,000 ft, a parted follower of 0.3 of the lobe",
         with(shortedFar, [](SeltEvidence& e) { e.follower = 30.0; e.partedFollower = 30.0; e.partedFollowerNoise = 0.1; }), true},
        {"echo peak, shorted at 6,000 ft, a larger parted follower",
         with(shortedFar, [](SeltEvidence& e) { e.follower = 30.1; e.partedFollower = 30.1; e.partedFollowerNoise = 0.1; }), false},
        {"mode 3, shorted at 6,000 ft, a larger parted follower",
         with(shortedFar, [](SeltEvidence& e) { e.mode = 3; e.follower = 30.1; e.partedFollower = 30.1; e.partedFollowerNoise = 0.1; }), false},
        {"echo peak, shorted at 6,000 ft, a larger parted follower within eight times the noise there",
         with(shortedFar, [](SeltEvidence& e) { e.follower = 30.1; e.partedFollower = 30.1; e.partedFollowerNoise = 30.1 / 7.99; }), true},
        {"echo peak, shorted under 6,000 ft, a larger parted follower",
         with(shortedFar, [](SeltEvidence& e) { e.lengthFeet = 5999.0; e.follower = 30.1; e.partedFollower = 30.1; e.partedFollowerNoise = 0.1; }), true},
        {"echo peak, open at 6,000 ft, a larger parted follower",
         with(shortedFar, [](SeltEvidence& e) { e.termination = 1.0; e.follower = 30.1; e.partedFollower = 30.1; e.partedFollowerNoise = 0.1; }), true},
        {"mode 16, just clear of the threshold, its own follower",
         with(peak16, [](SeltEvidence& e) { e.threshold = 95.0; e.follower = 85.0; e.nextRun = 85.0; }), true},
        {"echo peak, 256 probe, at 9,700 ft",
         with(peak, [](SeltEvidence& e) { e.bandwidth = 256; e.lengthFeet = 9700.0; }), true},
        {"echo peak, 256 probe, past 9,700 ft",
         with(peak, [](SeltEvidence& e) { e.bandwidth = 256; e.lengthFeet = 9701.0; }), false},
        {"echo peak, 1,024 probe, at 9,960 ft",
         with(peak, [](SeltEvidence& e) { e.bandwidth = 1024; e.lengthFeet = 9960.0; }), true},
        {"echo peak, 2,048 probe, past 9,960 ft",
         with(peak, [](SeltEvidence& e) { e.bandwidth = 2048; e.lengthFeet = 9961.0; }), false},
        {"mode 16, at 10,000 ft", with(peak16, [](SeltEvidence& e) { e.lengthFeet = 10000.0; e.forerunner = 80.0; }), true},
        {"mode 16, past 10,000 ft", with(peak16, [](SeltEvidence& e) { e.lengthFeet = 10001.0; e.forerunner = 80.0; }), false},
        {"echo peak, 256 probe, mode 1, a shorted end at 1.2 times the threshold",
         with(peak, [](SeltEvidence& e) { e.bandwidth = 256; e.termination = -1.0; e.threshold = 100.0 / 1.2001; }), true},
        {"echo peak, 256 probe, mode 1, a weaker shorted end",
         with(peak, [](SeltEvidence& e) { e.bandwidth = 256; e.termination = -1.0; e.threshold = 100.0 / 1.19; }), false},
        {"echo peak, 256 probe, mode 1, a weaker open end on 24 AWG",
         with(peak, [](SeltEvidence& e) { e.bandwidth = 256; e.gauge = 3; e.threshold = 100.0 / 1.19; }), false},
        {"echo peak, 256 probe, mode 1, a weaker open end on 26 AWG",
         with(peak, [](SeltEvidence& e) { e.bandwidth = 256; e.gauge = 2; e.threshold = 100.0 / 1.19; }), true},
        {"echo peak, 256 probe, mode 1, a weaker 26 AWG open end at 8,000 ft",
         with(peak, [](SeltEvidence& e) { e.bandwidth = 256; e.gauge = 2; e.lengthFeet = 8000.0; e.threshold = 100.0 / 1.19; }), true},
        {"echo peak, 256 probe, mode 3, a weaker 26 AWG open end just under 8,000 ft",
         with(peak, [](SeltEvidence& e) { e.mode = 3; e.bandwidth = 256; e.gauge = 2; e.lengthFeet = 7999.0; e.threshold = 100.0 / 1.59; }), true},
        {"echo peak, 256 probe, mode 3, a weaker 26 AWG open end at 8,000 ft",
         with(peak, [](SeltEvidence& e) { e.mode = 3; e.bandwidth = 256; e.gauge = 2; e.lengthFeet = 8000.0; e.threshold = 100.0 / 1.59; }), false},
        {"echo peak, 26 AWG open at 8,000 ft, 0.12 of it before it",
         with(peak, [](SeltEvidence& e) { e.gauge = 2; e.lengthFeet = 8000.0; e.precursor = 12.0; }), true},
        {"echo peak, 26 AWG open at 8,000 ft, more before it",
         with(peak, [](SeltEvidence& e) { e.gauge = 2; e.lengthFeet = 8000.0; e.precursor = 12.1; }), false},
        {"echo peak, 26 AWG open at 7,999 ft, more before it",
         with(peak, [](SeltEvidence& e) { e.gauge = 2; e.lengthFeet = 7999.0; e.precursor = 12.1; }), true},
        {"echo peak, 24 AWG open at 8,000 ft, more before it",
         with(peak, [](SeltEvidence& e) { e.gauge = 3; e.lengthFeet = 8000.0; e.precursor = 12.1; }), true},
        {"echo peak, shorted at 9,000 ft, a gauge change's 0.1 ahead, running at once into 0.9 of it",
         with(peak, [](SeltEvidence& e) { e.termination = -1.0; e.lengthFeet = 9000.0; e.forerunner = 10.0; e.nextRun = 90.0; }), true},
        {"echo peak, shorted at 9,000 ft, a gauge change's 0.1 ahead, running at once into more",
         with(peak, [](SeltEvidence& e) { e.termination = -1.0; e.lengthFeet = 9000.0; e.forerunner = 10.0; e.nextRun = 90.1; }), false},
        {"echo peak, shorted at 9,000 ft, less ahead, running at once into half of it",
         with(peak, [](SeltEvidence& e) { e.termination = -1.0; e.lengthFeet = 9000.0; e.forerunner = 9.9; e.nextRun = 50.0; }), true},
        {"echo peak, shorted at 9,000 ft, less ahead, running at once into more",
         with(peak, [](SeltEvidence& e) { e.termination = -1.0; e.lengthFeet = 9000.0; e.forerunner = 9.9; e.nextRun = 50.1; }), false},
        {"echo peak, shorted at 8,999 ft, less ahead, running at once into more",
         with(peak, [](SeltEvidence& e) { e.termination = -1.0; e.lengthFeet = 8999.0; e.forerunner = 9.9; e.nextRun = 50.1; }), true},
        {"echo peak, shorted at 8,999 ft, running at once into more",
         with(peak, [](SeltEvidence& e) { e.termination = -1.0; e.lengthFeet = 8999.0; e.nextRun = 90.1; }), true},
        {"echo peak, open at 9,000 ft, running at once into more",
         with(peak, [](SeltEvidence& e) { e.lengthFeet = 9000.0; e.nextRun = 90.1; }), true},
        {"echo peak, 256 probe, mode 1, a weaker shorted end at 9,400 ft",
         with(peak, [](SeltEvidence& e) { e.bandwidth = 256; e.termination = -1.0; e.lengthFeet = 9400.0; e.threshold = 100.0 / 1.19; }), false},
        {"echo peak, 1,024 probe, mode 1, a weaker shorted end",
         with(peak, [](SeltEvidence& e) { e.bandwidth = 1024; e.termination = -1.0; e.threshold = 100.0 / 1.19; }), true},
        {"echo peak, 256 probe, mode 3, a shorted end at 1.6 times the threshold",
         with(peak, [](SeltEvidence& e) { e.mode = 3; e.bandwidth = 256; e.termination = -1.0; e.threshold = 100.0 / 1.6001; }), true},
        {"echo peak, 256 probe, mode 3, a weaker shorted end",
         with(peak, [](SeltEvidence& e) { e.mode = 3; e.bandwidth = 256; e.termination = -1.0; e.threshold = 100.0 / 1.59; }), false},
        {"echo peak, a fifth of the lobe before it", with(peak, [](SeltEvidence& e) { e.precursor = 20.0; }), true},
        {"echo peak, more before it", with(peak, [](SeltEvidence& e) { e.precursor = 20.1; }), false},
        {"echo peak, a fifth of the lobe just before it", with(peak, [](SeltEvidence& e) { e.forerunner = 20.0; }), true},
        {"echo peak, more just before it", with(peak, [](SeltEvidence& e) { e.forerunner = 20.1; }), false},
        {"echo peak, 24 AWG open end under 3,300 ft, 0.15 of the lobe just before it",
         with(peak, [](SeltEvidence& e) { e.gauge = 3; e.lengthFeet = 3299.0; e.forerunner = 15.0; }), true},
        {"echo peak, 24 AWG open end under 3,300 ft, more just before it",
         with(peak, [](SeltEvidence& e) { e.gauge = 3; e.lengthFeet = 3299.0; e.forerunner = 15.1; }), false},
        {"mode 3, 24 AWG open end under 3,300 ft, more just before it",
         with(peak, [](SeltEvidence& e) { e.mode = 3; e.gauge = 3; e.lengthFeet = 1000.0; e.forerunner = 15.1; }), false},
        {"echo peak, 24 AWG open end at 3,300 ft, more just before it",
         with(peak, [](SeltEvidence& e) { e.gauge = 3; e.lengthFeet = 3300.0; e.forerunner = 15.1; }), true},
        {"echo peak, 26 AWG open end under 3,300 ft, more just before it",
         with(peak, [](SeltEvidence& e) { e.gauge = 2; e.lengthFeet = 3000.0; e.forerunner = 15.1; }), true},
        {"echo peak, 24 AWG shorted end under 3,300 ft, more just before it",
         with(peak, [](SeltEvidence& e) { e.gauge = 3; e.termination = -1.0; e.lengthFeet = 3000.0; e.forerunner = 15.1; }), true},
        {"echo peak, a shorted end with more just before it",
         with(peak, [](SeltEvidence& e) { e.termination = -1.0; e.forerunner = 20.1; }), true},
        {"echo peak, a far shorted end with most of its lobe just before it",
         with(peak, [](SeltEvidence& e) { e.termination = -1.0; e.lengthFeet = 9500.0; e.forerunner = 80.0; }), true},
        {"mode 3, shorted, 0.085 of the lobe before it",
         with(peak, [](SeltEvidence& e) { e.mode = 3; e.termination = -1.0; e.precursor = 8.5; }), true},
        {"mode 3, shorted, more before it",
         with(peak, [](SeltEvidence& e) { e.mode = 3; e.termination = -1.0; e.precursor = 8.6; }), false},
        {"mode 3, open, more before it", with(peak, [](SeltEvidence& e) { e.mode = 3; e.precursor = 8.6; }), true},
        {"mode 1, shorted, 0.6 of the lobe just past it",
         with(peak, [](SeltEvidence& e) { e.termination = -1.0; e.later = 60.0; }), true},
        {"mode 1, shorted, more just past it",
         with(peak, [](SeltEvidence& e) { e.termination = -1.0; e.later = 60.1; }), false},
        {"mode 3, shorted, more just past it",
         with(peak, [](SeltEvidence& e) { e.mode = 3; e.termination = -1.0; e.later = 60.1; }), false},
        {"mode 1, shorted, more just past it, within eight times the noise there",
         with(peak, [](SeltEvidence& e) { e.termination = -1.0; e.later = 60.1; e.laterNoise = 60.1 / 7.99; }), true},
        {"mode 1, shorted at 3,000 ft, more just past it",
         with(peak, [](SeltEvidence& e) { e.termination = -1.0; e.lengthFeet = 3000.0; e.later = 100.0; }), true},
        {"mode 1, shorted at 3,001 ft, more just past it",
         with(peak, [](SeltEvidence& e) { e.termination = -1.0; e.lengthFeet = 3001.0; e.later = 100.0; }), false},
        {"mode 1, open, more just past it", with(peak, [](SeltEvidence& e) { e.later = 100.0; }), true},
        {"mode 1, shorted, 0.085 of the lobe before it",
         with(peak, [](SeltEvidence& e) { e.termination = -1.0; e.precursor = 8.5; }), true},
        {"mode 1, shorted, more before it",
         with(peak, [](SeltEvidence& e) { e.termination = -1.0; e.precursor = 8.6; }), false},
        {"mode 16, shorted, more before it",
         with(peak16, [](SeltEvidence& e) { e.termination = -1.0; e.lengthFeet = 3000.0; e.forerunner = 20.0; e.precursor = 8.6; }), true},
        {"mode 16, a straight loop", peak16, true},
        {"mode 16, the forerunner at 0.12", with(peak16, [](SeltEvidence& e) { e.forerunner = 12.0; }), true},
        {"mode 16, no forerunner", with(peak16, [](SeltEvidence& e) { e.forerunner = 11.9; }), false},
        {"mode 16, at 5,000 ft the forerunner at 0.55", with(peak16, [](SeltEvidence& e) { e.forerunner = 55.0; }), true},
        {"mode 16, at 5,000 ft a larger forerunner", with(peak16, [](SeltEvidence& e) { e.forerunner = 55.1; }), false},
        {"mode 16, at 1,000 ft the forerunner at 0.35",
         with(peak16, [](SeltEvidence& e) { e.lengthFeet = 1000.0; e.forerunner = 35.0; }), true},
        {"mode 16, at 1,000 ft a larger forerunner",
         with(peak16, [](SeltEvidence& e) { e.lengthFeet = 1000.0; e.forerunner = 35.1; }), false},
        {"mode 16, 24 AWG open, 0.07 of the lobe before it",
         with(peak16, [](SeltEvidence& e) { e.gauge = 3; e.precursor = 7.0; }), true},
        {"mode 16, 24 AWG open, more before it", with(peak16, [](SeltEvidence& e) { e.gauge = 3; e.precursor = 7.1; }), false},
        {"mode 16, 24 AWG shorted, more before it",
         with(peak16, [](SeltEvidence& e) { e.gauge = 3; e.termination = -1.0; e.precursor = 7.1; }), true},
        {"mode 16, 26 AWG open, more before it", with(peak16, [](SeltEvidence& e) { e.gauge = 2; e.precursor = 7.1; }), true},
        {"mode 16, 0.15 of the lobe just past it",
         with(peak16, [](SeltEvidence& e) { e.lengthFeet = 4999.0; e.later = 15.0; }), true},
        {"mode 16, more just past it", with(peak16, [](SeltEvidence& e) { e.lengthFeet = 4999.0; e.later = 15.1; }), false},
        {"mode 16, more just past it, within eight times the noise there",
         with(peak16, [](SeltEvidence& e) { e.lengthFeet = 4999.0; e.later = 15.1; e.laterNoise = 15.1 / 7.99; }), true},
        {"mode 16, more just past it, clear of the noise there",
         with(peak16, [](SeltEvidence& e) { e.lengthFeet = 4999.0; e.later = 15.1; e.laterNoise = 15.1 / 8.01; }), false},
        {"mode 16, 24 AWG, a forerunner of 0.26 and more just past it",
         with(peak16, [](SeltEvidence& e) { e.gauge = 3; e.forerunner = 26.0; e.later = 10.0; }), true},
        {"mode 16, 24 AWG, a larger forerunner and 0.05 just past it",
         with(peak16, [](SeltEvidence& e) { e.gauge = 3; e.forerunner = 27.0; e.later = 5.0; }), true},
        {"mode 16, 24 AWG, a larger forerunner and more just past it",
         with(peak16, [](SeltEvidence& e) { e.gauge = 3; e.forerunner = 26.1; e.later = 5.1; }), false},
        {"mode 16, 26 AWG, a larger forerunner and more just past it",
         with(peak16, [](SeltEvidence& e) { e.gauge = 2; e.forerunner = 26.1; e.later = 5.1; }), true},
        {"mode 16, 26 AWG, a precursor of 0.065 and more just past it",
         with(peak16, [](SeltEvidence& e) { e.gauge = 2; e.precursor = 6.5; e.later = 10.0; }), true},
        {"mode 16, 26 AWG, a larger precursor and 0.05 just past it",
         with(peak16, [](SeltEvidence& e) { e.gauge = 2; e.precursor = 10.0; e.later = 5.0; }), true},
        {"mode 16, 26 AWG, a larger precursor and more just past it",
         with(peak16, [](SeltEvidence& e) { e.gauge = 2; e.precursor = 6.6; e.later = 5.1; }), false},
        {"mode 16, the follower at 0.2", with(peak16, [](SeltEvidence& e) { e.follower = 20.0; }), true},
        {"mode 16, a smaller follower", with(peak16, [](SeltEvidence& e) { e.follower = 19.9; }), false},
        {"mode 16, at 7,500 ft a smaller follower",
         with(peak16, [](SeltEvidence& e) { e.lengthFeet = 7500.0; e.forerunner = 60.0; e.follower = 19.9; }), true},
        {"mode 16, at 7,499 ft a smaller follower",
         with(peak16, [](SeltEvidence& e) { e.lengthFeet = 7499.0; e.forerunner = 60.0; e.follower = 19.9; }), false},
        {"mode 16, 26 AWG shorted, at 5,000 ft the forerunner at 0.2",
         with(peak16, [](SeltEvidence& e) { e.gauge = 2; e.termination = -1.0; e.forerunner = 20.0; }), true},
        {"mode 16, 26 AWG shorted, at 5,000 ft a smaller forerunner",
         with(peak16, [](SeltEvidence& e) { e.gauge = 2; e.termination = -1.0; e.forerunner = 19.9; }), false},
        {"mode 16, 26 AWG shorted, at 7,000 ft the forerunner just over 0.36",
         with(peak16, [](SeltEvidence& e) { e.gauge = 2; e.termination = -1.0; e.lengthFeet = 7000.0; e.forerunner = 36.01; }), true},
        {"mode 16, 26 AWG shorted, at 7,000 ft one just under 0.36",
         with(peak16, [](SeltEvidence& e) { e.gauge = 2; e.termination = -1.0; e.lengthFeet = 7000.0; e.forerunner = 35.99; }), false},
        {"mode 16, 26 AWG open, at 5,000 ft a smaller forerunner",
         with(peak16, [](SeltEvidence& e) { e.gauge = 2; e.forerunner = 19.9; }), true},
        {"mode 16, 26 AWG open, at 9,000 ft the forerunner just over 0.4",
         with(peak16, [](SeltEvidence& e) { e.gauge = 2; e.lengthFeet = 9000.0; e.forerunner = 40.01; }), true},
        {"mode 16, 26 AWG open, at 9,000 ft one just under 0.4",
         with(peak16, [](SeltEvidence& e) { e.gauge = 2; e.lengthFeet = 9000.0; e.forerunner = 39.99; }), false},
        {"mode 16, 24 AWG open, at 9,000 ft a smaller forerunner",
         with(peak16, [](SeltEvidence& e) { e.gauge = 3; e.lengthFeet = 9000.0; e.forerunner = 39.99; }), true},
        {"mode 16, 24 AWG shorted, at 5,000 ft a smaller forerunner",
         with(peak16, [](SeltEvidence& e) { e.gauge = 3; e.termination = -1.0; e.forerunner = 19.9; }), true},
        {"mode 16, at 8,000 ft the follower at 0.1, the noise far under it",
         with(peak16, [](SeltEvidence& e) { e.lengthFeet = 8000.0; e.forerunner = 60.0; e.follower = 10.0; e.noise = 0.1; }), true},
        {"mode 16, at 8,000 ft a smaller follower, the noise far under it",
         with(peak16, [](SeltEvidence& e) { e.lengthFeet = 8000.0; e.forerunner = 60.0; e.follower = 9.9; e.noise = 0.1; }), false},
        {"mode 16, at 8,000 ft a smaller follower, noise at a hundredth of the lobe",
         with(peak16, [](SeltEvidence& e) { e.lengthFeet = 8000.0; e.forerunner = 60.0; e.follower = 9.9; e.noise = 1.0; }), true},
        {"mode 16, at 8,000 ft a smaller follower, noise just under a hundredth",
         with(peak16, [](SeltEvidence& e) { e.lengthFeet = 8000.0; e.forerunner = 60.0; e.follower = 9.9; e.noise = 0.99; }), false},
        {"mode 16, the lobe a thousand times the noise, no follower at once",
         with(peak16, [](SeltEvidence& e) { e.noise = 0.1; }), true},
        {"mode 16, the lobe further over the noise, no follower at once",
         with(peak16, [](SeltEvidence& e) { e.noise = 0.0999; }), false},
        {"mode 16, the lobe further over the noise, a follower of 0.3 at once",
         with(peak16, [](SeltEvidence& e) { e.noise = 0.05; e.nextRun = 30.0; }), true},
        {"mode 16, the lobe further over the noise, a smaller one at once",
         with(peak16, [](SeltEvidence& e) { e.noise = 0.05; e.nextRun = 29.9; }), false},
        {"mode 16, the lobe further over the noise, a follower of 0.3 parted by a few zeros",
         with(peak16, [](SeltEvidence& e) { e.noise = 0.05; e.partedFollower = 30.0; }), true},
        {"mode 16, at 6,000 ft no follower at once",
         with(peak16, [](SeltEvidence& e) { e.noise = 0.05; e.lengthFeet = 6000.0; }), true},
        {"mode 16, shorted at 4,000 ft, 0.05 just past it",
         with(peak16, [](SeltEvidence& e) { e.termination = -1.0; e.lengthFeet = 4000.0; e.later = 5.0; }), true},
        {"mode 16, shorted at 4,000 ft, more just past it",
         with(peak16, [](SeltEvidence& e) { e.termination = -1.0; e.lengthFeet = 4000.0; e.later = 5.1; }), false},
        {"mode 16, shorted at 4,000 ft, more just past it, within eight times the noise there",
         with(peak16, [](SeltEvidence& e) { e.termination = -1.0; e.lengthFeet = 4000.0; e.later = 5.1; e.laterNoise = 5.1 / 7.99; }), true},
        {"mode 16, shorted at 3,999 ft, more just past it",
         with(peak16, [](SeltEvidence& e) { e.termination = -1.0; e.lengthFeet = 3999.0; e.later = 5.1; }), true},
        {"mode 16, open at 4,000 ft, more just past it",
         with(peak16, [](SeltEvidence& e) { e.lengthFeet = 4000.0; e.later = 5.1; }), true},
        {"mode 16, open at 5,000 ft, 0.1 just past it", with(peak16, [](SeltEvidence& e) { e.later = 10.0; }), true},
        {"mode 16, open at 5,000 ft, more just past it", with(peak16, [](SeltEvidence& e) { e.later = 10.1; }), false},
        {"mode 16, open at 4,999 ft, more just past it",
         with(peak16, [](SeltEvidence& e) { e.lengthFeet = 4999.0; e.later = 10.1; }), true},
        {"mode 16, 24 AWG open at 3,599 ft, a forerunner of 0.275",
         with(peak16, [](SeltEvidence& e) { e.gauge = 3; e.lengthFeet = 3599.0; e.forerunner = 27.5; }), true},
        {"mode 16, 24 AWG open at 3,599 ft, a larger forerunner",
         with(peak16, [](SeltEvidence& e) { e.gauge = 3; e.lengthFeet = 3599.0; e.forerunner = 27.6; }), false},
        {"mode 16, 24 AWG open at 3,600 ft, a larger forerunner",
         with(peak16, [](SeltEvidence& e) { e.gauge = 3; e.lengthFeet = 3600.0; e.forerunner = 27.6; }), true},
        {"mode 16, 24 AWG shorted at 3,000 ft, a larger forerunner",
         with(peak16, [](SeltEvidence& e) { e.gauge = 3; e.termination = -1.0; e.lengthFeet = 3000.0; e.forerunner = 27.6; }), true},
        {"mode 16, 26 AWG, a forerunner of 0.37 and more than 0.12 just past it",
         with(peak16, [](SeltEvidence& e) { e.gauge = 2; e.lengthFeet = 4999.0; e.forerunner = 37.0; e.later = 12.1; }), true},
        {"mode 16, 26 AWG, a larger forerunner and 0.12 just past it",
         with(peak16, [](SeltEvidence& e) { e.gauge = 2; e.lengthFeet = 4999.0; e.forerunner = 37.1; e.later = 12.0; }), true},
        {"mode 16, 26 AWG, a larger forerunner and more just past it",
         with(peak16, [](SeltEvidence& e) { e.gauge = 2; e.lengthFeet = 4999.0; e.forerunner = 37.1; e.later = 12.1; }), false},
        {"mode 16, the follower at 1.15", with(peak16, [](SeltEvidence& e) { e.follower = 115.0; }), true},
        {"mode 16, a follower a little larger", with(peak16, [](SeltEvidence& e) { e.follower = 116.0; }), false},
        {"mode 16, the follower far larger", with(peak16, [](SeltEvidence& e) { e.follower = 500.0; }), false},
        {"reference match, a straight loop", match, true},
        {"reference match, clear of the noise", with(match, [](SeltEvidence& e) { e.noise = 1e-3 / 8.01; }), true},
        {"reference match, within eight times the noise", with(match, [](SeltEvidence& e) { e.noise = 1e-3 / 7.99; }), false},
        {"reference match, 400 ft, clear of six times the noise",
         with(match, [](SeltEvidence& e) { e.lengthFeet = 400.0; e.noise = 1e-3 / 6.01; }), true},
        {"reference match, 400 ft, within six times the noise",
         with(match, [](SeltEvidence& e) { e.lengthFeet = 400.0; e.noise = 1e-3 / 5.99; }), false},
        {"reference match, past 400 ft, within eight times the noise",
         with(match, [](SeltEvidence& e) { e.lengthFeet = 401.0; e.noise = 1e-3 / 7.99; }), false},
        {"reference match, far end at 1.45e-4", with(match, [](SeltEvidence& e) { e.farEnd = 1.45e-4; e.noise = 0.0; }), true},
        {"reference match, far end just under 1.45e-4",
         with(match, [](SeltEvidence& e) { e.farEnd = 1.449e-4; e.noise = 0.0; }), false},
        {"reference match, narrower probe, far end at 1.45e-4",
         with(match, [](SeltEvidence& e) { e.farEnd = 1.45e-4; e.noise = 0.0; e.bandwidth = 256; }), true},
        {"reference match, 24 AWG under 1,500 ft, far end at a tenth of a straight loop's level",
         with(match, [](SeltEvidence& e) { e.gauge = 3; e.lengthFeet = 1499.0; e.endLevel = 0.1; }), true},
        {"reference match, 24 AWG at 1,500 ft, far end at a tenth of a straight loop's level",
         with(match, [](SeltEvidence& e) { e.gauge = 3; e.lengthFeet = 1500.0; e.endLevel = 0.1; }), false},
        {"reference match, 26 AWG under 1,500 ft, far end at a tenth of a straight loop's level",
         with(match, [](SeltEvidence& e) { e.gauge = 2; e.lengthFeet = 1000.0; e.endLevel = 0.1; }), false},
        {"reference match, at 8,800 ft", with(match, [](SeltEvidence& e) { e.lengthFeet = 8800.0; }), true},
        {"reference match, on the 9,000 ft record", with(match, [](SeltEvidence& e) { e.lengthFeet = 9000.0; }), false},
        {"reference match, far end at half a loop's level", with(match, [](SeltEvidence& e) { e.endLevel = 0.5; }), true},
        {"reference match, far end at a tap junction's level", with(match, [](SeltEvidence& e) { e.endLevel = 0.34; }), false},
        {"reference match, far end at twice a loop's level", with(match, [](SeltEvidence& e) { e.endLevel = 2.0; }), true},
        {"reference match, far end louder still", with(match, [](SeltEvidence& e) { e.endLevel = 2.01; }), false},
        {"reference match, the far end of the other termination", with(match, [](SeltEvidence& e) { e.endLevel = -1.0; }), false},
        {"reference match, shorted, its own far end",
         with(match, [](SeltEvidence& e) { e.termination = -1.0; e.endLevel = -1.0; }), true},
        {"reference match, shorted, an open far end",
         with(match, [](SeltEvidence& e) { e.termination = -1.0; e.endLevel = 1.0; }), false},
        {"reference match, the shape 20.5 from its record", with(match, [](SeltEvidence& e) { e.score = 20.5; }), true},
        {"reference match, the shape further from it", with(match, [](SeltEvidence& e) { e.score = 20.6; }), false},
        {"reference match, 0.15 unexplained", with(match, [](SeltEvidence& e) { e.endResidual = 0.15; }), true},
        {"reference match, more unexplained", with(match, [](SeltEvidence& e) { e.endResidual = 0.151; }), false},
        {"reference match, 24 AWG, the time-domain stage 1,000 ft short of the first",
         with(match, [](SeltEvidence& e) { e.gauge = 3; e.firstStageFeet = 6000.0; }), true},
        {"reference match, 24 AWG, the time-domain stage further short",
         with(match, [](SeltEvidence& e) { e.gauge = 3; e.firstStageFeet = 6001.0; }), false},
        {"reference match, 24 AWG, the time-domain stage longer than the first",
         with(match, [](SeltEvidence& e) { e.gauge = 3; e.firstStageFeet = 4100.0; }), true},
        {"reference match, 24 AWG log spectrum under 3,500 ft, 17.5 from its record",
         with(match, [](SeltEvidence& e) { e.gauge = 3; e.lengthFeet = 3400.0; e.score = 17.5; }), true},
        {"reference match, 24 AWG log spectrum under 3,500 ft, further from it",
         with(match, [](SeltEvidence& e) { e.gauge = 3; e.lengthFeet = 3400.0; e.score = 17.6; }), false},
        {"reference match, 24 AWG log spectrum at 3,500 ft, further from it",
         with(match, [](SeltEvidence& e) { e.gauge = 3; e.lengthFeet = 3500.0; e.score = 17.6; }), true},
        {"reference match, 26 AWG under 3,500 ft, 17.6 from its record",
         with(match, [](SeltEvidence& e) { e.gauge = 2; e.lengthFeet = 3400.0; e.score = 17.6; }), true},
        {"reference match, 26 AWG at 600 ft, the end 12 times the window",
         with(match, [](SeltEvidence& e) { e.gauge = 2; e.lengthFeet = 600.0; e.shortEndPeak = 12e-3; }), true},
        {"reference match, 26 AWG at 600 ft, the end weaker",
         with(match, [](SeltEvidence& e) { e.gauge = 2; e.lengthFeet = 600.0; e.shortEndPeak = 11.9e-3; }), false},
        {"reference match, 26 AWG at 300 ft, the end weaker",
         with(match, [](SeltEvidence& e) { e.gauge = 2; e.lengthFeet = 300.0; e.shortEndPeak = 11.9e-3; }), false},
        {"reference match, 26 AWG at 700 ft, the end weaker",
         with(match, [](SeltEvidence& e) { e.gauge = 2; e.lengthFeet = 700.0; e.shortEndPeak = 11.9e-3; }), true},
        {"reference match, 24 AWG at 600 ft, the end weaker",
         with(match, [](SeltEvidence& e) { e.gauge = 3; e.lengthFeet = 600.0; e.shortEndPeak = 11.9e-3; }), true},
        {"reference match, 26 AWG shorted at 1,000 ft, the end at 0.017",
         with(match, [&](SeltEvidence& e) { shorted26(e, 1000.0, 17e-3); }), true},
        {"reference match, 26 AWG shorted at 1,000 ft, the end at a junction's level",
         with(match, [&](SeltEvidence& e) { shorted26(e, 1000.0, 16.9e-3); }), false},
        {"reference match, 26 AWG shorted at 1,100 ft, the end at a junction's level",
         with(match, [&](SeltEvidence& e) { shorted26(e, 1100.0, 16.9e-3); }), true},
        {"reference match, 26 AWG open at 800 ft, the end at a junction's level",
         with(match, [](SeltEvidence& e) { e.gauge = 2; e.lengthFeet = 800.0; e.shortEndPeak = 16.9e-3; }), true},
        {"reference match, 24 AWG shorted at 800 ft, the end at a junction's level",
         with(match, [&](SeltEvidence& e) { shorted26(e, 800.0, 16.9e-3); e.gauge = 3; }), true},
        {"reference match, 26 AWG at 3,000 ft, 0.4 of the other sign before the end",
         with(match, [](SeltEvidence& e) { e.gauge = 2; e.lengthFeet = 3000.0; e.oppositeBefore = 0.4; }), true},
        {"reference match, 26 AWG at 3,000 ft, a junction's lobe before the end",
         with(match, [](SeltEvidence& e) { e.gauge = 2; e.lengthFeet = 3000.0; e.oppositeBefore = 0.41; }), false},
        {"reference match, 26 AWG at 900 ft, a junction's lobe before the end",
         with(match, [](SeltEvidence& e) { e.gauge = 2; e.lengthFeet = 900.0; e.oppositeBefore = 0.41; }), false},
        {"reference match, 24 AWG at 1,000 ft, 0.4 of the other sign before the end",
         with(match, [](SeltEvidence& e) { e.gauge = 3; e.lengthFeet = 1000.0; e.oppositeBefore = 0.4; }), true},
        {"reference match, 24 AWG at 1,000 ft, a junction's lobe before the end",
         with(match, [](SeltEvidence& e) { e.gauge = 3; e.lengthFeet = 1000.0; e.oppositeBefore = 0.41; }), false},
        {"reference match, 24 AWG at 7,000 ft, a junction's lobe before the end",
         with(match, [](SeltEvidence& e) { e.gauge = 3; e.lengthFeet = 7000.0; e.oppositeBefore = 0.41; }), false},
        {"reference match, 24 AWG, half the end's reflection past its pulse",
         with(match, [](SeltEvidence& e) { e.gauge = 3; e.sameSignAfter = 0.5; }), true},
        {"reference match, 24 AWG, more past the end's pulse",
         with(match, [](SeltEvidence& e) { e.gauge = 3; e.sameSignAfter = 0.51; }), false},
        {"reference match, 26 AWG, half the end's reflection past its pulse",
         with(match, [](SeltEvidence& e) { e.gauge = 2; e.sameSignAfter = 0.5; }), true},
        {"reference match, 26 AWG, more past the end's pulse",
         with(match, [](SeltEvidence& e) { e.gauge = 2; e.sameSignAfter = 0.51; }), false},
    };
    for (const Case& c : cases) EXPECT_EQ(EvidenceSupportsResult(c.e), c.supported) << c.what;
    // An unsupported estimate becomes an unknown termination; an unusable one stays as it is.
    SeltWork work;
    work.evidence.method = SeltEvidence::EchoPeak;
    work.evidence.farEnd = 1.0;
    work.evidence.noise = 1.0;
    work.terminationValue = -1.0;
    WeighEvidence(work);
    EXPECT_EQ(work.terminationValue, 0.0);
    work.terminationValue = 5.0;
    WeighEvidence(work);
    EXPECT_EQ(work.terminationValue, 5.0);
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

// Nominal loops whose end the method reads right must stay usable: each of these was once refused
// by a bound drawn too tight for it (a short open end's sharp pair of lobes, the last per cent of
// the echo peak's range, a far shorted end's forerunner, a long 26 AWG loop's low far-end energy in
// the match, a short loop's reflection ending before the match's far-end window, a short 24 AWG
// loop's fitted far-end level).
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
        {"mode 1, 256", 2, 9700.0, false},          // ... as 9,557 ft SHORT
        {"mode 1, 2048", 3, 9800.0, false},         // ... as 9,675 ft SHORT
        {"mode 16, 1024", 3, 9700.0, true},         // ... as 9,692 ft OPEN
        {"mode 16, 2048", 3, 9900.0, false},        // ... as 9,951 ft SHORT
        {"mode 1, 1024", 2, 9700.0, false},         // ... as 9,951 ft SHORT
        {"mode 3, 256", 2, 9400.0, false},          // ... as 9,314 ft SHORT
        {"Annex B 0x3000, 256", 2, 8000.0, true},   // ... as 8,000 ft OPEN
        {"Annex B 0x2000, 2048", 2, 8400.0, false}, // ... as 8,400 ft SHORT
        {"Annex B 0x3000, 1024", 2, 300.0, true},   // ... as 300 ft OPEN
        {"Annex B 0x2000, 256", 3, 648.0, true},    // ... as 600 ft OPEN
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
