/*
 * Decodes a device image into SELT parameters and measurements. DecodeSeltTrailer reads the
 * trailer fields after the body, starting from defaults and settings. DecodeSeltSamples reads
 * work.params.scaleWord, so the parameters must be in work.params before it runs. It then rebuilds
 * 32-bit echo samples from two 16-bit halves and 40-bit noise values per tone, giving linear noise
 * and QLN in dB.
 */
#include "dialogs/diagnostics/engine/SeltImage.h"

#include <cmath>

#include "dialogs/diagnostics/engine/SeltTables.h"

namespace selt {

namespace {

constexpr std::uint8_t kDefaultBandwidthCode = 0x0D;
constexpr std::uint8_t kDefaultMode = 1;
constexpr std::uint16_t kDefaultScaleWord = 16385;
constexpr std::uint16_t kDefaultBandPlan = 0x8000;
constexpr std::uint8_t kDefaultSpareByte = 2;

// How many trailer fields an image of this length carries, or 0 for a length outside
// the device's forms (those take the 17,667-byte form's fields from their last bytes).
int trailerFieldsFor(std::uint16_t length) {
    switch (length) {
    case 17665: return 1;
    case 17667: return 3;
    case 17668: return 4;
    case 17671: return 7;
    case 17672: return 8;
    default: return 0;
    }
}

}  // namespace

SeltParameters DecodeSeltTrailer(const std::uint8_t* image, std::uint16_t length, const SeltSettings& settings) {
    SeltParameters p;
    std::uint8_t bandwidthCode = kDefaultBandwidthCode;
    p.mode = kDefaultMode;
    p.gauge = 0;
    p.scaleWord = kDefaultScaleWord;
    p.bandPlan = kDefaultBandPlan;
    p.spareByte = kDefaultSpareByte;

    const int fields = trailerFieldsFor(length);
    if (fields == 0) {
        // A length outside the known forms takes gain selector, bandwidth code and mode from the
        // image's last three bytes.
        const std::uint8_t* last = image + length - 3;
        p.gainSelector = last[0];
        bandwidthCode = last[1];
        p.mode = last[2];
    } else {
        const std::uint8_t* t = image + kBodyLength;
        p.gainSelector = t[0];
        if (fields >= 3) {
            bandwidthCode = t[1];
            p.mode = t[2];
        }
        if (fields >= 4) p.gauge = t[3];
        if (fields >= 7) {
            // The scale word is little-endian (t[4] low byte); the band plan takes t[6] as its
            // high byte.
            p.scaleWord = static_cast<std::uint16_t>(t[4] | (t[5] << 8));
            p.bandPlan = static_cast<std::uint16_t>(t[6] << 8);
        }
        if (fields >= 8) p.spareByte = t[7];
    }

    std::uint16_t bandwidth = static_cast<std::uint16_t>(bandwidthCode << 8);
    // Bit 0x40 is tested first, so a code with both top bits gives plan 0x4000. Example: code 0x4D
    // gives bandwidth 0x0D00 and plan 0x4000.
    if (bandwidthCode & 0x40) {
        bandwidth &= 0x3FFF;
        p.bandPlan = 0x4000;
    } else if (bandwidthCode & 0x80) {
        bandwidth &= 0x3FFF;
        p.bandPlan = 0x8000;
    }
    if (settings.loopTypeDls400) bandwidth = 2048;
    // When both loop types are set, this later assignment wins (1024).
    if (settings.loopTypeDls90) bandwidth = 1024;
    p.bandwidth = bandwidth;
    if (p.gauge == 0) p.gauge = settings.defaultGauge;
    return p;
}

void DecodeSeltSamples(SeltWork& work, std::uint8_t gainSelector, const std::uint8_t* image) {
    const double gain = gainSelector <= 18 ? std::pow(10.0, 0.04) : 1.0;
    // With the default scale word 16385, the divisor is 32768, so the scale is gain × 2^-30.
    const std::uint32_t divisor = 2u * (static_cast<std::uint32_t>(work.params.scaleWord) - 1u);
    const double scale = gain * std::ldexp(1.0, -15) / static_cast<double>(divisor);

    work.echo.assign(kEchoSamples, 0.0);
    for (int i = 0; i < kEchoSamples; ++i) {
        // Each half is big-endian. The low halves start at byte 0 and the high halves at byte
        // 8192; together they form one two's-complement 32-bit sample.
        const std::uint32_t low = static_cast<std::uint32_t>(image[2 * i] << 8 | image[2 * i + 1]);
        const std::uint32_t high = static_cast<std::uint32_t>(image[8192 + 2 * i] << 8 | image[8192 + 2 * i + 1]);
        const std::int32_t sample = static_cast<std::int32_t>(high << 16 | low);
        work.echo[i] = sample * scale;
    }

    const int G = image[16388] & 0x0F;
    // The factor is 4^G; for example, G = 3 gives 64.
    work.noiseGainFactor = std::ldexp(1.0, 2 * G);
    const double noiseDivisor = std::pow(10.0, 1.2) * std::ldexp(1.0, 39) * work.noiseGainFactor;
    work.rawNoise.assign(kNoiseTones, 0.0);
    work.linearNoise.assign(kNoiseTones, 0.0);
    // Tones from kNoiseTones up to kQlnTones keep the -140 dB floor.
    work.qln.assign(kQlnTones, -140.0);
    for (int t = 0; t < kNoiseTones; ++t) {
        std::uint64_t n = 0;
        // Five bytes per tone, most significant first, starting at byte 16384.
        for (int k = 0; k < 5; ++k) n = n << 8 | image[16384 + 5 * t + k];
        work.rawNoise[t] = static_cast<double>(n);
        work.linearNoise[t] = static_cast<double>(n) / noiseDivisor;
        // A tone without measured noise has no level in dB; it counts as the floor.
        if (n != 0) work.qln[t] = 10.0 * std::log10(work.linearNoise[t]) - tables::kReceiveGainTable[t] - 90.0;
    }
}

}  // namespace selt
