#pragma once
// The simulated device's single-ended line test: a raw SELT image ("seltraw.dat"), byte for
// byte as the device writes it, for a loop (straight, or with gauge changes and bridged
// taps). The echo comes from the physical loop model (SeltLoopModel.h): transmission lines
// from published primary constants, the device's probe through its hybrid, one sampling
// clock, line noise as a PSD.
//
// The same model also yields the analysis engine's data tables (tools/seltdata), so that
// both sides describe one device.

#include <complex>
#include <cstdint>
#include <string>
#include <vector>

#include "tools/devicesim/SeltLoopModel.h"

namespace seltsim {

constexpr int kEchoLength = 4095;

// --- The cable model -------------------------------------------------------------------

struct CableAtFrequency {
    std::complex<double> z0;            // characteristic impedance, ohms
    std::complex<double> gammaPerFoot;  // propagation constant alpha + i beta, per foot
};
// gauge 3 = 24 AWG, 2 (or anything else) = 26 AWG.
CableAtFrequency CableAt(int gauge, double frequencyHz);
// Frequency of a DMT tone; tone 0 stands for 1 kHz, where the model is regular.
double ToneFrequency(int tone);

// --- The device's front end ------------------------------------------------------------

// Receive-path gain in dB of the quiet-line noise measurement at a tone (0 .. 255).
double ReceiveGainDb(int tone);

// Near-end echo-path response (what the device sees on an endless line, the average of the
// two gauges) of the setting that BG1 .. BG7 (0 .. 6) and the Annex B hybrid (7) stand for.
constexpr int kAnnexBHybrid = 7;
double NearEndEcho(int hybrid, int n);
// The device's setting that background `hybrid` (as above) is measured with.
ProbeSetting HybridSetting(int hybrid);
// Equalizer EQ1 .. EQ3 (0 .. 2, bandwidths 256, 1,024, 2,048) at DFT bin k of 4,095: undoes
// the equalised receive path's distortion and adds a delay.
std::complex<double> FrontEndEqualizer(int which, int k);
constexpr double kEqualizerDelay = kEqualizerDelaySamples;

// The device's measurement setting: which calibration it runs with.
struct MeasurementSetting {
    int gauge = 2;        // 2 or 3
    int bandwidth = 256;  // 256, 1024, 2048
    int mode = 1;         // 1, 3 or 16
    bool annexB = false;  // band plan 0x2000 or 0x3000 (Annex B hybrid)
};

ProbeSetting ProbeSettingOf(const MeasurementSetting& setting);

// The echo-path impulse response of a straight loop less that of an endless line of its
// gauge (4,095 samples, before the equalizer); `open` false for a shorted end.
std::vector<double> FarEndResponse(const MeasurementSetting& setting, double lengthFeet, bool open);

// The whole echo-path impulse response the device sees on a straight loop.
std::vector<double> EchoPathResponse(const MeasurementSetting& setting, double lengthFeet, bool open);

// --- The raw image ---------------------------------------------------------------------

struct SeltImageSpec {
    int gauge = 2;               // the loop's gauge (2 = 26 AWG, 3 = 24 AWG)
    double lengthFeet = 3000.0;
    bool open = true;
    std::uint8_t bandwidthCode = 0x81;  // trailer byte 1: bandwidth / 256 | 0x40 / 0x80 flags
    std::uint8_t mode = 1;
    std::uint8_t bandPlanByte = 0x80;   // trailer byte 6
    std::uint8_t gainSelector = 5;
    std::uint8_t gaugeByte = 0xFF;      // trailer byte 3; 0xFF: the loop's gauge
    std::uint16_t scaleWord = 16385;
    std::uint8_t spareByte = 2;
    int noiseGainExponent = 0;          // G, 0 .. 15
    double noiseDbmPerHz = -140.0;      // quiet-line noise level on the pair (a shaped noise's peak)
    NoiseShape noiseShape = NoiseShape::Flat;
    std::uint32_t seed = 1;
    int trailerBytes = 8;               // 0 .. 8 bytes after the 17,664-byte body
    Loop loop;                          // when it has sections: the loop measured instead of
                                        // a straight one of gauge, lengthFeet and open
};

// The image bytes; the band plan and bandwidth that the trailer declares choose the
// device's measurement setting.
std::string MakeSeltImage(const SeltImageSpec& spec);

// The band plan word and bandwidth the device runs with for a trailer as in `spec`.
MeasurementSetting SettingFor(const SeltImageSpec& spec);

}  // namespace seltsim
