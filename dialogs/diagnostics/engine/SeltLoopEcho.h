#pragma once
// The echo a straight loop sends back, as the analysis forms its response: the line model
// (SeltLineModelTable) gives the loop's input impedance, the device's own share of the echo path
// (SeltEchoPathTable) turns it into the response. The guard (SeltEvidence.h) fits it to the
// measured response to see whether a straight loop explains what the method read.

#include "dialogs/diagnostics/engine/SeltWork.h"

namespace selt {

// The receive paths are the calibration rows' backgrounds BG1 .. BG7 (0 .. 6), then the Annex B
// hybrid.
constexpr int kAnnexBEchoPath = 7;

// Lags 0 .. kLoopEchoLags - 1 of the response are modelled.
constexpr int kLoopEchoLags = 1024;

// The cables a straight loop may be made of: the gauge's published cable with its resistance
// scaled against its inductance and capacitance. A pair whose R, L and C each lie within 10 % of
// the published ones sends back the echo of a loop of the published L and C, a length scaled by
// sqrt(L C), and R over L of 0.82 to 1.22 times the published (the common scale of all three only
// moves the length).
constexpr int kCableSpread = 5;
constexpr double kResistanceRatio[kCableSpread] = {0.82, 0.91, 1.0, 1.1, 1.22};
constexpr int kNominalCable = 2;

class StraightLoopEcho {
public:
    // `path`: the background index of the calibration row (BG1 .. BG7 as 0 .. 6), or
    // kAnnexBEchoPath; `gauge` 2 (26 AWG) or 3 (24 AWG).
    StraightLoopEcho(int path, int gauge);
    // The response (before the echo filter) of a straight loop of the gauge, `feet` long, of cable
    // `cable` (an index of kResistanceRatio). `out` holds kLoopEchoLags values.
    void Response(double feet, int cable, bool open, double* out) const;
    // The same for loops from + i x step feet long, i = 0 .. count - 1, one after the other into
    // `out` (kLoopEchoLags values each call of `each`).
    template <typename Each>
    void Sweep(double fromFeet, double stepFeet, int count, int cable, bool open, double* out, Each each) const {
        SweepState state = startSweep(fromFeet, stepFeet, cable);
        for (int i = 0; i < count; ++i) {
            responseOf(state, cable, open, out);
            each(i, out);
            advance(state);
        }
    }

private:
    struct SweepState {
        Complex x[kLoopEchoLags / 2 + 1];     // e^(-2 gamma L) at each bin
        Complex step[kLoopEchoLags / 2 + 1];  // its factor from one loop to the next
    };
    SweepState startSweep(double fromFeet, double stepFeet, int cable) const;
    void advance(SweepState& state) const;
    void responseOf(const SweepState& state, int cable, bool open, double* out) const;

    const struct Precomputed* pre_;
};

}  // namespace selt
