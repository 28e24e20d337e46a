// How far the physical loop model and the engine's fixed calibration rows disagree: straight
// loops of known length through the image path, the engine's estimate fitted as
// estimate = offset + ratio x length per row. A ratio of 1 and an offset of 0 would be full
// agreement; the row's slope as the model sees it is the fixed slope x ratio.

#include "tools/seltdata/Calibration.h"

#include <cmath>
#include <cstdlib>
#include <cstdio>
#include <string>
#include <vector>

#include "dialogs/diagnostics/engine/SeltCalibration.h"
#include "dialogs/diagnostics/engine/Seltapi.h"
#include "tools/devicesim/SeltImageGenerator.h"

namespace seltdata {

namespace {

struct Estimate {
    double feet;
    double termination;
    std::vector<double> curve;
};

Estimate analyse(int gauge, int bandwidth, int mode, double feet, bool open, std::uint8_t plan) {
    seltsim::SeltImageSpec spec;
    spec.gauge = gauge;
    spec.lengthFeet = feet;
    spec.open = open;
    spec.bandwidthCode = static_cast<std::uint8_t>(bandwidth / 256);
    spec.mode = static_cast<std::uint8_t>(mode);
    spec.bandPlanByte = plan;
    spec.noiseDbmPerHz = -160.0;
    const std::string image = seltsim::MakeSeltImage(spec);
    selt::SeltResultRecord out;
    const selt::SeltAnalysis a = selt::AnalyzeSeltImageInto(reinterpret_cast<const std::uint8_t*>(image.data()),
                                                            static_cast<std::uint16_t>(image.size()), {}, out);
    return {a.work.lengthFeet, a.work.terminationValue, a.work.echoCurve};
}

}  // namespace

void PrintCalibrationReport() {
    struct Row {
        int gauge, bandwidth, mode;
    };
    std::vector<Row> rows;
    for (int gauge : {3, 2})
        for (int bandwidth : {256, 1024, 2048})
            for (int mode : {1, 3, 16}) {
                if (mode == 3 && bandwidth != 256) continue;  // the wide-band mode 3 row is the equalised one
                rows.push_back({gauge, bandwidth, mode});
            }
    std::printf("row (gauge/bandwidth/mode)   fixed slope  model slope  (ratio)   offset ft  ends right\n");
    for (const Row& r : rows) {
        selt::SeltParameters p;
        p.bandwidth = static_cast<std::uint16_t>(r.bandwidth);
        p.mode = static_cast<std::uint8_t>(r.mode);
        selt::SeltCalibration cal;
        selt::SelectSeltCalibration(r.gauge, p, cal);
        double sx = 0, sy = 0, sxx = 0, sxy = 0;
        int n = 0, ends = 0, total = 0;
        for (double feet = 1000; feet <= 9000; feet += 500) {
            for (bool open : {true, false}) {
                const Estimate e = analyse(r.gauge, r.bandwidth, r.mode, feet, open, 0x80);
                ++total;
                if (e.termination == (open ? 1.0 : -1.0)) ++ends;
                if (!open || std::fabs(e.feet - feet) > 0.3 * feet) continue;
                sx += feet;
                sy += e.feet;
                sxx += feet * feet;
                sxy += feet * e.feet;
                ++n;
            }
        }
        const double ratio = n > 1 ? (n * sxy - sx * sy) / (n * sxx - sx * sx) : 0.0;
        const double offset = n > 1 ? (sy - ratio * sx) / n : 0.0;
        std::printf("%d/%4d/%-2d                   %.6f     %.6f     (%.3f)  %7.0f     %d/%d\n", r.gauge, r.bandwidth,
                    r.mode, cal.slope, cal.slope * ratio, ratio, offset, ends, total);
    }
}

void PrintProbe(int gauge, int bandwidth, int mode, bool open, std::uint8_t plan) {
    std::printf("gauge %d bandwidth %d mode %d plan 0x%02X %s:\n", gauge, bandwidth, mode, plan, open ? "open" : "short");
    for (double feet = 500; feet <= 18000; feet += 500) {
        const Estimate e = analyse(gauge, bandwidth, mode, feet, open, plan);
        std::printf("  %6.0f -> %8.1f  (%+.0f)  termination %g\n", feet, e.feet, e.feet - feet, e.termination);
        if (std::getenv("SELT_CURVE")) {
            for (int k = 0; k < 89; ++k) std::printf(" %.1f", e.curve[k] / 65000.0 * 1e8);
            std::printf("\n");
        }
    }
}

}  // namespace seltdata
