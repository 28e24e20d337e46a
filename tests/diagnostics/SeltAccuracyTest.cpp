// Accuracy on loops the engine was not calibrated on: images from the simulated device's
// physical loop model (transmission lines from primary constants, one sampling clock,
// dispersion, line noise), analysed by the engine over every mode and bandwidth it accepts
// and both Annex B plans. Lengths are seeded random values off any reference grid, the noise
// level a seeded value from -140 to -90 dBm/Hz.
//
// A usable result (termination OPEN or SHORT) must carry the right termination, the gauge
// and a length within max(5 %, 200 ft); an unusable one is always allowed: beyond what a
// method can measure that is the right answer. The table printed per setting shows, per
// length band, the worst error of a usable result, the share usable and the mean error.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "dialogs/diagnostics/engine/Seltapi.h"
#include "tools/devicesim/SeltFieldLoops.h"
#include "tools/devicesim/SeltImageGenerator.h"

using namespace selt;

namespace {

// The settings of the field accuracy test and benchmark, defined once by the simulator.
using Setting = seltsim::FieldSetting;
const std::vector<Setting>& kSettings = seltsim::FieldSettings();

// Where the engine, keeping its fixed calibration, gives a usable wrong answer on the
// physical model: each entry names the settings (by the start of their name), the gauge
// (0: both), the loop lengths and the largest error it accounts for (0: any answer, the
// termination included). A case inside an entry is printed as "known" instead of failing;
// anything outside still fails.
struct KnownMiss {
    const char* settings;
    int gauge;
    double fromFeet, toFeet;
    double upToFeet;
    const char* reason;
};
const KnownMiss kKnownEngineMisses[] = {
    {"mode 1,", 0, 300, 12000, 600,
     "one axis step is about 185 ft, and the fixed slopes and intercepts differ from the loop's own by up to 7 % "
     "and 280 ft"},
    {"mode 3, 256", 0, 300, 9000, 450, "one axis step is about 185 ft; the fixed slope is 3 to 7 % off the loop's"},
    {"mode 16,", 0, 300, 9000, 550,
     "the equalised rows' fixed slopes are up to 8 % and their intercepts up to 470 ft off the loop's"},
    {"mode 3, 256", 0, 9000, 12000, 0,
     "the far-end lobe falls under the fixed peak threshold, and the first run above it is an earlier ripple"},
    {"mode 16, 256", 0, 9000, 12000, 0,
     "the far-end lobe falls under the fixed peak threshold, and the first run above it is an earlier ripple"},
    {"Annex B", 2, 300, 3000, 1100,
     "the 26 AWG shape match scores the best 26-sample window at six time scales: short loops' echoes fit "
     "records several hundred feet apart about as well"},
    {"Annex B", 0, 3000, 9000, 450, "record spacing of 200 ft beyond 5,000 ft and the time-scale steps of the match"},
};

const KnownMiss* knownMiss(const Setting& s, int gauge, double feet, double error) {
    for (const KnownMiss& k : kKnownEngineMisses) {
        const std::string prefix = k.settings;
        if (std::string(s.name).compare(0, prefix.size(), prefix) != 0) continue;
        if (k.gauge != 0 && k.gauge != gauge) continue;
        if (feet < k.fromFeet || feet >= k.toFeet) continue;
        if (k.upToFeet != 0 && std::fabs(error) > k.upToFeet) continue;
        return &k;
    }
    return nullptr;
}

constexpr double kBands[] = {300, 3000, 6000, 9000, 12000, 18001};
constexpr int kBandCount = 5;
constexpr int kLoopsPerGaugeAndEnd = 30;
constexpr std::uint32_t kSeed = 20260;

struct BandStats {
    int loops = 0, usable = 0;
    double worst = 0.0, errorSum = 0.0;
};

}  // namespace

// Outside the unnamed namespace: the test class GoogleTest derives from it has external linkage.
class SeltAccuracy : public ::testing::TestWithParam<int> {};

TEST_P(SeltAccuracy, UsableResultsAreRight) {
    const Setting& s = kSettings[GetParam()];
    std::mt19937 random(kSeed + static_cast<std::uint32_t>(GetParam()));
    std::uniform_real_distribution<double> lengths(300.0, 18000.0), noiseLevels(-140.0, -90.0);

    BandStats stats[2][kBandCount];
    int faults = 0, known = 0;
    for (const int gauge : {2, 3}) {
        for (const bool open : {true, false}) {
            for (int i = 0; i < kLoopsPerGaugeAndEnd; ++i) {
                seltsim::SeltImageSpec spec;
                spec.gauge = gauge;
                spec.lengthFeet = std::round(lengths(random));
                spec.open = open;
                spec.bandwidthCode = s.bandwidthCode;
                spec.mode = s.mode;
                spec.bandPlanByte = s.bandPlanByte;
                spec.noiseDbmPerHz = std::round(noiseLevels(random));
                spec.seed = random();
                const std::string image = seltsim::MakeSeltImage(spec);
                SeltResultRecord out;
                const SeltAnalysis a = AnalyzeSeltImageInto(reinterpret_cast<const std::uint8_t*>(image.data()),
                                                            static_cast<std::uint16_t>(image.size()), {}, out);
                ASSERT_EQ(a.rc, 0) << s.name;
                const double L = spec.lengthFeet;
                const int band = static_cast<int>(std::upper_bound(std::begin(kBands), std::end(kBands), L) -
                                                  std::begin(kBands)) - 1;
                BandStats& b = stats[gauge - 2][band];
                ++b.loops;
                const bool usable = out.Termination == 0 || out.Termination == 1;
                if (!usable) continue;
                ++b.usable;
                const double error = out.LengthFeet - L;
                b.worst = std::max(b.worst, std::fabs(error));
                b.errorSum += error;
                const bool right = out.Termination == (open ? 0 : 1) && out.Gauge == gauge &&
                                   std::fabs(error) <= std::max(200.0, 0.05 * L);
                if (right) continue;
                // A known miss with the right end needs it: an entry that accounts for an error
                // does not account for a wrong termination.
                const KnownMiss* k = knownMiss(s, gauge, L, error);
                if (k && k->upToFeet != 0 && out.Termination != (open ? 0 : 1)) k = nullptr;
                if (k) {
                    ++known;
                    std::printf("  known miss: %s, %d AWG, %.0f ft %s at %.0f dBm/Hz -> %d ft %s (%s)\n", s.name,
                                gauge == 2 ? 26 : 24, L, open ? "open" : "short", spec.noiseDbmPerHz, out.LengthFeet,
                                out.Termination == 0 ? "open" : "short", k->reason);
                    continue;
                }
                ++faults;
                ADD_FAILURE() << s.name << ", " << (gauge == 2 ? 26 : 24) << " AWG, " << L << " ft "
                              << (open ? "open" : "short") << " at " << spec.noiseDbmPerHz << " dBm/Hz: shown as "
                              << out.LengthFeet << " ft " << (out.Termination == 0 ? "open" : "short");
            }
        }
    }

    std::printf("\n%s: worst error of a usable result (ft) / usable / mean error (ft), by length band\n", s.name);
    std::printf("  gauge  %-16s%-16s%-16s%-16s%-16s\n", "0.3-3 kft", "3-6 kft", "6-9 kft", "9-12 kft", "12-18 kft");
    for (int g = 0; g < 2; ++g) {
        std::printf("  %-6s", g == 0 ? "26" : "24");
        for (const BandStats& b : stats[g]) {
            char cell[32];
            if (b.usable == 0)
                std::snprintf(cell, sizeof cell, "- 0/%d", b.loops);
            else
                std::snprintf(cell, sizeof cell, "%.0f %d/%d %+.0f", b.worst, b.usable, b.loops, b.errorSum / b.usable);
            std::printf(" %-15s", cell);
        }
        std::printf("\n");
    }
    std::printf("  faults: %d, known misses: %d\n", faults, known);
    std::fflush(stdout);
}

INSTANTIATE_TEST_SUITE_P(Grid, SeltAccuracy, ::testing::Range(0, static_cast<int>(std::size(kSettings))));
