// The SELT engine's numeric toolkit against closed forms and an independent transform.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <random>

#include "dialogs/diagnostics/engine/SeltNumeric.h"

using namespace selt;

namespace {

// Plain O(N^2) transform in long double, written independently of the engine's code.
std::vector<std::complex<long double>> referenceDft(const std::vector<double>& x, int sign) {
    // Each root of unity is computed once. Indexing by (k·n) mod N keeps every angle within one
    // turn; for example, N = 17 and k = n = 5 uses root 8.
    const std::size_t N = x.size();
    std::vector<std::complex<long double>> roots(N);
    for (std::size_t m = 0; m < N; ++m) {
        const long double a = sign * 2.0L * std::numbers::pi_v<long double> * static_cast<long double>(m) / N;
        roots[m] = std::complex<long double>(std::cos(a), std::sin(a));
    }
    std::vector<std::complex<long double>> out(N);
    for (std::size_t k = 0; k < N; ++k) {
        std::complex<long double> s = 0;
        for (std::size_t n = 0; n < N; ++n) s += static_cast<long double>(x[n]) * roots[(k * n) % N];
        out[k] = s;
    }
    return out;
}

// Seeding mt19937 makes each signal reproducible: the same seed gives the same values in [−1, 1).
std::vector<double> randomSignal(std::size_t n, unsigned seed) {
    std::mt19937 g(seed);
    std::uniform_real_distribution<double> u(-1.0, 1.0);
    std::vector<double> x(n);
    for (double& v : x) v = u(g);
    return x;
}

}  // namespace

TEST(SeltNumeric, DftRealOfAnyLengthMatchesDirectSum) {
    // The lengths mix a power of two (64), a prime (17) and odd composites (105 = 3·5·7, 4095 =
    // 3²·5·7·13), since dft_real must take any N.
    for (const std::size_t N : {4095u, 105u, 64u, 17u}) {
        const std::vector<double> x = randomSignal(N, static_cast<unsigned>(N));
        CVector in(N), out(N);
        for (std::size_t i = 0; i < N; ++i) in[i] = Complex(x[i], 123.0);  // imaginary parts are ignored
        dft_real(out.data(), in.data(), N);
        const auto ref = referenceDft(x, -1);
        for (std::size_t k = 0; k < N; ++k) {
            ASSERT_NEAR(out[k].real(), static_cast<double>(ref[k].real()), 1e-10) << "N=" << N << " k=" << k;
            ASSERT_NEAR(out[k].imag(), static_cast<double>(ref[k].imag()), 1e-10) << "N=" << N << " k=" << k;
        }
    }
}

TEST(SeltNumeric, IdftRealPartInvertsAndConjugatesItsInput) {
    const std::size_t N = 4095;
    const std::vector<double> x = randomSignal(N, 7);
    CVector in(N), spectrum(N);
    for (std::size_t i = 0; i < N; ++i) in[i] = Complex(x[i], 0.0);
    dft_real(spectrum.data(), in.data(), N);
    const CVector original = spectrum;
    std::vector<double> back(N);
    // The output must equal x itself, so the 1/N scaling is included. The spectrum buffer is also
    // conjugated in place, which is checked exactly below.
    idft_real_part(back.data(), spectrum.data(), N);
    for (std::size_t i = 0; i < N; ++i) ASSERT_NEAR(back[i], x[i], 1e-12);
    for (std::size_t k = 0; k < N; ++k) ASSERT_EQ(spectrum[k], std::conj(original[k]));
}

TEST(SeltNumeric, FftMatchesDirectSumAndImpulse) {
    const std::size_t N = 4096;
    const std::vector<double> x = randomSignal(N, 11);
    CVector in(N), out(N);
    // The −5 imaginary parts must not change the output, because the reference transforms only the
    // real x.
    for (std::size_t i = 0; i < N; ++i) in[i] = Complex(x[i], -5.0);
    fft(out.data(), in.data(), N, 12);
    const auto ref = referenceDft(x, -1);
    for (std::size_t k = 0; k < N; ++k) {
        ASSERT_NEAR(out[k].real(), static_cast<double>(ref[k].real()), 1e-10);
        ASSERT_NEAR(out[k].imag(), static_cast<double>(ref[k].imag()), 1e-10);
    }
    // A unit impulse at index 0 gives 1 in every bin, through either transform.
    CVector impulse(N, Complex()), viaFft(N), viaDft(4095);
    impulse[0] = 1.0;
    fft(viaFft.data(), impulse.data(), N, 12);
    dft_real(viaDft.data(), impulse.data(), 4095);
    for (std::size_t k = 0; k < N; ++k) ASSERT_EQ(viaFft[k], Complex(1.0, 0.0));
    // The 4096-point fft must give an impulse exactly, while dft_real is allowed 1e-15.
    for (std::size_t k = 0; k < 4095; ++k) ASSERT_NEAR(std::abs(viaDft[k] - Complex(1.0, 0.0)), 0.0, 1e-15);
}

TEST(SeltNumeric, MedianOfOddCountIsTheMiddleValueEvenWithRepeats) {
    const double values[21] = {5, 3, 3, 9, -1, 3, 7, 7, 0, 2, 8, 3, 6, 6, -4, 10, 1, 3, 2, 5, 4};
    std::vector<double> sorted(values, values + 21);
    std::sort(sorted.begin(), sorted.end());
    // With 21 values the median is the 11th smallest, sorted[10]. The repeated 3s around it must
    // not shift it.
    EXPECT_EQ(median(values, 21), sorted[10]);
    const double same[21] = {2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2};
    EXPECT_EQ(median(same, 21), 2.0);
    const double withNan[3] = {1.0, std::nan(""), 3.0};
    (void)median(withNan, 3);  // ends, whatever it answers
}

TEST(SeltNumeric, InterpLinearExtrapolatesAlongEndSegments) {
    const XY two[2] = {{0, 0}, {10, 20}};
    EXPECT_DOUBLE_EQ(interp_linear(two, 2, -5), -10);
    EXPECT_DOUBLE_EQ(interp_linear(two, 2, 5), 10);
    EXPECT_DOUBLE_EQ(interp_linear(two, 2, 15), 30);
    const XY three[3] = {{0, 0}, {1, 1}, {2, 5}};
    EXPECT_DOUBLE_EQ(interp_linear(three, 3, 1.5), 3);
    // Beyond the last point the final segment's slope carries on: from (1,1) to (2,5) the slope is
    // 4, so x = 3 gives 5 + 4 = 9.
    EXPECT_DOUBLE_EQ(interp_linear(three, 3, 3), 9);
}

TEST(SeltNumeric, SmallOperations) {
    double logs[3] = {0, 10, 100};
    vector_apply(logs, static_cast<double (*)(double)>(&std::log10), 3);
    // A zero input is expected to stay 0 instead of becoming log10(0).
    EXPECT_EQ(logs[0], 0.0);
    EXPECT_DOUBLE_EQ(logs[1], 1.0);
    EXPECT_DOUBLE_EQ(logs[2], 2.0);

    Complex v[3] = {{2, 1}, {4, 1}, {6, 1}};
    // Each real part is averaged with the one before it, with a zero standing in before index 0
    // (so 2 becomes 1). Imaginary parts stay 1.
    MovingAverage(v, 3, 2, true);
    EXPECT_EQ(v[0], Complex(1, 1));
    EXPECT_EQ(v[1], Complex(3, 1));
    EXPECT_EQ(v[2], Complex(5, 1));

    const double ties[4] = {1, -3, 3, 2};
    // −3 and 3 tie in magnitude, and the later index, 2, is expected.
    EXPECT_EQ(argmax_abs(ties, 4), 2);

    struct Case { double x; int32_t expected; };
    // Halves round toward +∞: 2.5 → 3, −2.5 → −2, −0.5 → 0.
    for (const Case c : {Case{2.5, 3}, Case{-2.5, -2}, Case{10000.4, 10000}, Case{10000.5, 10001}, Case{-0.5, 0}})
        EXPECT_EQ(round_half_up(c.x), c.expected) << c.x;
}

TEST(SeltNumeric, FirCorrelateStaysInsideItsInput) {
    const double in[5] = {1, 2, 3, 4, 5};
    const double h[3] = {1, 10, 100};
    double out[5];
    fir_correlate(in, 5, h, 3, out);
    // out[i] sums in[i + j]·h[j]; at i = 0 that is 1·1 + 2·10 + 3·100 = 321.
    EXPECT_EQ(out[0], 321);
    EXPECT_EQ(out[2], 543);
    EXPECT_EQ(out[3], 4 + 50);  // inputs past the end count as absent
    EXPECT_EQ(out[4], 5);
}

TEST(SeltNumeric, GaussjInvertsPermutationAndRefusesZeroPivot) {
    Matrix a(2, 2), b(2, 1);
    // Indices are 1-based. This row swap makes b (3, 2), and since the matrix is its own inverse,
    // a's expected entries are the ones it began with.
    a(1, 1) = 0; a(1, 2) = 1; a(2, 1) = 1; a(2, 2) = 0;
    b(1, 1) = 2; b(2, 1) = 3;
    ASSERT_TRUE(gaussj(a, 2, b, 1));
    EXPECT_EQ(b(1, 1), 3);
    EXPECT_EQ(b(2, 1), 2);
    EXPECT_EQ(a(1, 1), 0); EXPECT_EQ(a(1, 2), 1); EXPECT_EQ(a(2, 1), 1); EXPECT_EQ(a(2, 2), 0);

    Matrix singular(2, 2), rhs(2, 1);
    // The second row is twice the first, so elimination meets a zero pivot. gaussj must then
    // return false and leave only finite values in the matrix.
    singular(1, 1) = 1; singular(1, 2) = 2; singular(2, 1) = 2; singular(2, 2) = 4;
    rhs(1, 1) = 1; rhs(2, 1) = 1;
    EXPECT_FALSE(gaussj(singular, 2, rhs, 1));
    for (int r = 1; r <= 2; ++r)
        for (int c = 1; c <= 2; ++c) EXPECT_TRUE(std::isfinite(singular(r, c)));
}

TEST(SeltNumeric, PolyfitOfExactDegreeSixLeavesNoResidual) {
    const int N = 61;
    // Arrays are filled from index 1, and index 0 is unused. For x = 1..61 the mean is 31 and the
    // population deviation is sqrt((61² − 1)/12) = sqrt(310) ≈ 17.6.
    std::vector<double> x(N + 1), y(N + 1);
    auto p = [](double t) { return 0.5 - 2 * t + 0.3 * t * t - 0.01 * std::pow(t, 3) + 2e-4 * std::pow(t, 4) -
                                   1e-6 * std::pow(t, 5) + 3e-9 * std::pow(t, 6); };
    for (int j = 1; j <= N; ++j) {
        x[j] = j;
        y[j] = p(j);
    }
    const PolyFit fit = polyfit(x.data(), y.data(), N, 7);
    ASSERT_TRUE(fit.ok);
    EXPECT_NEAR(fit.mean, 31.0, 1e-12);
    EXPECT_NEAR(fit.deviation, std::sqrt((N * N - 1) / 12.0), 1e-9);
    double residual = 0.0;
    for (int j = 1; j <= N; ++j) residual += std::pow(y[j] - polyval(fit, x[j]), 2);
    EXPECT_LT(std::sqrt(residual), 1e-7);

    std::vector<double> flat(N + 1, 4.0);
    // Equal abscissas give zero deviation, so the fit must report failure.
    EXPECT_FALSE(polyfit(flat.data(), y.data(), N, 7).ok);  // one abscissa only
}
