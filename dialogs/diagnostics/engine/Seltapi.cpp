/*
 * Runs one SELT image through trailer decoding, parameter checks, calibration, sample decoding and
 * a loop estimate, then turns the floating-point work record into the integer result record. Annex
 * B band plans (0x2000, 0x3000) take the reference-match fit and all others the echo-peak
 * estimate; evidence weighing follows either way. The one shared state is the function-local
 * static result record behind SeltResult(), filled through AnalyzeSeltImage. The caller's record
 * is assigned only after every allocating step has finished, so a rejected image or an
 * out-of-memory failure leaves it as it was.
 */
#include "dialogs/diagnostics/engine/Seltapi.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <new>

#include "dialogs/diagnostics/engine/SeltCalibration.h"
#include "dialogs/diagnostics/engine/SeltCapacity.h"
#include "dialogs/diagnostics/engine/SeltEchoPeak.h"
#include "dialogs/diagnostics/engine/SeltEvidence.h"
#include "dialogs/diagnostics/engine/SeltImage.h"
#include "dialogs/diagnostics/engine/SeltReferenceMatch.h"

namespace selt {

namespace {

SeltResultRecord& sharedResult() {
    static SeltResultRecord result;
    return result;
}

bool isAnnexBPlan(std::uint16_t bandPlan) { return bandPlan == 0x2000 || bandPlan == 0x3000; }

// round_half_up into a 32-bit field. NaN and infinity never become an integer (false);
// a finite value beyond the field saturates at its limit.
bool toField(double x, std::int32_t& out) {
    // Adding 0.5 before floor rounds halves upward: 2.5 gives 3 and -2.5 gives -2; a finite 3e9 is
    // clamped to 2147483647.
    const double r = std::floor(x + 0.5);
    if (!std::isfinite(r)) return false;
    out = static_cast<std::int32_t>(std::clamp(r, -2147483648.0, 2147483647.0));
    return true;
}

bool curveToFields(const Vector& values, double scale, std::int32_t* out, std::size_t count) {
    bool ok = true;
    for (std::size_t i = 0; i < count; ++i) {
        std::int32_t v = 0;
        // Indices past the end of values are written as 0. A non-finite value is also written as 0
        // but fails the whole curve.
        if (i < values.size() && !toField(scale * values[i], v)) {
            ok = false;
            v = 0;
        }
        out[i] = v;
    }
    return ok;
}

// First target i >= 1 whose packed margin is under 6.0 dB, as kbit/s; 0 when none.
std::int32_t capacityFromMargins(const std::int32_t* margins) {
    // Margins arrive packed in tenths of a dB, so 60 means 6.0 dB. Target 0 is never tested. If
    // margins[5] = 58 is the first one below 60, the result is 500, the rate of target 4, the last
    // target before the failing one.
    for (int i = 1; i < kMarginTargets; ++i)
        if (margins[i] < 60) return 100 * i;
    return 0;
}

void markUnusable(SeltResultRecord& out, bool tooLong) {
    out.Termination = tooLong ? 6 : 2;
    out.UpstreamKbps = 0;
    out.DownstreamKbps = 0;
    out.Gauge = GaugeNoUsableResult;
    for (std::int32_t& v : out.UpstreamMarginCurve) v = 0;
    for (std::int32_t& v : out.DownstreamMarginCurve) v = 0;
}

SeltWorkSummary summarise(const SeltWork& work) {
    SeltWorkSummary s;
    s.status = work.status;
    s.params = work.params;
    s.lengthFeet = work.lengthFeet;
    s.terminationValue = work.terminationValue;
    // Holds the same value as terminationValue here; analyse overwrites it with the value read
    // before WeighEvidence.
    s.estimatedTermination = work.terminationValue;
    s.evidence = work.evidence;
    s.echoCurve = work.echoCurve;
    s.upstreamMargin = work.upstreamMargin;
    s.downstreamMargin = work.downstreamMargin;
    return s;
}

SeltAnalysis analyse(const std::uint8_t* image, std::uint16_t length, const SeltSettings& settings,
                     SeltResultRecord& result, const SeltKernels& kernels) {
    SeltAnalysis analysis;
    SeltWork work;
    work.kernels = &kernels;
    // A short image gets kStatusTooShort and returns with rc still 1, so the caller's record is
    // not written.
    if (length < kBodyLength) {
        work.status = kStatusTooShort;
        work.terminationValue = 0.0;
        analysis.work = summarise(work);
        return analysis;
    }
    work.params = DecodeSeltTrailer(image, length, settings);
    if (!ValidateSeltParameters(work)) {
        work.terminationValue = 0.0;
        analysis.work = summarise(work);
        return analysis;
    }
    SelectSeltCalibration(work.params.gauge, work.params, work.calibration);
    DecodeSeltSamples(work, work.params.gainSelector, image);
    if (isAnnexBPlan(work.params.bandPlan))
        FitLoopModel(work);
    else
        EstimateLoopByEchoPeak(work);
    // Kept so the summary can show the estimate's termination apart from whatever WeighEvidence
    // leaves in the work record.
    const double estimated = work.terminationValue;
    WeighEvidence(work);
    work.status = kStatusCompleted;
    SeltResultRecord packed;
    PackSeltResult(work, packed);
    // Everything that may run out of memory comes before the caller's record is written.
    analysis.work = summarise(work);
    analysis.work.estimatedTermination = estimated;
    // The summary's vector copies can throw bad_alloc, so the caller's record is assigned only
    // after them.
    result = packed;
    analysis.rc = 0;
    return analysis;
}

}  // namespace

const SeltKernels& DefaultKernels() {
    static const SeltKernels kernels{&dft_real, &idft_real_part, &MarginCurveFast};
    return kernels;
}

const SeltResultRecord& SeltResult() { return sharedResult(); }

bool ValidateSeltParameters(SeltWork& work) {
    const SeltParameters& p = work.params;
    auto reject = [&](std::int32_t status) {
        work.status = status;
        return false;
    };
    switch (p.mode) {
    // Modes 0 and 32 pass this list but are rejected below, and Annex B plans allow only mode 1.
    // The order decides the status: mode 0 with gauge 4 reports the gauge rejection.
    case 255: case 0: case 8: case 3: case 4: case 2: case 128: case 64: case 1: case 16: case 32: break;
    default: return reject(kStatusModeRejected);
    }
    if (p.gauge != 2 && p.gauge != 3) return reject(kStatusGaugeRejected);
    if (p.bandwidth != 256 && p.bandwidth != 1024 && p.bandwidth != 2048) return reject(kStatusBandwidthRejected);
    if (p.mode == 0) return reject(kStatusModeRejected);
    if (isAnnexBPlan(p.bandPlan) && p.mode != 1) return reject(kStatusModeRejected);
    if (p.mode == 32) return reject(kStatusModeRejected);
    // Modes without echo filter taps or calibration would yield a meaningless zero echo.
    if (!ModeHasEchoFilter(p.mode)) return reject(kStatusModeRejected);
    if (p.scaleWord == 1) return reject(kStatusScaleRejected);
    return true;
}

void PackSeltResult(const SeltWork& work, SeltResultRecord& out) {
    out = SeltResultRecord{};
    out.Status = work.status;

    std::int32_t lengthFeet = 0;
    const bool lengthOk = toField(work.lengthFeet, lengthFeet);
    out.LengthFeet = lengthOk ? lengthFeet : 0;
    // Truncation maps 1.0 to 0 (open), -1.0 to 1 (shorted) and anything else to 2. The default 0.5
    // and the clipped 5.0 both give 2, and a termination of 2 makes the result unusable.
    const double t = std::trunc(work.terminationValue);
    out.Termination = t == 1.0 ? 0 : (t == -1.0 ? 1 : 2);
    out.Gauge = work.workingGauge;

    // Curves go in as far as they are numbers; the margins only for a usable result.
    const bool qlnOk = curveToFields(work.qln, 10.0, out.QlnCurve, kQlnTones);
    const bool echoOk = curveToFields(work.echoCurve, 10000.0, out.EchoCurve, kEchoCurveLength);

    const bool gaugeKnown = out.Gauge == 2 || out.Gauge == 3;
    // A negative length compares as a very large unsigned one: beyond 10,000 ft as well.
    const bool tooLong = lengthOk && gaugeKnown && static_cast<std::uint32_t>(out.LengthFeet) > kPackedRangeFeet;
    if (out.Termination == 2 || tooLong || !lengthOk || !qlnOk || !echoOk) {
        markUnusable(out, tooLong);
        return;
    }

    const bool upOk = curveToFields(work.upstreamMargin, 10.0, out.UpstreamMarginCurve, kMarginTargets);
    const bool downOk = curveToFields(work.downstreamMargin, 10.0, out.DownstreamMarginCurve, kMarginTargets);
    if (!upOk || !downOk) {
        markUnusable(out, false);
        return;
    }

    out.DownstreamKbps = capacityFromMargins(out.DownstreamMarginCurve);
    // When some target falls under 6.0 dB, the downstream figure is replaced by the reach table's
    // capacity for this gauge and length, truncated, plus 1; otherwise it stays 0.
    if (out.DownstreamKbps != 0)
        out.DownstreamKbps = static_cast<std::int32_t>(std::trunc(ReachTableCapacity(out.Gauge, out.LengthFeet))) + 1;
    std::int32_t up = capacityFromMargins(out.UpstreamMarginCurve);
    // Caps by band plan: plan 0 allows up to 1000 and 0x4000 up to 3400. Under 0x8000, anything
    // above 1400 drops to 1200, while 1300 stays 1300.
    switch (work.params.bandPlan) {
    case 0: up = std::min(up, 1000); break;
    case 0x4000: up = std::min(up, 3400); break;
    case 0x8000:
        if (up > 1400) up = 1200;
        break;
    default: break;
    }
    out.UpstreamKbps = up;
}

SeltAnalysis AnalyzeSeltImageInto(const std::uint8_t* image, std::uint16_t length, const SeltSettings& settings,
                                  SeltResultRecord& result, const SeltKernels& kernels) {
    try {
        return analyse(image, length, settings, result, kernels);
    } catch (const std::bad_alloc&) {
        // Out of memory anywhere in the stages ends the call like a rejected image.
        return SeltAnalysis{};
    }
}

int AnalyzeSeltImage(const std::uint8_t* image, std::uint16_t length, const SeltSettings& settings) {
    return AnalyzeSeltImageInto(image, length, settings, sharedResult(), DefaultKernels()).rc;
}

int SeltAnalyzeBuffer(const std::uint8_t* bytes, std::size_t count, const SeltSettings& settings) {
    // A null buffer returns 1 without touching the shared result.
    if (bytes == nullptr) return 1;
    // A count of 70,000 becomes 4,464, below kBodyLength, so the image is rejected as too short.
    return AnalyzeSeltImage(bytes, static_cast<std::uint16_t>(count & 0xFFFF), settings);
}

}  // namespace selt
