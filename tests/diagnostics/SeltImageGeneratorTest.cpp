// The simulated device's raw image: its layout for every trailer form, read back by the
// engine's decoder.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "dialogs/diagnostics/engine/SeltImage.h"
#include "dialogs/diagnostics/engine/Seltapi.h"
#include "tools/devicesim/SeltFieldLoops.h"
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

// The loop model: transmission-line identities that chaining sections and hanging taps must
// keep, dispersion, and seeded noise that follows its PSD.
TEST(SeltLoopModel, SectionsAndTapsChainAsTransmissionLines) {
    for (const double f : {20e3, 150e3, 600e3}) {
        SCOPED_TRACE(f);
        for (const int gauge : {2, 3}) {
            const std::complex<double> z0 = seltsim::SecondaryConstants(gauge, f).z0;
            // Open and shorted input impedances of one line multiply to z0 squared.
            const auto open = seltsim::InputImpedance(seltsim::StraightLoop(gauge, 3000, true), f);
            const auto shorted = seltsim::InputImpedance(seltsim::StraightLoop(gauge, 3000, false), f);
            EXPECT_LT(std::abs(open * shorted - z0 * z0), 1e-9 * std::abs(z0 * z0));
            // Two sections of one gauge are one section.
            seltsim::Loop split = seltsim::StraightLoop(gauge, 1200, false);
            split.sections.push_back({gauge, 1800, {}});
            EXPECT_LT(std::abs(seltsim::InputImpedance(split, f) - shorted), 1e-9 * std::abs(shorted));
            // An open stub hanging at the open far end is the loop made longer.
            seltsim::Loop tapped = seltsim::StraightLoop(gauge, 2000, true);
            tapped.taps.push_back({2000, gauge, 1000, {}});
            EXPECT_LT(std::abs(seltsim::InputImpedance(tapped, f) - open), 1e-9 * std::abs(open));
        }
        // A gauge change is not the same line.
        seltsim::Loop spliced = seltsim::StraightLoop(3, 1500, true);
        spliced.sections.push_back({2, 1500, {}});
        EXPECT_GT(std::abs(seltsim::InputImpedance(spliced, f) - seltsim::InputImpedance(seltsim::StraightLoop(3, 3000, true), f)),
                  1.0);
    }
}

TEST(SeltLoopModel, DispersionSlowsTheLowerTones) {
    for (const int gauge : {2, 3}) {
        auto phaseVelocity = [gauge](double f) {
            return 2.0 * 3.141592653589793 * f / seltsim::SecondaryConstants(gauge, f).gammaPerFoot.imag();
        };
        EXPECT_LT(phaseVelocity(30e3), 0.85 * phaseVelocity(600e3)) << gauge;
    }
}

TEST(SeltLoopModel, NoiseIsSeededAndFollowsItsPsd) {
    const seltsim::ProbeSetting setting;
    const seltsim::Loop loop = seltsim::StraightLoop(2, 4000, true);
    const std::vector<double> clean = seltsim::RecordedEcho(setting, loop);
    auto spread = [&](double dbm, std::uint32_t seed) {
        const std::vector<double> noisy = seltsim::RecordedEcho(setting, loop, {dbm, seed});
        double sum = 0.0;
        for (std::size_t i = 0; i < noisy.size(); ++i) sum += (noisy[i] - clean[i]) * (noisy[i] - clean[i]);
        return std::sqrt(sum / noisy.size());
    };
    EXPECT_EQ(seltsim::RecordedEcho(setting, loop, {-100, 7}), seltsim::RecordedEcho(setting, loop, {-100, 7}));
    EXPECT_NE(seltsim::RecordedEcho(setting, loop, {-100, 7}), seltsim::RecordedEcho(setting, loop, {-100, 8}));
    // 20 dB more noise power on the pair: ten times the spread in the samples.
    EXPECT_NEAR(spread(-100, 3) / spread(-120, 3), 10.0, 0.01);
    // Crosstalk confined below 138 kHz at the same peak brings less noise than a flat PSD, and
    // its shape peaks at the band's edge, 15 dB down a decade below it, 40 dB a decade above.
    const std::vector<double> crosstalk =
        seltsim::RecordedEcho(setting, loop, {-100, 3, seltsim::NoiseShape::Crosstalk});
    double sum = 0.0;
    for (std::size_t i = 0; i < crosstalk.size(); ++i) sum += (crosstalk[i] - clean[i]) * (crosstalk[i] - clean[i]);
    EXPECT_LT(std::sqrt(sum / crosstalk.size()), 0.8 * spread(-100, 3));
    EXPECT_DOUBLE_EQ(seltsim::NoiseShapeDb(seltsim::NoiseShape::Crosstalk, 138e3), 0.0);
    EXPECT_NEAR(seltsim::NoiseShapeDb(seltsim::NoiseShape::Crosstalk, 13.8e3), -15.0, 1e-9);
    EXPECT_NEAR(seltsim::NoiseShapeDb(seltsim::NoiseShape::Crosstalk, 1.38e6), -40.0, 1e-9);
    EXPECT_EQ(seltsim::NoiseShapeDb(seltsim::NoiseShape::Flat, 1.38e6), 0.0);
}

// Cables of the field: the spread of the primary constants moves the line's impedance and
// speed as a transmission line must, and the other cable is a pair of its own.
TEST(SeltLoopModel, CableVariantsChangeTheLine) {
    const double f = 300e3;
    const seltsim::CableSecondary nominal = seltsim::SecondaryConstants(2, f);
    seltsim::CableVariant moreC;
    moreC.capacitance = 1.05;
    const seltsim::CableSecondary c = seltsim::SecondaryConstants(2, f, moreC);
    // Mostly inductive and capacitive at 300 kHz: Z0 ~ sqrt(L/C), beta ~ sqrt(LC).
    EXPECT_NEAR(std::abs(c.z0) / std::abs(nominal.z0), 1.0 / std::sqrt(1.05), 0.005);
    EXPECT_NEAR(c.gammaPerFoot.imag() / nominal.gammaPerFoot.imag(), std::sqrt(1.05), 0.005);
    seltsim::CableVariant moreL;
    moreL.inductance = 1.05;
    const seltsim::CableSecondary l = seltsim::SecondaryConstants(2, f, moreL);
    EXPECT_NEAR(std::abs(l.z0) / std::abs(nominal.z0), std::sqrt(1.05), 0.005);
    EXPECT_NEAR(l.gammaPerFoot.imag() / nominal.gammaPerFoot.imag(), std::sqrt(1.05), 0.005);
    seltsim::CableVariant hot;
    hot.resistance = 1.10;
    EXPECT_NEAR(seltsim::PrimaryConstants(2, 1000.0, hot).R / seltsim::PrimaryConstants(2, 1000.0).R, 1.10, 1e-12);
    EXPECT_GT(seltsim::SecondaryConstants(2, f, hot).gammaPerFoot.real(), 1.04 * nominal.gammaPerFoot.real());

    seltsim::CableVariant t05h;
    t05h.t05h = true;
    // 0.5 mm copper: about 171 ohm/km at low frequency, about 98 ohm and two thirds of the
    // speed of light high up.
    EXPECT_NEAR(seltsim::PrimaryConstants(3, 100.0, t05h).R, 170.8, 1.0);
    const seltsim::CableSecondary high = seltsim::SecondaryConstants(3, 20e6, t05h);
    EXPECT_NEAR(std::abs(high.z0), 98.4, 3.0);
    const double metresPerSecond = 2.0 * 3.141592653589793 * 20e6 / (high.gammaPerFoot.imag() * 3.280839895);
    EXPECT_NEAR(metresPerSecond / 299792458.0, 0.68, 0.02);
}

// The random families the guard is built and measured on: each draw is one loop whatever else
// is drawn, the halves alternate, and each family keeps to its geometry.
TEST(SeltFieldFamilies, DrawsAreFixedAndKeepToTheirFamily) {
    for (const seltsim::FieldFamilyName& f : seltsim::FieldFamilies()) {
        for (int i = 0; i < 40; ++i) {
            const seltsim::FieldDraw d = seltsim::DrawFieldLoop(f.family, i);
            const seltsim::FieldDraw again = seltsim::DrawFieldLoop(f.family, i);
            EXPECT_EQ(seltsim::DescribeLoop(d.loop), seltsim::DescribeLoop(again.loop));
            EXPECT_EQ(d.noiseSeed, again.noiseSeed);
            EXPECT_EQ(d.heldOut, i % 2 == 1);
            EXPECT_GE(d.noiseDbmPerHz, -140.0);
            EXPECT_LE(d.noiseDbmPerHz, -70.0);
            const double feet = d.loop.LengthFeet();
            EXPECT_GE(feet, 300.0);
            EXPECT_LE(feet, 20000.0);
            switch (f.family) {
            case seltsim::FieldFamily::Nominal:
                EXPECT_EQ(d.loop.sections.size(), 1u);
                EXPECT_TRUE(d.loop.taps.empty());
                EXPECT_EQ(d.loop.sections[0].cable.capacitance, 1.0);
                break;
            case seltsim::FieldFamily::CableSpread: {
                const seltsim::CableVariant& c = d.loop.sections[0].cable;
                for (const double x : {c.resistance, c.inductance, c.capacitance}) {
                    EXPECT_GE(x, 0.9);
                    EXPECT_LE(x, 1.1);
                }
                break;
            }
            case seltsim::FieldFamily::GaugeChanges:
                EXPECT_GE(d.loop.sections.size(), 2u);
                EXPECT_LE(d.loop.sections.size(), 3u);
                for (std::size_t s = 1; s < d.loop.sections.size(); ++s)
                    EXPECT_NE(d.loop.sections[s].gauge, d.loop.sections[s - 1].gauge);
                break;
            case seltsim::FieldFamily::BridgedTaps:
                EXPECT_GE(d.loop.taps.size(), 1u);
                EXPECT_LE(d.loop.taps.size(), 2u);
                for (const seltsim::BridgedTap& t : d.loop.taps) {
                    EXPECT_GE(t.feet, 50.0);
                    EXPECT_LE(t.feet, 2000.0);
                    EXPECT_LE(t.atFeet, feet);
                    EXPECT_LE(t.feet, d.longestTapFeet);
                }
                break;
            }
        }
    }
}
