#pragma once
// The SELT engine's own small numeric library: vectors, complex helpers, the transforms,
// a bisection median, interpolation, a moving average, FIR correlation, Gauss-Jordan
// elimination and a polynomial least-squares fit. Plain data in, plain data out; nothing
// throws except std::bad_alloc, which the engine's entry turns into a rejected image.

#include <complex>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace selt {

using Complex = std::complex<double>;  // laid out as (real, imaginary)
using Vector = std::vector<double>;
using CVector = std::vector<Complex>;

// Row-major matrix indexed from 1 in both dimensions, as gaussj and polyfit use it.
class Matrix {
public:
    Matrix(int rows, int columns)
        : rows_(rows), columns_(columns),
          cells_(static_cast<std::size_t>(rows + 1) * static_cast<std::size_t>(columns + 1), 0.0) {}
    double& operator()(int r, int c) { return cells_[static_cast<std::size_t>(r) * (columns_ + 1) + c]; }
    double operator()(int r, int c) const { return cells_[static_cast<std::size_t>(r) * (columns_ + 1) + c]; }
    int rows() const { return rows_; }
    int columns() const { return columns_; }

private:
    int rows_;
    int columns_;
    std::vector<double> cells_;
};

// Allocation: n + 1 entries, one spare, zero-filled.
Vector vector(std::size_t n);
std::vector<std::int32_t> int_vector(std::size_t n);
CVector cvector(std::size_t n);
Vector copy_vector(const double* source, std::size_t n);

// Element-wise operations, in place in the first argument.
void vector_add_scalar(double* a, double c, std::size_t n);
void vector_scale(double* a, double c, std::size_t n);
void vector_add(double* a, const double* b, std::size_t n);
void vector_sub(double* a, const double* b, std::size_t n);
double vector_sum(const double* a, std::size_t n);
void vector_copy(const double* source, double* destination, std::size_t n);
double pow10(double x);
// a_i = f(a_i); with log10 a zero entry stays 0 instead of becoming -inf.
void vector_apply(double* a, double (*f)(double), std::size_t n);
void vector_apply_pair(double* a, double* b, void (*f)(double&, double&), std::size_t n);
void complex_abs_pair(double& re, double& im);
void complex_exp_pair(double& re, double& im);
void complex_inv_pair(double& re, double& im);
// (a_i + i b_i) *= (c_i + i d_i)
void vector_complex_mul(double* a, double* b, const double* c, const double* d, std::size_t n);

inline Complex complex_make(double re, double im) { return {re, im}; }
inline Complex complex_conj(Complex a) { return std::conj(a); }
inline Complex complex_add(Complex a, Complex b) { return a + b; }
inline Complex complex_sub(Complex a, Complex b) { return a - b; }
inline Complex complex_mul(Complex a, Complex b) { return a * b; }
inline double complex_abs(Complex a) { return std::abs(a); }

// Index of the largest |v_i|; the last one among equal magnitudes. -1 when n is 0.
int argmax_abs(const double* v, std::size_t n);

// Bisection median; for odd n exactly the middle value of the sorted data.
double median(const double* v, std::size_t n);

// An (x, y) point of an interpolation table, x ascending.
struct XY {
    double x;
    double y;
};
// Linear interpolation over M >= 2 points, extrapolating along the end segments.
double interp_linear(const XY* table, std::size_t M, double x);

// v_a = (v_a + ... + v_(a-w+1)) / w from the top down over the old values; divisor w also
// near index 0. realOnly leaves the imaginary parts alone.
void MovingAverage(Complex* v, std::size_t n, std::size_t w, bool realOnly);

int32_t round_half_up(double x);

// out_i = sum_j in_(i+j) h_j for i = 0 .. n-1, taking only inputs inside in_0 .. in_(n-1).
void fir_correlate(const double* in, std::size_t n, const double* h, std::size_t T, double* out);

// Discrete Fourier transforms of any length (mixed radix; 4095 = 3*3*5*7*13).
// dft_real: out_k = sum_n Re(in_n) e^(-2 pi i k n / N).
void dft_real(Complex* out, const Complex* in, std::size_t N);
// Conjugates in (in place), then out_n = (1/N) sum_k (Re in_k cos t + Im in_k (-sin t)),
// t = 2 pi k n / N: the real part of the inverse transform of the unconjugated input.
void idft_real_part(double* out, Complex* in, std::size_t N);
// Radix-2 decimation in time over 2^bits points; reads only the real parts of in.
void fft(Complex* out, const Complex* in, std::size_t N, int bits);

// Gauss-Jordan elimination with full pivoting on a (n x n, indices 1..n) with m right-hand
// sides in b (n x m). On return a holds the inverse and b the solutions. Returns false (and
// leaves a and b partly reduced) on a zero pivot instead of dividing by it.
bool gaussj(Matrix& a, int n, Matrix& b, int m);

// p_1 = 1, p_k = x^(k-1) for k = 2 .. n (p indexed from 1).
void powers(double x, double* p, int n);

struct PolyFit {
    std::vector<double> coefficients;  // c_1 .. c_C at indices 1 .. C (index 0 unused)
    double mean = 0.0;
    double deviation = 1.0;
    bool ok = false;
};
// Least-squares polynomial with C coefficients through (x_i, y_i), i = 1 .. N (index 0 unused).
// Standardises x in place; ok is false when the abscissas or the normal equations are degenerate.
PolyFit polyfit(double* x, const double* y, int N, int C);
double polyval(const PolyFit& fit, double u);

}  // namespace selt
