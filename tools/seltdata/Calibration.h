#pragma once
#include <cstdint>

namespace seltdata {
// Prints, per calibration row of the engine, how the model's loops and the row's fixed
// slope agree.
void PrintCalibrationReport();
// Prints the engine's estimate over a sweep of straight loops of one setting.
void PrintProbe(int gauge, int bandwidth, int mode, bool open, std::uint8_t plan);
}  // namespace seltdata
