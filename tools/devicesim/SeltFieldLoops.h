#pragma once
// Loops as the field has them, for measuring how the SELT analysis holds up off its
// calibration cable: the published cables with their primary constants spread as real plant
// spreads them, another published cable, bridged taps, gauge changes and line noise up to
// -50 dBm/Hz. One generator for the accuracy benchmark and the accuracy test, so both
// measure the same loops; and one way of judging a result against the loop it came from.

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "tools/devicesim/SeltImageGenerator.h"

namespace seltsim {

// How the loops of one row differ from the published straight cable.
enum class FieldKind {
    Nominal,        // the published cable of the gauge
    CapacitanceUp,  // C + 5 %
    CapacitanceDown,  // C - 5 %
    ResistanceHot,  // R + 10 %
    ResistanceCold,   // R - 3 %
    Spread,         // C within +/- 5 % and R within -3 % .. +10 %, drawn per loop
    OtherCable,     // ITU-T "T05h" 0.5 mm cable, measured as 24 AWG
    BridgedTap,     // one open stub of 100 .. 1,500 ft somewhere on the loop
    GaugeChange,    // the loop changes to the other gauge somewhere along it
};

struct FieldVariant {
    const char* name;
    FieldKind kind;
};
// Every variant, nominal first.
const std::vector<FieldVariant>& FieldVariants();
// Whether a variant stands for loops of the gauge (the other cable is a 0.5 mm pair).
bool VariantHasGauge(FieldKind kind, int gauge);

// A measurement setting of the device as its image's trailer declares it.
struct FieldSetting {
    const char* name;
    std::uint8_t bandwidthCode;
    std::uint8_t mode;
    std::uint8_t bandPlanByte;
    bool annexB() const { return bandPlanByte == 0x20 || bandPlanByte == 0x30; }
};
// Every mode and bandwidth the analysis accepts, and both Annex B plans at every bandwidth.
const std::vector<FieldSetting>& FieldSettings();

// The longest loop the analysis of a setting reports a length for: beyond it the result is
// unusable by the method's own rule (10,000 ft for the echo-peak estimate, 9,000 ft for the
// reference match).
double MethodRangeFeet(const FieldSetting& setting);

// One loop of a variant, its length to the far end `lengthFeet`; the random draws (tap,
// split, spread) come from `random`.
Loop FieldLoop(FieldKind kind, int gauge, double lengthFeet, bool open, std::mt19937& random);

// Where a loop departs from a straight one (0 where it does not): its first bridged tap's
// place and length, and the place of its first gauge change.
struct LoopShape {
    double tapAt = 0.0;
    double tapFeet = 0.0;
    double changeAt = 0.0;
};
LoopShape ShapeOf(const Loop& loop);

// The image the device writes for a loop in a setting at a noise level; `seed` draws the noise.
std::string FieldImage(const FieldSetting& setting, int gauge, const Loop& loop, double noiseDbmPerHz,
                       std::uint32_t seed, NoiseShape shape = NoiseShape::Flat);

// --- Random families of loops, for building the analysis's guard on one half and measuring it
// on the other ----------------------------------------------------------------------------

enum class FieldFamily {
    Nominal,       // straight loops of the published cable (the method's calibration case)
    CableSpread,   // straight loops whose R, L and C are each off nominal by up to +/- 10 %
    GaugeChanges,  // two or three sections of alternating gauge, changing at 5 .. 95 % of the loop
    BridgedTaps,   // one or two open stubs of 50 .. 2,000 ft, of either gauge, anywhere on the loop
};
struct FieldFamilyName {
    const char* name;
    FieldFamily family;
};
const std::vector<FieldFamilyName>& FieldFamilies();

// One loop of a family: the loop, the gauge its image declares, the line noise it is measured
// with (-140 to -70 dBm/Hz, flat or shaped), and the half it belongs to. Draw `index` of a
// family is the same in every setting and every run; even draws make the tuning half, odd ones
// the held-out half.
struct FieldDraw {
    Loop loop;
    int gauge = 2;
    double noiseDbmPerHz = -140.0;
    NoiseShape noiseShape = NoiseShape::Flat;
    std::uint32_t noiseSeed = 1;
    bool heldOut = false;
    double longestTapFeet = 0.0;  // 0 without taps
};
FieldDraw DrawFieldLoop(FieldFamily family, int index);
// A short description of a loop's geometry (sections, taps, cable factors) for listings.
std::string DescribeLoop(const Loop& loop);

// What a result is worth for the loop it came from.
enum class Verdict {
    Right,           // a usable length within max(5 %, 200 ft) and the right end, or unusable beyond range
    LengthOff,       // usable, the right end, the length further off
    WrongEnd,        // usable with the wrong termination
    BeyondRange,     // usable for a loop longer than the method's range (and its tolerance)
    UnusableInRange, // unusable for a loop the method's range covers
};
// `termination` as the result block carries it (0 open, 1 short, anything else unusable).
Verdict Judge(const FieldSetting& setting, double trueFeet, bool trueOpen, int termination, int lengthFeet);
const char* VerdictName(Verdict v);

}  // namespace seltsim
