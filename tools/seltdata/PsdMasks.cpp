/*
 * Builds per-tone transmit PSD tables for the engine from breakpoint descriptions. Each mask is
 * sampled at tone t's frequency of 4.3125 x t kHz by interpolating in a straight line in dB over
 * log frequency and rounding to hundredths of a dB. Chosen tone ranges are then overwritten with
 * fixed values. BuildPsdMasks returns seven masks in a fixed order, the ADSL ones with 256 tones
 * and the ADSL2+ ones with 512.
 */
#include "tools/seltdata/PsdMasks.h"

#include <cmath>
#include <utility>

namespace seltdata {

namespace {

struct Breakpoint {
    double kHz;
    double dbm;
};

// Masks are straight lines in dB over log frequency between breakpoints; a repeated
// frequency marks a step. Below the first breakpoint the first level holds.
double maskAt(const std::vector<Breakpoint>& points, double kHz) {
    // Tone 0 (0 kHz) always lands here, as does any frequency at or below a mask's first
    // breakpoint.
    if (kHz <= points.front().kHz) return points.front().dbm;
    for (std::size_t i = 1; i < points.size(); ++i) {
        const Breakpoint& a = points[i - 1];
        const Breakpoint& b = points[i];
        // Uses the first segment whose end reaches kHz, so at a step's own frequency the level
        // before the step holds: downstream tone 32 is exactly 138 kHz and gets -44.2, not -36.5.
        if (kHz <= b.kHz) {
            if (b.kHz == a.kHz) return b.dbm;
            if (a.kHz <= 0.0) return a.dbm;
            // Example: ADSL upstream tone 3 is 12.9375 kHz, between (4, -92.5) and (25.875,
            // -34.5). The fraction ln 3.234 / ln 6.469 = 0.629 gives -92.5 + 58 x 0.629, about
            // -56.03.
            return a.dbm + (b.dbm - a.dbm) * std::log(kHz / a.kHz) / std::log(b.kHz / a.kHz);
        }
    }
    // Past the last breakpoint the last level holds.
    return points.back().dbm;
}

PsdMask build(const std::string& name, const std::string& comment, int tones, const std::vector<Breakpoint>& points,
              const std::vector<std::pair<std::pair<int, int>, double>>& pinned) {
    PsdMask m{name, comment, std::vector<double>(static_cast<std::size_t>(tones))};
    for (int t = 0; t < tones; ++t) m.dbmPerHz[t] = std::round(maskAt(points, 4.3125 * t) * 100.0) / 100.0;
    for (const auto& [range, value] : pinned)
        for (int t = range.first; t <= range.second && t < tones; ++t) m.dbmPerHz[t] = value;
    return m;
}

}  // namespace

std::vector<PsdMask> BuildPsdMasks() {
    std::vector<PsdMask> masks;
    // Each comment text holds a newline followed by "// ", so its second line is itself a comment
    // line.
    masks.push_back(build(
        "kPsdAdslUpstream",
        "ADSL over POTS upstream, G.992.1 Annex A: -97.5 to 4 kHz, +21.5 dB/octave to -34.5 at 25.875 kHz,\n"
        "// flat to 138 kHz, -48 dB/octave to -90 at 307 kHz; the device's values at tones 6, 33 and 64.",
        256, {{4, -97.5}, {4, -92.5}, {25.875, -34.5}, {138, -34.5}, {307, -90}, {1221, -90}},
        {{{6, 6}, -34.61}, {{7, 32}, -34.5}, {{33, 33}, -36.38}, {{64, 64}, -82.25}, {{100, 255}, -90}}));
    // The curve gives -44.2 at tone 32, the step's frequency, and the pin from tone 32 upward
    // lifts it to the in-band -36.5. The ADSL2+ downstream mask pins tone 32 to -44.2 instead.
    masks.push_back(build(
        "kPsdAdslDownstream",
        "ADSL over POTS downstream, G.992.1 Annex A: -97.5 to 4 kHz, rising to -72.5 at 80 kHz and\n"
        "// -44.2 at 138 kHz, -36.5 in band; the device's value at tone 6.",
        256, {{4, -97.5}, {4, -92.5}, {80, -72.5}, {138, -44.2}, {138, -36.5}, {1104, -36.5}},
        {{{0, 0}, -97.5}, {{6, 6}, -80.06}, {{32, 255}, -36.5}}));
    masks.push_back(build(
        "kPsdAdsl2PlusAnnexAUpstream",
        "ADSL2+ Annex A upstream, G.992.5: flat -34.5 from 25.875 to 138 kHz, -93.2 at 243 kHz,\n"
        "// -100 from 686 kHz.",
        512, {{4, -97.5}, {4, -92.5}, {25.875, -34.5}, {138, -34.5}, {243, -93.2}, {686, -100}, {5275, -100}},
        {{{6, 32}, -34.5}, {{33, 33}, -37.69}, {{100, 100}, -96.96}, {{255, 511}, -100}}));
    masks.push_back(build(
        "kPsdAdsl2PlusAnnexADownstream",
        "ADSL2+ Annex A downstream, G.992.5: -44.2 at 138 kHz, -36.5 to 1104 kHz, -46.5 at 1622 kHz,\n"
        "// -47.8 at 2208 kHz.",
        512,
        {{4, -97.5}, {4, -92.5}, {80, -72.5}, {138, -44.2}, {138, -36.5}, {1104, -36.5}, {1622, -46.5}, {2208, -47.8}},
        {{{32, 32}, -44.2}, {{33, 256}, -36.5}, {{300, 300}, -40.62}, {{511, 511}, -47.79}}));
    masks.push_back(build(
        "kPsdAdsl2PlusAnnexMUpstream",
        "ADSL2+ Annex M upstream (EU-64), G.992.5: -37.5 from 25.875 to 276 kHz, then -72 dB/octave\n"
        "// down to -100.",
        512, {{4, -97.5}, {4, -92.5}, {25.875, -37.5}, {276, -37.5}, {503.5, -100}, {5275, -100}},
        {{{6, 64}, -37.5}, {{100, 100}, -83.9}}));
    // Starts at 25.875 kHz with no step, so every tone up to tone 6 takes -90 from the curve
    // alone. The pin for tones 0 to 6 repeats that value.
    masks.push_back(build(
        "kPsdAdsl2PlusAnnexBUpstream",
        "ADSL2+ Annex B upstream, G.992.5: -90 to 25.875 kHz, rising to -34.5 at 116 kHz, flat to\n"
        "// 272 kHz, then -72 dB/octave down to -100.",
        512, {{25.875, -90}, {116.4375, -34.5}, {271.6875, -34.5}, {510, -100}, {5275, -100}},
        {{{0, 6}, -90}, {{27, 63}, -34.5}, {{64, 64}, -36.11}}));
    masks.push_back(build(
        "kPsdAdsl2PlusAnnexBMDownstream",
        "ADSL2+ Annex B and Annex M downstream, G.992.5: -90 to 114 kHz, rising to -36.5 at 259 kHz,\n"
        "// flat to 1104 kHz, -46.5 at 1622 kHz, -47.8 at 2208 kHz.",
        512, {{25.875, -90}, {113.6, -90}, {258.75, -36.5}, {1104, -36.5}, {1622, -46.5}, {2208, -47.8}},
        {{{0, 6}, -90}, {{33, 33}, -75.31}, {{60, 256}, -36.5}, {{511, 511}, -47.79}}));
    return masks;
}

}  // namespace seltdata
