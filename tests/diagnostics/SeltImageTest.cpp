// The raw image: trailer fields by length, parameter decoding, echo and noise conversion.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "dialogs/diagnostics/engine/SeltImage.h"
#include "dialogs/diagnostics/engine/SeltTables.h"

using namespace selt;

namespace {

// Builds a zeroed image of `length` bytes and copies `tail` in from kBodyLength on. Tail bytes
// that would land at or past `length` are dropped, so one tail serves every trailer length and a
// shorter image keeps only the tail's leading bytes.
std::vector<std::uint8_t> imageWithTail(std::size_t length, std::vector<std::uint8_t> tail) {
    std::vector<std::uint8_t> image(length, 0);
    for (std::size_t k = 0; k < tail.size() && kBodyLength + k < length; ++k) image[kBodyLength + k] = tail[k];
    return image;
}

}  // namespace

TEST(SeltImage, FullTrailerDecodes) {
    const auto image = imageWithTail(17672, {0x05, 0x88, 0x01, 0x03, 0x01, 0x40, 0x80, 0x02});
    const SeltParameters p = DecodeSeltTrailer(image.data(), 17672, {});
    EXPECT_EQ(p.gainSelector, 5);
    EXPECT_EQ(p.bandwidth, 2048);
    EXPECT_EQ(p.bandPlan, 0x8000);
    EXPECT_EQ(p.mode, 1);
    EXPECT_EQ(p.gauge, 3);
    EXPECT_EQ(p.scaleWord, 16385);
    EXPECT_EQ(p.spareByte, 2);
}

TEST(SeltImage, FieldsAndDefaultsByLength) {
    // Trailer bytes that differ from every default.
    const std::vector<std::uint8_t> tail = {0x07, 0x04, 0x03, 0x03, 0x10, 0x00, 0x30, 0x09};
    struct Case {
        std::size_t length;
        int gainSelector, bandwidth, mode, gauge, scaleWord, bandPlan, spare;
    };
    // Each longer form adds fields on top of the shorter one. 17,665 carries only the gain
    // selector, 17,667 adds bandwidth and mode, 17,668 the gauge, 17,671 the scale word and band
    // plan, and 17,672 the spare byte. A field missing at a length keeps its default: bandwidth
    // 3328, mode 1, gauge 2, scale word 16385, band plan 0x8000, spare 2.
    const Case cases[] = {
        {17665, 0x07, 3328, 1, 2, 16385, 0x8000, 2},
        {17667, 0x07, 1024, 3, 2, 16385, 0x8000, 2},
        {17668, 0x07, 1024, 3, 3, 16385, 0x8000, 2},
        {17671, 0x07, 1024, 3, 3, 16, 0x3000, 2},
        {17672, 0x07, 1024, 3, 3, 16, 0x3000, 9},
        // Lengths the device does not write: the 17,667-byte form's fields from the last bytes.
        {17666, 0x00, 0x07 * 256, 0x04, 2, 16385, 0x8000, 2},
        {17669, 0x03, 0x03 * 256, 0x10, 2, 16385, 0x8000, 2},
        {17673, 0x30, 0x09 * 256, 0x00, 2, 16385, 0x8000, 2},
    };
    for (const Case& c : cases) {
        const auto image = imageWithTail(c.length, tail);
        const SeltParameters p = DecodeSeltTrailer(image.data(), static_cast<std::uint16_t>(c.length), {});
        SCOPED_TRACE(c.length);
        EXPECT_EQ(p.gainSelector, c.gainSelector);
        EXPECT_EQ(p.bandwidth, c.bandwidth);
        EXPECT_EQ(p.mode, c.mode);
        EXPECT_EQ(p.gauge, c.gauge);
        EXPECT_EQ(p.scaleWord, c.scaleWord);
        EXPECT_EQ(p.bandPlan, c.bandPlan);
        EXPECT_EQ(p.spareByte, c.spare);
    }
}

// With no trailer, the gain selector, bandwidth code and mode come from the body's final three
// bytes, as they do in the 17,667-byte form. The band plan keeps its default.
TEST(SeltImage, BodyOnlyImageReadsItsLastThreeBytes) {
    std::vector<std::uint8_t> image(17664, 0);
    image[17661] = 0x02;
    image[17662] = 0x81;
    image[17663] = 0x03;
    const SeltParameters p = DecodeSeltTrailer(image.data(), 17664, {});
    EXPECT_EQ(p.gainSelector, 2);
    EXPECT_EQ(p.bandwidth, 256);
    EXPECT_EQ(p.bandPlan, 0x8000);
    EXPECT_EQ(p.mode, 3);
}

TEST(SeltImage, BandwidthFlagsLoopTypesAndDefaultGauge) {
    auto decode = [](std::uint8_t code, std::uint8_t gauge, const SeltSettings& s) {
        // The four trailer bytes are gain selector, bandwidth code, mode and gauge, in the order
        // the length table implies.
        const auto image = imageWithTail(17668, {0x00, code, 0x01, gauge});
        return DecodeSeltTrailer(image.data(), 17668, s);
    };
    // Its low bits match 0x04, which reads as 1024 in the length table, so the added high bits
    // change only the band plan.
    const SeltParameters c4 = decode(0xC4, 2, {});
    EXPECT_EQ(c4.bandPlan, 0x4000);
    EXPECT_EQ(c4.bandwidth, 1024);
    EXPECT_EQ(decode(0x02, 2, {}).bandwidth, 512);
    // Code 0x0D has no width of its own: the settings' two flags choose 2048 or 1024.
    EXPECT_EQ(decode(0x0D, 2, {2, true, false}).bandwidth, 2048);
    EXPECT_EQ(decode(0x0D, 2, {2, false, true}).bandwidth, 1024);
    // A gauge byte of 0 takes the gauge from the settings' first field, and default settings
    // supply 2.
    EXPECT_EQ(decode(0x01, 0, {3, false, false}).gauge, 3);
    EXPECT_EQ(decode(0x01, 0, {}).gauge, 2);
}

TEST(SeltImage, EchoScaleGainAndSign) {
    std::vector<std::uint8_t> image(17672, 0);
    // Sample 0 = -2 (0xFFFFFFFE), sample 1 = 65,536 + 3.
    image[0] = 0xFF; image[1] = 0xFE; image[8192] = 0xFF; image[8193] = 0xFF;
    // Bytes 2k and 2k+1 hold sample k's low 16 bits, high byte first, and bytes 8192+2k and
    // 8193+2k hold its high 16 bits. Sample 1 is therefore 0x0001 then 0x0003, which is 65,539.
    image[3] = 0x03; image[8195] = 0x01;
    image[16384 + 4] = 1;  // keeps noise values non-zero for tone 0 only
    SeltWork work;
    work.params.scaleWord = 16385;
    DecodeSeltSamples(work, 18, image.data());
    // Selector 18 is expected to scale samples by 10^0.04, and selector 19 by 1.
    const double g = std::pow(10.0, 0.04);
    // The divisor 1,073,741,824 is 32768 × 2 × (16385 − 1). The scale-word-0 check below uses the
    // same form.
    EXPECT_DOUBLE_EQ(work.echo[0], -2.0 * g / 1073741824.0);
    EXPECT_DOUBLE_EQ(work.echo[1], 65539.0 * g / 1073741824.0);
    DecodeSeltSamples(work, 19, image.data());
    EXPECT_DOUBLE_EQ(work.echo[0], -2.0 / 1073741824.0);
    work.params.scaleWord = 0;  // 2 x (0 - 1) as an unsigned 32-bit value: 4,294,967,294
    DecodeSeltSamples(work, 19, image.data());
    EXPECT_DOUBLE_EQ(work.echo[0], -2.0 / 32768.0 / 4294967294.0);
}

TEST(SeltImage, QuietLineNoiseInDecibels) {
    std::vector<std::uint8_t> image(17672, 0);
    // Noise value 1 on every tone, gain exponent 0 (tone 0's last byte is 1: G = 1 there).
    for (int t = 0; t < 256; ++t) image[16384 + 5 * t + 4] = 1;
    SeltWork work;
    work.params.scaleWord = 16385;
    DecodeSeltSamples(work, 0, image.data());
    const double g1 = work.noiseGainFactor;
    EXPECT_EQ(g1, 4.0);  // the byte 16,388 is 0x01
    for (int t = 1; t < 256; ++t)
        ASSERT_NEAR(work.qln[t], -12.0 - 117.40177 - 6.0206 - tables::kReceiveGainTable[t] - 90.0, 1e-3) << t;
    // Tones 256..511 are expected at the −140 floor, whatever the image holds.
    for (int t = 256; t < 512; ++t) ASSERT_EQ(work.qln[t], -140.0);
    EXPECT_EQ(work.rawNoise[0], 1.0);

    image[16388] = 0x00;  // G = 0 and tone 0 without noise: it counts as the floor
    image[16384 + 5 * 7 + 4] = 0;
    DecodeSeltSamples(work, 0, image.data());
    EXPECT_EQ(work.qln[0], -140.0);
    // A zero noise value yields the floor, not the log of zero.
    EXPECT_EQ(work.qln[7], -140.0);
    EXPECT_NEAR(work.qln[1], -12.0 - 117.40177 - tables::kReceiveGainTable[1] - 90.0, 1e-3);
}

TEST(SeltImage, ReceiveGainTableAnchors) {
    using tables::kReceiveGainTable;
    // Every entry must also lie in [−76.39, −48.89].
    EXPECT_DOUBLE_EQ(kReceiveGainTable[0], -49.743);
    EXPECT_DOUBLE_EQ(kReceiveGainTable[1], -61.015);
    EXPECT_DOUBLE_EQ(kReceiveGainTable[2], -55.858);
    EXPECT_DOUBLE_EQ(kReceiveGainTable[3], -52.422);
    EXPECT_DOUBLE_EQ(kReceiveGainTable[255], -70.874);
    for (double g : kReceiveGainTable) {
        EXPECT_GE(g, -76.39);
        EXPECT_LE(g, -48.89);
    }
}
