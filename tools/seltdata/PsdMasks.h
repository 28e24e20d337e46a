#pragma once
// Transmit PSD masks of ADSL (ITU-T G.992.1) and ADSL2+ (G.992.5), per tone.

#include <string>
#include <vector>

namespace seltdata {

struct PsdMask {
    std::string name;     // the table's name in the engine
    std::string comment;  // where it comes from
    std::vector<double> dbmPerHz;
};

std::vector<PsdMask> BuildPsdMasks();

}  // namespace seltdata
