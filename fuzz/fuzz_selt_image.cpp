// Feeds arbitrary bytes to the SELT analysis as a raw data file ("selt.dat" is outside
// input): as they are, and laid over a well-formed image so that the trailer's parameters
// and the body's samples both take every value. The analysis must end, never read outside
// the image, and publish only numbers.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "dialogs/diagnostics/engine/Seltapi.h"

namespace {

void checkPublished(const selt::SeltResultRecord& r) {
    if (r.Status != 1) abort();
    if (r.Termination < 0 || r.Termination > 6) abort();
    if (r.Gauge != 1 && r.Gauge != 2 && r.Gauge != 3) abort();
    if (r.Gauge == 1 && (r.UpstreamKbps != 0 || r.DownstreamKbps != 0)) abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    selt::SeltSettings settings;
    if (size > 0) {
        settings.defaultGauge = static_cast<std::uint8_t>(data[0] >> 4);
        settings.loopTypeDls400 = data[0] & 0x02;
        settings.loopTypeDls90 = data[0] & 0x04;
    }
    // The bytes as they are: only images of 17,664 bytes and more get past the length check.
    std::vector<std::uint8_t> raw(data, data + size);
    if (selt::SeltAnalyzeBuffer(raw.data(), raw.size(), settings) == 0) checkPublished(selt::SeltResult());
    if (size < 3) return 0;

    // Over a well-formed image: the length from the first byte (every trailer form and some
    // the device never writes), the last eight bytes as the trailer, the rest into the body
    // at an offset the second and third bytes choose.
    const std::size_t length = 17664 + data[0] % 12;
    std::vector<std::uint8_t> image(length, 0);
    for (std::size_t i = 0; i < 16384; i += 2) image[i + 1] = static_cast<std::uint8_t>(i * 37);
    for (int t = 0; t < 256; ++t) image[16384 + 5 * t + 3] = static_cast<std::uint8_t>(1 + t);
    const std::uint8_t trailer[8] = {0x05, 0x88, 0x01, 0x03, 0x01, 0x40, 0x80, 0x02};
    for (std::size_t k = 0; k < 8 && 17664 + k < length; ++k) image[17664 + k] = trailer[k];

    const std::size_t payload = size - 3;
    const std::size_t tail = payload < 8 ? payload : 8;
    const std::size_t body = payload - tail;
    const std::size_t offset = (static_cast<std::size_t>(data[1]) << 8 | data[2]) * 3 % 17664;
    for (std::size_t i = 0; i < body; ++i) image[(offset + i) % 17664] = data[3 + i];
    for (std::size_t k = 0; k < tail && 17664 + k < length; ++k) image[17664 + k] = data[3 + body + k];

    if (selt::SeltAnalyzeBuffer(image.data(), image.size(), settings) == 0) checkPublished(selt::SeltResult());
    return 0;
}
