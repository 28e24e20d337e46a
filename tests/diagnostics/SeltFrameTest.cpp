// The analysis frame: validation order, rejection without touching the result, packing.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "dialogs/diagnostics/engine/Seltapi.h"
#include "tools/devicesim/SeltImageGenerator.h"

using namespace selt;

namespace {

// Builds a synthetic 17,672-byte image from the device simulator; by default a 3,000 ft loop with
// mode 1 and bandwidth code 0x81, which the tests below treat as accepted.
std::string validImage(double feet = 3000, std::uint8_t mode = 1, std::uint8_t code = 0x81) {
    seltsim::SeltImageSpec spec;
    spec.lengthFeet = feet;
    spec.mode = mode;
    spec.bandwidthCode = code;
    return seltsim::MakeSeltImage(spec);
}

// The size is cast to 16 bits, so the caller must keep images under 65,536 bytes or the count
// wraps; the packed record is discarded and only the returned analysis is checked.
SeltAnalysis analyse(const std::string& image, const SeltSettings& settings = {}) {
    SeltResultRecord out;
    return AnalyzeSeltImageInto(reinterpret_cast<const std::uint8_t*>(image.data()),
                                static_cast<std::uint16_t>(image.size()), settings, out);
}

// Overwrites one trailer byte, where the trailer starts at offset 17,664: k = 1 is the bandwidth
// code, 2 the mode, 3 the gauge, 4 and 5 the scale word (low byte first) and 6 the band-plan byte.
std::string withTrailer(std::string image, std::size_t k, std::uint8_t value) {
    image.replace(17664 + k, 1, 1, static_cast<char>(value));
    return image;
}

// A completed, usable work record to pack.
SeltWork usableWork() {
    SeltWork w;
    w.status = kStatusCompleted;
    w.params.bandPlan = 0x8000;
    w.params.gauge = 2;
    w.workingGauge = 2;
    w.lengthFeet = 3000;
    w.terminationValue = 1.0;
    // Every curve is finite and every margin is 20 dB, so no margin index falls under the 6 dB
    // threshold until a test lowers one.
    w.qln.assign(512, -130.0);
    w.echoCurve.assign(180, 0.0);
    w.upstreamMargin.assign(300, 20.0);
    w.downstreamMargin.assign(300, 20.0);
    return w;
}

}  // namespace

TEST(SeltFrame, ValidationOrder) {
    const std::string base = validImage();
    struct Case {
        const char* what;
        std::uint8_t code, mode, gauge, bandPlanByte;
        std::int32_t status;
    };
    // Each case must be rejected with rc 1, and its status shows which check fired first: mode 5
    // with gauge 7 reports the mode (0x8300), while mode 0 with gauge 7 gets past the mode check
    // and reports the gauge (0x8500).
    const Case cases[] = {
        {"mode 32 is refused last", 0x81, 32, 2, 0x80, 0x8300},
        {"mode 0 with a bad gauge reports the gauge", 0x81, 0, 7, 0x80, 0x8500},
        {"unknown mode first", 0x81, 5, 7, 0x80, 0x8300},
        {"bandwidth 512", 0x82, 1, 2, 0x80, 0x8400},
        {"bandwidth 3,328", 0x0D, 1, 2, 0x80, 0x8400},
        {"Annex B plan with mode 3", 0x01, 3, 2, 0x30, 0x8300},
        {"Annex B plan with mode 16", 0x08, 16, 3, 0x20, 0x8300},
        {"mode 2 has no echo filter", 0x81, 2, 2, 0x80, 0x8300},
        {"mode 4", 0x81, 4, 3, 0x80, 0x8300},
        {"mode 8", 0x84, 8, 3, 0x80, 0x8300},
        {"mode 64", 0x81, 64, 2, 0x80, 0x8300},
        {"mode 128", 0x81, 128, 2, 0x80, 0x8300},
        {"mode 255 has no calibration", 0x88, 255, 2, 0x80, 0x8300},
    };
    for (const Case& c : cases) {
        // The three nested writes patch bandwidth code, mode and gauge in turn on a copy of the
        // base image.
        std::string image = withTrailer(withTrailer(withTrailer(base, 1, c.code), 2, c.mode), 3, c.gauge);
        image = withTrailer(image, 6, c.bandPlanByte);
        const SeltAnalysis a = analyse(image);
        EXPECT_EQ(a.rc, 1) << c.what;
        EXPECT_EQ(a.work.status, c.status) << c.what;
    }
    // Control case: an Annex B band-plan byte with code 0x08 and mode 1 is accepted, so the
    // rejections above come from the mode, not the plan byte alone.
    const std::string annexB = withTrailer(withTrailer(withTrailer(base, 1, 0x08), 2, 1), 6, 0x30);
    EXPECT_EQ(analyse(annexB).rc, 0);
}

// A full-scale word of 0 is defined: 2 x (0 - 1) taken as an unsigned 32-bit value. Only 1,
// whose divisor is zero, is refused.
TEST(SeltFrame, ScaleWordOneIsRefusedAndZeroIsAnalysed) {
    const std::string base = validImage();
    const struct {
        std::uint16_t word;
        int rc;
        std::int32_t status;
    } cases[] = {{0, 0, kStatusCompleted}, {1, 1, kStatusScaleRejected}, {2, 0, kStatusCompleted}};
    for (const auto& c : cases) {
        // Splits the word into its low and high bytes; for the words 0 to 2 the high byte is
        // always 0.
        const std::string image = withTrailer(withTrailer(base, 4, c.word & 0xFF), 5, c.word >> 8);
        const SeltAnalysis a = analyse(image);
        EXPECT_EQ(a.rc, c.rc) << c.word;
        EXPECT_EQ(a.work.status, c.status) << c.word;
    }
}

TEST(SeltFrame, RejectedImagesLeaveTheSharedResult) {
    const std::string good = validImage(2500);
    // SeltAnalyzeBuffer writes a shared record read back through SeltResult(); this first, good
    // call sets the state that later rejections must not disturb.
    ASSERT_EQ(SeltAnalyzeBuffer(reinterpret_cast<const std::uint8_t*>(good.data()), good.size()), 0);
    const SeltResultRecord before = SeltResult();
    EXPECT_EQ(before.Status, 1);
    // The synthetic loop is 2,500 ft, and the analysis may be off by up to 250 ft.
    EXPECT_NEAR(before.LengthFeet, 2500, 250);

    auto bytes = [](const std::string& s) { return reinterpret_cast<const std::uint8_t*>(s.data()); };
    // One byte short of the 17,664-byte trailer offset is refused.
    EXPECT_EQ(SeltAnalyzeBuffer(bytes(good), 17663), 1);
    std::string real = good.substr(0, 17665);  // bandwidth 3,328
    EXPECT_EQ(SeltAnalyzeBuffer(bytes(real), real.size()), 1);
    // A byte-for-byte comparison of the whole record proves neither rejection wrote any field.
    EXPECT_EQ(std::memcmp(&before, &SeltResult(), sizeof before), 0);
    EXPECT_EQ(SeltAnalyzeBuffer(nullptr, 17672), 1);

    // Only the low 16 bits of the count take part: 17,672 + 65,536 bytes count as 17,672.
    std::string padded = good + std::string(65536, '\x55');
    // 17,672 + 65,536 = 83,208, whose low 16 bits are 17,672, so the padded buffer is analysed.
    EXPECT_EQ(SeltAnalyzeBuffer(bytes(padded), padded.size()), 0);
    // A 1 MiB buffer counts as 0 bytes.
    std::string huge(1048576, '\0');
    // 1,048,576 is 16 x 65,536, so its low 16 bits are 0 and the buffer is refused as empty.
    EXPECT_EQ(SeltAnalyzeBuffer(bytes(huge), huge.size()), 1);

    SeltSettings dls400;
    dls400.loopTypeDls400 = true;
    // With the DLS400 loop type set, the same short image that was refused is analysed and the
    // bandwidth is set to 2,048.
    const SeltAnalysis forced = analyse(real, dls400);
    EXPECT_EQ(forced.rc, 0);
    EXPECT_EQ(forced.work.params.bandwidth, 2048);
}

TEST(SeltFrame, PackingLengthLimit) {
    struct Case {
        double length;
        std::int32_t feet, termination, gauge;
    };
    // 10,000.4 rounds to 10,000 and stays usable; 10,000.5 rounds to 10,001, past the limit, and
    // is flagged with termination 6 and gauge 1, as is the negative length.
    for (const Case c : {Case{10000.4, 10000, 0, 2}, Case{10000.5, 10001, 6, 1}, Case{-3.0, -3, 6, 1}}) {
        SeltWork w = usableWork();
        w.lengthFeet = c.length;
        SeltResultRecord out;
        PackSeltResult(w, out);
        SCOPED_TRACE(c.length);
        EXPECT_EQ(out.LengthFeet, c.feet);
        EXPECT_EQ(out.Termination, c.termination);
        EXPECT_EQ(out.Gauge, c.gauge);
        // Gauge 1 marks an unusable result: both capacities and the packed margin curve are
        // zeroed.
        if (c.gauge == 1) {
            EXPECT_EQ(out.UpstreamKbps, 0);
            EXPECT_EQ(out.DownstreamKbps, 0);
            EXPECT_EQ(out.DownstreamMarginCurve[0], 0);
        } else {
            // A 20.0 dB margin packs as 200, in tenths of a dB.
            EXPECT_EQ(out.DownstreamMarginCurve[0], 200);
        }
    }
}

TEST(SeltFrame, PackingTerminationValues) {
    struct Case {
        double value;
        std::int32_t termination;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Only exactly 1.0 and -1.0 map to terminations 0 and 1; zero, other values and NaN all map to
    // 2.
    for (const Case c : {Case{1.0, 0}, Case{-1.0, 1}, Case{0.0, 2}, Case{0.5, 2}, Case{5.0, 2}, Case{nan, 2}}) {
        SeltWork w = usableWork();
        w.terminationValue = c.value;
        SeltResultRecord out;
        PackSeltResult(w, out);
        EXPECT_EQ(out.Termination, c.termination) << c.value;
        if (c.termination == 2) {
            EXPECT_EQ(out.Gauge, 1);
            EXPECT_EQ(out.UpstreamKbps, 0);
        }
    }
}

TEST(SeltFrame, NonNumbersNeverBecomeIntegers) {
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    for (int where = 0; where < 5; ++where) {
        SeltWork w = usableWork();
        switch (where) {
        case 0: w.lengthFeet = nan; break;
        case 1: w.qln[3] = -inf; break;
        case 2: w.echoCurve[5] = nan; break;
        case 3: w.downstreamMargin[7] = inf; break;
        case 4: w.lengthFeet = 1e12; break;  // saturates, then beyond 10,000 ft
        }
        SeltResultRecord out;
        PackSeltResult(w, out);
        SCOPED_TRACE(where);
        // A non-finite value in any field, or a length that saturates past 10,000 ft, marks the
        // whole result unusable rather than producing garbage integers.
        EXPECT_EQ(out.Gauge, 1);
        EXPECT_EQ(out.UpstreamKbps, 0);
        EXPECT_EQ(out.DownstreamKbps, 0);
        EXPECT_NE(out.Termination, 0);
    }
    // Finite values beyond a 32-bit field saturate; the result stays usable.
    SeltWork w = usableWork();
    w.echoCurve[2] = -1e9;
    SeltResultRecord out;
    PackSeltResult(w, out);
    // -1e9 itself fits in 32 bits, so reaching the minimum shows the echo value is scaled before
    // it saturates.
    EXPECT_EQ(out.EchoCurve[2], std::numeric_limits<std::int32_t>::min());
    EXPECT_EQ(out.Gauge, 2);
}

TEST(SeltFrame, CapacitiesFromMarginCurves) {
    // Downstream: first i >= 1 under 6.0 dB, then the reach table (16,587 at 6,250 ft, 26 AWG).
    SeltWork w = usableWork();
    w.lengthFeet = 6250;
    w.downstreamMargin[0] = 1.0;  // index 0 does not count
    w.downstreamMargin[40] = 5.94;
    SeltResultRecord out;
    PackSeltResult(w, out);
    EXPECT_EQ(out.DownstreamMarginCurve[40], 59);
    EXPECT_EQ(out.DownstreamKbps, 16587);
    w.downstreamMargin[40] = 5.95;  // packs as 60: not under 6 dB
    // The same record is reused, so this pack must overwrite the earlier 16,587 with 0.
    PackSeltResult(w, out);
    EXPECT_EQ(out.DownstreamKbps, 0);

    struct Case {
        std::uint16_t bandPlan;
        int index;
        std::int32_t kbps;
    };
    const Case cases[] = {{0x8000, 13, 1300}, {0x8000, 14, 1400}, {0x8000, 15, 1200}, {0x4000, 40, 3400},
                          {0x4000, 20, 2000}, {0, 11, 1000}, {0x2000, 25, 2500}};
    for (const Case c : cases) {
        SeltWork u = usableWork();
        u.params.bandPlan = c.bandPlan;
        // Only this index drops to 0 dB, so it becomes the first one under the threshold; the
        // expected rates show the mapping depends on the band plan and is not a simple index x
        // 100, as index 15 under 0x8000 gives 1,200.
        u.upstreamMargin[c.index] = 0.0;
        PackSeltResult(u, out);
        EXPECT_EQ(out.UpstreamKbps, c.kbps) << c.bandPlan << " " << c.index;
    }
}
