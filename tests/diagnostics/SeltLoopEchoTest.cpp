// The engine's own model of a straight loop's echo (SeltLoopEcho.h), from its line model and the
// device's echo path table, against the response the analysis forms from the simulated device's
// image of the same loop: the guard's fit rests on it.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "dialogs/diagnostics/engine/SeltCalibration.h"
#include "dialogs/diagnostics/engine/SeltEchoPeak.h"
#include "dialogs/diagnostics/engine/SeltImage.h"
#include "dialogs/diagnostics/engine/SeltLoopEcho.h"
#include "dialogs/diagnostics/engine/SeltReferenceMatch.h"
#include "dialogs/diagnostics/engine/Seltapi.h"
#include "tools/devicesim/SeltFieldLoops.h"

using namespace selt;

namespace {

// The response the analysis forms from an image, before the echo filter (the echo peak's, or
// the Annex B plans' less their background and mean), and its receive path.
struct Formed {
    Vector response;
    int path = 0;
};
Formed formed(const std::string& image) {
    SeltWork work;
    work.kernels = &DefaultKernels();
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(image.data());
    work.params = DecodeSeltTrailer(bytes, static_cast<std::uint16_t>(image.size()), {});
    SelectSeltCalibration(work.params.gauge, work.params, work.calibration);
    DecodeSeltSamples(work, work.params.gainSelector, bytes);
    Formed f;
    f.response.resize(kEchoSamples);
    if (work.params.bandPlan == 0x2000 || work.params.bandPlan == 0x3000) {
        CVector h(kEchoSamples);
        EchoResponseMinusBackground(work, h.data());
        for (int n = 0; n < kEchoSamples; ++n) f.response[n] = h[n].real();
        f.path = kAnnexBEchoPath;
    } else {
        EqualisedEchoResponse(work, f.response.data());
        f.path = work.calibration.background;
    }
    return f;
}

const seltsim::FieldSetting& settingNamed(const std::string& name) {
    for (const seltsim::FieldSetting& s : seltsim::FieldSettings())
        if (name == s.name) return s;
    return seltsim::FieldSettings().front();
}

}  // namespace

// On every receive path the model gives the whole response of a straight loop (its near end, its
// far end and their round trips) to within a ten-thousandth of its energy over the lags a loop's
// echo lies in, and its far end's reflection alone to within a hundredth of that's.
TEST(SeltLoopEcho, AStraightLoopsEchoAsTheDeviceRecordsIt) {
    for (const char* name : {"mode 1, 256", "mode 1, 2048", "mode 3, 256", "mode 16, 1024", "mode 3, 2048",
                             "Annex B 0x3000, 256"}) {
        const seltsim::FieldSetting& setting = settingNamed(name);
        for (const int gauge : {2, 3})
            for (const bool open : {true, false})
                for (const double feet : {600.0, 3000.0, 7000.0}) {
                    const Formed f =
                        formed(seltsim::FieldImage(setting, gauge, seltsim::StraightLoop(gauge, feet, open), -160.0, 1));
                    const StraightLoopEcho model(f.path, gauge);
                    Vector m(kLoopEchoLags), endless(kLoopEchoLags);
                    model.Response(feet, kNominalCable, open, m.data());
                    model.Response(1e7, kNominalCable, open, endless.data());
                    double whole = 0.0, wholeError = 0.0, far = 0.0, farError = 0.0;
                    for (int n = 0; n < 600; ++n) {
                        whole += f.response[n] * f.response[n];
                        wholeError += (f.response[n] - m[n]) * (f.response[n] - m[n]);
                        far += (m[n] - endless[n]) * (m[n] - endless[n]);
                        const double measuredFar = f.response[n] - endless[n];
                        farError += (measuredFar - (m[n] - endless[n])) * (measuredFar - (m[n] - endless[n]));
                    }
                    const std::string what = std::string(name) + ", " + std::to_string(gauge) + ", " +
                                             std::to_string(static_cast<int>(feet)) + (open ? " open" : " shorted");
                    EXPECT_LT(wholeError, 1e-4 * whole) << what;
                    EXPECT_LT(farError, 1e-2 * far) << what;
                }
    }
}

// The cable spread moves a loop's echo as the line does: more resistance, a weaker and wider far
// end; the same loop of the published cable lies between.
TEST(SeltLoopEcho, MoreResistanceWeakensTheFarEnd) {
    const StraightLoopEcho model(4, 2);
    Vector endless(kLoopEchoLags), m(kLoopEchoLags);
    double previous = HUGE_VAL;
    for (int cable = 0; cable < kCableSpread; ++cable) {
        model.Response(1e7, cable, true, endless.data());
        model.Response(5000.0, cable, true, m.data());
        double far = 0.0;
        for (int n = 0; n < kLoopEchoLags; ++n) far += (m[n] - endless[n]) * (m[n] - endless[n]);
        EXPECT_LT(far, previous) << cable;
        previous = far;
    }
}
