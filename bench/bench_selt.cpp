// One full SELT analysis of a 17,672-byte image on each path, the engine as built against
// two references kept here, both with the pass-by-pass margin search for each of the 600
// target rates: the literal method (direct 4,095-point DFTs from cosine and sine tables, the
// table index reduced modulo 4,095 at every step) and a direct DFT that steps its table
// index instead (add k, wrap once). All run in the same process; the results are compared
// before timing, and the speed-up is stated against the faster reference.

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <numbers>
#include <string>
#include <vector>

#include "dialogs/diagnostics/engine/Seltapi.h"
#include "tools/devicesim/SeltImageGenerator.h"

namespace {

using selt::Complex;

// --- The literal method ----------------------------------------------------------------

struct TrigTables {
    // cosine[m] holds cos(2πm/N) and minusSine[m] holds −sin(2πm/N), so an index m = (k·n) mod N
    // picks out the twiddle e^(−2πi·kn/N) with no trigonometry inside the transforms.
    std::vector<double> cosine, minusSine;
    explicit TrigTables(std::size_t N) : cosine(N), minusSine(N) {
        for (std::size_t m = 0; m < N; ++m) {
            cosine[m] = std::cos(2.0 * std::numbers::pi * static_cast<double>(m) / static_cast<double>(N));
            minusSine[m] = -std::sin(2.0 * std::numbers::pi * static_cast<double>(m) / static_cast<double>(N));
        }
    }
};

// The table is built once, on first use, and every kernel in this file reads it whatever N it is
// given; their indices stay below N, so they hold only for N up to 4,095.
const TrigTables& tables4095() {
    static const TrigTables t(4095);
    return t;
}

// Uses only the real part of each input sample, and does about N² multiply-adds per output pair:
// for N = 4,095, roughly 16.8 million each for re and im.
void literalDftReal(Complex* out, const Complex* in, std::size_t N) {
    const TrigTables& t = tables4095();
    for (std::size_t k = 0; k < N; ++k) {
        double re = 0.0, im = 0.0;
        for (std::size_t n = 0; n < N; ++n) {
            // k·n is at most 4,094 × 4,094 = 16,760,836 and cannot overflow; for example, k = 2
            // and n = 2,048 give 4,096 % 4,095 = 1.
            const std::size_t m = (k * n) % N;
            re += in[n].real() * t.cosine[m];
            im += in[n].real() * t.minusSine[m];
        }
        out[k] = Complex(re, im);
    }
}

// The caller's input is left conjugated after the call.
void literalIdftRealPart(double* out, Complex* in, std::size_t N) {
    const TrigTables& t = tables4095();
    // The input is conjugated in place; the sum is the real part of the inverse transform
    // of the input as it was: Re in cos + Im in (-sin), with Im taken before conjugation.
    for (std::size_t k = 0; k < N; ++k) in[k] = std::conj(in[k]);
    for (std::size_t n = 0; n < N; ++n) {
        double s = 0.0;
        for (std::size_t k = 0; k < N; ++k) {
            const std::size_t m = (k * n) % N;
            s += in[k].real() * t.cosine[m] + (-in[k].imag()) * t.minusSine[m];
        }
        // The division by N is the inverse transform's scale factor.
        out[n] = s / static_cast<double>(N);
    }
}

// The same sums with the table index stepped: m advances by k (or n) and wraps once.
void steppedDftReal(Complex* out, const Complex* in, std::size_t N) {
    const TrigTables& t = tables4095();
    for (std::size_t k = 0; k < N; ++k) {
        double re = 0.0, im = 0.0;
        // m tracks (k·n) mod N: it is 0 at n = 0, and since k < N, m + k stays below 2N, so one
        // subtraction brings it back into range. With k = 4,000 and m = 3,000, the next m is 7,000
        // − 4,095 = 2,905.
        std::size_t m = 0;
        for (std::size_t n = 0; n < N; ++n) {
            re += in[n].real() * t.cosine[m];
            im += in[n].real() * t.minusSine[m];
            m += k;
            if (m >= N) m -= N;
        }
        out[k] = Complex(re, im);
    }
}

// Gives the same sum as literalIdftRealPart, including the in-place conjugation, with m advanced
// by n for each k instead of recomputed by modulo.
void steppedIdftRealPart(double* out, Complex* in, std::size_t N) {
    const TrigTables& t = tables4095();
    for (std::size_t k = 0; k < N; ++k) in[k] = std::conj(in[k]);
    for (std::size_t n = 0; n < N; ++n) {
        double s = 0.0;
        std::size_t m = 0;
        for (std::size_t k = 0; k < N; ++k) {
            s += in[k].real() * t.cosine[m] + (-in[k].imag()) * t.minusSine[m];
            m += n;
            if (m >= N) m -= N;
        }
        out[n] = s / static_cast<double>(N);
    }
}

// Searches for the margin m at which the summed bits, times 4,000, first exceed target. Each
// tone's bits come from its SNR less m and 9.9; bits below minimumBits count as zero, and bits
// above 15 count as 15.
double literalEstimateCapacity(const double* mask, const double* lineGain, const double* noise, double target,
                               int first, int count, double minimumBits) {
    double m = 20.0;
    bool coarse = true;
    int i = 1;
    while (i <= 200) {
        double sum = 0.0;
        for (int t = first; t < first + count; ++t) {
            const double snr = mask[t] - 3.5 + lineGain[t] - noise[t];
            double b = std::log2(1.0 + std::pow(10.0, (snr - m - 9.9) / 10.0));
            if (b < minimumBits) b = 0.0;
            if (b > 15.0) b = 15.0;
            sum += b;
        }
        const double rate = 4000.0 * sum;
        // While coarse, the margin rises by 10 per pass until the rate falls to target or below.
        // From then on it falls by 1 per pass, and the first rate above target ends the search.
        // For example, 20 → 30 (rate now too low) → 29 → 28, stopping at the first of these that
        // exceeds target.
        if (rate > target && coarse) {
            m += 10.0;
            i += 2;
        } else if (rate > target) {
            break;
        } else {
            coarse = false;
            m -= 1.0;
            i += 1;
        }
    }
    // If the rate never exceeds target, only fine steps run and the 200-pass cap ends them at m =
    // 20 − 200 = −180.
    return m;
}

// margins must hold 300 entries: targets 100,000, 200,000, …, 30,000,000.
void literalMarginCurve(const double* mask, const double* lineGain, const double* noise, int first, int count,
                        double minimumBits, double* margins) {
    for (int i = 0; i < 300; ++i)
        margins[i] = literalEstimateCapacity(mask, lineGain, noise, (i + 1) * 100000.0, first, count, minimumBits);
}

// Both reference sets share the same margin search, so their timings differ only in their
// transforms.
const selt::SeltKernels kLiteral{&literalDftReal, &literalIdftRealPart, &literalMarginCurve};
const selt::SeltKernels kStepped{&steppedDftReal, &steppedIdftRealPart, &literalMarginCurve};

// --- The images ------------------------------------------------------------------------

struct Path {
    const char* name;
    seltsim::SeltImageSpec spec;
};

// Fields not set here keep the values of a value-initialized spec, and all four paths use a noise
// floor of −130.
std::vector<Path> paths() {
    std::vector<Path> p(4);
    p[0].name = "EchoPeak";  // mode 1, no equalizer
    p[0].spec.gauge = 3;
    p[0].spec.lengthFeet = 7000;
    p[0].spec.bandwidthCode = 0x88;
    p[0].spec.mode = 1;
    p[1].name = "EchoPeakEqualizer";  // mode 16: equalizer EQ1
    p[1].spec.gauge = 2;
    p[1].spec.lengthFeet = 5000;
    p[1].spec.bandwidthCode = 0x81;
    p[1].spec.mode = 16;
    p[2].name = "AnnexB26Awg";
    p[2].spec.gauge = 2;
    p[2].spec.lengthFeet = 3000;
    p[2].spec.bandwidthCode = 0x08;
    p[2].spec.bandPlanByte = 0x30;
    p[3].name = "AnnexB24AwgTwoStages";
    p[3].spec.gauge = 3;
    p[3].spec.lengthFeet = 6000;
    p[3].spec.bandwidthCode = 0x08;
    p[3].spec.bandPlanByte = 0x20;
    for (Path& x : p) x.spec.noiseDbmPerHz = -130.0;
    return p;
}

// The size is cast to 16 bits, so an image must be shorter than 65,536 bytes.
selt::SeltAnalysis run(const std::string& image, const selt::SeltKernels& kernels, selt::SeltResultRecord& out) {
    return selt::AnalyzeSeltImageInto(reinterpret_cast<const std::uint8_t*>(image.data()),
                                      static_cast<std::uint16_t>(image.size()), {}, out, kernels);
}

// The allowed difference scales with the largest magnitude in b: with max |b| = 2.0 and tolerance
// 1e-9, each element may differ by up to 2e-9. The 1e-300 floor applies only when every element of
// b is zero.
bool relativelyEqual(const selt::Vector& a, const selt::Vector& b, double tolerance) {
    if (a.size() != b.size()) return false;
    double scale = 0.0;
    for (double v : b) scale = std::max(scale, std::fabs(v));
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::fabs(a[i] - b[i]) > tolerance * std::max(scale, 1e-300)) return false;
    return true;
}

// Ours and a reference give the same answer on every path.
bool resultsAgree(const Path& path, const std::string& image, const selt::SeltKernels& reference, const char* name) {
    selt::SeltResultRecord fast, literal;
    const selt::SeltAnalysis a = run(image, selt::DefaultKernels(), fast);
    const selt::SeltAnalysis b = run(image, reference, literal);
    bool same = a.rc == 0 && b.rc == 0;
    same = same && a.work.lengthFeet == b.work.lengthFeet && a.work.terminationValue == b.work.terminationValue;
    same = same && a.work.upstreamMargin == b.work.upstreamMargin && a.work.downstreamMargin == b.work.downstreamMargin;
    same = same && relativelyEqual(a.work.echoCurve, b.work.echoCurve, 1e-9);
    same = same && fast.LengthFeet == literal.LengthFeet && fast.Termination == literal.Termination &&
           fast.UpstreamKbps == literal.UpstreamKbps && fast.DownstreamKbps == literal.DownstreamKbps;
    for (int i = 0; i < 300; ++i)
        same = same && fast.UpstreamMarginCurve[i] == literal.UpstreamMarginCurve[i] &&
               fast.DownstreamMarginCurve[i] == literal.DownstreamMarginCurve[i];
    std::printf("%-22s length %.1f ft (%s %.1f), termination %d, capacity %d/%d kbit/s: %s\n", path.name,
                a.work.lengthFeet, name, b.work.lengthFeet, fast.Termination, fast.UpstreamKbps, fast.DownstreamKbps,
                same ? "results equal" : "RESULTS DIFFER");
    return same;
}

// Records each iteration run's real time in seconds under its benchmark name, then prints as the
// console reporter does. For example, 12.5 in milliseconds divided by 1,000 gives 0.0125 s.
// Aggregate rows are not recorded, and a repeated name keeps its last run.
class TimeCollector : public benchmark::ConsoleReporter {
public:
    std::map<std::string, double> seconds;
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& r : runs)
            if (r.run_type == Run::RT_Iteration)
                seconds[r.benchmark_name()] = r.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(r.time_unit);
        ConsoleReporter::ReportRuns(runs);
    }
};

}  // namespace

int main(int argc, char** argv) {
    const std::vector<Path> all = paths();
    std::vector<std::string> images;
    bool agree = true;
    // images is filled completely before the registration loop below, so the references the
    // benchmark lambdas capture stay valid while they run.
    for (const Path& p : all) {
        images.push_back(seltsim::MakeSeltImage(p.spec));
        // resultsAgree is called before the && so that every comparison runs and prints, even
        // after one has failed.
        agree = resultsAgree(p, images.back(), kLiteral, "literal") && agree;
        agree = resultsAgree(p, images.back(), kStepped, "stepped") && agree;
    }
    for (std::size_t i = 0; i < all.size(); ++i) {
        const std::string& image = images[i];
        benchmark::RegisterBenchmark((std::string(all[i].name) + "/ours").c_str(), [&image](benchmark::State& state) {
            selt::SeltResultRecord out;
            for (auto _ : state) benchmark::DoNotOptimize(run(image, selt::DefaultKernels(), out).rc);
        })->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark((std::string(all[i].name) + "/literal").c_str(), [&image](benchmark::State& state) {
            selt::SeltResultRecord out;
            for (auto _ : state) benchmark::DoNotOptimize(run(image, kLiteral, out).rc);
        })->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark((std::string(all[i].name) + "/stepped").c_str(), [&image](benchmark::State& state) {
            selt::SeltResultRecord out;
            for (auto _ : state) benchmark::DoNotOptimize(run(image, kStepped, out).rc);
        })->Unit(benchmark::kMillisecond);
    }
    // Initialize comes after registration so that a benchmark filter on the command line also
    // applies to the benchmarks registered above.
    benchmark::Initialize(&argc, argv);
    TimeCollector reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("\nspeed-up of ours over the faster reference (goal: 20 or more):\n");
    for (const Path& p : all) {
        const std::string base = p.name;
        const auto ours = reporter.seconds.find(base + "/ours");
        const auto literal = reporter.seconds.find(base + "/literal");
        const auto stepped = reporter.seconds.find(base + "/stepped");
        // A path is skipped unless all three of its timings were recorded, for example when a
        // filter left some of them out.
        if (ours == reporter.seconds.end() || ours->second <= 0) continue;
        if (literal == reporter.seconds.end() || stepped == reporter.seconds.end()) continue;
        const bool steppedFaster = stepped->second < literal->second;
        // The speed-up is the faster reference's time divided by ours: 400 ms against 16 ms prints
        // 25.0 x.
        const double reference = steppedFaster ? stepped->second : literal->second;
        std::printf("  %-22s %6.1f x  (%.2f ms against %.1f ms, the %s reference; literal %.1f ms, stepped %.1f ms)\n",
                    p.name, reference / ours->second, ours->second * 1e3, reference * 1e3,
                    steppedFaster ? "stepped" : "literal", literal->second * 1e3, stepped->second * 1e3);
    }
    benchmark::Shutdown();
    // The exit status reflects only the result comparisons, not whether the speed-up goal was met.
    return agree ? 0 : 1;
}
