#pragma once
#include <cstdint>

#include <vector>

namespace seltdata {
// The largest value of a background table (BG1 .. BG7 as 0 .. 6, Annex B as 7) as the
// device's calibration states it.
struct StatedPeak {
    explicit StatedPeak(int hybrid);
    double value;
    // Scales the table so its largest value is the stated one; returns the model's value.
    double apply(std::vector<double>& table) const;
};
// Prints, per calibration row of the engine, how the model's loops and the row's fixed
// slope agree.
void PrintCalibrationReport();
// Prints the engine's estimate over a sweep of straight loops of one setting.
void PrintProbe(int gauge, int bandwidth, int mode, bool open, std::uint8_t plan);
// Prints the far-end energy the Annex B match reads, over straight open loops.
void PrintAnnexBEnergy();
}  // namespace seltdata
