#pragma once
// A physical model of the simulated device's single-ended line test: a twisted-pair loop
// as a transmission line per gauge (primary constants over frequency, so dispersion is in),
// the device's probe sent through its line driver and hybrid, one fixed sampling clock, and
// line noise given as a PSD. It yields the 4,095 echo samples of one probe period the way
// the device records them (periodic steady state, so the echo is the probe circularly
// convolved with the echo path).
//
// Nothing here reads the analysis engine's calibration: the engine's tables are derived
// from this model (tools/seltdata), never the other way round.

#include <complex>
#include <cstdint>
#include <vector>

namespace seltsim {

constexpr int kProbePeriod = 4095;
// The device's one sampling clock: 4,094 samples span 2.78125 ms.
constexpr double kSampleRateHz = 1.472e6;

// --- The cable ---------------------------------------------------------------------------

// Primary constants per kilometre at a frequency: ohm, henry, siemens, farad.
struct CablePrimary {
    double R, L, G, C;
};

// How a pair in the field differs from the published cable of its gauge: its capacitance
// spreads by some per cent from batch to batch, its resistance follows the temperature
// (-3 % in a cold duct to +10 % on a hot aerial span), and some plant is another cable
// altogether. The nominal cable is all ones.
struct CableVariant {
    double resistance = 1.0;   // factor on R
    double inductance = 1.0;   // factor on L
    double capacitance = 1.0;  // factor on C
    // The ITU-T G.9701 Annex I reference model of the 0.5 mm cable "T05h" instead of the
    // ANSI cable of the gauge (a 24 AWG-like pair of another maker and insulation).
    bool t05h = false;
};

// gauge 3 = 24 AWG, anything else 26 AWG.
CablePrimary PrimaryConstants(int gauge, double frequencyHz, const CableVariant& variant = {});

struct CableSecondary {
    std::complex<double> z0;            // characteristic impedance, ohms
    std::complex<double> gammaPerFoot;  // propagation constant alpha + i beta, per foot
};
CableSecondary SecondaryConstants(int gauge, double frequencyHz, const CableVariant& variant = {});

// --- The loop ----------------------------------------------------------------------------

struct LoopSection {
    int gauge = 2;
    double feet = 0.0;
    CableVariant cable;
};
// An open-ended stub hanging off the loop `atFeet` from the device.
struct BridgedTap {
    double atFeet = 0.0;
    int gauge = 2;
    double feet = 0.0;
    CableVariant cable;
};
struct Loop {
    std::vector<LoopSection> sections;  // from the device outward
    std::vector<BridgedTap> taps;
    bool open = true;                   // far end open, or shorted
    double LengthFeet() const;
};
Loop StraightLoop(int gauge, double feet, bool open, const CableVariant& cable = {});

// Impedance the device sees looking into the loop.
std::complex<double> InputImpedance(const Loop& loop, double frequencyHz);

// --- The device --------------------------------------------------------------------------

// What the device runs with: the probe's band, the receive path of the hardware mode, and
// the hybrid of the band plan.
struct ProbeSetting {
    int bandwidth = 256;  // 256, 1024, 2048: the probe shaping filter's corner in kHz (the
                          // Annex B hybrid's probe is always shaped at 2,048)
    int mode = 1;         // hardware mode: 1, 3 or 16 (other values take mode 16's path)
    bool annexB = false;  // Annex B band plans: the hybrid with the upstream band above 138 kHz
};

// The echo path's transfer at DFT bin k of the probe period, for a loop (probe chip to echo
// sample, in the image's echo units). `loop` null: an endless line of `gauge`, which returns
// no far-end echo (what the device sees as its own near-end echo on a long line).
std::complex<double> EchoTransfer(const ProbeSetting& setting, const Loop* loop, int gaugeIfEndless, int k);

// The echo-path impulse response (one period, circular) and the recorded echo, noise free.
std::vector<double> EchoPathImpulse(const ProbeSetting& setting, const Loop* loop, int gaugeIfEndless);
std::vector<double> RecordedEcho(const ProbeSetting& setting, const Loop& loop);

// The spectral shape of line noise: flat (white), or crosstalk from disturbers in the band
// below 138 kHz (ISDN and ADSL upstream in the same binder), whose near-end coupling rises as
// f^1.5 up to the band's edge and whose transmit filters fall off at 40 dB a decade above it.
enum class NoiseShape { Flat, Crosstalk };
// The shape's level in dB at a frequency, relative to the stated PSD (0 at its peak).
double NoiseShapeDb(NoiseShape shape, double frequencyHz);

// Line noise on the pair as a PSD (dBm/Hz into 100 ohms; for a shaped noise its peak), added
// to the recorded echo after the device's averaging over the measurement's probe periods.
struct LineNoise {
    double dbmPerHz = -140.0;
    std::uint32_t seed = 1;
    NoiseShape shape = NoiseShape::Flat;
};
std::vector<double> RecordedEcho(const ProbeSetting& setting, const Loop& loop, const LineNoise& noise);

// The device's own share of the echo path at bin k (probe chip to echo sample): the probe's
// transmit path and the setting's receive chain. With the hybrid's line-dependent share it
// makes the echo transfer: EchoTransfer = DeviceEchoPath x (Zin / (Zin + kLineDriverOhms) -
// balance) + the hybrid's leakage.
std::complex<double> DeviceEchoPath(const ProbeSetting& setting, int k);
// The line driver's output impedance (the design impedance).
constexpr double kLineDriverOhms = 100.0;

// The receive-path distortion of the modes whose analysis runs an equalizer, at bin k, and
// the delay (samples) the equalizer puts in on top of undoing it.
std::complex<double> EqualizedPathDistortion(int bandwidth, int k);
constexpr double kEqualizerDelaySamples = 4095.0 / 32.0;

// Circular transforms of one probe period.
std::vector<std::complex<double>> Dft4095(const std::vector<std::complex<double>>& x, bool inverse);

}  // namespace seltsim
