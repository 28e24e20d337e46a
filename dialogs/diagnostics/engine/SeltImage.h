#pragma once
// The raw SELT image: the trailer's parameters by image length and the conversion of the
// body's bytes into echo samples and quiet-line noise.

#include <cstdint>

#include "dialogs/diagnostics/engine/SeltWork.h"

namespace selt {

// Trailer fields and defaults for an image of `length` bytes (length >= 17,664), the
// band-plan flags of the bandwidth code, the loop-type overrides and the default gauge.
SeltParameters DecodeSeltTrailer(const std::uint8_t* image, std::uint16_t length, const SeltSettings& settings);

// Fills the echo, raw and linear noise and QLN vectors of `work` from the image body.
// Expects work.params to have passed validation (a scale word of at least 2).
void DecodeSeltSamples(SeltWork& work, std::uint8_t gainSelector, const std::uint8_t* image);

}  // namespace selt
