#include "dialogs/diagnostics/engine/SeltEvidence.h"

#include <algorithm>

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
// ... save an open end under 1,750 ft: it comes back sharp, and the probe's filter runs its lobe
// at once into one of the other sign of up to 1.9 times it on the straight loops of every cable
// of the sweep in modes 1 and 3, gauge changes and noise to -50 dBm/Hz included. No tap or
// gauge change that near gives a lobe so followed with the wrong termination or a length past
// the range: the pair's sign is the end's.
constexpr double kSharpOpenFeet = 1750.0;
constexpr double kSharpOpenRun = 2.0;
// ... and in modes 1 and 3 from 4,000 ft, where the line has worn off the sharp edge that makes a
// near end's follower the larger half, a far end's lobe runs at once into at most 1.03 times it on
// the straight loops of every cable of the sweep, gauge changes and noise to -50 dBm/Hz included. A
// tap's stub end with the junction just ahead ran into 1.09 times: a 9,518 ft shorted 26 AWG loop
// with a 579 ft tap at 7,657 ft read as open at 8,249 ft in mode 3.
constexpr double kWornEdgeFeet = 4000.0;
constexpr double kWornEdgeRun = 1.05;
// Echo peak: a lobe under 1.1 times the calibration's threshold only just clears it; a run of
// the other sign over 0.8 times a lobe is nearly as large as it (on the straight loops of
// every cable of the sweep, modes 1 and 3 never show both on a right result).
constexpr double kBarelyClear = 1.1;
constexpr double kNearlyAsLarge = 0.8;
// ... nor one under 200 times the image's noise (the least such on a right result is 242 times
// at -70 dBm/Hz or quieter; in mode 3 a shorted 26 AWG loop of 10,512 ft at -80 dBm/Hz came back
// at 8 times, read as a 9,136 ft OPEN, and one of 11,050 ft on a cold cable at 131 times, read as
// a 9,491 ft OPEN).
constexpr double kNearNoise = 200.0;
// Modes 1 and 3: between 2,250 and 6,750 ft an open end's lobe runs into one of the other sign
// of at most 0.52 of it on the straight loops of every cable of the sweep, gauge changes
// included, on the 100 ft grid and off it (nearer, the loop's own second round trip, and
// further, a gauge change just before the end, bring up to 1.15). A bridged tap near the
// exchange whose stub ends beside a shorted far end brings more: an 822 ft shorted loop with
// a 728 ft tap at 186 ft read as open at 2,600 to 3,050 ft with 0.73 to 0.78.
constexpr double kOpenPairFromFeet = 2250.0;
constexpr double kOpenPairToFeet = 6750.0;
constexpr double kOpenPairNextRun = 0.65;
// ... and there, with a forerunner over 0.12 of the lobe, at most 0.37 of it (those running into
// more than half of it have at most 0.036 ahead): a stub's open end between the tap's junction
// ahead and a shorted far end after it brings both, as 2,899 and 4,671 ft shorted loops with taps
// at 2,291 and 1,654 ft read as open at 4,850 and 3,052 ft did (0.19 and 0.2 ahead, 0.64 and 0.62
// after).
constexpr double kStubForerunner = 0.12;
constexpr double kStubNextRun = 0.5;
// Echo peak with the 256 probe: inside 9,000 ft the far end of a straight loop of every cable
// of the sweep stands at 1.31 times the calibration's threshold or more in mode 1 and at 1.73
// times or more in mode 3 (from there to the range's end at 1.86 and 3.0 times or more), save
// an open end on 26 AWG, which from 6,000 ft comes back barely over it. A bridged tap's
// junction reflects as a weak short: on loops that go on past it, lobes at 1.0 to 1.04 times
// in mode 1 and 1.33 to 1.51 in mode 3 read as shorted ends at 5,861 to 9,472 ft, and at 1.0
// times a 24 AWG junction read as an open end at 2,654 ft. In mode 3 the 26 AWG open end is
// spared only where the method reads straight loops' open ends, up to about 7,600 ft; further out
// only gauge changes bring an open end read near its length, at 1.72 times or more, and a tap's
// stub end read as an open end at 8,604 ft came back at 1.45 times (a 9,888 ft shorted loop with a
// 595 ft tap at 8,260 ft). In mode 1 a gauge change's open end there comes back at 1.17 times.
constexpr std::uint16_t kNarrowProbe = 256;
constexpr double kWeakLobeMode1 = 1.2;
constexpr double kWeakLobeMode3 = 1.6;
constexpr double kWeakOpenEnd26AwgToFeetMode3 = 8000.0;

// Echo peak: a cable a few per cent faster than the calibration's, or a lobe that long
// loops widen and lower, moves the range's end by as much: a lobe in the last few per cent of
// the range may be a loop past it. On a cable 5 % lower in capacitance loops just past the
// range's tolerance (10,508 to 10,600 ft) come back at 9,792 ft in mode 1 with the 256 probe and
// at 9,839 ft in mode 3; nominal loops of 9,300 to 10,000 ft come back at 9,520 to 9,951 ft.
// The wider probes read them at 9,974 ft (1,024) and 10,068 ft (2,048) or more, and nominal loops
// in range at 9,951 ft or less; mode 16's equalised rows at 10,079 ft or more, so there the range's
// own end is sure.
constexpr double kLongestSureEchoFeet = 9700.0;
constexpr double kLongestSureEchoFeetWideProbe = 9960.0;
constexpr double kLongestSureEchoFeetMode16 = 10000.0;
// Before the lobe (and, outside mode 16, in its forerunner) nothing larger than a fifth of
// it on the straight loops of every cable of the sweep (under 0.15 with mode 16's filter);
// a bridged tap's junction or a splice ahead of the reflection shows as more.
constexpr double kQuietBefore = 0.2;
constexpr double kMode16Forerunner = 0.12;
// ... and at most 0.3 of it plus 0.05 per 1,000 ft (straight loops of every cable of the
// sweep stay under it by a few hundredths; most bridged taps go over it).
constexpr double kMode16ForerunnerAtZero = 0.3;
constexpr double kMode16ForerunnerPerKft = 0.05;
// The working gauge's codes.
constexpr std::uint8_t kGauge26Awg = 2;
constexpr std::uint8_t kGauge24Awg = 3;
// Mode 16 on 24 AWG: before an open end's lobe, nothing over 0.06 of it on the straight loops
// of every cable of the sweep (the largest near the range's end); a bridged tap's junction
// ahead of the stub's open end, which a shorted loop's own far end comes after, shows as
// more. The lossier 26 AWG spreads a straight loop's own lead-in that far.
constexpr double kMode16QuietBeforeOpen24Awg = 0.07;
// Mode 16 on 26 AWG: a shorted end's forerunner grows with the loop's length as the lossy pair
// widens the reflection, on the straight loops of every cable of the sweep to at least 0.08 of
// the lobe per 1,000 ft less 0.2 (0.03 above it at 4,000 ft, where a gauge change comes
// closest); a far end just past a tap's stub end, read as shorted, brings less.
constexpr double kMode16ShortedForerunnerPerKft = 0.08;
constexpr double kMode16ShortedForerunnerLess = 0.2;
// An open end's, to at least 0.1 per 1,000 ft less 0.5 (0.14 above it at 6,400 ft, where a gauge
// change comes closest); a gauge change before a shorted end just past the range, read as an
// open end at 9,385 ft, brought 0.13.
constexpr double kMode16OpenForerunnerPerKft = 0.1;
constexpr double kMode16OpenForerunnerLess = 0.5;
// Mode 16 on 24 AWG: a straight loop of any cable of the sweep brings either a forerunner over
// 0.26 of the lobe or more than 0.05 of it just past the reflection, never both (with such a
// forerunner at most 0.04 past it, off the 100 ft grid too); a tap's stub end brings both, its
// junction ahead and the loop's end after (shorted loops of 3,950 and 4,150 ft read as open at
// 2,750 to 3,150 ft came with 0.058 to 0.075).
constexpr double kMode16StubForerunner24Awg = 0.26;
// ... and on 26 AWG, whose loss spreads the junction's reflection further ahead, a precursor
// over 0.065 or more than 0.05 just past it, never both (no straight loop with such a
// precursor sends back anything clear of the noise past it; a 3,750 ft shorted loop read as
// open at 2,990 ft came with 0.1 and 0.065).
constexpr double kMode16StubPrecursor26Awg = 0.065;
constexpr double kMode16StubAfter = 0.05;
// Modes 1 and 3: before a shorted end's lobe, nothing over 0.077 of it on the straight loops of
// every cable of the sweep (the largest on a hot 26 AWG loop near the range's end); a bridged
// tap's junction, or the stub's own end taken for the loop's, shows as more: in mode 1 a
// 2,417 ft open loop with a 586 ft tap at 522 ft read as shorted at 9,381 ft came with 0.198.
constexpr double kQuietBeforeShorted = 0.085;
// ... and from 8,000 ft, before a 26 AWG open end's, nothing over 0.065 of it (24 AWG gauge changes
// bring up to 0.2 there): an 859 ft shorted loop with a 1,012 ft tap at 315 ft read as open at
// 9,381 ft came with 0.193.
constexpr double kFarOpenFeet = 8000.0;
constexpr double kQuietBeforeFarOpen26Awg = 0.12;
// ... and under 3,300 ft, before a 24 AWG open end's, nothing over 0.05 of it in its forerunner on
// the straight loops of every cable of the sweep, and 0.114 on gauge changes (whose own reflection
// grows into it further out, to 0.33); a tap's junction just ahead of its stub's open end brings
// 0.2 or more: a 4,876 ft shorted loop with a 1,217 ft tap at 1,688 ft read as open at 3,052 ft
// came with 0.199.
constexpr double kNearOpenFeet24Awg = 3300.0;
constexpr double kNearOpenForerunner24Awg = 0.15;
// Modes 1 and 3: from 9,000 ft a shorted end runs at once into at most 0.72 of its lobe on the
// straight loops of every cable of the sweep, and into more than half of it only after a gauge
// change, whose own reflection comes just ahead (0.17 of the lobe or more). A tap's junction read
// as a shorted end runs into its stub's open end with nothing ahead: 11,397 to 11,609 ft open
// 24 AWG loops with taps at about 9,800 ft read as shorted at 9,243 to 9,479 ft came with 0.75 to
// 1.11 after and 0.001 or less ahead.
constexpr double kFarShortedFeet = 9000.0;
constexpr double kFarShortedNextRun = 0.9;
constexpr double kFarShortedHalfRun = 0.5;
constexpr double kFarShortedChangeAhead = 0.1;
// Just past the reflection (its lobe and follower), straight loops of every cable of the sweep
// send back at most 0.125 of the lobe in mode 16; in modes 1 and 3 at most 0.48 past a
// shorted end beyond 3,000 ft (nearer, the loop's own second round trip falls there).
constexpr double kMode16QuietAfter = 0.15;
constexpr double kQuietAfterShorted = 0.6;
constexpr double kSecondTripFeet = 3000.0;
// Modes 1 and 3: from 6,000 ft a shorted end's pulse is its lobe and one follower; past the
// follower's hump no straight loop of any cable of the sweep, nor a gauge change, sends back
// anything of the follower's sign clear of the noise there. A bridged tap's junction reflects
// as a weak shorted end and its stub's open end, of the follower's sign, comes just after:
// loops of 9,300 to 11,200 ft read as shorted at 6,850 to 8,700 ft came with 0.23 to 0.56 of
// the lobe there.
constexpr double kSecondFollowerFeet = 6000.0;
constexpr double kSecondFollower = 0.15;
// ... and a follower that the detrending parts from the lobe by a few zeros stays under 0.18
// of it at -70 dBm/Hz or quieter; louder noise brings up to 0.99, never over 3 times the noise
// where it lies. A tap's junction read as a shorted end, with the loop's open end after it,
// brings 0.51 to 0.68 at 135 times the noise or more (an 11,581 ft loop with a tap at 9,651 ft
// read as shorted at 9,060 to 9,283 ft).
constexpr double kPartedFollower = 0.3;
// Mode 16's filter gives a reflection a follower of at least a fifth of its lobe on the
// straight loops of every cable of the sweep out to 7,500 ft (further on, the line's loss
// and noise can shrink it); a far end just past a tap's stub end cancels it.
constexpr double kMode16LeastFollower = 0.2;
constexpr double kMode16FollowerFeet = 7500.0;
// Further on, a straight loop's follower stays over 0.114 of the lobe unless the noise is a
// hundredth of it or more (the least seen, 0.023, came with noise at 0.03); a gauge change
// just before the far end can cancel it.
constexpr double kMode16LeastFollowerFar = 0.1;
constexpr double kMode16QuietNoise = 0.01;
// ... and puts it right after the lobe (the detrending parts the two by at most six zeros):
// under 6,000 ft, where the lobe stands a thousand times over the noise, straight loops of every
// cable of the sweep bring it at 0.35 of the lobe or more. A follower found only after a long
// quiet stretch is another reflection's: a tap's stub end cancelling a short loop's own end
// leaves the loop's second round trip as the first lobe (2,039 to 2,476 ft shorted 26 AWG loops
// read as open at 4,336 to 4,915 ft came with nothing for 25 samples past the lobe), and one
// that hides the far end's follower leaves less (0.21 and 0.28 on shorted loops read as open).
constexpr double kMode16PromptFollowerFeet = 6000.0;
constexpr double kMode16PromptFollower = 0.3;
constexpr double kMode16PromptFollowerOverNoise = 1000.0;
// Mode 16 on 24 AWG: under 3,600 ft an open end's forerunner stays at 0.255 of its lobe or less
// on the straight loops of every cable of the sweep; a tap's junction just ahead of its stub's
// open end, with a shorted far end after it, brings 0.3 to 0.37 (3,717 to 4,440 ft shorted
// loops with taps at 1,626 to 2,061 ft read as open at 2,760 to 3,500 ft).
constexpr double kMode16ShortOpenFeet24Awg = 3600.0;
constexpr double kMode16ShortOpenForerunner24Awg = 0.275;
// Mode 16, a shorted end from 4,000 ft: past the reflection straight loops of every cable of
// the sweep send back at most 0.005 of the lobe clear of the noise (nearer, the loop's second
// round trip falls there). A tap's junction read as a shorted end has its stub's end and the
// loop's after it: 0.1 to 0.136 (9,089 and 10,903 ft open 24 AWG loops with taps at 7,297 and
// 9,084 ft read as shorted at 7,155 to 8,979 ft).
constexpr double kMode16ShortedQuietFeet = 4000.0;
constexpr double kMode16ShortedQuietAfter = 0.05;
// ... and past an open end from 5,000 ft nothing clear of the noise, a gauge change's at most 0.077
// of the lobe. A tap's stub end read as the loop's has the loop's end after it: an 11,044 ft shorted
// 24 AWG loop with a 515 ft tap at 8,734 ft read as open at 9,692 ft came with 0.15.
constexpr double kMode16OpenQuietFeet = 5000.0;
constexpr double kMode16OpenQuietAfter = 0.1;
// Mode 16 on 26 AWG: straight loops that send back more than 0.12 of the lobe just past it,
// clear of the noise (their second round trip, under 3,200 ft), come with a forerunner of at
// most 0.322 of it; a tap's junction ahead brings more: a 2,968 ft shorted loop with a 1,235 ft
// tap at 491 ft read as open at 2,148 ft came with 0.405 and 0.141 after.
constexpr double kMode16EchoedAfter26Awg = 0.12;
constexpr double kMode16EchoedForerunner26Awg = 0.37;

// Reference match: the far end's energy over the far-end window (the noise taken off) must
// stand clear of what the background leaves of the near-end echo: about 1.2e-4 on an endless
// line of either published gauge. On cables whose constants differ from those by a few per
// cent, or with a probe narrower than the background's, up to about twice that remains, but
// the match fits it to a record whose far end it does not bring back at a straight loop's level
// (the checks below); what passes them at a lower energy is an end. The one exception on the
// sweep: a 9,493 ft shorted loop changing gauge, matched at 8,600 ft at 1.42e-4. Nominal 26 AWG
// loops come back at 1.45e-4 or more up to 8,700 ft, and at 1.4e-4 by 9,000 ft.
constexpr double kClearFarEnd = 1.45e-4;
// A match of 400 ft or less has the loop's end before the far-end window, which holds only the
// reflection's tail: on straight loops of every cable of the sweep, gauge changes and noise to
// -70 dBm/Hz included, that stands 7.06 to 7.9 times over what the echo leaves past half the
// probe period, where the noise is measured. Six times is enough there.
constexpr double kNearMatchFeet = 400.0;
constexpr double kNearMatchNoiseMargin = 6.0;
// The reference records step by 200 ft up to 9,000 ft and then jump to 11,000: a cable a few
// per cent faster than the references puts loops from 9,000 ft to well past the range on the
// 9,000 ft record, so only matches up to the record below it say the loop is in range.
constexpr double kLongestSureMatchFeet = 8800.0;
// The far end's reflection of the matched length, as a share of a straight loop's: cables
// whose constants spread as the field's do bring it back at 0.6 to 1.5 of the references'
// level (the sweep of the accuracy benchmark); a bridged tap's junction reflects a third of
// it. What the fit leaves unexplained stays under 0.1 of the response's energy on those
// cables, where a second reflection (a tap's, a splice's) leaves more.
constexpr double kEndLevelLow = 0.5;
constexpr double kEndLevelHigh = 2.0;
constexpr double kEndResidual = 0.15;
// ... save a 24 AWG match under 1,500 ft: its end comes back before the far-end window, where
// the near end's own echo is still large, and the fitted level of straight loops of every cable
// of the sweep spreads from -1.3 to 1.5 times a straight loop's there. No bridged tap on 24 AWG
// gives a match that near with the wrong termination or past the range.
constexpr double kShortLevel24AwgFeet = 1500.0;
// The shape's distance from the best record: straight loops of every cable of the sweep stay
// under 13 and loops that change gauge under 20; a bridged tap's stub, whose end comes
// back beside the loop's, leaves more.
constexpr double kPoorestMatch = 20.5;
// On 24 AWG the time-domain stage refines the log-spectrum stage's length: on straight loops
// of every cable of the sweep it moves it by at most 600 ft. Much shorter, it has taken an
// early wiggle for the end: loops past the range with a bridged tap read 1,400 ft or more
// short of a first stage of 4,100 to 4,900 ft, and with a probe narrower than the records'
// loops of 7,000 to 9,000 ft read as 2,700 ft with the other termination where the first
// stage had them about right.
constexpr double kStagesApartFeet = 1000.0;
// Under 3,500 ft the 24 AWG log spectrum of a straight loop stays within 16.5 of its record,
// gauge changes included, on the 100 ft grid of the sweep and off it; a bridged tap's stub end
// mistaken for the loop's lies 18.8 or more away. From 3,500 ft a gauge change reaches 20, so
// the general bound holds there.
constexpr double kShortLogSpectrumFeet = 3500.0;
constexpr double kPoorestShortLogSpectrum = 17.5;
// A 26 AWG loop of 600 ft or less, matched at its length, brings its far end back at least 13
// times the level of all that follows it (the far-end window) on every cable of the sweep,
// gauge changes and noise up to -70 dBm/Hz included, on the 100 ft grid and off it. A bridged
// tap near the exchange leaves the junction's reflection at a third of that and sends the
// stub's and the loop's ends after it: loops of 2,800, 4,600 and 5,500 ft matched 300, 600 and
// 500 ft at 5.5, 4.9 and 9.1.
constexpr double kShortestMatchFeet = 600.0;
constexpr double kShortEndOverWindow = 12.0;
// A shorted 26 AWG end matched at 1,000 ft or less comes back over those samples at 0.022 or more on
// straight loops of every cable of the sweep (0.028 at 800 ft), gauge changes included, on the 100 ft
// grid and off it. A bridged tap's junction reflects as a shorted end at about a third of one: a
// 5,315 ft open loop with a 1,480 ft tap at 671 ft matched 800 ft shorted at 0.0147.
constexpr double kShortShortedMatchFeet = 1000.0;
constexpr double kShortShortedEndPeak = 0.017;
// A straight loop's end, matched at its length, comes back with at most 0.22 of it of the other
// sign just before (the near end's tail and the cable's own dispersion), and a 24 AWG loop's
// after a change to 26 AWG with up to 0.4, on the 100 ft grid of the sweep and off it; more
// comes only where the match took the near end's tail for the end (26 AWG loops of 400 to
// 1,250 ft matched at 1,700 to 2,200 ft). A bridged tap's junction sends back a lobe of the
// other sign before the reflection after it, which may be the stub's open end with the loop
// going on: 26 AWG loops of 3,500 to 19,000 ft matched 900 to 4,900 ft with the wrong
// termination at 0.57 to 3.6, 24 AWG loops of 5,300 to 22,500 ft matched 3,500 to 8,400 ft
// open at 0.63 to 1.26.
constexpr double kOppositeBeforeEnd = 0.4;
// A straight loop's end is the last thing to come back: past its pulse only the pulse's own third
// lobe, at most 0.3 of it on 24 AWG and 0.33 on 26 AWG, gauge changes and noise to -50 dBm/Hz
// included, on the 100 ft grid of the sweep and off it. A bridged tap's junction taken for a shorted
// end has its stub ringing after it: a 15,380 ft 24 AWG loop matched 3,600 ft shorted with 0.76 of
// the junction's reflection coming back after it, a 6,081 ft open 26 AWG loop with a 1,046 ft tap at
// 1,116 ft matched 1,100 ft shorted with 0.55, and a 4,860 ft shorted 26 AWG loop with a 341 ft tap
// at 901 ft matched 0 ft OPEN with 14 times it. Shorted loops read right with a tap before their end
// can bring up to 1.2, and are refused with them: the echo cannot tell which of the two is the end.
constexpr double kSameSignAfterEnd = 0.5;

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
        const double disagreeFrom =
            e.termination > 0.0 && e.lengthFeet < kSharpOpenFeet ? kSharpOpenRun : kHalvesDisagreeFrom;
        if (halves > disagreeFrom && halves < kHalvesDisagreeTo) return false;
        // A lobe that runs at once into a larger one of the other sign is the lead-in of a
        // reflection that something along the line has reshaped (a change of gauge before
        // the far end turns a loop end into such a pair); on a straight loop of any cable of
        // the sweep the far end's lobe is never so followed, save a short open end's. Which of
        // the two halves is the end's own sign cannot be told, so neither is taken, however much
        // larger the second (a far end's, whose edge the line has worn, only a little larger).
        const double runsInto = e.mode != 16 && e.lengthFeet >= kWornEdgeFeet ? kWornEdgeRun : disagreeFrom;
        if (e.nextRun > runsInto * e.farEnd) return false;
        // A lobe that only just clears the calibration's threshold or the noise and runs at once
        // into one of the other sign nearly as large may be either half of a reflection that the
        // line's noise has tipped over the threshold (a shorted 26 AWG loop just past the
        // range does so in mode 3): its sign says nothing of the termination. Mode 16's
        // filter gives every reflection such a follower and is weighed below.
        if (e.mode != 16 && (e.farEnd < kBarelyClear * e.threshold || e.farEnd < kNearNoise * e.noise) &&
            e.nextRun > kNearlyAsLarge * e.farEnd)
            return false;
        const double longestSure = e.mode == 16                  ? kLongestSureEchoFeetMode16
                                   : e.bandwidth == kNarrowProbe ? kLongestSureEchoFeet
                                                                 : kLongestSureEchoFeetWideProbe;
        if (e.lengthFeet > longestSure) return false;
        // An open end running at once into most of a reflection of the other sign, or into half
        // of one with another reflection just ahead: a tap's stub ending beside a shorted far end.
        if (e.mode != 16 && e.termination > 0.0 && e.lengthFeet >= kOpenPairFromFeet && e.lengthFeet <= kOpenPairToFeet &&
            (e.nextRun > kOpenPairNextRun * e.farEnd ||
             (e.nextRun > kStubNextRun * e.farEnd && e.forerunner > kStubForerunner * e.farEnd)))
            return false;
        // With the 256 probe a lobe barely over the threshold is a tap's junction, not an end.
        if (e.bandwidth == kNarrowProbe && (e.mode == 1 || e.mode == 3) &&
            !(e.gauge == kGauge26Awg && e.termination > 0.0 &&
              (e.mode == 1 || e.lengthFeet < kWeakOpenEnd26AwgToFeetMode3)) &&
            e.farEnd < (e.mode == 1 ? kWeakLobeMode1 : kWeakLobeMode3) * e.threshold)
            return false;
        // One far end, not the last of several reflections: what comes before the lobe's
        // own forerunner stays small.
        if (e.precursor > kQuietBefore * e.farEnd) return false;
        // A far end is the last reflection the line sends back: another one just past it,
        // clear of the noise there, means the lobe was a bridged tap's junction or its stub's
        // end, with the loop's own end further on.
        // An excursion after the reflection counts when it stands clear of the noise where it lies
        // and over the given share of the lobe.
        auto standsOut = [&e](double value, double noiseThere, double share) {
            return value > kNoiseMargin * noiseThere && value > share * e.farEnd;
        };
        auto laterOver = [&](double share) { return standsOut(e.later, e.laterNoise, share); };
        if (e.mode == 16) {
            if (laterOver(kMode16QuietAfter)) return false;
            if (e.lengthFeet < kMode16FollowerFeet && e.follower < kMode16LeastFollower * e.farEnd) return false;
            if (e.follower < kMode16LeastFollowerFar * e.farEnd && e.noise < kMode16QuietNoise * e.farEnd) return false;
            // ... and at once: one found only after a long quiet stretch is another reflection's.
            if (e.lengthFeet < kMode16PromptFollowerFeet && kMode16PromptFollowerOverNoise * e.noise < e.farEnd &&
                std::max(e.nextRun, e.partedFollower) < kMode16PromptFollower * e.farEnd)
                return false;
            // What comes back past a far end is a later reflection's.
            if (e.termination < 0.0 && e.lengthFeet >= kMode16ShortedQuietFeet && laterOver(kMode16ShortedQuietAfter))
                return false;
            if (e.termination > 0.0 && e.lengthFeet >= kMode16OpenQuietFeet && laterOver(kMode16OpenQuietAfter))
                return false;
            // A tap's stub end lies between the junction, ahead of it, and the loop's end after.
            if (e.gauge == kGauge24Awg && laterOver(kMode16StubAfter) &&
                e.forerunner > kMode16StubForerunner24Awg * e.farEnd)
                return false;
            if (e.gauge == kGauge26Awg && laterOver(kMode16StubAfter) &&
                e.precursor > kMode16StubPrecursor26Awg * e.farEnd)
                return false;
            // On 26 AWG a junction's reflection in the forerunner and an echo past the lobe.
            if (e.gauge == kGauge26Awg && laterOver(kMode16EchoedAfter26Awg) &&
                e.forerunner > kMode16EchoedForerunner26Awg * e.farEnd)
                return false;
            // A short 24 AWG loop's open end has a small forerunner; more is a tap's junction ahead.
            if (e.gauge == kGauge24Awg && e.termination > 0.0 && e.lengthFeet < kMode16ShortOpenFeet24Awg &&
                e.forerunner > kMode16ShortOpenForerunner24Awg * e.farEnd)
                return false;
            // On 24 AWG a straight loop's open end comes with little ahead of it; more is a
            // tap's junction before the stub's open end, which hides a shorted far end.
            if (e.gauge == kGauge24Awg && e.termination > 0.0 && e.precursor > kMode16QuietBeforeOpen24Awg * e.farEnd)
                return false;
            // On 26 AWG a forerunner too small for its length is no far end's: a far end just
            // past a tap's stub end, or a gauge change ahead of it, cancels part of it.
            const double narrowest =
                e.termination < 0.0 ? kMode16ShortedForerunnerPerKft * e.lengthFeet / 1000.0 - kMode16ShortedForerunnerLess
                                    : kMode16OpenForerunnerPerKft * e.lengthFeet / 1000.0 - kMode16OpenForerunnerLess;
            if (e.gauge == kGauge26Awg && e.forerunner < narrowest * e.farEnd) return false;
            // Mode 16's filter gives every reflection a forerunner of at least an eighth of
            // its lobe and a follower that is not the larger half (a lobe far smaller than
            // the next is no forerunner of it here): a lobe without them is not a far end.
            // The forerunner grows as the line widens the reflection with its length; one
            // larger than a straight loop's at that length is a second reflection just ahead
            // (a bridged tap's junction before the stub's open end).
            const double widest = kMode16ForerunnerAtZero + kMode16ForerunnerPerKft * e.lengthFeet / 1000.0;
            return e.forerunner >= kMode16Forerunner * e.farEnd && e.forerunner <= widest * e.farEnd &&
                   halves <= kHalvesDisagreeFrom;
        }
        // Little comes ahead of a shorted end's lobe, or of a far 26 AWG open end's; more is a
        // tap's junction ahead of what may be the stub's end.
        if (e.termination < 0.0 && e.precursor > kQuietBeforeShorted * e.farEnd) return false;
        if (e.termination > 0.0 && e.gauge == kGauge26Awg && e.lengthFeet >= kFarOpenFeet &&
            e.precursor > kQuietBeforeFarOpen26Awg * e.farEnd)
            return false;
        // A far shorted end runs into little; a tap's junction runs into its stub's open end.
        if (e.termination < 0.0 && e.lengthFeet >= kFarShortedFeet &&
            (e.nextRun > kFarShortedNextRun * e.farEnd ||
             (e.nextRun > kFarShortedHalfRun * e.farEnd && e.forerunner < kFarShortedChangeAhead * e.farEnd)))
            return false;
        // A tap's junction reflects as a shorted end does, its stub's end and the loop's follow.
        if (e.termination < 0.0 && e.lengthFeet > kSecondTripFeet && laterOver(kQuietAfterShorted)) return false;
        // From 6,000 ft a shorted end's pulse is its lobe and one follower at once; another
        // reflection of the follower's sign clear of the noise, past that follower's hump or
        // parted from the lobe by a few zeros, means the lobe was a tap's junction on the way.
        if (e.termination < 0.0 && e.lengthFeet >= kSecondFollowerFeet) {
            if (halves <= kHalvesDisagreeFrom && standsOut(e.secondFollower, e.secondFollowerNoise, kSecondFollower))
                return false;
            if (standsOut(e.partedFollower, e.partedFollowerNoise, kPartedFollower)) return false;
        }
        // The other modes' forerunner before an open end is small: a larger run just before the
        // lobe is another reflection (a bridged tap's junction before its open end). A shorted
        // end's own forerunner is not: on straight loops of every cable of the sweep it reaches
        // 0.25 to 0.81 of the lobe, the more the longer the loop, and no tap of the sweep turns
        // a shorted end so led into a wrong termination or a length past the range. A near 24 AWG
        // open end's is smaller still.
        const double widestForerunner =
            e.gauge == kGauge24Awg && e.lengthFeet < kNearOpenFeet24Awg ? kNearOpenForerunner24Awg : kQuietBefore;
        return e.termination < 0.0 || e.forerunner <= widestForerunner * e.farEnd;
    }
    case SeltEvidence::ReferenceMatch: {
        const double margin = e.lengthFeet <= kNearMatchFeet ? kNearMatchNoiseMargin : kNoiseMargin;
        if (!(e.farEnd > margin * e.noise && e.farEnd >= kClearFarEnd)) return false;
        // The top records stand for every loop from their length to well past the range.
        if (e.lengthFeet > kLongestSureMatchFeet) return false;
        // On 24 AWG the second stage refines the first; far shorter, it took a wiggle for the end.
        if (e.firstStageFeet - e.lengthFeet > kStagesApartFeet) return false;
        // A shape far from every record is not a straight loop's end, whatever its level.
        if (e.score > kPoorestMatch) return false;
        if (e.gauge == kGauge24Awg && e.firstStageFeet == 0.0 && e.lengthFeet < kShortLogSpectrumFeet &&
            e.score > kPoorestShortLogSpectrum)
            return false;
        // A short loop's own end stands far above all that follows it.
        if (e.gauge == kGauge26Awg && e.lengthFeet <= kShortestMatchFeet && e.shortEndPeak < kShortEndOverWindow * e.farEnd)
            return false;
        // ... and a short shorted end at a straight loop's level, not a tap junction's third of it.
        if (e.gauge == kGauge26Awg && e.termination < 0.0 && e.lengthFeet <= kShortShortedMatchFeet &&
            e.shortEndPeak < kShortShortedEndPeak)
            return false;
        // A tap's junction just before the matched end: that end may be the stub's.
        if (e.oppositeBefore > kOppositeBeforeEnd) return false;
        // Something as large past the matched end: that end is a junction on the way.
        if (e.sameSignAfter > kSameSignAfterEnd) return false;
        // The far end of the matched length must come back with the matched termination and
        // at about a straight loop's level, and explain the response: a bridged tap's
        // junction or a splice reflects at a fraction of it, the background's remainder of a
        // loop beyond the range at next to nothing, and what they leave unexplained is large.
        if (e.gauge == kGauge24Awg && e.lengthFeet < kShortLevel24AwgFeet) return true;
        const double level = e.termination > 0.0 ? e.endLevel : -e.endLevel;
        return level >= kEndLevelLow && level <= kEndLevelHigh && e.endResidual <= kEndResidual;
    }
    case SeltEvidence::None: break;
    }
    return true;
}

void WeighEvidence(SeltWork& work) {
    const bool usable = work.terminationValue == 1.0 || work.terminationValue == -1.0;
    work.evidence.termination = work.terminationValue;
    work.evidence.lengthFeet = work.lengthFeet;
    if (usable && !EvidenceSupportsResult(work.evidence)) work.terminationValue = 0.0;
}

}  // namespace selt
