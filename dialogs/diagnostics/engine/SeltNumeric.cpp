/*
 * Implements the engine's numeric helpers over plain arrays and std::vector. The allocators add
 * one spare zeroed slot so callers can index 1 .. n, and polyfit, gaussj and powers use exactly
 * that convention. dft_real and idft_real_part share transformAnyRadix, which takes a cached plan
 * of radices and twiddles and runs a self-sorting mixed-radix pass per factor, or a direct O(N^2)
 * sum when a factor exceeds 64. fft is a separate radix-2 routine with its own twiddles. polyfit
 * standardises the abscissas, builds normal equations, solves them with gaussj, and polyval
 * evaluates the result.
 */
#include "dialogs/diagnostics/engine/SeltNumeric.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace selt {

// The extra element makes indices 0 .. n valid, so 1-based callers can use 1 .. n.
Vector vector(std::size_t n) { return Vector(n + 1, 0.0); }
std::vector<std::int32_t> int_vector(std::size_t n) { return std::vector<std::int32_t>(n + 1, 0); }
CVector cvector(std::size_t n) { return CVector(n + 1, Complex(0.0, 0.0)); }

Vector copy_vector(const double* source, std::size_t n) {
    Vector v(n + 1, 0.0);
    std::copy(source, source + n, v.begin());
    return v;
}

void vector_add_scalar(double* a, double c, std::size_t n) {
    for (std::size_t i = 0; i < n; ++i) a[i] += c;
}
void vector_scale(double* a, double c, std::size_t n) {
    for (std::size_t i = 0; i < n; ++i) a[i] *= c;
}
void vector_add(double* a, const double* b, std::size_t n) {
    for (std::size_t i = 0; i < n; ++i) a[i] += b[i];
}
void vector_sub(double* a, const double* b, std::size_t n) {
    for (std::size_t i = 0; i < n; ++i) a[i] -= b[i];
}
double vector_sum(const double* a, std::size_t n) {
    double s = 0.0;
    for (std::size_t i = 0; i < n; ++i) s += a[i];
    return s;
}
void vector_copy(const double* source, double* destination, std::size_t n) {
    std::copy(source, source + n, destination);
}
double pow10(double x) { return std::pow(10.0, x); }

void vector_apply(double* a, double (*f)(double), std::size_t n) {
    // log10 is recognised by its function address, so only this exact overload skips zero entries;
    // any other function is applied to zeros too.
    const bool isLog10 = f == static_cast<double (*)(double)>(&std::log10);
    for (std::size_t i = 0; i < n; ++i) {
        if (isLog10 && a[i] == 0.0) continue;
        a[i] = f(a[i]);
    }
}
void vector_apply_pair(double* a, double* b, void (*f)(double&, double&), std::size_t n) {
    for (std::size_t i = 0; i < n; ++i) f(a[i], b[i]);
}
void complex_abs_pair(double& re, double& im) { re = std::hypot(re, im); }
void complex_exp_pair(double& re, double& im) {
    const Complex z = std::exp(Complex(re, im));
    re = z.real();
    im = z.imag();
}
void complex_inv_pair(double& re, double& im) {
    const Complex z = 1.0 / Complex(re, im);
    re = z.real();
    im = z.imag();
}
void vector_complex_mul(double* a, double* b, const double* c, const double* d, std::size_t n) {
    for (std::size_t i = 0; i < n; ++i) {
        const double re = a[i] * c[i] - b[i] * d[i];
        const double im = a[i] * d[i] + b[i] * c[i];
        a[i] = re;
        b[i] = im;
    }
}

int argmax_abs(const double* v, std::size_t n) {
    // With bestMagnitude starting at -1, the first finite entry always wins the first comparison;
    // a NaN never satisfies >=, so an all-NaN input returns -1.
    int best = -1;
    double bestMagnitude = -1.0;
    for (std::size_t i = 0; i < n; ++i) {
        const double m = std::fabs(v[i]);
        if (m >= bestMagnitude) {
            bestMagnitude = m;
            best = static_cast<int>(i);
        }
    }
    return best;
}

double median(const double* v, std::size_t n) {
    if (n == 0) return 0.0;
    double lo = v[0], hi = v[0];
    for (std::size_t i = 1; i < n; ++i) {
        lo = std::min(lo, v[i]);
        hi = std::max(hi, v[i]);
    }
    // h is the 1-based rank of the lower median: n = 5 gives h = 3, and n = 4 gives h = 2, the
    // second smallest value.
    const std::size_t h = (n + 1) / 2;
    // The bisection narrows onto data values; a NaN in the data could keep it from ever
    // settling, so the loop is bounded and then answers with the sorted middle.
    for (std::size_t round = 0; round < 2 * n + 64; ++round) {
        const double a = (lo + hi) / 2.0;
        std::size_t below = 0, above = 0, equal = 0;
        double xBelow = -HUGE_VAL, xAbove = HUGE_VAL;
        for (std::size_t i = 0; i < n; ++i) {
            if (v[i] < a) {
                ++below;
                xBelow = std::max(xBelow, v[i]);
            } else if (v[i] > a) {
                ++above;
                xAbove = std::min(xAbove, v[i]);
            } else {
                ++equal;
            }
        }
        // When neither side holds more than h values, the h-th ranked value is the largest below
        // a, the smallest above a, or a itself. Example {1, 5, 9}: a = 5 gives below = above =
        // equal = 1, neither earlier test holds, and 5 is returned.
        if (below <= h && above <= h) {
            if (below >= h) return xBelow;
            if (below + equal < h) return xAbove;
            return a;
        }
        // The bound moves to the nearest data value on the heavier side, so lo and hi always stay
        // data values and the bracket shrinks.
        if (above < below)
            hi = xBelow;
        else
            lo = xAbove;
    }
    std::vector<double> sorted(v, v + n);
    std::nth_element(sorted.begin(), sorted.begin() + (h - 1), sorted.end());
    return sorted[h - 1];
}

double interp_linear(const XY* table, std::size_t M, double x) {
    if (M == 0) return 0.0;
    if (M == 1) return table[0].y;
    // i defaults to the last segment and the search stops at M - 2, so x past either end uses the
    // end segment. Example: x values 0, 10, 20 and x = 25 keep i = 2, extrapolating along 10 ..
    // 20.
    std::size_t i = M - 1;
    for (std::size_t k = 1; k + 1 < M; ++k) {
        if (table[k].x >= x) {
            i = k;
            break;
        }
    }
    const XY& a = table[i - 1];
    const XY& b = table[i];
    const double dx = b.x - a.x;
    // Two points with equal x give the left y instead of dividing by zero.
    if (dx == 0.0) return a.y;
    return a.y + (b.y - a.y) * (x - a.x) / dx;
}

void MovingAverage(Complex* v, std::size_t n, std::size_t w, bool realOnly) {
    if (w == 0) return;
    // Going from the top down means every sum reads indices at or below a, which are still the old
    // values.
    for (std::size_t a = n; a-- > 0;) {
        const std::size_t first = a + 1 >= w ? a + 1 - w : 0;
        double re = 0.0, im = 0.0;
        for (std::size_t j = first; j <= a; ++j) {
            re += v[j].real();
            im += v[j].imag();
        }
        // The divisor stays w near index 0: with w = 4, index 1 sums only two values and divides
        // by 4.
        const double divisor = static_cast<double>(w);
        v[a] = realOnly ? Complex(re / divisor, v[a].imag()) : Complex(re / divisor, im / divisor);
    }
}

int32_t round_half_up(double x) { return static_cast<int32_t>(std::floor(x + 0.5)); }

void fir_correlate(const double* in, std::size_t n, const double* h, std::size_t T, double* out) {
    for (std::size_t i = 0; i < n; ++i) {
        double s = 0.0;
        // Taps are clipped at the end of the input: n = 10, T = 4, i = 8 uses only 2 taps.
        const std::size_t taps = std::min(T, n - i);
        for (std::size_t j = 0; j < taps; ++j) s += in[i + j] * h[j];
        out[i] = s;
    }
}

namespace {

// e^(-2 pi i m / N), m = 0 .. N-1, from the same cosine and sine the direct sums use.
CVector twiddles(std::size_t N) {
    CVector w(N);
    for (std::size_t m = 0; m < N; ++m) {
        const double angle = 2.0 * std::numbers::pi * static_cast<double>(m) / static_cast<double>(N);
        w[m] = Complex(std::cos(angle), -std::sin(angle));
    }
    return w;
}

// Trial division yields the prime factors in ascending order, e.g. 4095 gives 3, 3, 5, 7, 13.
std::vector<std::size_t> factorise(std::size_t N) {
    std::vector<std::size_t> f;
    for (std::size_t p = 2; p * p <= N; ++p)
        while (N % p == 0) {
            f.push_back(p);
            N /= p;
        }
    if (N > 1) f.push_back(N);
    return f;
}

struct MixedRadixPlan {
    std::size_t N = 0;
    std::vector<std::size_t> radices;
    CVector w;
};

MixedRadixPlan makePlan(std::size_t N) { return {N, factorise(N), twiddles(N)}; }

const MixedRadixPlan& planFor(std::size_t N) {
    // The engine always transforms 4,095 points; that plan is immutable once built.
    static const MixedRadixPlan plan4095 = makePlan(4095);
    if (N == 4095) return plan4095;
    // One other length is cached per thread and rebuilt whenever a different length is asked for;
    // a reference returned earlier then refers to the rebuilt plan.
    thread_local MixedRadixPlan other;
    if (other.N != N) other = makePlan(N);
    return other;
}

// Self-sorting (Stockham) decimation in frequency, one small direct DFT per radix.
// Forward transform: X_k = sum_n x_n e^(-2 pi i k n / N).
void transform(const MixedRadixPlan& plan, CVector& x) {
    const std::size_t N = plan.N;
    CVector y(N);
    std::size_t n = N, s = 1;
    // These fixed buffers hold at most 64 terms, which is why transformAnyRadix routes larger
    // prime factors to the direct sum.
    Complex a[64], b[64];
    for (const std::size_t p : plan.radices) {
        const std::size_t m = n / p;
        const std::size_t rootStep = N / p;
        for (std::size_t q = 0; q < m; ++q) {
            for (std::size_t k = 0; k < s; ++k) {
                // Each stage gathers p inputs spaced s * m apart and takes their p-point DFT. The
                // twiddle index (j * t mod p) * rootStep is e^(-2 pi i j t / p). The result is
                // multiplied by e^(-2 pi i q t s / N) and written in sorted order into y. Swapping
                // the buffers after each stage leaves the result in x with no bit-reversal pass.
                for (std::size_t j = 0; j < p; ++j) a[j] = x[k + s * (q + m * j)];
                for (std::size_t t = 0; t < p; ++t) {
                    Complex sum = a[0];
                    for (std::size_t j = 1; j < p; ++j) sum += a[j] * plan.w[(j * t % p) * rootStep];
                    b[t] = sum;
                }
                for (std::size_t t = 0; t < p; ++t)
                    y[k + s * (p * q + t)] = t == 0 ? b[0] : b[t] * plan.w[(q * t * s) % N];
            }
        }
        n = m;
        s *= p;
        x.swap(y);
    }
}

void transformAnyRadix(CVector& x) {
    const std::size_t N = x.size();
    const MixedRadixPlan& plan = planFor(N);
    for (const std::size_t p : plan.radices)
        if (p > 64) {  // a large prime factor: plain sum, still exact
            CVector out(N);
            for (std::size_t k = 0; k < N; ++k) {
                Complex sum(0.0, 0.0);
                for (std::size_t i = 0; i < N; ++i) sum += x[i] * plan.w[(k * i) % N];
                out[k] = sum;
            }
            x.swap(out);
            return;
        }
    transform(plan, x);
}

}  // namespace

void dft_real(Complex* out, const Complex* in, std::size_t N) {
    if (N == 0) return;
    CVector x(N);
    // Only the real parts are transformed; the imaginary inputs are ignored.
    for (std::size_t i = 0; i < N; ++i) x[i] = Complex(in[i].real(), 0.0);
    transformAnyRadix(x);
    std::copy(x.begin(), x.end(), out);
}

void idft_real_part(double* out, Complex* in, std::size_t N) {
    if (N == 0) return;
    // The caller's spectrum stays conjugated after return.
    for (std::size_t k = 0; k < N; ++k) in[k] = std::conj(in[k]);
    // sum_k conj(in_k) e^(-2 pi i k n / N) is the forward transform of the conjugated input.
    CVector x(in, in + N);
    transformAnyRadix(x);
    const double scale = 1.0 / static_cast<double>(N);
    for (std::size_t n = 0; n < N; ++n) out[n] = x[n].real() * scale;
}

void fft(Complex* out, const Complex* in, std::size_t N, int bits) {
    // A length that is not 2^bits returns without writing to out.
    if (N < 2 || (std::size_t{1} << bits) != N) return;
    static const CVector w4096 = twiddles(4096);
    // Only the 4096-point twiddles are cached; any other length rebuilds its table on every call.
    const CVector wOther = N == 4096 ? CVector() : twiddles(N);
    const CVector& w = N == 4096 ? w4096 : wOther;
    auto bitReverse = [bits](std::size_t v) {
        std::size_t r = 0;
        for (int b = 0; b < bits; ++b) {
            r = (r << 1) | (v & 1);
            v >>= 1;
        }
        return r;
    };
    // The first stage takes the length-2 butterflies directly on bit-reversed real inputs, so the
    // loop below starts at length 4.
    for (std::size_t p = 0; p < N; p += 2) {
        const double x0 = in[bitReverse(p)].real();
        const double x1 = in[bitReverse(p + 1)].real();
        out[p] = Complex(x0 + x1, 0.0);
        out[p + 1] = Complex(x0 - x1, 0.0);
    }
    for (std::size_t len = 4; len <= N; len <<= 1) {
        const std::size_t half = len / 2;
        const std::size_t step = N / len;
        for (std::size_t block = 0; block < N; block += len) {
            for (std::size_t j = 0; j < half; ++j) {
                const Complex wj = w[j * step];
                const Complex u = out[block + j];
                const Complex v = out[block + j + half];
                const Complex t(wj.real() * v.real() - wj.imag() * v.imag(),
                                wj.real() * v.imag() + wj.imag() * v.real());
                out[block + j] = Complex(u.real() + t.real(), u.imag() + t.imag());
                out[block + j + half] = Complex(u.real() - t.real(), u.imag() - t.imag());
            }
        }
    }
}

bool gaussj(Matrix& a, int n, Matrix& b, int m) {
    std::vector<int> indxc(n + 1), indxr(n + 1), ipiv(n + 1, 0);
    for (int i = 1; i <= n; ++i) {
        double big = 0.0;
        int irow = 0, icol = 0;
        for (int j = 1; j <= n; ++j) {
            if (ipiv[j] == 1) continue;
            for (int k = 1; k <= n; ++k) {
                // Full pivoting picks the largest magnitude among unused rows and columns. A zero
                // entry still qualifies because big starts at 0, so irow stays 0 only if every
                // candidate is NaN.
                if (ipiv[k] == 0 && std::fabs(a(j, k)) >= big) {
                    big = std::fabs(a(j, k));
                    irow = j;
                    icol = k;
                }
            }
        }
        if (irow == 0 || icol == 0) return false;
        ++ipiv[icol];
        // The pivot is moved onto the diagonal by a row swap; the implied column interchange is
        // recorded in indxr and indxc.
        if (irow != icol) {
            for (int l = 1; l <= n; ++l) std::swap(a(irow, l), a(icol, l));
            for (int l = 1; l <= m; ++l) std::swap(b(irow, l), b(icol, l));
        }
        indxr[i] = irow;
        indxc[i] = icol;
        // A zero pivot would turn the whole system into infinities; stop here instead.
        if (a(icol, icol) == 0.0 || !std::isfinite(a(icol, icol))) return false;
        const double pivinv = 1.0 / a(icol, icol);
        // Setting the pivot slot to 1 before scaling leaves pivinv there, which builds the inverse
        // in place inside a.
        a(icol, icol) = 1.0;
        for (int l = 1; l <= n; ++l) a(icol, l) *= pivinv;
        for (int l = 1; l <= m; ++l) b(icol, l) *= pivinv;
        for (int ll = 1; ll <= n; ++ll) {
            if (ll == icol) continue;
            const double dum = a(ll, icol);
            a(ll, icol) = 0.0;
            for (int l = 1; l <= n; ++l) a(ll, l) -= a(icol, l) * dum;
            for (int l = 1; l <= m; ++l) b(ll, l) -= b(icol, l) * dum;
        }
    }
    // The recorded column interchanges are undone in reverse order, so a ends up as the inverse in
    // the original column order.
    for (int l = n; l >= 1; --l) {
        if (indxr[l] != indxc[l])
            for (int k = 1; k <= n; ++k) std::swap(a(k, indxr[l]), a(k, indxc[l]));
    }
    return true;
}

void powers(double x, double* p, int n) {
    if (n < 1) return;
    p[1] = 1.0;
    for (int k = 2; k <= n; ++k) p[k] = p[k - 1] * x;
}

PolyFit polyfit(double* x, const double* y, int N, int C) {
    PolyFit fit;
    fit.coefficients.assign(static_cast<std::size_t>(C) + 1, 0.0);
    if (N < 1 || C < 1) return fit;
    double sum = 0.0, sumSquares = 0.0;
    for (int i = 1; i <= N; ++i) {
        sum += x[i];
        sumSquares += x[i] * x[i];
    }
    const double mean = sum / N;
    const double variance = sumSquares / N - mean * mean;
    // All-equal abscissas, including N = 1, give zero variance; the fit is returned unfitted and x
    // is not modified.
    if (!(variance > 0.0) || !std::isfinite(variance)) return fit;
    const double deviation = std::sqrt(variance);
    for (int i = 1; i <= N; ++i) x[i] = (x[i] - mean) / deviation;

    // The normal equations are A = sum p p^T and r = sum y p, where p holds the powers of the
    // standardised x, which keeps A better conditioned.
    Matrix A(C, C), r(C, 1);
    std::vector<double> p(static_cast<std::size_t>(C) + 1);
    for (int i = 1; i <= N; ++i) {
        powers(x[i], p.data(), C);
        for (int j = 1; j <= C; ++j) {
            for (int k = 1; k <= C; ++k) A(j, k) += p[j] * p[k];
            r(j, 1) += y[i] * p[j];
        }
    }
    if (!gaussj(A, C, r, 1)) return fit;
    for (int j = 1; j <= C; ++j) fit.coefficients[j] = r(j, 1);
    fit.mean = mean;
    fit.deviation = deviation;
    fit.ok = true;
    return fit;
}

double polyval(const PolyFit& fit, double u) {
    double value = 0.0;
    // Horner evaluation runs from c_C down to c_1. The coefficients belong to the standardised
    // variable, so callers pass u = (x - mean) / deviation.
    for (std::size_t j = fit.coefficients.size(); j-- > 1;) value = value * u + fit.coefficients[j];
    return value;
}

}  // namespace selt
