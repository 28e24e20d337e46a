// Accuracy on known loops: images from the simulated device's line model, analysed by the
// engine, over 500 to 25,000 ft. Inside a setting's range the length must lie within 5 % or
// 200 ft (whichever is larger) and the termination be right: up to 12,000 ft (the figures
// beyond 10,000 ft withheld by the packing, the estimate behind them still right), and up
// to 9,000 ft on the Annex B plans, whose reference match clips beyond. Past the range an
// unusable result is right; a usable one must still be right, never a long loop passed off
// as a short one.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "dialogs/diagnostics/engine/Seltapi.h"
#include "tools/devicesim/SeltImageGenerator.h"

using namespace selt;

namespace {

struct Setting {
    const char* name;
    std::uint8_t bandwidthCode;
    std::uint8_t mode;
    std::uint8_t bandPlanByte;
    double goalUpToFeet;
};

const Setting kSettings[] = {
    {"0x8000 mode 1 bw 2048", 0x88, 1, 0x80, 12000},
    {"0x8000 mode 3 bw 256", 0x81, 3, 0x80, 12000},
    {"0x3000 (ADSL2+ Annex B)", 0x08, 1, 0x30, 9000},
    {"0x2000 (ADSL Annex B)", 0x08, 1, 0x20, 9000},
};

// 14,000 ft on 24 AWG is where the Annex B match used to answer 3,900 ft; 20,000 ft and up
// hold no far end at all.
constexpr double kLengths[] = {500,   1000,  2000,  3000,  4000,  5000,  6000,  7000,  8000,
                               9000,  10000, 11000, 12000, 13000, 14000, 15000, 16000, 17000,
                               18000, 19000, 20000, 21000, 22000, 23000, 24000, 25000};
// Quiet, and noisy: 5 dB under the level where the Annex B match at 9,000 ft begins to
// slip into the clipped records (about one image in twenty at -125 dBm/Hz).
constexpr double kNoiseLevels[] = {-140.0, -130.0};  // dBm/Hz on the pair

class SeltAccuracy : public ::testing::TestWithParam<int> {};

}  // namespace

TEST_P(SeltAccuracy, KnownLoops) {
    const Setting& s = kSettings[GetParam()];
    std::printf("\n%s: length error in ft per loop length (-: unusable, T: wrong termination, !: a fault)\n", s.name);
    std::printf("%-22s", "gauge/end/noise");
    for (double L : kLengths) std::printf("%7.0f", L / 1000.0);
    std::printf("  (kft)\n");
    int failures = 0;
    double worstWithinGoal = 0.0;
    for (const int gauge : {2, 3}) {
        for (const bool open : {true, false}) {
            for (const double noise : kNoiseLevels) {
                std::printf("%-4s %-5s %4.0f dBm/Hz ", gauge == 2 ? "26" : "24", open ? "open" : "short", noise);
                for (const double L : kLengths) {
                    seltsim::SeltImageSpec spec;
                    spec.gauge = gauge;
                    spec.lengthFeet = L;
                    spec.open = open;
                    spec.bandwidthCode = s.bandwidthCode;
                    spec.mode = s.mode;
                    spec.bandPlanByte = s.bandPlanByte;
                    spec.noiseDbmPerHz = noise;
                    spec.seed = static_cast<std::uint32_t>(L) * 4 + gauge * 2 + open;
                    const std::string image = seltsim::MakeSeltImage(spec);
                    SeltResultRecord out;
                    const SeltAnalysis a = AnalyzeSeltImageInto(reinterpret_cast<const std::uint8_t*>(image.data()),
                                                                static_cast<std::uint16_t>(image.size()), {}, out);
                    const double tolerance = std::max(200.0, 0.05 * L);
                    const double expectedEnd = open ? 0 : 1;
                    const bool usable = a.rc == 0 && (out.Termination == 0 || out.Termination == 1);
                    const bool shownRight = usable && out.Gauge == gauge && out.Termination == expectedEnd &&
                                            std::fabs(out.LengthFeet - L) <= tolerance;
                    // Beyond 10,000 ft the packing withholds the figures (termination 6); inside
                    // the goal the estimate behind them must still be right.
                    const bool withheldRight = a.rc == 0 && out.Termination == 6 &&
                                               a.work.terminationValue == (open ? 1.0 : -1.0) &&
                                               std::fabs(a.work.lengthFeet - L) <= tolerance;
                    const bool fault = L <= s.goalUpToFeet ? !(shownRight || withheldRight) : (usable && !shownRight);
                    const double error = (usable ? out.LengthFeet : a.work.lengthFeet) - L;
                    if (!usable && !withheldRight)
                        std::printf("%6s%s", "-", fault ? "!" : " ");
                    else
                        std::printf("%6.0f%s", error, usable && out.Termination != expectedEnd ? "T" : (fault ? "!" : " "));
                    if (fault) ++failures;
                    else if (usable || L <= s.goalUpToFeet) worstWithinGoal = std::max(worstWithinGoal, std::fabs(error));
                }
                std::printf("\n");
            }
        }
    }
    std::printf("worst error of a right result: %.0f ft; faults: %d\n", worstWithinGoal, failures);
    std::fflush(stdout);
    EXPECT_EQ(failures, 0);
}

INSTANTIATE_TEST_SUITE_P(Grid, SeltAccuracy, ::testing::Range(0, 4));
