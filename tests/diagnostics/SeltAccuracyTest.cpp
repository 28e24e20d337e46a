// Accuracy on known loops: images from the simulated device's line model, analysed by the
// engine. Goal: length within 5 % or 200 ft (whichever is larger) and the right
// termination, up to 12,000 ft (9,000 ft on the Annex B plans, which clip beyond that).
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

constexpr double kLengths[] = {500,  1000, 2000,  3000,  4000,  5000,  6000,  7000,
                               8000, 9000, 10000, 11000, 12000, 13000, 14000, 15000};
// Quiet, and noisy: 5 dB under the level where the Annex B match at 9,000 ft begins to
// slip into the clipped records (about one image in twenty at -125 dBm/Hz).
constexpr double kNoiseLevels[] = {-140.0, -130.0};  // dBm/Hz on the pair

class SeltAccuracy : public ::testing::TestWithParam<int> {};

}  // namespace

TEST_P(SeltAccuracy, KnownLoops) {
    const Setting& s = kSettings[GetParam()];
    std::printf("\n%s: length error in ft per loop length (T: wrong termination, !: outside the goal)\n", s.name);
    std::printf("%-22s", "gauge/end/noise");
    for (double L : kLengths) std::printf("%7.0f", L);
    std::printf("\n");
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
                    const double error = a.work.lengthFeet - L;
                    const bool terminationRight = out.Termination == (open ? 0 : 1) ||
                                                  (out.Termination == 6 && a.work.terminationValue == (open ? 1.0 : -1.0));
                    const bool withinGoal = a.rc == 0 && std::fabs(error) <= std::max(200.0, 0.05 * L) && terminationRight;
                    std::printf("%6.0f%s", error, !terminationRight ? "T" : (withinGoal ? " " : "!"));
                    if (L <= s.goalUpToFeet) {
                        if (!withinGoal) ++failures;
                        else worstWithinGoal = std::max(worstWithinGoal, std::fabs(error));
                    }
                }
                std::printf("\n");
            }
        }
    }
    std::printf("worst error inside the goal range: %.0f ft; cases outside the goal: %d\n", worstWithinGoal, failures);
    std::fflush(stdout);
    EXPECT_EQ(failures, 0);
}

INSTANTIATE_TEST_SUITE_P(Grid, SeltAccuracy, ::testing::Range(0, 4));
