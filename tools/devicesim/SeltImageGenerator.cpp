/*
 * Synthesises the byte image the device writes after a SELT measurement, and the echo models
 * behind it. MakeSeltImage derives a MeasurementSetting from the spec's trailer codes and gets the
 * recorded echo of the loop from RecordedEcho. It then writes the echo samples, the per-tone
 * quiet-line noise and the trailer into one string. The other functions expose parts of the same
 * model: cable constants, tone frequencies, interpolated receive gain, near-end echo per hybrid,
 * the front-end equalizer, and straight-loop responses with and without the no-loop echo.
 */
#include "tools/devicesim/SeltImageGenerator.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <random>

namespace seltsim {

namespace {

using Complex = std::complex<double>;

// Bytes before the trailer; the 256 five-byte noise values starting at 16384 end exactly here.
constexpr std::size_t kBodyLength = 17664;

ProbeSetting hybridSettingOf(int hybrid) {
    // BG1 mode 3 at 256; BG2..BG4 the equalised path at 256, 1,024, 2,048; BG5..BG7 mode 1 at
    // 256, 2,048, 1,024; then the Annex B hybrid.
    static constexpr ProbeSetting kSettings[8] = {
        {256, 3, false}, {256, 16, false}, {1024, 16, false}, {2048, 16, false},
        {256, 1, false}, {2048, 1, false}, {1024, 1, false},  {2048, 1, true},
    };
    // Out-of-range hybrids clamp, so -1 reads entry 0 and 9 reads entry 7.
    return kSettings[std::clamp(hybrid, 0, 7)];
}

}  // namespace

CableAtFrequency CableAt(int gauge, double f) {
    const CableSecondary c = SecondaryConstants(gauge, f);
    return {c.z0, c.gammaPerFoot};
}

// Tone 0 is taken at 1000 Hz; tone 10 is 43125 Hz.
double ToneFrequency(int tone) { return tone == 0 ? 1000.0 : 4312.5 * tone; }

double ReceiveGainDb(int tone) {
    // The transformer's low-frequency resonance over the first tones, then the receive
    // filter's slow roll-off and the anti-alias filter's rise near the band edge.
    static constexpr std::array<std::pair<int, double>, 9> anchors{{
        {0, -49.743}, {1, -61.015}, {2, -55.858}, {3, -52.422}, {8, -48.89},
        {64, -55.0},  {128, -64.0}, {230, -76.39}, {255, -70.874},
    }};
    // Interpolates linearly between the surrounding anchors after clamping: tone 100 lies between
    // 64 and 128 and gives -55 + (-9) * 36 / 64 = -60.0625 dB.
    tone = std::clamp(tone, 0, 255);
    for (std::size_t i = 1; i < anchors.size(); ++i) {
        if (tone <= anchors[i].first) {
            const auto [t0, g0] = anchors[i - 1];
            const auto [t1, g1] = anchors[i];
            return g0 + (g1 - g0) * (tone - t0) / static_cast<double>(t1 - t0);
        }
    }
    return anchors.back().second;
}

// Returns zero outside the hybrid and sample ranges. The table is built once, on the first call,
// as the mean of the no-loop echo for gauges 2 and 3.
double NearEndEcho(int hybrid, int n) {
    if (hybrid < 0 || hybrid > 7 || n < 0 || n >= kEchoLength) return 0.0;
    static const std::vector<std::vector<double>> responses = [] {
        std::vector<std::vector<double>> r(8);
        for (int h = 0; h < 8; ++h) {
            const std::vector<double> a = EchoPathImpulse(hybridSettingOf(h), nullptr, 2);
            const std::vector<double> b = EchoPathImpulse(hybridSettingOf(h), nullptr, 3);
            r[h].resize(kEchoLength);
            for (int i = 0; i < kEchoLength; ++i) r[h][i] = 0.5 * (a[i] + b[i]);
        }
        return r;
    }();
    return responses[hybrid][n];
}

ProbeSetting HybridSetting(int hybrid) { return hybridSettingOf(hybrid); }

// Wraps k into 0..kEchoLength-1, so -1 reads as kEchoLength-1, and upper bins return the conjugate
// of their mirror bin. Bin 0 is a real constant, and `which` outside 0..2 gives 1 at every bin.
std::complex<double> FrontEndEqualizer(int which, int k) {
    if (which < 0 || which > 2) return 1.0;
    static constexpr int kBandwidths[3] = {256, 1024, 2048};
    static constexpr double kDc[3] = {0.9893662410412, 0.98623111624345, 0.98859431263515};
    k %= kEchoLength;
    if (k < 0) k += kEchoLength;
    if (k == 0) return kDc[which];
    if (k > kEchoLength / 2) return std::conj(FrontEndEqualizer(which, kEchoLength - k));
    // The first bin of the 256 equalizer as the device's calibration states it.
    if (which == 0 && k == 1) return Complex(0.9706, -0.1931);
    const Complex delay = std::polar(1.0, -2.0 * std::numbers::pi * k * kEqualizerDelay / kEchoLength);
    return delay / EqualizedPathDistortion(kBandwidths[which], k);
}

ProbeSetting ProbeSettingOf(const MeasurementSetting& s) { return ProbeSetting{s.bandwidth, s.mode, s.annexB}; }

// Subtracting the response with no loop leaves only the part the loop contributes.
std::vector<double> FarEndResponse(const MeasurementSetting& setting, double lengthFeet, bool open) {
    const Loop loop = StraightLoop(setting.gauge, lengthFeet, open);
    std::vector<double> r = EchoPathImpulse(ProbeSettingOf(setting), &loop, setting.gauge);
    const std::vector<double> endless = EchoPathImpulse(ProbeSettingOf(setting), nullptr, setting.gauge);
    for (int n = 0; n < kEchoLength; ++n) r[n] -= endless[n];
    return r;
}

std::vector<double> EchoPathResponse(const MeasurementSetting& setting, double lengthFeet, bool open) {
    const Loop loop = StraightLoop(setting.gauge, lengthFeet, open);
    return EchoPathImpulse(ProbeSettingOf(setting), &loop, setting.gauge);
}

MeasurementSetting SettingFor(const SeltImageSpec& spec) {
    MeasurementSetting s;
    // Any gauge other than 3 is treated as 2.
    s.gauge = spec.gauge == 3 ? 3 : 2;
    s.mode = spec.mode;
    // Code 0x84 gives 4 * 256 = 1024 and, from bit 0x80, plan 0x8000, so annexB is false. Code
    // 0x04 with plan byte 0x30 and at least 7 trailer bytes gives plan 0x3000, so annexB is true.
    s.bandwidth = (spec.bandwidthCode & 0x3F) * 256;
    std::uint16_t bandPlan = spec.trailerBytes >= 7 ? static_cast<std::uint16_t>(spec.bandPlanByte << 8) : 0x8000;
    if (spec.bandwidthCode & 0x40)
        bandPlan = 0x4000;
    else if (spec.bandwidthCode & 0x80)
        bandPlan = 0x8000;
    s.annexB = bandPlan == 0x2000 || bandPlan == 0x3000;
    return s;
}

std::string MakeSeltImage(const SeltImageSpec& spec) {
    const MeasurementSetting setting = SettingFor(spec);
    // An empty section list means a straight loop of the spec's gauge, length and end.
    const Loop loop = spec.loop.sections.empty() ? StraightLoop(setting.gauge, spec.lengthFeet, spec.open) : spec.loop;
    const std::vector<double> echo = RecordedEcho(ProbeSettingOf(setting), loop, LineNoise{spec.noiseDbmPerHz, spec.seed, spec.noiseShape});

    // The quiet-line noise values draw from their own stream of the same seed.
    std::mt19937 random(spec.seed ^ 0x5E17u);
    std::normal_distribution<double> gauss(0.0, 1.0);
    const double gain = spec.gainSelector <= 18 ? std::pow(10.0, 0.04) : 1.0;
    // For example, scaleWord 3 with a gain selector above 18 gives 2^15 * 2 * 2 = 131072 counts
    // per unit.
    const double countsPerUnit = std::ldexp(1.0, 15) * 2.0 * (static_cast<double>(spec.scaleWord) - 1.0) / gain;

    std::string image(kBodyLength + static_cast<std::size_t>(std::clamp(spec.trailerBytes, 0, 8)), '\0');
    auto byteAt = [&](std::size_t offset) -> char& { return image[offset]; };
    // Each sample is rounded and clamped to a signed 32-bit value. Its low 16 bits are stored
    // big-endian at 2i and its high 16 bits at 8192 + 2i, so -1 fills all four bytes with 0xFF.
    for (int i = 0; i < kEchoLength; ++i) {
        const double value = echo[i] * countsPerUnit;
        const double clamped = std::clamp(std::round(value), -2147483648.0, 2147483647.0);
        const std::uint32_t s = static_cast<std::uint32_t>(static_cast<std::int32_t>(clamped));
        byteAt(2 * i) = static_cast<char>((s >> 8) & 0xFF);
        byteAt(2 * i + 1) = static_cast<char>(s & 0xFF);
        byteAt(8192 + 2 * i) = static_cast<char>((s >> 24) & 0xFF);
        byteAt(8192 + 2 * i + 1) = static_cast<char>((s >> 16) & 0xFF);
    }

    const int G = std::clamp(spec.noiseGainExponent, 0, 15);
    const double noiseScale = std::pow(10.0, 1.2) * std::ldexp(1.0, 39) * std::ldexp(1.0, 2 * G);
    // Each tone's level is the noise level plus its shape plus jitter with 0.5 dB standard
    // deviation, then the receive gain is added. The result becomes a count clamped to 1..2^40-1
    // and is written as five big-endian bytes at 16384 + 5t.
    for (int t = 0; t < 256; ++t) {
        const double qln = spec.noiseDbmPerHz + NoiseShapeDb(spec.noiseShape, ToneFrequency(t)) + 0.5 * gauss(random);
        const double linear = std::pow(10.0, (qln + ReceiveGainDb(t) + 90.0) / 10.0);
        std::uint64_t n = static_cast<std::uint64_t>(std::clamp(std::round(linear * noiseScale), 1.0, 1099511627775.0));
        if (t == 0) n = (n & ~std::uint64_t{0x0F}) | static_cast<std::uint64_t>(G);  // the byte carries G as well
        for (int k = 0; k < 5; ++k) byteAt(16384 + 5 * t + k) = static_cast<char>((n >> (8 * (4 - k))) & 0xFF);
    }

    // 0xFF in gaugeByte means the spec's gauge is written instead.
    const std::uint8_t gaugeByte = spec.gaugeByte == 0xFF ? static_cast<std::uint8_t>(spec.gauge) : spec.gaugeByte;
    const std::uint8_t trailer[8] = {spec.gainSelector,
                                     spec.bandwidthCode,
                                     spec.mode,
                                     gaugeByte,
                                     static_cast<std::uint8_t>(spec.scaleWord & 0xFF),
                                     static_cast<std::uint8_t>(spec.scaleWord >> 8),
                                     spec.bandPlanByte,
                                     spec.spareByte};
    // Only the first trailerBytes entries (clamped to 0..8) are written, so a 6-byte trailer
    // leaves out the band plan and spare bytes.
    for (std::size_t k = 0; k + kBodyLength < image.size(); ++k) image[kBodyLength + k] = static_cast<char>(trailer[k]);
    return image;
}

}  // namespace seltsim
