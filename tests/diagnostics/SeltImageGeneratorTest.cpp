// The simulated device's raw image: its layout for every trailer form, read back by the
// engine's decoder.
#include <gtest/gtest.h>

#include "dialogs/diagnostics/engine/SeltImage.h"
#include "dialogs/diagnostics/engine/Seltapi.h"
#include "tools/devicesim/SeltImageGenerator.h"

using namespace selt;

TEST(SeltImageGenerator, EveryTrailerFormDecodes) {
    struct Case {
        int trailerBytes;
        int rc;  // 17,665 bytes carry bandwidth 3,328, which is refused
        std::uint16_t bandwidth;
        std::uint8_t gauge;
        std::uint16_t bandPlan;
    };
    const Case cases[] = {{1, 1, 3328, 2, 0x8000}, {3, 0, 1024, 2, 0x8000}, {4, 0, 1024, 3, 0x8000},
                          {7, 0, 1024, 3, 0x3000}, {8, 0, 1024, 3, 0x3000}};
    for (const Case& c : cases) {
        seltsim::SeltImageSpec spec;
        spec.gauge = 3;
        spec.lengthFeet = 2000;
        spec.bandwidthCode = 0x04;
        spec.bandPlanByte = 0x30;
        spec.gainSelector = 19;
        spec.scaleWord = 0x5A5B;
        spec.spareByte = 7;
        spec.trailerBytes = c.trailerBytes;
        const std::string image = seltsim::MakeSeltImage(spec);
        ASSERT_EQ(image.size(), 17664u + c.trailerBytes);
        const auto* bytes = reinterpret_cast<const std::uint8_t*>(image.data());
        const SeltParameters p = DecodeSeltTrailer(bytes, static_cast<std::uint16_t>(image.size()), {});
        SCOPED_TRACE(c.trailerBytes);
        EXPECT_EQ(p.gainSelector, 19);
        EXPECT_EQ(p.bandwidth, c.bandwidth);
        EXPECT_EQ(p.gauge, c.gauge);
        EXPECT_EQ(p.bandPlan, c.bandPlan);
        EXPECT_EQ(p.scaleWord, c.trailerBytes >= 7 ? 0x5A5B : 16385);
        EXPECT_EQ(p.spareByte, c.trailerBytes == 8 ? 7 : 2);
        SeltResultRecord out;
        EXPECT_EQ(AnalyzeSeltImageInto(bytes, static_cast<std::uint16_t>(image.size()), {}, out).rc, c.rc);
    }
}

TEST(SeltImageGenerator, NoiseGainExponentAndLevel) {
    seltsim::SeltImageSpec spec;
    spec.noiseDbmPerHz = -120.0;
    spec.noiseGainExponent = 3;
    const std::string image = seltsim::MakeSeltImage(spec);
    EXPECT_EQ(static_cast<std::uint8_t>(image[16388]) & 0x0F, 3);
    SeltWork work;
    work.params.scaleWord = 16385;
    DecodeSeltSamples(work, 5, reinterpret_cast<const std::uint8_t*>(image.data()));
    double mean = 0.0;
    for (int t = 1; t < 256; ++t) mean += work.qln[t];
    EXPECT_NEAR(mean / 255.0, -120.0, 0.5);
}
