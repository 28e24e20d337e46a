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
                       std::uint32_t seed);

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
