#include "tools/devicesim/SeltImageGenerator.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <random>

namespace seltsim {

namespace {

using Complex = std::complex<double>;

constexpr double kFeetPerKm = 3280.839895013123;
constexpr double kAxisStep = 2.78125 / 4094.0;
constexpr std::size_t kBodyLength = 17664;

// ANSI T1.417 / ITU-T G.996.1 parametric cable model ("MAD" model), per km:
// R = (roc^4 + ac f^2)^(1/4), L = (L0 + Linf (f/fm)^b) / (1 + (f/fm)^b),
// C = cinf + c0 f^-ce, G = g0 f^ge.
struct CableParameters {
    double roc, ac, L0, Linf, b, fm, cinf, c0, ce, g0, ge;
};
constexpr CableParameters k26Awg{286.17578,  0.14769620, 675.36888e-6, 488.95186e-6, 0.92930728, 806.33863e3,
                                 49e-9,      0.0,        0.0,          43e-9,        0.70};
constexpr CableParameters k24Awg{174.55888,  0.053073481, 617.29539e-6, 478.97099e-6, 1.1529766, 553.760520e3,
                                 50e-9,      0.0,         0.0,          234.87476e-15, 1.38};

// The device's timing, which the analysis's calibration table describes: the distance
// axis (slope per 1,000 ft, intercept), per gauge, bandwidth and mode class, and which
// hybrid echo and equalizer it runs with.
struct DeviceTiming {
    int gauge, bandwidth, modeClass;
    double slope, intercept;
    int hybrid;     // BG1..BG7 as 0..6
    int equalizer;  // EQ1..EQ3 as 0..2, -1 none
};
constexpr DeviceTiming kTimings[] = {
    {3, 256, 1, 0.00371170948617, -0.02220815217391, 4, -1},  {3, 256, 3, 0.0037034, -0.019584, 0, -1},
    {3, 256, 0, 0.00371741030708, -0.02267358366271, 1, 0},   {3, 1024, 1, 0.00349967061924, -0.02212889492754, 6, -1},
    {3, 1024, 0, 0.00352437417655, -0.02276313405797, 2, 1},  {3, 2048, 1, 0.00346158596838, -0.0220722826087, 5, -1},
    {3, 2048, 0, 0.00349555335968, -0.02270652173913, 3, 2},  {2, 256, 1, 0.00385993083004, -0.0220722826087, 4, -1},
    {2, 256, 3, 0.0038299, -0.019495, 0, -1},                 {2, 256, 0, 0.00403645833333, -0.02308959842995, 1, 0},
    {2, 1024, 1, 0.0035717226614, -0.02208360507246, 6, -1},  {2, 1024, 0, 0.00355444487578, -0.02237655279503, 2, 1},
    {2, 2048, 1, 0.00358716238472, -0.02204963768116, 5, -1}, {2, 2048, 0, 0.00357870729814, -0.02247360248447, 3, 2},
};

// Axis origin of a mode's receive filter, and how many samples the filter's main lobe
// trails the arrival it answers to.
double axisOrigin(int mode) { return mode == 16 ? 0.117 : 0.0307; }
double lobeLag(int mode) { return mode == 16 ? 19.0 : 11.0; }
// The receive path of modes 3 and 16 is inverted relative to mode 1.
double pathPolarity(int mode) { return mode == 1 ? 1.0 : -1.0; }

const DeviceTiming& timingFor(const MeasurementSetting& s) {
    const bool wide = s.bandwidth == 1024 || s.bandwidth == 2048;
    int modeClass = 0;
    if (s.mode == 1 || s.annexB)
        modeClass = 1;
    else if (s.mode == 3 && !wide)
        modeClass = 3;
    for (const DeviceTiming& t : kTimings)
        if (t.gauge == s.gauge && t.bandwidth == s.bandwidth && t.modeClass == modeClass) return t;
    return kTimings[0];
}

// Largest magnitude and its index of each hybrid echo (BG1..BG7, Annex B).
struct HybridShape {
    double peak;
    int peakIndex;
};
constexpr HybridShape kHybrids[8] = {
    {-2.100e-3, 35}, {-7.769e-4, 34}, {-8.273e-4, 35}, {-8.669e-4, 36},
    {-4.457e-4, 33}, {-5.070e-4, 35}, {-4.925e-4, 37}, {1.359e-2, 28},
};
constexpr int kHybridSupport = 400;

const std::array<Complex, kEchoLength>& unitRoots() {
    static const std::array<Complex, kEchoLength> roots = [] {
        std::array<Complex, kEchoLength> r{};
        for (int m = 0; m < kEchoLength; ++m) {
            const double a = 2.0 * std::numbers::pi * m / kEchoLength;
            r[m] = Complex(std::cos(a), std::sin(a));
        }
        return r;
    }();
    return roots;
}

const std::array<double, kEchoLength>& probeChips() {
    static const std::array<double, kEchoLength> chips = [] {
        std::array<int, kEchoLength> b{};
        constexpr int seed[12] = {1, 0, 0, 1, 0, 1, 1, 1, 0, 0, 1, 1};
        for (int n = 0; n < 12; ++n) b[n] = seed[n];
        for (int n = 12; n < kEchoLength; ++n)
            b[n] = b[n - 1] ^ b[n - 2] ^ b[n - 5] ^ b[n - 6] ^ b[n - 9] ^ b[n - 10] ^ b[n - 11] ^ b[n - 12];
        std::array<double, kEchoLength> c{};
        for (int n = 0; n < kEchoLength; ++n) c[n] = b[n] ? 1.0 : -1.0;
        return c;
    }();
    return chips;
}

// Front-end pass band: the line transformer's high-pass and the anti-alias low-pass.
double frontEndBand(double f, double fs) {
    const double h = (f / 20e3) * (f / 20e3);
    const double l = std::pow(f / (0.42 * fs), 8.0);
    return h / (1.0 + h) / (1.0 + l);
}

// Echo amplitude of the far end through the hybrid, relative to the probe.
constexpr double kFarEndScale = 0.16;
// The Annex B hybrid passes less of the far end on the thinner pair.
double annexBFarEndScale(int gauge) { return gauge == 3 ? 0.16 : 0.07; }

}  // namespace

CableAtFrequency CableAt(int gauge, double f) {
    const CableParameters& p = gauge == 3 ? k24Awg : k26Awg;
    const double R = std::pow(std::pow(p.roc, 4.0) + p.ac * f * f, 0.25);
    const double x = std::pow(f / p.fm, p.b);
    const double L = (p.L0 + p.Linf * x) / (1.0 + x);
    const double C = p.cinf + (p.c0 > 0.0 ? p.c0 * std::pow(f, -p.ce) : 0.0);
    const double G = p.g0 * std::pow(f, p.ge);
    const double w = 2.0 * std::numbers::pi * f;
    const Complex Z(R, w * L), Y(G, w * C);
    return {std::sqrt(Z / Y), std::sqrt(Z * Y) / kFeetPerKm};
}

double ToneFrequency(int tone) { return tone == 0 ? 1000.0 : 4312.5 * tone; }

double ReceiveGainDb(int tone) {
    // The transformer's low-frequency resonance over the first tones, then the receive
    // filter's slow roll-off and the anti-alias filter's rise near the band edge.
    static constexpr std::array<std::pair<int, double>, 9> anchors{{
        {0, -49.743}, {1, -61.015}, {2, -55.858}, {3, -52.422}, {8, -48.89},
        {64, -55.0},  {128, -64.0}, {230, -76.39}, {255, -70.874},
    }};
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

double NearEndEcho(int hybrid, int n) {
    if (hybrid < 0 || hybrid > 7 || n < 0 || n >= kHybridSupport) return 0.0;
    // A gamma-shaped pulse whose largest value sits at its index, and a little ringing that
    // starts one period after it.
    const HybridShape& h = kHybrids[hybrid];
    const double u = static_cast<double>(n) / h.peakIndex;
    const double pulse = std::pow(u, 4.0) * std::exp(4.0 * (1.0 - u));
    constexpr double kPeriod = 23.0;
    const double after = n - h.peakIndex - kPeriod;
    const double ringing = after > 0.0 ? 0.1 * std::exp(-after / 40.0) * std::sin(2.0 * std::numbers::pi * after / kPeriod) : 0.0;
    return h.peak * (pulse + ringing);
}

std::complex<double> FrontEndEqualizer(int which, int k) {
    static constexpr double kDc[3] = {0.9893662410412, 0.98623111624345, 0.98859431263515};
    if (which < 0 || which > 2) return 1.0;
    k %= kEchoLength;
    if (k < 0) k += kEchoLength;
    const bool mirrored = k > kEchoLength / 2;
    const int bin = mirrored ? kEchoLength - k : k;
    const double u = bin / (kEchoLength / 2.0);
    // Rising from its DC value to about 1.02 over the lower half band, then falling to
    // about 0.37 at the band edge; a delay of 4,095/32 samples.
    const double dc = kDc[which];
    const double rise = dc + (1.02 - dc) * (1.0 - std::exp(-std::min(u, 0.5) / 0.0595));
    const double magnitude = u <= 0.5 ? rise : rise - (rise - 0.37) * std::pow((u - 0.5) / 0.5, 2.0);
    const double phase = -2.0 * std::numbers::pi * bin * kEqualizerDelay / kEchoLength;
    const Complex e = std::polar(magnitude, phase);
    return mirrored ? std::conj(e) : e;
}

std::vector<double> FarEndResponse(const MeasurementSetting& setting, double lengthFeet, bool open) {
    const DeviceTiming& timing = timingFor(setting);
    const int mode = setting.annexB ? 1 : setting.mode;
    const double samplesPerFoot = timing.slope / (1000.0 * kAxisStep);
    // Sampling rate that makes the cable's high-frequency round-trip delay equal the
    // calibrated samples per foot.
    const double fRef = 1.0e6;
    const double velocity = 2.0 * std::numbers::pi * fRef / CableAt(setting.gauge, fRef).gammaPerFoot.imag();
    const double fs = samplesPerFoot * velocity / 2.0;
    const int equalizer = setting.annexB ? -1 : timing.equalizer;
    const double latency = (axisOrigin(mode) + timing.intercept) / kAxisStep + lobeLag(mode);
    const double rhoLoad = open ? 1.0 : -1.0;
    const double scale = (setting.annexB ? annexBFarEndScale(setting.gauge) : kFarEndScale) * pathPolarity(mode);

    // Spectrum of the far-end part on bins 1 .. 2047 (bin 0 is blocked by the transformer).
    const int half = kEchoLength / 2;
    std::vector<Complex> spectrum(static_cast<std::size_t>(half) + 1, Complex());
    for (int k = 1; k <= half; ++k) {
        const double nu = static_cast<double>(k) / kEchoLength;
        const double f = nu * fs;
        const CableAtFrequency c = CableAt(setting.gauge, f);
        // The round trip's loss from the cable model; its delay on the calibrated axis, the
        // same for every frequency (the device's time axis assumes no dispersion).
        const double loss = std::exp(-2.0 * c.gammaPerFoot.real() * lengthFeet);
        const double delay = latency + samplesPerFoot * lengthFeet;
        Complex F = scale * rhoLoad * frontEndBand(f, fs) * loss * std::polar(1.0, -2.0 * std::numbers::pi * nu * delay);
        if (equalizer >= 0) F /= FrontEndEqualizer(equalizer, k);
        spectrum[k] = F;
    }

    // Real inverse transform; only the first samples carry the reflection and its tail.
    std::vector<double> response(kEchoLength, 0.0);
    const auto& roots = unitRoots();
    const int span = std::min(kEchoLength, 1400);
    for (int n = 0; n < span; ++n) {
        double sum = 0.0;
        long index = 0;
        for (int k = 1; k <= half; ++k) {
            index += n;
            if (index >= kEchoLength) index -= kEchoLength;
            sum += (spectrum[k] * roots[static_cast<std::size_t>(index)]).real();
        }
        response[n] = 2.0 * sum / kEchoLength;
    }
    return response;
}

std::vector<double> EchoPathResponse(const MeasurementSetting& setting, double lengthFeet, bool open) {
    std::vector<double> response = FarEndResponse(setting, lengthFeet, open);
    const int hybrid = setting.annexB ? kAnnexBHybrid : timingFor(setting).hybrid;
    for (int n = 0; n < kHybridSupport; ++n) response[n] += NearEndEcho(hybrid, n);
    return response;
}

MeasurementSetting SettingFor(const SeltImageSpec& spec) {
    MeasurementSetting s;
    s.gauge = spec.gauge == 3 ? 3 : 2;
    s.mode = spec.mode;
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
    const std::vector<double> g = EchoPathResponse(setting, spec.lengthFeet, spec.open);

    // The probe through the echo path: e_m = sum_n g_n c_(m - n - 1), circularly.
    const auto& chips = probeChips();
    std::vector<double> echo(kEchoLength, 0.0);
    for (int n = 0; n < kEchoLength; ++n) {
        if (g[n] == 0.0) continue;
        const int shift = n + 1;  // m - shift, taken modulo the period
        for (int m = 0; m < shift; ++m) echo[m] += g[n] * chips[m - shift + kEchoLength];
        for (int m = shift; m < kEchoLength; ++m) echo[m] += g[n] * chips[m - shift];
    }

    std::mt19937 random(spec.seed);
    std::normal_distribution<double> gauss(0.0, 1.0);
    // Line noise reaches the echo samples as well: 1e-6 of full scale at -140 dBm/Hz.
    const double echoNoise = 1e-6 * std::pow(10.0, (spec.noiseDbmPerHz + 140.0) / 20.0);
    const double gain = spec.gainSelector <= 18 ? std::pow(10.0, 0.04) : 1.0;
    const double countsPerUnit = std::ldexp(1.0, 15) * 2.0 * (static_cast<double>(spec.scaleWord) - 1.0) / gain;

    std::string image(kBodyLength + static_cast<std::size_t>(std::clamp(spec.trailerBytes, 0, 8)), '\0');
    auto byteAt = [&](std::size_t offset) -> char& { return image[offset]; };
    for (int i = 0; i < kEchoLength; ++i) {
        const double value = (echo[i] + echoNoise * gauss(random)) * countsPerUnit;
        const double clamped = std::clamp(std::round(value), -2147483648.0, 2147483647.0);
        const std::uint32_t s = static_cast<std::uint32_t>(static_cast<std::int32_t>(clamped));
        byteAt(2 * i) = static_cast<char>((s >> 8) & 0xFF);
        byteAt(2 * i + 1) = static_cast<char>(s & 0xFF);
        byteAt(8192 + 2 * i) = static_cast<char>((s >> 24) & 0xFF);
        byteAt(8192 + 2 * i + 1) = static_cast<char>((s >> 16) & 0xFF);
    }

    const int G = std::clamp(spec.noiseGainExponent, 0, 15);
    const double noiseScale = std::pow(10.0, 1.2) * std::ldexp(1.0, 39) * std::ldexp(1.0, 2 * G);
    for (int t = 0; t < 256; ++t) {
        const double qln = spec.noiseDbmPerHz + 0.5 * gauss(random);
        const double linear = std::pow(10.0, (qln + ReceiveGainDb(t) + 90.0) / 10.0);
        std::uint64_t n = static_cast<std::uint64_t>(std::clamp(std::round(linear * noiseScale), 1.0, 1099511627775.0));
        if (t == 0) n = (n & ~std::uint64_t{0x0F}) | static_cast<std::uint64_t>(G);  // the byte carries G as well
        for (int k = 0; k < 5; ++k) byteAt(16384 + 5 * t + k) = static_cast<char>((n >> (8 * (4 - k))) & 0xFF);
    }

    const std::uint8_t gaugeByte = spec.gaugeByte == 0xFF ? static_cast<std::uint8_t>(spec.gauge) : spec.gaugeByte;
    const std::uint8_t trailer[8] = {spec.gainSelector,
                                     spec.bandwidthCode,
                                     spec.mode,
                                     gaugeByte,
                                     static_cast<std::uint8_t>(spec.scaleWord & 0xFF),
                                     static_cast<std::uint8_t>(spec.scaleWord >> 8),
                                     spec.bandPlanByte,
                                     spec.spareByte};
    for (std::size_t k = 0; k + kBodyLength < image.size(); ++k) image[kBodyLength + k] = static_cast<char>(trailer[k]);
    return image;
}

}  // namespace seltsim
