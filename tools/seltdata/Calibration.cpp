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
#include "dialogs/diagnostics/engine/SeltImage.h"
#include "dialogs/diagnostics/engine/SeltReferenceMatch.h"
#include "tools/devicesim/SeltImageGenerator.h"

namespace seltdata {

namespace {

// Holds the parts of one engine run that the reports read: the length estimate in feet, the
// termination value (counted as right when it is +1 for open and -1 for short) and the echo curve.
struct Estimate {
    double feet;
    double termination;
    std::vector<double> curve;
};

// Synthesises a straight loop's image with the generator at a fixed -160 dBm/Hz noise and runs it
// through the engine with default parameters. The bandwidth in tones becomes the image's code by
// dividing by 256, so 1024 gives 4.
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

StatedPeak::StatedPeak(int hybrid) {
    static constexpr double kStated[8] = {-2.100e-3, -7.769e-4, -8.273e-4, -8.669e-4,
                                          -4.457e-4, -5.070e-4, -4.925e-4, 1.359e-2};
    // hybrid must lie in 0..7, the index range of the table.
    value = kStated[hybrid];
}

double StatedPeak::apply(std::vector<double>& table) const {
    std::size_t at = 0;
    // Finds the largest magnitude, not the largest signed value. On ties the first index wins
    // because the comparison is strict.
    for (std::size_t n = 1; n < table.size(); ++n)
        if (std::fabs(table[n]) > std::fabs(table[at])) at = n;
    // Example: {1, -4, 2} with a stated -2e-3 has model -4 and factor 5e-4, giving {5e-4, -2e-3,
    // 1e-3}. The peak is then written exactly, free of any rounding in the division.
    const double model = table[at];
    // Scaled as a whole (the shape stays the model's), the largest value set exactly.
    for (double& v : table) v *= value / model;
    table[at] = value;
    return model;
}

void PrintCalibrationReport() {
    std::printf("background   largest (stated)   model   at index\n");
    for (int b = 0; b < 8; ++b) {
        std::vector<double> r(seltsim::kEchoLength);
        // Index n holds sample n + 1 and the last slot wraps to sample 0, so the printed index is
        // one less than the sample's own.
        for (int n = 0; n < seltsim::kEchoLength; ++n) r[n] = seltsim::NearEndEcho(b, (n + 1) % seltsim::kEchoLength);
        std::size_t at = 0;
        for (std::size_t n = 1; n < r.size(); ++n)
            if (std::fabs(r[n]) > std::fabs(r[at])) at = n;
        std::printf("%-10s   %.4g         %.4g   %zu\n", b < 7 ? ("BG" + std::to_string(b + 1)).c_str() : "Annex B",
                    StatedPeak(b).value, r[at], at);
    }

    struct Row {
        int gauge, bandwidth, mode;
    };
    std::vector<Row> rows;
    // Three modes over three bandwidths, with mode 3 kept only at 256, give seven rows per gauge
    // and fourteen in all, gauge 3 first.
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
        // Seventeen lengths from 1000 to 9000 ft, each run open and short, so total reaches 34 per
        // row.
        for (double feet = 1000; feet <= 9000; feet += 500) {
            for (bool open : {true, false}) {
                const Estimate e = analyse(r.gauge, r.bandwidth, r.mode, feet, open, 0x80);
                ++total;
                // Compares exactly: the termination must be precisely +1 for an open loop or -1
                // for a short one to count.
                if (e.termination == (open ? 1.0 : -1.0)) ++ends;
                // Only open loops whose estimate is within 30% of the true length enter the fit;
                // at 4000 ft an estimate more than 1200 ft off is left out.
                if (!open || std::fabs(e.feet - feet) > 0.3 * feet) continue;
                sx += feet;
                sy += e.feet;
                sxx += feet * feet;
                sxy += feet * e.feet;
                ++n;
            }
        }
        // Fits a least-squares line through the (length, estimate) pairs: the slope comes from the
        // sums and the offset from the means. Estimates of exactly 1.05 x length + 20 give a ratio
        // of 1.05 and an offset of 20. With fewer than two points both print as 0.
        const double ratio = n > 1 ? (n * sxy - sx * sy) / (n * sxx - sx * sx) : 0.0;
        const double offset = n > 1 ? (sy - ratio * sx) / n : 0.0;
        std::printf("%d/%4d/%-2d                   %.6f     %.6f     (%.3f)  %7.0f     %d/%d\n", r.gauge, r.bandwidth,
                    r.mode, cal.slope, cal.slope * ratio, ratio, offset, ends, total);
    }
}

// Sweeps 36 lengths from 500 to 18000 ft and prints each estimate with its signed error.
void PrintProbe(int gauge, int bandwidth, int mode, bool open, std::uint8_t plan) {
    std::printf("gauge %d bandwidth %d mode %d plan 0x%02X %s:\n", gauge, bandwidth, mode, plan, open ? "open" : "short");
    for (double feet = 500; feet <= 18000; feet += 500) {
        const Estimate e = analyse(gauge, bandwidth, mode, feet, open, plan);
        std::printf("  %6.0f -> %8.1f  (%+.0f)  termination %g\n", feet, e.feet, e.feet - feet, e.termination);
        // Setting the SELT_CURVE environment variable to any value also prints the first 89 curve
        // entries scaled by 1e8 / 65000, so the curve must hold at least 89 values.
        if (std::getenv("SELT_CURVE")) {
            for (int k = 0; k < 89; ++k) std::printf(" %.1f", e.curve[k] / 65000.0 * 1e8);
            std::printf("\n");
        }
    }
}

}  // namespace seltdata

namespace seltdata {
// For gauges 2 and 3 over lengths up to a 1e6 ft loop, decodes the raw samples directly instead of
// running the full analysis. It prints the root of the summed squared real parts of the
// background-removed echo response.
void PrintAnnexBEnergy() {
    for (int gauge : {2, 3})
        for (double feet : {500.0, 2000.0, 4000.0, 6000.0, 8000.0, 10000.0, 14000.0, 1e6}) {
            seltsim::SeltImageSpec spec;
            spec.gauge = gauge;
            spec.lengthFeet = feet;
            spec.bandwidthCode = 0x08;
            spec.bandPlanByte = 0x30;
            spec.noiseDbmPerHz = -160.0;
            const std::string image = seltsim::MakeSeltImage(spec);
            selt::SeltWork work;
            work.params.scaleWord = 16385;
            work.params.gainSelector = 5;
            selt::DecodeSeltSamples(work, 5, reinterpret_cast<const std::uint8_t*>(image.data()));
            work.kernels = &selt::DefaultKernels();
            selt::CVector B(4095);
            selt::EchoResponseMinusBackground(work, B.data());
            double e = 0;
            // Covers 79 bins, inclusive at both ends, and counts only the real parts.
            for (int i = 36; i <= 114; ++i) e += B[i].real() * B[i].real();
            std::printf("gauge %d %8.0f ft: E(36..114) = %.3g\n", gauge, feet, std::sqrt(e));
        }
}
}  // namespace seltdata
