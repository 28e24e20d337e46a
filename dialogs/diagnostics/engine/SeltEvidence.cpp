#include "dialogs/diagnostics/engine/SeltEvidence.h"

namespace selt {

namespace {

// A far-end feature counts only this far above the noise measured in the same image: below
// it a noise excursion, not the loop's end, may be what the estimate found.
constexpr double kNoiseMargin = 8.0;
// Echo peak: a lobe and the next run of the other sign whose sizes lie between these ratios
// are one reflection seen as two halves of about equal weight, and they disagree on the
// termination. Well below the lower bound the lobe is the reflection itself; well above the
// upper one the lobe is the fixed forerunner that every reflection of the mode brings
// (which the mode's polarity rule already accounts for).
constexpr double kHalvesDisagreeFrom = 1.15;
constexpr double kHalvesDisagreeTo = 4.0;

// Reference match: the far end's energy over the far-end window (the noise taken off) must
// stand clear of what the background leaves of the near-end echo. On an endless line of
// either published gauge about 1.2e-4 remains, and on cables whose constants differ from
// those by a few per cent, or on a front end whose probe band differs from the background's,
// up to about twice that: the match would fit that remainder to some short record. The
// background was taken with the 2,048 probe; a narrower probe leaves more of it.
constexpr double kClearFarEnd = 2e-4;
constexpr double kClearFarEndOtherBand = 3e-4;
constexpr std::uint16_t kBackgroundBandwidth = 2048;

}  // namespace

// The one place that decides whether the echo supports a result. A usable result sends a
// technician out: a wrong termination or a length for a loop the method cannot measure is
// worse than no result, so wherever the evidence is weak or contradicts itself the analysis
// says it cannot tell.
bool EvidenceSupportsResult(const SeltEvidence& e) {
    switch (e.method) {
    case SeltEvidence::EchoPeak: {
        if (!(e.farEnd > kNoiseMargin * e.noise)) return false;
        const double halves = e.follower / e.farEnd;
        return !(halves > kHalvesDisagreeFrom && halves < kHalvesDisagreeTo);
    }
    case SeltEvidence::ReferenceMatch:
        return e.farEnd > kNoiseMargin * e.noise &&
               e.farEnd >= (e.bandwidth == kBackgroundBandwidth ? kClearFarEnd : kClearFarEndOtherBand);
    case SeltEvidence::None: break;
    }
    return true;
}

void WeighEvidence(SeltWork& work) {
    const bool usable = work.terminationValue == 1.0 || work.terminationValue == -1.0;
    if (usable && !EvidenceSupportsResult(work.evidence)) work.terminationValue = 0.0;
}

}  // namespace selt
