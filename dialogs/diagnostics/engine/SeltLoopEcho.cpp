#include "dialogs/diagnostics/engine/SeltLoopEcho.h"

#include <algorithm>
#include <cmath>

#include "dialogs/diagnostics/engine/SeltCalibration.h"
#include "dialogs/diagnostics/engine/SeltTables.h"

namespace selt {

namespace {

constexpr int kBins = kLoopEchoLags / 2;  // bins 1 .. kBins of a period of kLoopEchoLags samples
constexpr double kSampleRateHz = 4094.0 / 2.78125e-3;
constexpr double kToneHz = 4312.5;

struct LineAt {
    Complex z0;
    double alpha = 0.0, beta = 0.0;  // per foot
};

// The line model between its tones (tone 0 stands for 1 kHz).
LineAt lineAt(const tables::LineModel& m, double f) {
    auto tone = [](int t) { return t == 0 ? 1000.0 : kToneHz * t; };
    int t = static_cast<int>(f / kToneHz);
    if (t < 0) t = 0;
    if (t > tables::kLineModelTones - 2) t = tables::kLineModelTones - 2;
    const double u = (f - tone(t)) / (tone(t + 1) - tone(t));
    auto mix = [u](double a, double b) { return a + u * (b - a); };
    LineAt l;
    l.z0 = Complex(mix(m.z0Real[t], m.z0Real[t + 1]), mix(m.z0Imag[t], m.z0Imag[t + 1]));
    l.alpha = -mix(m.negAlpha[t], m.negAlpha[t + 1]);
    l.beta = -mix(m.negBeta[t], m.negBeta[t + 1]);
    return l;
}

// The real inverse transform of kLoopEchoLags points from bins 0 .. kLoopEchoLags / 2 of a
// Hermitian spectrum, x_n = (1/N) sum_j X_j e^(+2 pi i j n / N): the even and odd samples as the
// real and imaginary parts of one complex transform of half the length (radix 2, twiddles and
// order built once, spelled out in real arithmetic: std::complex's operators check for
// infinities at every step).
class InverseTransform {
public:
    static constexpr int kHalf = kLoopEchoLags / 2;
    InverseTransform() {
        int bits = 0;
        while ((1 << bits) < kHalf) ++bits;
        for (int n = 0; n < kHalf; ++n) {
            int r = 0;
            for (int b = 0; b < bits; ++b) r |= ((n >> b) & 1) << (bits - 1 - b);
            reversed_[n] = r;
        }
        for (int k = 0; k < kHalf; ++k) {
            twiddleRe_[k] = std::cos(2.0 * 3.14159265358979323846 * k / kHalf);
            twiddleIm_[k] = std::sin(2.0 * 3.14159265358979323846 * k / kHalf);
            splitRe_[k] = std::cos(2.0 * 3.14159265358979323846 * k / kLoopEchoLags);
            splitIm_[k] = std::sin(2.0 * 3.14159265358979323846 * k / kLoopEchoLags);
        }
    }
    void operator()(const Complex* X, double* out) const {
        double re[kHalf], im[kHalf];
        for (int k = 0; k < kHalf; ++k) {
            // Fe = (X_k + conj X_(N/2-k)) / 2, Fo = (X_k - conj X_(N/2-k)) / 2 e^(2 pi i k / N).
            const double ar = X[k].real(), ai = X[k].imag(), br = X[kHalf - k].real(), bi = -X[kHalf - k].imag();
            const double er = 0.5 * (ar + br), ei = 0.5 * (ai + bi);
            const double dr = 0.5 * (ar - br), di = 0.5 * (ai - bi);
            const double orr = dr * splitRe_[k] - di * splitIm_[k], oi = dr * splitIm_[k] + di * splitRe_[k];
            // Z = Fe + i Fo
            re[reversed_[k]] = er - oi;
            im[reversed_[k]] = ei + orr;
        }
        for (int len = 2; len <= kHalf; len <<= 1) {
            const int half = len / 2, stride = kHalf / len;
            for (int i = 0; i < kHalf; i += len)
                for (int j = 0; j < half; ++j) {
                    const double wr = twiddleRe_[j * stride], wi = twiddleIm_[j * stride];
                    const int a = i + j, b = a + half;
                    const double vr = re[b] * wr - im[b] * wi, vi = re[b] * wi + im[b] * wr;
                    re[b] = re[a] - vr;
                    im[b] = im[a] - vi;
                    re[a] += vr;
                    im[a] += vi;
                }
        }
        for (int n = 0; n < kHalf; ++n) {
            out[2 * n] = re[n] / kHalf;
            out[2 * n + 1] = im[n] / kHalf;
        }
    }

private:
    int reversed_[kHalf];
    double twiddleRe_[kHalf], twiddleIm_[kHalf], splitRe_[kHalf], splitIm_[kHalf];
};

const InverseTransform& inverseTransform() {
    static const InverseTransform t;
    return t;
}

}  // namespace

struct Precomputed {
    // Bins past this one carry under a ten-thousandth of the path's largest share.
    int lastBin = 0;
    // What the background leaves: it was scaled to its stated peak, so (ratio - 1) times it stays
    // in every response, after the row's equalizer as the response is.
    double remainder[kLoopEchoLags];
    Complex path[kBins + 1];      // the device's share at each bin
    Complex endless[kBins + 1];   // what the background takes off: the endless line's share
    // Each cable's characteristic impedance and propagation constant per foot.
    Complex z0[kCableSpread][kBins + 1];
    Complex gamma[kCableSpread][kBins + 1];
};

namespace {

const Precomputed* precompute(int path, int gauge) {
    static const auto table = [] {
        static Precomputed all[8][2];
        CVector x(kLoopEchoLags), X(kLoopEchoLags);
        for (int p = 0; p < 8; ++p) {
            for (int n = 0; n < kLoopEchoLags; ++n) x[n] = Complex(tables::kDeviceEchoPath[p][n], 0.0);
            dft_real(X.data(), x.data(), kLoopEchoLags);
            const double* background = p == kAnnexBEchoPath ? tables::kAnnexBBackground : tables::kBackground[p];
            Vector remainder(kEchoSamples);
            for (int n = 0; n < kEchoSamples; ++n) remainder[n] = (tables::kBackgroundModelRatio[p] - 1.0) * background[n];
            const int e = EqualizerOfBackground(p);  // none for the Annex B hybrid, which no row has
            if (e >= 0) {
                CVector in(kEchoSamples), spectrum(kEchoSamples);
                for (int n = 0; n < kEchoSamples; ++n) in[n] = Complex(remainder[n], 0.0);
                dft_real(spectrum.data(), in.data(), kEchoSamples);
                for (int k = 0; k < kEchoSamples; ++k)
                    spectrum[k] *= Complex(tables::kEqualizerReal[e][k], tables::kEqualizerImag[e][k]);
                idft_real_part(remainder.data(), spectrum.data(), kEchoSamples);
            }
            for (int g = 0; g < 2; ++g) {
                Precomputed& pre = all[p][g];
                for (int n = 0; n < kLoopEchoLags; ++n) pre.remainder[n] = remainder[n];
                double largest = 0.0;
                for (int j = 1; j <= kBins; ++j) largest = std::max(largest, std::abs(X[j]));
                pre.lastBin = kBins;
                while (pre.lastBin > 1 && std::abs(X[pre.lastBin]) < 1e-4 * largest) --pre.lastBin;
                const tables::LineModel& line = g == 0 ? tables::kLineModel26Awg : tables::kLineModel24Awg;
                for (int j = 1; j <= kBins; ++j) {
                    const double f = j * kSampleRateHz / kLoopEchoLags;
                    const LineAt l = lineAt(line, f);
                    pre.path[j] = X[j];
                    // Series impedance Z = gamma z0 (R + i w L) and shunt admittance Y = gamma / z0
                    // per foot; R scaled against L and C.
                    const Complex gamma(l.alpha, l.beta);
                    const Complex Z = gamma * l.z0, Y = gamma / l.z0;
                    for (int c = 0; c < kCableSpread; ++c) {
                        const Complex Zc(kResistanceRatio[c] * Z.real(), Z.imag());
                        pre.gamma[c][j] = std::sqrt(Zc * Y);
                        pre.z0[c][j] = std::sqrt(Zc / Y);
                    }
                    // The backgrounds are the average of the two gauges' endless lines.
                    const double R = tables::kLineDriverOhms;
                    const Complex a = lineAt(tables::kLineModel26Awg, f).z0, b = lineAt(tables::kLineModel24Awg, f).z0;
                    pre.endless[j] = 0.5 * (a / (a + R) + b / (b + R));
                }
            }
        }
        return &all;
    }();
    return &(*table)[path][gauge == 3 ? 1 : 0];
}

}  // namespace

StraightLoopEcho::StraightLoopEcho(int path, int gauge) : pre_(precompute(path, gauge)) {}

StraightLoopEcho::SweepState StraightLoopEcho::startSweep(double fromFeet, double stepFeet, int cable) const {
    const Precomputed& p = *pre_;
    SweepState state;
    for (int j = 1; j <= p.lastBin; ++j) {
        state.x[j] = std::exp(-2.0 * fromFeet * p.gamma[cable][j]);
        state.step[j] = std::exp(-2.0 * stepFeet * p.gamma[cable][j]);
    }
    return state;
}

void StraightLoopEcho::advance(SweepState& state) const {
    for (int j = 1; j <= pre_->lastBin; ++j) {
        const double a = state.x[j].real(), b = state.x[j].imag(), c = state.step[j].real(), d = state.step[j].imag();
        state.x[j] = Complex(a * c - b * d, a * d + b * c);
    }
}

void StraightLoopEcho::responseOf(const SweepState& state, int cable, bool open, double* out) const {
    const Precomputed& p = *pre_;
    const double R = tables::kLineDriverOhms;
    const double rho = open ? 1.0 : -1.0;
    Complex M[kBins + 1] = {};
    for (int j = 1; j <= p.lastBin; ++j) {
        // Zin = z0 (1 + rho x) / (1 - rho x), x = e^(-2 gamma L): the far end's reflection and all
        // its round trips; the hybrid sees Zin / (Zin + R). In real arithmetic (std::complex's
        // operators check for infinities at every step): a = z0 (1 + x), h = a / (a + R (1 - x))
        // less the endless line's, M = path h.
        const double xr = rho * state.x[j].real(), xi = rho * state.x[j].imag();
        const double zr = p.z0[cable][j].real(), zi = p.z0[cable][j].imag();
        const double ar = zr * (1.0 + xr) - zi * xi, ai = zr * xi + zi * (1.0 + xr);
        const double br = ar + R * (1.0 - xr), bi = ai - R * xi;
        const double d = br * br + bi * bi;
        const double hr = (ar * br + ai * bi) / d - p.endless[j].real(), hi = (ai * br - ar * bi) / d - p.endless[j].imag();
        const double pr = p.path[j].real(), pi = p.path[j].imag();
        M[j] = Complex(pr * hr - pi * hi, pr * hi + pi * hr);
    }
    M[kBins] = Complex(M[kBins].real(), 0.0);
    inverseTransform()(M, out);
    for (int n = 0; n < kLoopEchoLags; ++n) out[n] += p.remainder[n];
}

void StraightLoopEcho::Response(double feet, int cable, bool open, double* out) const {
    responseOf(startSweep(feet, 0.0, cable), cable, open, out);
}

}  // namespace selt
