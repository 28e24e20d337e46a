#include "dialogs/diagnostics/engine/SeltEvidence.h"

#include <algorithm>
#include <cmath>

#include "dialogs/diagnostics/engine/SeltLoopEcho.h"

namespace selt {

namespace {

// --- What a straight loop may be -------------------------------------------------------------

// A pair whose inductance and capacitance each lie within 10 % of the published cable's carries
// the echo up to 11 % faster (both 10 % under: 1 / 0.9) or 9 % slower (both 10 % over: 1 / 1.1),
// so a loop of length L comes back as a loop of the published L and C of L / 1.11 to L / 0.91
// (and its resistance moves how much the line weakens the echo: SeltLoopEcho.h).
constexpr double kFastestCable = 1.0 / 0.9;
constexpr double kSlowestCable = 1.0 / 1.1;
// A reading is worth max(5 %, 200 ft) of the loop's length (what a length is judged by), so the
// far end may lie that far from it.
constexpr double kReadingTolerance = 0.05;
constexpr double kReadingToleranceFeet = 200.0;
// The methods' ranges: the packing marks an echo peak past 10,000 ft unusable, the reference match
// clips at 9,000 ft; a loop within 5 % past the range may come back either way.
constexpr double kEchoPeakRangeFeet = kPackedRangeFeet;
constexpr double kMatchRangeFeet = 9000.0;
constexpr double kRangeTolerance = 0.05;

// --- When the evidence supports the reading ----------------------------------------------------

// The measured noise explains up to three times its expectation over the fitted samples: they
// are correlated over about five samples (the probe's band and the echo filter), so their sum of
// squares spreads as that of a fifth as many independent ones, and three times its mean lies five
// of its standard deviations above it for a span of sixty samples.
constexpr double kNoiseAllowance = 3.0;
// A straight loop of any cable within the spread leaves under a twentieth of its far end's energy
// unexplained in 95 of 100 cases; a bridged tap's junction alone reflects a ninth of it (a third
// of its amplitude), its stub's end a fifth, a change of gauge as much; so more than a twentieth
// unexplained is something on the line that a straight loop is not.
constexpr double kUnexplainedShare = 0.05;
// A rival fits clearly worse when it leaves at least twice as much unexplained, and five standard
// deviations of the measured noise more.
constexpr double kClearlyWorse = 2.0;
constexpr double kNoiseDeviations = 5.0;
// A bridged tap's junction sends back a third of what an end there would, its stub's end four
// ninths (through the junction twice): a reflection at half an end's level or less is one of them.
constexpr double kJunctionLevel = 0.5;
// A tap's junction reflects -1/3 of what a shorted end there would (the line's impedance halved),
// -0.29 for a thinner stub on a thicker pair, -0.375 the other way round; a change of gauge at
// most 0.12 (24 AWG's impedance 0.79 to 0.85 times 26 AWG's), and a stub too short for its end to
// come back after the probe's pulse has passed its junction cancels part of it (a 130-300 ft stub
// fits at about 0.2). A quarter lies under every junction of a longer stub and over both.
constexpr double kTapJunctionLevel = 0.25;
// A reflection stands before the far end when the span before it holds most (half) of its energy.
constexpr double kJunctionHeld = 0.5;

// --- How the fit is made -----------------------------------------------------------------------

// Samples of the response past every loop's echo: the measurement's noise alone.
constexpr int kNoiseFirst = 1024;
constexpr int kNoiseEnd = 4000;
// The delay grids: 150 ft (under a sample of the response) to find the reflection, 75 ft to fit
// it, then half a step either side.
constexpr double kRoughStepFeet = 150.0;
constexpr double kFineStepFeet = 75.0;
// A far end's reflection stands where it reaches a tenth of its peak; the span starts three
// samples before that of the shortest loop the reading allows, the judged part two samples
// before that of the best one (what comes before it, a junction on the way, is not the end's).
constexpr double kPulseShare = 0.1;
constexpr int kSpanLead = 3;
constexpr int kJudgedLead = 2;
// A loop whose far end lies beyond the response's span, as far as the model goes.
constexpr double kEndlessFeet = 1e7;

// What a loop leaves unexplained of the span: at its own level, and at the level, up to a
// junction's, that fits best.
struct Residuals {
    double own = HUGE_VAL;
    double weak = HUGE_VAL;
    double level = 0.0;  // the level `weak` is at
    double held = 1.0;   // the share of the loop's reflection (its energy) the span holds
};

// Straight loops' responses through the mode's echo filter, and what each leaves of the
// measured response over the span.
class LoopFitter {
public:
    LoopFitter(const LoopFitInput& in, int end)
        : in_(in), echo_(in.path, in.gauge), model_(kLoopEchoLags), filtered_(kLoopEchoLags), end_(end), window_(end) {
        // Each cable's endless line (no far end): what the near end sends back alone.
        first_ = 0;
        for (int c = 0; c < kCableSpread; ++c) {
            const double* m = modelOf(kEndlessFeet, c, true);
            endless_[c].assign(m, m + end);
        }
    }
    const Vector& endless(int cable) const { return endless_[cable]; }

    // The span (to the end of the window unless told), and the response's energy over it with
    // each cable's endless line taken off (or a loop already fitted, `base`): what no further
    // reflection leaves.
    void setSpan(int first, int end = -1, const double* base = nullptr) {
        first_ = first;
        if (end >= 0) end_ = end;
        base_ = base;
        for (int c = 0; c < kCableSpread; ++c) {
            uu_[c] = 0.0;
            for (int i = first; i < end_; ++i) uu_[c] += (in_.response[i] - baseOf(c)[i]) * (in_.response[i] - baseOf(c)[i]);
        }
    }
    double nothing(int cable) const { return uu_[cable]; }
    // What each loop of a sweep leaves (from + i x step feet of one cable).
    template <typename Each>
    void sweep(double from, double step, int count, int cable, bool open, Each each) {
        echo_.Sweep(from, step, count, cable, open, model_.data(),
                    [&](int i, const double* m) { each(i, residuals(filter(m), cable)); });
    }
    Residuals residualsOf(double feet, int cable, bool open) { return residuals(modelOf(feet, cable, open), cable); }
    // The filtered response over the span.
    const double* modelOf(double feet, int cable, bool open) {
        echo_.Response(feet, cable, open, model_.data());
        return filter(model_.data());
    }

private:
    const double* filter(const double* m) {
        if (in_.taps == nullptr) return m;
        for (int i = first_; i < window_; ++i) {
            double sum = 0.0;
            for (int t = 0; t < in_.tapCount; ++t) sum += m[i + t] * in_.taps[t];
            filtered_[i] = sum;
        }
        return filtered_.data();
    }
    // With u the response and f the loop's far end (both less the cable's endless line), a far
    // end at a times its level leaves |u|^2 - 2 a <u, f> + a^2 |f|^2.
    Residuals residuals(const double* m, int cable) const {
        const Vector& endless = endless_[cable];
        const double* base = baseOf(cable);
        double uf = 0.0, ff = 0.0, past = 0.0;
        for (int i = first_; i < end_; ++i) {
            const double u = in_.response[i] - base[i], f = m[i] - endless[i];
            uf += u * f;
            ff += f * f;
        }
        for (int i = end_; i < window_; ++i) past += (m[i] - endless[i]) * (m[i] - endless[i]);
        const double a = ff > 0.0 ? std::clamp(uf / ff, 0.0, kJunctionLevel) : 0.0;
        return {uu_[cable] - 2.0 * uf + ff, uu_[cable] - 2.0 * a * uf + a * a * ff, a,
                ff + past > 0.0 ? ff / (ff + past) : 0.0};
    }

    const double* baseOf(int cable) const { return base_ != nullptr ? base_ : endless_[cable].data(); }

    const LoopFitInput& in_;
    const double* base_ = nullptr;
    StraightLoopEcho echo_;
    Vector model_, filtered_;
    Vector endless_[kCableSpread];
    double uu_[kCableSpread] = {};
    int first_ = 0, end_ = 0, window_ = 0;  // the span, and the window the models are formed over
};

struct Best {
    double residual = HUGE_VAL, feet = 0.0;
    int cable = kNominalCable;
    void offer(const Residuals& r, double f, int c) {
        if (r.own < residual) {
            residual = r.own;
            feet = f;
            cable = c;
        }
    }
};

// The best loop of one termination with its far end in [from, to] feet of the published L and C:
// the length on a grid of the published cable, then the cable within the spread, then the length
// half a step either side.
Best bestLoop(LoopFitter& fit, bool open, double from, double to, double step) {
    Best b;
    const int count = 1 + static_cast<int>((to - from) / step + 1e-9);
    fit.sweep(from, step, count, kNominalCable, open,
              [&](int i, const Residuals& r) { b.offer(r, from + i * step, kNominalCable); });
    const double feet = b.feet;
    for (int c = 0; c < kCableSpread; ++c)
        if (c != kNominalCable) b.offer(fit.residualsOf(feet, c, open), feet, c);
    const int cable = b.cable;
    for (const double f : {feet - step / 2, feet + step / 2})
        if (f >= from && f <= to) b.offer(fit.residualsOf(f, cable, open), f, cable);
    return b;
}

}  // namespace

void FitStraightLoops(const LoopFitInput& in, SeltEvidence& e) {
    double noise = 0.0;
    for (int i = kNoiseFirst; i < kNoiseEnd; ++i) noise += in.response[i] * in.response[i];
    e.fitNoise = noise / (kNoiseEnd - kNoiseFirst);
    const bool open = e.termination > 0.0;
    // The far end as the reading allows it: within its tolerance, on any cable of the spread.
    const double tolerance = std::max(kReadingTolerance * std::fabs(e.lengthFeet), kReadingToleranceFeet);
    const double lo = std::max(kReadingToleranceFeet, (e.lengthFeet - tolerance) / kFastestCable);
    const double hi = std::max(lo, (e.lengthFeet + tolerance) / kSlowestCable);
    const int end = std::min(in.windowEnd, kLoopEchoLags - in.tapCount);

    LoopFitter fit(in, end);
    // Where a loop's far end stands: where its reflection first reaches a tenth of its peak.
    auto pulseStart = [&](const double* loop, int cable) {
        const Vector& endless = fit.endless(cable);
        double peak = 0.0;
        for (int i = 0; i < end; ++i) peak = std::max(peak, std::fabs(loop[i] - endless[i]));
        int i = 0;
        while (i < end && std::fabs(loop[i] - endless[i]) < kPulseShare * peak) ++i;
        return i;
    };
    const int first = std::max(0, pulseStart(fit.modelOf(lo, kNominalCable, open), kNominalCable) - kSpanLead);
    fit.setSpan(first);
    const Best rough = bestLoop(fit, open, lo, hi, kRoughStepFeet);
    const int judged =
        std::max(first, pulseStart(fit.modelOf(rough.feet, rough.cable, open), rough.cable) - kJudgedLead);
    fit.setSpan(judged);
    e.fitFirst = judged;
    e.fitSamples = end - judged;

    const Best own = bestLoop(fit, open, lo, hi, kFineStepFeet);
    e.fitResidual = own.residual;
    e.fitFeet = own.feet;
    e.fitResistance = kResistanceRatio[own.cable];
    const double* best = fit.modelOf(own.feet, own.cable, open);
    const Vector& endless = fit.endless(own.cable);
    e.fitEnergy = 0.0;
    for (int i = judged; i < end; ++i) e.fitEnergy += (best[i] - endless[i]) * (best[i] - endless[i]);
    // The rivals: the other termination as the reading allows the far end; a reflection of
    // either sign at no more than a junction's level there, or none (a bridged tap's junction or
    // its stub's end, or a loop going on past the window); the far end one such window further.
    const Best other = bestLoop(fit, !open, lo, hi, kFineStepFeet);
    e.otherEndResidual = other.residual;
    // At the weakest level an end of the spread brings back (the most resistance), a junction's
    // half of it.
    e.weakerResidual = std::min(fit.residualsOf(own.feet, kCableSpread - 1, open).weak,
                                fit.residualsOf(other.feet, kCableSpread - 1, !open).weak);
    const double further = hi + (hi - lo);
    e.furtherResidual = std::min(bestLoop(fit, true, hi + kRoughStepFeet, further, kRoughStepFeet).residual,
                                 bestLoop(fit, false, hi + kRoughStepFeet, further, kRoughStepFeet).residual);

    // A junction on the way: before the judged span a straight loop sends back nothing but its
    // endless line and the onset of its far end; a bridged tap's junction sends back a shorted
    // end's reflection at a third of its level. The best such reflection (up to half an end's
    // level) short of the nearest far end the reading allows and with most of it before the judged
    // span (else it is the far end's own onset), over the best loop, against none.
    fit.setSpan(0, judged);
    const double* onset = fit.modelOf(own.feet, own.cable, open);
    const Vector straight(onset, onset + judged);
    fit.setSpan(0, judged, straight.data());
    e.beforeResidual = fit.nothing(own.cable);
    e.junctionResidual = e.beforeResidual;
    e.junctionLevel = 0.0;
    e.junctionFeet = 0.0;
    if (lo > kRoughStepFeet) {
        const int count = 1 + static_cast<int>((lo - kRoughStepFeet) / kFineStepFeet);
        fit.sweep(kRoughStepFeet, kFineStepFeet, count, own.cable, false, [&](int i, const Residuals& r) {
            if (r.held >= kJunctionHeld && r.weak < e.junctionResidual) {
                e.junctionResidual = r.weak;
                e.junctionLevel = r.level;
                e.junctionFeet = kRoughStepFeet + i * kFineStepFeet;
            }
        });
    }
}

SeltRefusal WhyRefused(const SeltEvidence& e) {
    if (e.method == SeltEvidence::None) return SeltRefusal::None;
    if (e.fitSamples <= 0) return SeltRefusal::NotFitted;
    // (a) The best straight loop for the reading explains the response to within the noise and
    // the spread of straight loops.
    if (e.fitResidual > kNoiseAllowance * e.fitSamples * e.fitNoise + kUnexplainedShare * e.fitEnergy)
        return SeltRefusal::Unexplained;
    // (b) Each rival reading fits clearly worse.
    auto clearlyWorse = [&e](double rival) {
        return rival >= kClearlyWorse * e.fitResidual + kNoiseDeviations * kNoiseDeviations * e.fitNoise;
    };
    if (!clearlyWorse(e.otherEndResidual)) return SeltRefusal::OtherTermination;
    if (!clearlyWorse(e.weakerResidual)) return SeltRefusal::WeakerReflection;
    if (!clearlyWorse(e.furtherResidual)) return SeltRefusal::FartherEnd;
    // An open end behind a bridged tap's junction may be the tap's stub end: a junction's two
    // branches send back the same echo whichever of them the loop goes on along, and a stub's end
    // is open. A junction stands there when leaving the best reflection before the far end out
    // fits clearly worse and that reflection is at a tap's level.
    const bool junction = e.junctionLevel >= kTapJunctionLevel &&
                          e.beforeResidual >= kClearlyWorse * e.junctionResidual +
                                                  kNoiseDeviations * kNoiseDeviations * e.fitNoise;
    if (e.termination > 0.0 && junction) return SeltRefusal::StubEnd;
    // ... and a loop past the method's range fits as well wherever the fitted far end, on the
    // fastest cable of the spread, lies past the range's tolerance.
    const double range = e.method == SeltEvidence::EchoPeak ? kEchoPeakRangeFeet : kMatchRangeFeet;
    if (e.fitFeet * kFastestCable > (1.0 + kRangeTolerance) * range) return SeltRefusal::PastRange;
    return SeltRefusal::None;
}

bool EvidenceSupportsResult(const SeltEvidence& e) { return WhyRefused(e) == SeltRefusal::None; }

void WeighEvidence(SeltWork& work) {
    const bool usable = work.terminationValue == 1.0 || work.terminationValue == -1.0;
    if (usable && !EvidenceSupportsResult(work.evidence)) work.terminationValue = 0.0;
}

}  // namespace selt
