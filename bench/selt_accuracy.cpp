// SELT accuracy on the field's loops: the analysis run on the simulated device's images of
// loops from 300 to 25,000 ft in small steps, over every mode and bandwidth it accepts and
// both Annex B plans, both gauges and both terminations, on the published cables, on cables
// whose primary constants spread as real plant does, on another published cable, with
// bridged taps, with gauge changes and at noise levels up to -50 dBm/Hz. Printed per setting
// and row: right, usable with the length off by more than max(5 %, 200 ft), usable with the
// wrong termination, usable beyond the method's range, unusable in range.
//
//   selt_accuracy [--step FEET] [--setting TEXT] [--rows variants|noise|all] [--threads N]
//                 [--list KIND]   (KIND: wrong, beyond, off, unusable, right: print each such loop)
//                 [--curves on]   (with --list or --dump: each loop's echo curve as well)
//                 [--dump FILE]   (every loop with its verdict before and after the evidence
//                                  was weighed, and the evidence, as CSV: setting, row, gauge,
//                                  feet, open, length shown, verdicts before and after, method,
//                                  then the fit of straight loops (SeltWork.h): noise per
//                                  sample, first sample and samples fitted, residual, far-end
//                                  energy, length (feet of the published L and C) and resistance share, the residuals of the other
//                                  termination, of a far end one window further and of a
//                                  reflection at a junction's level or none; before the far end, what
//                                  no reflection leaves, what the best junction leaves, its level and
//                                  place; where the loop departs from a straight one (the tap's
//                                  place and length, the gauge change's place, 0 for none); the
//                                  termination estimated (1 open, -1 shorted); why the evidence
//                                  refused it (SeltRefusal, 0: it did not))
//
// The random families (the guard is built on one half of their loops and measured on the other):
//
//   selt_accuracy --families N [--half A|B|both] [--setting TEXT] [--family TEXT] [--threads N]
//                 [--list KIND] [--dump FILE]
//
// (KIND as above, or "refused": right by the method alone, refused by the evidence; the dump:
// setting, family, half, draw, gauge, feet, open, noise, shaped, length shown, termination
// estimated, verdicts before and after, method, longest tap, then the fit's fields as above, why
// refused, and the loop.)
// draws N loops a half from each family (straight nominal loops; cable spread, R, L and C each
// within +/- 10 %; two or three sections of alternating gauge; one or two bridged taps of 50 to
// 2,000 ft, either gauge, anywhere), each at a noise from -140 to -70 dBm/Hz, flat or shaped,
// and runs each loop at every setting. Printed per setting, family and half: right, off, wrong,
// beyond, unusable in range, then the same for the method alone (before the evidence is weighed)
// and how many results the method alone read right the evidence refused; the tap family once
// more for loops whose taps are all 300 ft or shorter. Draw i of a family is the same loop in
// every setting and run; even draws are the tuning half (A), odd ones the held-out half (B).
//
// It measures; it does not judge. The accuracy test holds the goals.
#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "dialogs/diagnostics/engine/SeltEvidence.h"
#include "dialogs/diagnostics/engine/Seltapi.h"
#include "tools/devicesim/SeltFieldLoops.h"

namespace {

using seltsim::Verdict;

struct Row {
    std::string name;
    seltsim::FieldKind kind;
    double noise;
};

std::vector<Row> rowsOf(const std::string& which) {
    std::vector<Row> rows;
    if (which != "noise")
        for (const seltsim::FieldVariant& v : seltsim::FieldVariants()) rows.push_back({v.name, v.kind, -140.0});
    if (which != "variants")
        for (const double n : {-120.0, -100.0, -90.0, -80.0, -70.0, -60.0, -50.0})
            rows.push_back({"nominal at " + std::to_string(static_cast<int>(n)) + " dBm/Hz", seltsim::FieldKind::Nominal, n});
    return rows;
}

// The margin curves play no part in length and termination; the sweep leaves them out.
void noMargins(const double*, const double*, const double*, int, int, double, double* margins) {
    std::fill(margins, margins + 300, 0.0);
}

// The fit of straight loops, as both dumps write it (SeltWork.h).
void dumpFit(FILE* dump, const selt::SeltEvidence& e) {
    std::fprintf(dump, ",%g,%d,%d,%g,%g,%g,%g,%g,%g,%g,%g,%g,%g,%g", e.fitNoise, e.fitFirst, e.fitSamples,
                 e.fitResidual, e.fitEnergy, e.fitFeet, e.fitResistance, e.otherEndResidual, e.furtherResidual,
                 e.weakerResidual, e.beforeResidual, e.junctionResidual, e.junctionLevel, e.junctionFeet);
}

struct Counts {
    int loops = 0;
    int verdicts[5] = {};
};


// --- The random families -------------------------------------------------------------------

struct FamilyCounts {
    int loops = 0;
    int after[5] = {};
    int before[5] = {};
    int refusedRight = 0;  // read right by the method alone, refused by the evidence
};

void addCounts(FamilyCounts& into, const FamilyCounts& c) {
    into.loops += c.loops;
    for (int k = 0; k < 5; ++k) {
        into.after[k] += c.after[k];
        into.before[k] += c.before[k];
    }
    into.refusedRight += c.refusedRight;
}

void printFamilyRow(const char* setting, const std::string& row, const FamilyCounts& c) {
    std::printf("%-22s %-30s %6d %6d %6d %6d %6d %6d | %6d %6d %6d %6d %6d | %6d\n", setting, row.c_str(), c.loops,
                c.after[0], c.after[1], c.after[2], c.after[3], c.after[4], c.before[0], c.before[1], c.before[2],
                c.before[3], c.before[4], c.refusedRight);
}

int runFamilies(int perHalf, const std::string& half, const std::string& only, const std::string& familyOnly,
                unsigned threads, const std::string& list, FILE* dump, const selt::SeltKernels& kernels) {
    std::printf("%-22s %-30s %6s %6s %6s %6s %6s %6s | %6s %6s %6s %6s %6s | %6s\n", "setting", "family, half", "count",
                "right", "off", "wrong", "beyond", "unus.", "right", "off", "wrong", "beyond", "unus.", "refused");
    std::printf("%-22s %-30s %6s %41s | %34s |\n", "", "", "", "with the evidence weighed", "the method alone");
    std::mutex printing;
    std::vector<bool> halves;
    if (half != "B") halves.push_back(false);
    if (half != "A") halves.push_back(true);
    for (const seltsim::FieldSetting& setting : seltsim::FieldSettings()) {
        if (!only.empty() && std::string(setting.name).find(only) == std::string::npos) continue;
        for (const seltsim::FieldFamilyName& family : seltsim::FieldFamilies()) {
            if (!familyOnly.empty() && std::string(family.name).find(familyOnly) == std::string::npos) continue;
            for (const bool heldOut : halves) {
                std::vector<int> indices;
                for (int i = 0; i < 2 * perHalf; ++i)
                    if ((i % 2 == 1) == heldOut) indices.push_back(i);
                FamilyCounts all, shortTaps;
                std::atomic<std::size_t> next{0};
                std::vector<std::thread> pool;
                for (unsigned t = 0; t < threads; ++t) {
                    pool.emplace_back([&] {
                        FamilyCounts mine, mineShort;
                        for (std::size_t j; (j = next++) < indices.size();) {
                            const int index = indices[j];
                            const seltsim::FieldDraw d = seltsim::DrawFieldLoop(family.family, index);
                            const double feet = d.loop.LengthFeet();
                            const std::string image = seltsim::FieldImage(setting, d.gauge, d.loop, d.noiseDbmPerHz,
                                                                          d.noiseSeed, d.noiseShape);
                            selt::SeltResultRecord out;
                            const selt::SeltAnalysis a = selt::AnalyzeSeltImageInto(
                                reinterpret_cast<const std::uint8_t*>(image.data()),
                                static_cast<std::uint16_t>(image.size()), {}, out, kernels);
                            const Verdict v = seltsim::Judge(setting, feet, d.loop.open, out.Termination, out.LengthFeet);
                            const double t = a.work.estimatedTermination;
                            const int estimated = t == 1.0 ? 0 : (t == -1.0 ? 1 : 2);
                            // The method alone: its termination, and the packing's own rule past 10,000 ft.
                            const int packed = estimated != 2 && out.LengthFeet > 10000 ? 6 : estimated;
                            const Verdict v0 = seltsim::Judge(setting, feet, d.loop.open, packed, out.LengthFeet);
                            FamilyCounts one;
                            one.loops = 1;
                            one.after[static_cast<int>(v)] = 1;
                            one.before[static_cast<int>(v0)] = 1;
                            one.refusedRight = v0 == Verdict::Right && v == Verdict::UnusableInRange;
                            addCounts(mine, one);
                            if (d.longestTapFeet > 0.0 && d.longestTapFeet <= 300.0) addCounts(mineShort, one);
                            const bool listed = (list == "wrong" && v == Verdict::WrongEnd) ||
                                                (list == "beyond" && v == Verdict::BeyondRange) ||
                                                (list == "off" && v == Verdict::LengthOff) ||
                                                (list == "unusable" && v == Verdict::UnusableInRange) ||
                                                (list == "refused" && one.refusedRight) ||
                                                (list == "right" && v == Verdict::Right);
                            if (listed || dump) {
                                std::lock_guard<std::mutex> lock(printing);
                                const selt::SeltEvidence& e = a.work.evidence;
                                if (listed)
                                    std::printf("    %s, %s %c%d: %s at %.0f dBm/Hz %s, %s -> %d ft %s (method alone %s)\n",
                                                setting.name, family.name, heldOut ? 'B' : 'A', index,
                                                seltsim::DescribeLoop(d.loop).c_str(), d.noiseDbmPerHz,
                                                d.noiseShape == seltsim::NoiseShape::Flat ? "flat" : "shaped",
                                                d.gauge == 2 ? "26 AWG declared" : "24 AWG declared", out.LengthFeet,
                                                out.Termination == 0 ? "open" : out.Termination == 1 ? "short" : "unusable",
                                                seltsim::VerdictName(v0));
                                if (dump) {
                                    std::fprintf(dump, "\"%s\",%s,%c,%d,%d,%.0f,%d,%g,%d,%d,%g,%d,%d,%d,%g", setting.name,
                                                 family.name, heldOut ? 'B' : 'A', index, d.gauge, feet, d.loop.open,
                                                 d.noiseDbmPerHz, d.noiseShape != seltsim::NoiseShape::Flat,
                                                 out.LengthFeet, t, static_cast<int>(v0), static_cast<int>(v),
                                                 static_cast<int>(e.method), d.longestTapFeet);
                                    dumpFit(dump, e);
                                    std::fprintf(dump, ",%d,\"%s\"\n", static_cast<int>(selt::WhyRefused(e)),
                                                 seltsim::DescribeLoop(d.loop).c_str());
                                }
                            }
                        }
                        std::lock_guard<std::mutex> lock(printing);
                        addCounts(all, mine);
                        addCounts(shortTaps, mineShort);
                    });
                }
                for (std::thread& t : pool) t.join();
                const std::string row = std::string(family.name) + (heldOut ? ", B" : ", A");
                printFamilyRow(setting.name, row, all);
                if (family.family == seltsim::FieldFamily::BridgedTaps)
                    printFamilyRow(setting.name, std::string("  taps of 300 ft or less") + (heldOut ? ", B" : ", A"),
                                   shortTaps);
                std::fflush(stdout);
            }
        }
    }
    if (dump) std::fclose(dump);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    double step = 100.0;
    int families = 0;
    std::string only, rowsWhich = "all", list, half = "both", familyOnly;
    bool curves = false;
    FILE* dump = nullptr;
    unsigned threads = std::max(1u, std::thread::hardware_concurrency());
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string a = argv[i];
        if (a == "--step") step = std::max(10.0, std::atof(argv[i + 1]));
        else if (a == "--setting") only = argv[i + 1];
        else if (a == "--rows") rowsWhich = argv[i + 1];
        else if (a == "--threads") threads = static_cast<unsigned>(std::max(1, std::atoi(argv[i + 1])));
        else if (a == "--list") list = argv[i + 1];
        else if (a == "--curves") curves = std::string(argv[i + 1]) == "on";
        else if (a == "--dump") dump = std::fopen(argv[i + 1], "w");
        else if (a == "--families") families = std::max(1, std::atoi(argv[i + 1]));
        else if (a == "--half") half = argv[i + 1];
        else if (a == "--family") familyOnly = argv[i + 1];
    }
    const selt::SeltKernels kernels{selt::DefaultKernels().dftReal, selt::DefaultKernels().idftRealPart, &noMargins};
    if (families > 0) return runFamilies(families, half, only, familyOnly, threads, list, dump, kernels);
    const std::vector<Row> rows = rowsOf(rowsWhich);
    std::vector<double> lengths;
    for (double L = 300.0; L <= 25000.0; L += step) lengths.push_back(L);

    std::printf("%-22s %-26s %6s %6s %6s %6s %6s %6s\n", "setting", "loops", "count", "right", "off", "wrong",
                "beyond", "unus.");
    std::mutex printing;
    for (const seltsim::FieldSetting& setting : seltsim::FieldSettings()) {
        if (!only.empty() && std::string(setting.name).find(only) == std::string::npos) continue;
        for (const Row& row : rows) {
            struct Job {
                int gauge;
                bool open;
                double feet;
            };
            std::vector<Job> jobs;
            for (const int gauge : {2, 3})
                if (seltsim::VariantHasGauge(row.kind, gauge))
                    for (const bool open : {true, false})
                        for (const double L : lengths) jobs.push_back({gauge, open, L});
            Counts counts;
            std::atomic<std::size_t> next{0};
            std::vector<std::thread> pool;
            for (unsigned t = 0; t < threads; ++t) {
                pool.emplace_back([&] {
                    Counts mine;
                    for (std::size_t j; (j = next++) < jobs.size();) {
                        const Job& job = jobs[j];
                        // Each loop's draws come from its own place in the sweep.
                        std::mt19937 random(static_cast<std::uint32_t>(j * 7919 + job.gauge * 13 + job.open));
                        const seltsim::Loop loop = seltsim::FieldLoop(row.kind, job.gauge, job.feet, job.open, random);
                        const seltsim::LoopShape shape = seltsim::ShapeOf(loop);
                        const std::string image =
                            seltsim::FieldImage(setting, job.gauge, loop, row.noise, static_cast<std::uint32_t>(random()));
                        selt::SeltResultRecord out;
                        // Into a result block of its own: the analysis keeps no other state.
                        const selt::SeltAnalysis a = selt::AnalyzeSeltImageInto(
                            reinterpret_cast<const std::uint8_t*>(image.data()), static_cast<std::uint16_t>(image.size()),
                            {}, out, kernels);
                        const Verdict v = seltsim::Judge(setting, job.feet, job.open, out.Termination, out.LengthFeet);
                        if (dump) {
                            const double t = a.work.estimatedTermination;
                            const int before = t == 1.0 ? 0 : (t == -1.0 ? 1 : 2);
                            const Verdict v0 = seltsim::Judge(setting, job.feet, job.open, before, out.LengthFeet);
                            const selt::SeltEvidence& e = a.work.evidence;
                            std::lock_guard<std::mutex> lock(printing);
                            std::fprintf(dump, "\"%s\",%s,%d,%.0f,%d,%d,%d,%d,%d", setting.name, row.name.c_str(),
                                         job.gauge, job.feet, job.open, out.LengthFeet, static_cast<int>(v0),
                                         static_cast<int>(v), static_cast<int>(e.method));
                            dumpFit(dump, e);
                            std::fprintf(dump, ",%.0f,%.0f,%.0f,%g,%d", shape.tapAt, shape.tapFeet, shape.changeAt, t,
                                         static_cast<int>(selt::WhyRefused(e)));
                            if (curves)
                                for (const double x : a.work.echoCurve) std::fprintf(dump, ",%.4g", x);
                            std::fprintf(dump, "\n");
                        }
                        ++mine.loops;
                        ++mine.verdicts[static_cast<int>(v)];
                        const bool listed = (list == "wrong" && v == Verdict::WrongEnd) ||
                                            (list == "beyond" && v == Verdict::BeyondRange) ||
                                            (list == "off" && v == Verdict::LengthOff) ||
                                            (list == "unusable" && v == Verdict::UnusableInRange) ||
                                            (list == "right" && v == Verdict::Right);
                        if (listed) {
                            std::lock_guard<std::mutex> lock(printing);
                            std::printf("    %s, %s, %d AWG, %.0f ft %s -> %d ft %s", setting.name, row.name.c_str(),
                                        job.gauge == 2 ? 26 : 24, job.feet, job.open ? "open" : "short",
                                        out.LengthFeet, out.Termination == 0 ? "open" : out.Termination == 1 ? "short" : "unusable");
                            if (shape.tapFeet > 0.0) std::printf(" (a %.0f ft tap at %.0f ft)", shape.tapFeet, shape.tapAt);
                            if (shape.changeAt > 0.0) std::printf(" (the gauge changes at %.0f ft)", shape.changeAt);
                            std::printf("\n");
                            if (curves) {
                                std::printf("      echo:");
                                for (const double x : a.work.echoCurve) std::printf(" %.3g", x);
                                std::printf("\n");
                            }
                        }
                    }
                    std::lock_guard<std::mutex> lock(printing);
                    counts.loops += mine.loops;
                    for (int k = 0; k < 5; ++k) counts.verdicts[k] += mine.verdicts[k];
                });
            }
            for (std::thread& t : pool) t.join();
            std::printf("%-22s %-26s %6d %6d %6d %6d %6d %6d\n", setting.name, row.name.c_str(), counts.loops,
                        counts.verdicts[0], counts.verdicts[1], counts.verdicts[2], counts.verdicts[3], counts.verdicts[4]);
            std::fflush(stdout);
        }
    }
    if (dump) std::fclose(dump);
    return 0;
}
