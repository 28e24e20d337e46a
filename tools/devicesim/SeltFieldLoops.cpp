/*
 * Supplies the loop catalogues shared by the SELT accuracy benchmark and the accuracy test. It has
 * fixed lists of cable variants, device settings and random families, plus builders that turn a
 * variant or a family draw into a Loop. FieldImage fills a SeltImageSpec and calls MakeSeltImage,
 * and Judge grades a decoded result against the true loop. A caller picks a setting, builds a loop
 * with FieldLoop or DrawFieldLoop, renders its image, runs the analysis and passes the result to
 * Judge. The lists are function-local statics, built once and returned by reference.
 */
#include "tools/devicesim/SeltFieldLoops.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace seltsim {

const std::vector<FieldVariant>& FieldVariants() {
    static const std::vector<FieldVariant> variants = {
        {"nominal", FieldKind::Nominal},
        {"C +5 %", FieldKind::CapacitanceUp},
        {"C -5 %", FieldKind::CapacitanceDown},
        {"R +10 % (hot)", FieldKind::ResistanceHot},
        {"R -3 % (cold)", FieldKind::ResistanceCold},
        {"C, R spread", FieldKind::Spread},
        {"T05h cable", FieldKind::OtherCable},
        {"bridged tap", FieldKind::BridgedTap},
        {"gauge change", FieldKind::GaugeChange},
    };
    return variants;
}

// Only OtherCable is limited, to gauge 3; every other kind stands for either gauge.
bool VariantHasGauge(FieldKind kind, int gauge) { return kind != FieldKind::OtherCable || gauge == 3; }

const std::vector<FieldSetting>& FieldSettings() {
    // The six entries whose band plan byte is 0x20 or 0x30 are the ones annexB() reports true for,
    // so they get the shorter range below.
    static const std::vector<FieldSetting> settings = {
        {"mode 1, 256", 0x81, 1, 0x80},          {"mode 1, 1024", 0x84, 1, 0x80},
        {"mode 1, 2048", 0x88, 1, 0x80},         {"mode 3, 256", 0x81, 3, 0x80},
        {"mode 3, 1024", 0x84, 3, 0x80},         {"mode 3, 2048", 0x88, 3, 0x80},
        {"mode 16, 256", 0x41, 16, 0x40},        {"mode 16, 1024", 0x44, 16, 0x40},
        {"mode 16, 2048", 0x48, 16, 0x40},       {"Annex B 0x3000, 256", 0x01, 1, 0x30},
        {"Annex B 0x3000, 1024", 0x04, 1, 0x30}, {"Annex B 0x3000, 2048", 0x08, 1, 0x30},
        {"Annex B 0x2000, 256", 0x01, 1, 0x20},  {"Annex B 0x2000, 1024", 0x04, 1, 0x20},
        {"Annex B 0x2000, 2048", 0x08, 1, 0x20},
    };
    return settings;
}

double MethodRangeFeet(const FieldSetting& setting) { return setting.annexB() ? 9000.0 : 10000.0; }

// How many uniform values come from `random` depends on the kind: two for Spread, two for
// BridgedTap, one for GaugeChange, none otherwise. The same generator state therefore yields
// different later loops after a different kind.
Loop FieldLoop(FieldKind kind, int gauge, double feet, bool open, std::mt19937& random) {
    auto uniform = [&random](double a, double b) { return std::uniform_real_distribution<double>(a, b)(random); };
    CableVariant cable;
    switch (kind) {
    case FieldKind::CapacitanceUp: cable.capacitance = 1.05; break;
    case FieldKind::CapacitanceDown: cable.capacitance = 0.95; break;
    case FieldKind::ResistanceHot: cable.resistance = 1.10; break;
    case FieldKind::ResistanceCold: cable.resistance = 0.97; break;
    case FieldKind::Spread:
        cable.capacitance = uniform(0.95, 1.05);
        cable.resistance = uniform(0.97, 1.10);
        break;
    case FieldKind::OtherCable: cable.t05h = true; break;
    default: break;
    }
    Loop loop = StraightLoop(gauge, feet, open, cable);
    // For 5000 ft the tap sits at 500 to 4500 ft, rounded, and is 100 to 1500 ft long, with the
    // same cable factors as the line.
    if (kind == FieldKind::BridgedTap) {
        // A stub somewhere between the device and the far end, on the loop's own gauge.
        const double at = std::round(uniform(0.1, 0.9) * feet);
        loop.taps.push_back({at, gauge, std::round(uniform(100.0, 1500.0)), cable});
    } else if (kind == FieldKind::GaugeChange) {
        // For 5000 ft and a split of 1800 on gauge 2, the sections are 1800 ft of gauge 2 and 3200
        // ft of gauge 3; any gauge other than 3 changes to 3.
        const double split = std::round(uniform(0.2, 0.8) * feet);
        loop.sections = {{gauge, split, cable}, {gauge == 3 ? 2 : 3, feet - split, cable}};
    }
    return loop;
}

// Reports only the first tap and the first section's length. A straight loop (one section, no
// taps) stays all zeros.
LoopShape ShapeOf(const Loop& loop) {
    LoopShape shape;
    if (!loop.taps.empty()) {
        shape.tapAt = loop.taps.front().atFeet;
        shape.tapFeet = loop.taps.front().feet;
    }
    if (loop.sections.size() > 1) shape.changeAt = loop.sections.front().feet;
    return shape;
}

// The spec's length and termination come from the loop, while the declared gauge comes from the
// `gauge` argument alone; fields not set here keep their defaults.
std::string FieldImage(const FieldSetting& setting, int gauge, const Loop& loop, double noiseDbmPerHz,
                       std::uint32_t seed, NoiseShape shape) {
    SeltImageSpec spec;
    spec.gauge = gauge;
    spec.lengthFeet = loop.LengthFeet();
    spec.open = loop.open;
    spec.bandwidthCode = setting.bandwidthCode;
    spec.mode = setting.mode;
    spec.bandPlanByte = setting.bandPlanByte;
    spec.noiseDbmPerHz = noiseDbmPerHz;
    spec.seed = seed;
    spec.noiseShape = shape;
    spec.loop = loop;
    return MakeSeltImage(spec);
}

const std::vector<FieldFamilyName>& FieldFamilies() {
    static const std::vector<FieldFamilyName> families = {
        {"nominal", FieldFamily::Nominal},
        {"cable spread", FieldFamily::CableSpread},
        {"gauge changes", FieldFamily::GaugeChanges},
        {"bridged taps", FieldFamily::BridgedTaps},
    };
    return families;
}

// Every value is drawn in a fixed order: gauge, length, end, noise level, noise shape, the
// family's extras, then the noise seed. Inserting a draw changes every later one, and so every
// loop of that family.
FieldDraw DrawFieldLoop(FieldFamily family, int index) {
    // Each family and draw its own stream: a draw does not depend on which others are made.
    std::seed_seq seq{0x5E17F0u, static_cast<unsigned>(family), static_cast<unsigned>(index)};
    std::mt19937 random(seq);
    auto uniform = [&random](double a, double b) { return std::uniform_real_distribution<double>(a, b)(random); };
    auto coin = [&random] { return (random() & 1u) != 0; };
    FieldDraw d;
    // Parity alone decides the half: draws 0, 2 and 4 tune, while 1, 3 and 5 are held out.
    d.heldOut = index % 2 == 1;
    d.gauge = coin() ? 3 : 2;
    // The length is 300 to 20000 ft rounded to whole feet, and the noise is -140 to -70 dBm/Hz
    // rounded to whole dB.
    const double feet = std::round(uniform(300.0, 20000.0));
    const bool open = coin();
    d.noiseDbmPerHz = std::round(uniform(-140.0, -70.0));
    d.noiseShape = coin() ? NoiseShape::Crosstalk : NoiseShape::Flat;
    d.loop = StraightLoop(d.gauge, feet, open);
    switch (family) {
    case FieldFamily::Nominal: break;
    case FieldFamily::CableSpread:
        d.loop.sections.front().cable.resistance = uniform(0.9, 1.1);
        d.loop.sections.front().cable.inductance = uniform(0.9, 1.1);
        d.loop.sections.front().cable.capacitance = uniform(0.9, 1.1);
        break;
    // With 10000 ft and change points 2500.4 and 7000.6, the sections are 2500, 4501 and 2999 ft
    // of alternating gauge. They always sum to the length, because each is measured from the
    // previous rounded point.
    case FieldFamily::GaugeChanges: {
        // Either gauge leaves the exchange, whatever gauge the image declares.
        std::vector<double> at = {uniform(0.05, 0.95) * feet};
        if (coin()) at.push_back(uniform(0.05, 0.95) * feet);
        std::sort(at.begin(), at.end());
        int gauge = coin() ? 3 : 2;
        double from = 0.0;
        d.loop.sections.clear();
        for (const double a : at) {
            d.loop.sections.push_back({gauge, std::round(a) - from, {}});
            from = std::round(a);
            gauge = gauge == 3 ? 2 : 3;
        }
        d.loop.sections.push_back({gauge, feet - from, {}});
        break;
    }
    case FieldFamily::BridgedTaps: {
        const int taps = coin() ? 2 : 1;
        for (int t = 0; t < taps; ++t) {
            // A quarter of the taps near the exchange, a quarter near the far end, the rest anywhere.
            const double where = uniform(0.0, 1.0);
            const double share = where < 0.25 ? uniform(0.0, 0.1) : where < 0.5 ? uniform(0.9, 1.0) : uniform(0.0, 1.0);
            const double tapFeet = std::round(uniform(50.0, 2000.0));
            // The tap's place is at least 1 ft, so a share near 0 still puts it on the line;
            // longestTapFeet keeps the longest of the one or two taps.
            d.loop.taps.push_back({std::max(1.0, std::round(share * feet)), coin() ? 3 : 2, tapFeet, {}});
            d.longestTapFeet = std::max(d.longestTapFeet, tapFeet);
        }
        break;
    }
    }
    // The noise generator's seed comes from the same stream, so the noise is also fixed by family
    // and index.
    d.noiseSeed = static_cast<std::uint32_t>(random());
    return d;
}

// Gauge 3 prints as 24 AWG and any other gauge as 26 AWG. Sections of 2500 ft gauge 3 and 7500 ft
// gauge 2, open, with a 400 ft gauge-2 tap at 3000 ft, give "2500 ft 24 AWG + 7500 ft 26 AWG open,
// a 400 ft 26 AWG tap at 3000 ft".
std::string DescribeLoop(const Loop& loop) {
    std::string text;
    char part[160];
    for (std::size_t i = 0; i < loop.sections.size(); ++i) {
        const LoopSection& s = loop.sections[i];
        std::snprintf(part, sizeof part, "%s%.0f ft %d AWG", i ? " + " : "", s.feet, s.gauge == 3 ? 24 : 26);
        text += part;
        const CableVariant& c = s.cable;
        if (c.resistance != 1.0 || c.inductance != 1.0 || c.capacitance != 1.0) {
            // Factors print as percent offsets only when one of them differs from 1; a resistance
            // factor of 1.1 prints as R +10.0 %.
            std::snprintf(part, sizeof part, " (R %+.1f %%, L %+.1f %%, C %+.1f %%)", 100.0 * (c.resistance - 1.0),
                          100.0 * (c.inductance - 1.0), 100.0 * (c.capacitance - 1.0));
            text += part;
        }
    }
    text += loop.open ? " open" : " shorted";
    for (const BridgedTap& t : loop.taps) {
        std::snprintf(part, sizeof part, ", a %.0f ft %d AWG tap at %.0f ft", t.feet, t.gauge == 3 ? 24 : 26, t.atFeet);
        text += part;
    }
    return text;
}

// Checks run in this order: unusable, beyond range, end, length. A non-Annex-B range of 10000 ft
// puts the beyond threshold at 10500 ft. At 10300 ft a usable answer is still judged on its end
// and length, while an unusable one counts as Right because 10300 exceeds the range. For 3000 ft
// the tolerance is max(150, 200) = 200 ft.
Verdict Judge(const FieldSetting& setting, double trueFeet, bool trueOpen, int termination, int lengthFeet) {
    const bool usable = termination == 0 || termination == 1;
    const double range = MethodRangeFeet(setting);
    const double tolerance = std::max(0.05 * trueFeet, 200.0);
    // Loops within the tolerance past the range may come back either way: a usable length
    // there is judged as any other.
    const bool beyond = trueFeet > range + std::max(0.05 * range, 200.0);
    if (!usable) return trueFeet > range ? Verdict::Right : Verdict::UnusableInRange;
    if (beyond) return Verdict::BeyondRange;
    if (termination != (trueOpen ? 0 : 1)) return Verdict::WrongEnd;
    if (std::fabs(lengthFeet - trueFeet) > tolerance) return Verdict::LengthOff;
    return Verdict::Right;
}

const char* VerdictName(Verdict v) {
    switch (v) {
    case Verdict::Right: return "right";
    case Verdict::LengthOff: return "length off";
    case Verdict::WrongEnd: return "wrong termination";
    case Verdict::BeyondRange: return "beyond range";
    case Verdict::UnusableInRange: return "unusable in range";
    }
    // Reached only for a value outside the enumerators.
    return "?";
}

}  // namespace seltsim
