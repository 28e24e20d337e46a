#include "tools/devicesim/SeltLoopModel.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <mutex>
#include <random>

namespace seltsim {

namespace {

using Complex = std::complex<double>;
constexpr double kPi = std::numbers::pi;
constexpr double kFeetPerKm = 3280.839895013123;

// Primary constants of the two gauges: the parametric twisted-pair model of ANSI T1.417
// (Spectrum management for loop transmission systems) and ITU-T G.996.1 (Test procedures
// for DSL transceivers), cable types "26 AWG" and "24 AWG" (PIC, polyethylene insulated),
// per km:
//   R(f) = (roc^4 + ac f^2)^(1/4)                      ohm
//   L(f) = (L0 + Linf (f/fm)^b) / (1 + (f/fm)^b)       H
//   C(f) = Cinf + C0 f^-ce                              F
//   G(f) = g0 f^ge                                      S
// The values are the published ones (as reproduced in public DSL loop simulators, e.g. the
// "A26j ANSI_26AWG" and "A24u AWG 24" entries of the ITU G.fast/ANSI cable tables).
struct Parametric {
    double roc, ac, L0, Linf, fm, b, Cinf, C0, ce, g0, ge;
};
constexpr Parametric k26Awg{286.17578, 0.14769620, 675.36888e-6, 488.95186e-6, 806338.63, 0.92930728,
                            49e-9,     0.0,        0.0,          43e-9,        0.70};
constexpr Parametric k24Awg{174.55888, 0.053073481, 617.29593e-6, 478.97099e-6, 553760.63, 1.1529766,
                            50e-9,     0.0,         0.0,          234.87476e-15, 1.38};

// The ITU-T G.9701 Annex I model (series impedance and shunt admittance per metre) with
// the published parameters of cable "T05h" (Table I.6), converted to R, L, G, C per km.
CablePrimary t05hPrimary(double f) {
    constexpr double z0Inf = 98.369783, etaVf = 0.681182, rs0 = 170.8e-3, qL = 1.7, qH = 0.65, qx = 0.777307,
                     qy = 1.5, qc = 0.0, phi = 3.023930e-3, fd = 1.0e6;
    constexpr double c0 = 299792458.0, mu0 = 4e-7 * std::numbers::pi;
    const double w = 2.0 * std::numbers::pi * std::max(f, 1.0);
    const double lsInf = z0Inf / (etaVf * c0), cp0 = 1.0 / (z0Inf * etaVf * c0);
    const double qs = 1.0 / (qH * qH * qL), ws = qH * qH * 4.0 * std::numbers::pi * rs0 / mu0;
    const std::complex<double> jw(0.0, w), x = jw / ws;
    const std::complex<double> zs =
        jw * lsInf + rs0 * (1.0 - qs * qx + std::sqrt(qs * qs * qx * qx + 2.0 * x * (qs * qs + x * qy) / (qs * qs / qx + x * qy)));
    const std::complex<double> yp =
        jw * cp0 * (1.0 - qc) * std::pow(1.0 + jw / (2.0 * std::numbers::pi * fd), -2.0 * phi / std::numbers::pi) +
        jw * cp0 * qc;
    return {zs.real() * 1000.0, zs.imag() / w * 1000.0, yp.real() * 1000.0, yp.imag() / w * 1000.0};
}

// --- The device's analog front end ---------------------------------------------------------

constexpr double kSourceOhms = kLineDriverOhms;
// Hybrid balance network: built to the characteristic impedance of the average of the two
// gauges, so that the line's own mismatch leaves little near-end echo.
constexpr double kTransformerHz = 10e3;  // line transformer: second-order high-pass
constexpr double kAntiAliasHz = 0.4 * kSampleRateHz;  // receive anti-alias: fourth-order low-pass
// Pipeline latency from the probe DAC to the echo ADC, in samples (digital FIFOs and the
// converters' group delay); one value for every mode and setting.
constexpr double kLatencySamples = 22.0;
// Mode 3's receive path: an inverting stage with a first-order low-pass (the echo filter of
// mode 3 reads an open end from a lobe of the other sign than mode 1 does).
constexpr double kMode3PoleHz = 300e3;
// ... and its own pipeline, later than mode 1's: the fixed calibration's mode-3 intercepts
// (the only statement of the device's path latencies) put its zero-length echo 2.6 us later.
constexpr double kMode3ExtraLatencySamples = 3.0;
// The Annex B front end shares the pair with ISDN below 120 kHz: its splitter's high-pass.
constexpr double kAnnexBSplitterHz = 120e3;
// The equalised path (mode 16 and the wide-band mode 3): a high-frequency shelf.
constexpr double kShelfZeroHz = 250e3, kShelfPoleHz = 1.2e6;
// Receive gain into the image's echo units, per receive path (the programmable gain each
// mode sets): mode 1, mode 3, the equalised path, the Annex B hybrid.
constexpr double kMode1Gain = 7.0e-2, kMode3Gain = 7.5e-2, kEqualizedGain = 7.0e-2, kAnnexBGain = 0.37;
// The hybrid's internal leakage (transformer interwinding capacitance and the driver's
// feed-through): a pulse whose largest value sits `peakIndex` samples after the probe chip,
// per setting (the receive path of each mode and bandwidth, and the Annex B hybrid). Each is
// sized so that the near-end echo on an endless line peaks at the value the device's
// calibration states for its background (the factors take off the line's own share).
struct Leakage {
    double peak;
    int peakIndex;
};
Leakage leakageOf(const ProbeSetting& s) {
    if (s.annexB) return {1.359e-2 * 1.0082, 29};
    const bool wide = s.bandwidth == 1024 || s.bandwidth == 2048;
    if (s.mode == 1) return s.bandwidth == 256 ? Leakage{-4.457e-4 * 1.0045, 35} : (s.bandwidth == 2048 ? Leakage{-5.070e-4 * 1.0142, 36} : Leakage{-4.925e-4 * 1.0182, 38});
    if (s.mode == 3 && !wide) return {-2.100e-3 * 1.0145, 36};
    return s.bandwidth == 256 ? Leakage{-7.769e-4 * 1.0095, 35} : (s.bandwidth == 1024 ? Leakage{-8.273e-4 * 1.0142, 36} : Leakage{-8.669e-4 * 1.0155, 37});
}
double leakagePulse(const Leakage& l, int n) {
    if (n < 0 || n >= 400) return 0.0;
    const double u = static_cast<double>(n) / l.peakIndex;
    return l.peak * std::pow(u, 4.0) * std::exp(4.0 * (1.0 - u));
}
const std::vector<Complex>& leakageSpectrum(const ProbeSetting& s) {
    // One per distinct leakage; there are eight.
    static std::vector<std::pair<std::pair<double, int>, std::vector<Complex>>> cache;
    static std::mutex guard;
    const Leakage l = leakageOf(s);
    std::lock_guard<std::mutex> lock(guard);
    for (const auto& [key, spectrum] : cache)
        if (key.first == l.peak && key.second == l.peakIndex) return spectrum;
    std::vector<Complex> x(kProbePeriod);
    for (int n = 0; n < kProbePeriod; ++n) x[n] = leakagePulse(l, n);
    cache.push_back({{l.peak, l.peakIndex}, Dft4095(x, false)});
    return cache.back().second;
}

// Probe level on a matched line, and how many probe periods the device averages.
constexpr double kProbeDbmPerHz = -40.0;
constexpr int kAveragedPeriods = 64;

Complex jw(double f) { return Complex(0.0, 2.0 * kPi * f); }

// Butterworth low-pass of order 4 (two biquads) and order 2, and a second-order high-pass.
Complex lowPass4(double f, double corner) {
    const Complex s = jw(f) / (2.0 * kPi * corner);
    const double q1 = 0.5411961, q2 = 1.3065630;
    return 1.0 / ((s * s + s / q1 + 1.0) * (s * s + s / q2 + 1.0));
}
Complex highPass2(double f, double corner) {
    const Complex s = jw(f) / (2.0 * kPi * corner);
    return s * s / (s * s + s * std::numbers::sqrt2 + 1.0);
}

// The probe's DAC (zero-order hold over one sample) and shaping filter.
Complex transmitPath(double f, int bandwidth) {
    const double x = f / kSampleRateHz;
    const double sinc = x == 0.0 ? 1.0 : std::sin(kPi * x) / (kPi * x);
    return sinc * std::polar(1.0, -kPi * x) * lowPass4(f, bandwidth * 1000.0);
}

// The receive chain after the hybrid, for a frequency and its bin.
Complex receivePath(const ProbeSetting& s, double f, int k) {
    const int mode = s.annexB ? 1 : s.mode;
    Complex h = highPass2(f, kTransformerHz) * lowPass4(f, kAntiAliasHz);
    double latency = kLatencySamples;
    if (s.annexB) h *= highPass2(f, kAnnexBSplitterHz);
    if (mode == 3 && s.bandwidth == 256) {
        h *= -1.0 / (1.0 + jw(f) / (2.0 * kPi * kMode3PoleHz));
        latency += kMode3ExtraLatencySamples;
    }
    else if (mode != 1)
        h *= EqualizedPathDistortion(s.bandwidth, k);
    const double gain = s.annexB ? kAnnexBGain
                        : mode == 1 ? kMode1Gain
                        : (mode == 3 && s.bandwidth == 256) ? kMode3Gain
                                                             : kEqualizedGain;
    return h * gain *
           std::polar(1.0, -2.0 * kPi * k * latency / kProbePeriod);
}

// --- Transforms of one period (Bluestein over a power-of-two FFT) ------------------------

void fftPow2(std::vector<Complex>& a, bool inverse) {
    const std::size_t n = a.size();
    for (std::size_t i = 1, j = 0; i < n; ++i) {
        std::size_t bit = n >> 1;
        for (; j & bit; bit >>= 1) j ^= bit;
        j ^= bit;
        if (i < j) std::swap(a[i], a[j]);
    }
    for (std::size_t len = 2; len <= n; len <<= 1) {
        const double angle = 2.0 * kPi / static_cast<double>(len) * (inverse ? 1.0 : -1.0);
        const Complex step = std::polar(1.0, angle);
        for (std::size_t i = 0; i < n; i += len) {
            Complex w = 1.0;
            for (std::size_t j = 0; j < len / 2; ++j) {
                const Complex u = a[i + j], v = a[i + j + len / 2] * w;
                a[i + j] = u + v;
                a[i + j + len / 2] = u - v;
                w *= step;
            }
        }
    }
}

constexpr std::size_t kBluesteinSize = 8192;

struct Chirp {
    std::vector<Complex> w;         // e^(-i pi n^2 / N)
    std::vector<Complex> spectrum;  // FFT of the conjugate chirp, wrapped
};

const Chirp& chirp() {
    static const Chirp c = [] {
        Chirp c;
        c.w.resize(kProbePeriod);
        for (long n = 0; n < kProbePeriod; ++n) {
            const long m = (n * n) % (2L * kProbePeriod);  // exact angle reduction
            c.w[n] = std::polar(1.0, -kPi * static_cast<double>(m) / kProbePeriod);
        }
        c.spectrum.assign(kBluesteinSize, Complex());
        c.spectrum[0] = std::conj(c.w[0]);
        for (int n = 1; n < kProbePeriod; ++n) c.spectrum[n] = c.spectrum[kBluesteinSize - n] = std::conj(c.w[n]);
        fftPow2(c.spectrum, false);
        return c;
    }();
    return c;
}

const std::vector<Complex>& probeSpectrum() {
    static const std::vector<Complex> spectrum = [] {
        std::array<int, kProbePeriod> b{};
        constexpr int seed[12] = {1, 0, 0, 1, 0, 1, 1, 1, 0, 0, 1, 1};
        for (int n = 0; n < 12; ++n) b[n] = seed[n];
        for (int n = 12; n < kProbePeriod; ++n)
            b[n] = b[n - 1] ^ b[n - 2] ^ b[n - 5] ^ b[n - 6] ^ b[n - 9] ^ b[n - 10] ^ b[n - 11] ^ b[n - 12];
        std::vector<Complex> chips(kProbePeriod);
        for (int n = 0; n < kProbePeriod; ++n) chips[n] = b[n] ? 1.0 : -1.0;
        return Dft4095(chips, false);
    }();
    return spectrum;
}

double binFrequency(int k) { return static_cast<double>(k) * kSampleRateHz / kProbePeriod; }

// A full period's spectrum from bins 1 .. N/2 (bin 0 is blocked by the transformer).
std::vector<double> realFromHalfSpectrum(std::vector<Complex> half) {
    std::vector<Complex> full(kProbePeriod, Complex());
    for (int k = 1; k <= kProbePeriod / 2; ++k) {
        full[k] = half[k];
        full[kProbePeriod - k] = std::conj(half[k]);
    }
    const std::vector<Complex> t = Dft4095(full, true);
    std::vector<double> out(kProbePeriod);
    for (int n = 0; n < kProbePeriod; ++n) out[n] = t[n].real() / kProbePeriod;
    return out;
}

// Hyperbolic functions of a line section, kept finite for lines far longer than their loss.
Complex lineInput(Complex z0, Complex gl, Complex load, bool loadOpen) {
    // Zin = z0 (ZL + z0 tanh) / (z0 + ZL tanh); open: z0 coth.
    const Complex t = std::tanh(gl);
    if (loadOpen) return z0 / t;
    return z0 * (load + z0 * t) / (z0 + load * t);
}

}  // namespace

CablePrimary PrimaryConstants(int gauge, double f, const CableVariant& variant) {
    CablePrimary c;
    if (variant.t05h) {
        c = t05hPrimary(f);
    } else {
        const Parametric& p = gauge == 3 ? k24Awg : k26Awg;
        const double x = std::pow(f / p.fm, p.b);
        c = {std::pow(std::pow(p.roc, 4.0) + p.ac * f * f, 0.25), (p.L0 + p.Linf * x) / (1.0 + x),
             p.g0 * std::pow(f, p.ge), p.Cinf + (p.C0 > 0.0 ? p.C0 * std::pow(f, -p.ce) : 0.0)};
    }
    c.R *= variant.resistance;
    c.L *= variant.inductance;
    c.C *= variant.capacitance;
    return c;
}

CableSecondary SecondaryConstants(int gauge, double f, const CableVariant& variant) {
    const CablePrimary c = PrimaryConstants(gauge, f, variant);
    const double w = 2.0 * kPi * f;
    const Complex Z(c.R, w * c.L), Y(c.G, w * c.C);
    return {std::sqrt(Z / Y), std::sqrt(Z * Y) / kFeetPerKm};
}

double Loop::LengthFeet() const {
    double total = 0.0;
    for (const LoopSection& s : sections) total += s.feet;
    return total;
}

Loop StraightLoop(int gauge, double feet, bool open, const CableVariant& cable) {
    Loop loop;
    loop.sections.push_back({gauge, feet, cable});
    loop.open = open;
    return loop;
}

Complex InputImpedance(const Loop& loop, double f) {
    // From the far end back to the device; bridged taps join where they hang.
    Complex z = 0.0;
    bool open = loop.open;
    double end = loop.LengthFeet();
    for (std::size_t i = loop.sections.size(); i-- > 0;) {
        const LoopSection& s = loop.sections[i];
        const double start = end - s.feet;
        // Taps within this section, farthest first, split it.
        std::vector<const BridgedTap*> taps;
        for (const BridgedTap& t : loop.taps)
            if (t.atFeet > start && t.atFeet <= end) taps.push_back(&t);
        std::sort(taps.begin(), taps.end(), [](auto* a, auto* b) { return a->atFeet > b->atFeet; });
        double position = end;
        const CableSecondary c = SecondaryConstants(s.gauge, f, s.cable);
        auto walk = [&](double to) {
            if (position - to > 0.0) {
                z = lineInput(c.z0, c.gammaPerFoot * (position - to), z, open);
                open = false;
            }
            position = to;
        };
        for (const BridgedTap* t : taps) {
            walk(t->atFeet);
            const CableSecondary tc = SecondaryConstants(t->gauge, f, t->cable);
            const Complex stub = lineInput(tc.z0, tc.gammaPerFoot * t->feet, 0.0, true);
            z = open ? stub : z * stub / (z + stub);
            open = false;
        }
        walk(start);
        end = start;
    }
    if (open) return Complex(1e12, 0.0);
    return z;
}

std::complex<double> EqualizedPathDistortion(int bandwidth, int k) {
    // The shelf, scaled at DC by the equalizer's own DC value per bandwidth.
    const double dc = bandwidth == 256 ? 0.9893662410412 : (bandwidth == 1024 ? 0.98623111624345 : 0.98859431263515);
    k %= kProbePeriod;
    if (k < 0) k += kProbePeriod;
    const bool mirrored = k > kProbePeriod / 2;
    const double f = binFrequency(mirrored ? kProbePeriod - k : k);
    const Complex shelf = (1.0 + jw(f) / (2.0 * kPi * kShelfZeroHz)) / (1.0 + jw(f) / (2.0 * kPi * kShelfPoleHz));
    const Complex d = shelf / dc;
    return mirrored ? std::conj(d) : d;
}

std::complex<double> DeviceEchoPath(const ProbeSetting& s, int k) {
    if (k <= 0 || k >= kProbePeriod) return 0.0;
    if (k > kProbePeriod / 2) return std::conj(DeviceEchoPath(s, kProbePeriod - k));
    const double f = binFrequency(k);
    // The Annex B hybrid's probe is shaped at 2,048 kHz whatever bandwidth the run names.
    const int bandwidth = s.annexB ? 2048 : s.bandwidth;
    return transmitPath(f, bandwidth) * receivePath(s, f, k);
}

std::complex<double> EchoTransfer(const ProbeSetting& s, const Loop* loop, int gaugeIfEndless, int k) {
    if (k <= 0 || k >= kProbePeriod) return 0.0;
    if (k > kProbePeriod / 2) return std::conj(EchoTransfer(s, loop, gaugeIfEndless, kProbePeriod - k));
    const double f = binFrequency(k);
    const Complex zin = loop ? InputImpedance(*loop, f) : SecondaryConstants(gaugeIfEndless, f).z0;
    // Line voltage less the balance network's replica of the drive.
    const Complex balance = 0.5 * (SecondaryConstants(2, f).z0 + SecondaryConstants(3, f).z0);
    const Complex hybrid = zin / (zin + kSourceOhms) - balance / (balance + kSourceOhms);
    // The Annex B hybrid's probe is shaped at 2,048 kHz whatever bandwidth the run names.
    const int bandwidth = s.annexB ? 2048 : s.bandwidth;
    return transmitPath(f, bandwidth) * hybrid * receivePath(s, f, k) + leakageSpectrum(s)[k];
}

double NoiseShapeDb(NoiseShape shape, double f) {
    if (shape == NoiseShape::Flat) return 0.0;
    constexpr double kBandEdgeHz = 138e3;
    const double x = std::max(f, 1.0) / kBandEdgeHz;
    return x <= 1.0 ? 15.0 * std::log10(x) : -40.0 * std::log10(x);
}

std::vector<double> EchoPathImpulse(const ProbeSetting& s, const Loop* loop, int gaugeIfEndless) {
    std::vector<Complex> half(kProbePeriod / 2 + 1);
    for (int k = 1; k <= kProbePeriod / 2; ++k) half[k] = EchoTransfer(s, loop, gaugeIfEndless, k);
    return realFromHalfSpectrum(std::move(half));
}

std::vector<double> RecordedEcho(const ProbeSetting& s, const Loop& loop) {
    return RecordedEcho(s, loop, LineNoise{-1000.0, 1});
}

std::vector<double> RecordedEcho(const ProbeSetting& s, const Loop& loop, const LineNoise& noise) {
    const std::vector<Complex>& probe = probeSpectrum();
    // Noise relative to the probe chips (see the level of the probe above), per sample,
    // after averaging; each bin of white noise of variance v has E|W_k|^2 = N v.
    const double relative = 0.5 * std::pow(10.0, (noise.dbmPerHz - kProbeDbmPerHz) / 20.0) / std::sqrt(kAveragedPeriods);
    const double perBin = relative * std::sqrt(kProbePeriod / 2.0);
    std::mt19937 random(noise.seed);
    std::normal_distribution<double> gauss(0.0, 1.0);
    std::vector<Complex> half(kProbePeriod / 2 + 1);
    for (int k = 1; k <= kProbePeriod / 2; ++k) {
        const double f = binFrequency(k);
        const double level = perBin * std::pow(10.0, NoiseShapeDb(noise.shape, f) / 20.0);
        const Complex w(level * gauss(random), level * gauss(random));
        const Complex echo = probe[k] * EchoTransfer(s, &loop, 2, k);
        half[k] = echo + w * receivePath(s, f, k);
    }
    return realFromHalfSpectrum(std::move(half));
}

std::vector<std::complex<double>> Dft4095(const std::vector<std::complex<double>>& x, bool inverse) {
    const Chirp& c = chirp();
    std::vector<Complex> a(kBluesteinSize, Complex());
    for (int n = 0; n < kProbePeriod && n < static_cast<int>(x.size()); ++n) {
        const Complex xn = inverse ? std::conj(x[n]) : x[n];
        a[n] = xn * c.w[n];
    }
    fftPow2(a, false);
    for (std::size_t i = 0; i < kBluesteinSize; ++i) a[i] *= c.spectrum[i];
    fftPow2(a, true);
    std::vector<Complex> out(kProbePeriod);
    for (int k = 0; k < kProbePeriod; ++k) {
        const Complex v = a[k] / static_cast<double>(kBluesteinSize) * c.w[k];
        out[k] = inverse ? std::conj(v) : v;
    }
    return out;
}

}  // namespace seltsim
