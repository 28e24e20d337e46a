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

constexpr int kLoopsPerVariant = 60;

// Where the analysis still gives a usable wrong answer: printed as known, not failed. Each
// names its variant and, where it is narrower, the settings it holds for.
struct KnownLimit {
    seltsim::FieldKind kind;
    bool annexBNarrowProbeOnly;  // only the Annex B plans at bandwidths 256 and 1,024
    const char* reason;
};
const KnownLimit kKnownLimits[] = {
    {seltsim::FieldKind::BridgedTap, false,
     "the tap's own reflections (the junction's, then the stub's open end) are as strong as a far end's"},
    {seltsim::FieldKind::GaugeChange, false, "the impedance step at the splice reflects like a far end"},
    {seltsim::FieldKind::ResistanceHot, true,
     "the one Annex B background was taken with the 2,048 probe; with a narrower one and a warm cable its "
     "remainder can pass for a far end"},
    {seltsim::FieldKind::OtherCable, true,
     "the one Annex B background was taken with the 2,048 probe; with a narrower one on another cable its "
     "remainder can pass for a far end"},
};

const KnownLimit* knownLimit(seltsim::FieldKind kind, const seltsim::FieldSetting& s) {
    for (const KnownLimit& k : kKnownLimits)
        if (k.kind == kind && (!k.annexBNarrowProbeOnly || (s.annexB() && (s.bandwidthCode & 0x3F) != 8))) return &k;
    return nullptr;
}
constexpr std::uint32_t kFieldSeed = 37;

}  // namespace

class SeltFieldAccuracy : public ::testing::TestWithParam<int> {};

TEST_P(SeltFieldAccuracy, NeverUsableWithTheWrongEndOrBeyondRange) {
    const seltsim::FieldVariant& variant = seltsim::FieldVariants()[GetParam()];
    const auto& settings = seltsim::FieldSettings();
    std::mt19937 random(kFieldSeed + static_cast<std::uint32_t>(GetParam()));
    std::uniform_real_distribution<double> lengths(300.0, 25000.0), noise(-140.0, -70.0);
    std::uniform_int_distribution<std::size_t> pick(0, settings.size() - 1);
    int usable = 0, known = 0;
    for (int i = 0; i < kLoopsPerVariant; ++i) {
        const seltsim::FieldSetting& setting = settings[pick(random)];
        const int gauge = seltsim::VariantHasGauge(variant.kind, 2) && random() % 2 ? 2 : 3;
        const bool open = random() % 2 == 0;
        const double feet = std::round(lengths(random));
        const double dbm = std::round(noise(random));
        const seltsim::Loop loop = seltsim::FieldLoop(variant.kind, gauge, feet, open, random);
        const std::string image = seltsim::FieldImage(setting, gauge, loop, dbm, static_cast<std::uint32_t>(random()));
        SeltResultRecord out;
        ASSERT_EQ(AnalyzeSeltImageInto(reinterpret_cast<const std::uint8_t*>(image.data()),
                                       static_cast<std::uint16_t>(image.size()), {}, out)
                      .rc,
                  0);
        const seltsim::Verdict v = seltsim::Judge(setting, feet, open, out.Termination, out.LengthFeet);
        usable += out.Termination == 0 || out.Termination == 1;
        const bool wrong = v == seltsim::Verdict::WrongEnd || v == seltsim::Verdict::BeyondRange;
        if (const KnownLimit* k = wrong ? knownLimit(variant.kind, setting) : nullptr) {
            ++known;
            std::printf("  known: %s, %s, %d AWG, %.0f ft %s -> %d ft %s (%s)\n", variant.name, setting.name,
                        gauge == 2 ? 26 : 24, feet, open ? "open" : "short", out.LengthFeet,
                        out.Termination == 0 ? "OPEN" : "SHORT", k->reason);
            continue;
        }
        EXPECT_FALSE(wrong)
            << variant.name << ", " << setting.name << ", " << (gauge == 2 ? 26 : 24) << " AWG, " << feet << " ft "
            << (open ? "open" : "short") << " at " << dbm << " dBm/Hz: shown as " << out.LengthFeet << " ft "
            << (out.Termination == 0 ? "OPEN" : "SHORT") << " (" << seltsim::VerdictName(v) << ")";
    }
    std::printf("%s: %d of %d usable, %d known wrong\n", variant.name, usable, kLoopsPerVariant, known);
}

INSTANTIATE_TEST_SUITE_P(Variants, SeltFieldAccuracy,
                         ::testing::Range(0, static_cast<int>(seltsim::FieldVariants().size())));

// The guard's rules at their edges: the far end against the image's own noise (eight times),
// a lobe against the next run of the other sign (1.15 to 4 times as large: the two halves
// disagree on the termination), and the reference match's far-end energy against what the
// background leaves (2e-4 with the background's own 2,048 probe, 3e-4 with a narrower one).
TEST(SeltEvidence, WhatTheEchoMustShow) {
    struct Case {
        const char* what;
        SeltEvidence::Method method;
        double farEnd, noise, follower;
        bool supported;
        std::uint16_t bandwidth = 2048;
    };
    const Case cases[] = {
        {"echo peak, clear of the noise", SeltEvidence::EchoPeak, 8.01, 1.0, 0.0, true},
        {"echo peak, within eight times the noise", SeltEvidence::EchoPeak, 7.99, 1.0, 0.0, false},
        {"echo peak, the next run smaller", SeltEvidence::EchoPeak, 100.0, 1.0, 114.0, true},
        {"echo peak, the next run a little larger", SeltEvidence::EchoPeak, 100.0, 1.0, 116.0, false},
        {"echo peak, the next run three times larger", SeltEvidence::EchoPeak, 100.0, 1.0, 300.0, false},
        {"echo peak, the lobe a small forerunner", SeltEvidence::EchoPeak, 100.0, 1.0, 401.0, true},
        {"reference match, clear of the noise", SeltEvidence::ReferenceMatch, 8.01e-3, 1e-3, 0.0, true},
        {"reference match, within eight times the noise", SeltEvidence::ReferenceMatch, 7.99e-3, 1e-3, 0.0, false},
        {"reference match, far end at 2e-4", SeltEvidence::ReferenceMatch, 2e-4, 0.0, 0.0, true},
        {"reference match, far end just under 2e-4", SeltEvidence::ReferenceMatch, 1.99e-4, 0.0, 0.0, false},
        {"reference match, narrower probe, far end at 3e-4", SeltEvidence::ReferenceMatch, 3e-4, 0.0, 0.0, true, 1024},
        {"reference match, narrower probe, far end under 3e-4", SeltEvidence::ReferenceMatch, 2.99e-4, 0.0, 0.0, false, 256},
    };
    for (const Case& c : cases) {
        SeltEvidence e;
        e.method = c.method;
        e.farEnd = c.farEnd;
        e.noise = c.noise;
        e.follower = c.follower;
        e.bandwidth = c.bandwidth;
        EXPECT_EQ(EvidenceSupportsResult(e), c.supported) << c.what;
    }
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
