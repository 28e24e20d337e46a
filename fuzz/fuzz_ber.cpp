// Feeds datagrams to the BER decoder; whatever decodes must encode and decode back to itself,
// values that could not be read included (they are written back as they came).
#include <cstdint>
#include <cstdlib>

#include "platform/snmp/Ber.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const auto decoded = snmp::DecodeMessage(data, size);
    if (!decoded)
        return 0;
    const std::string encoded = snmp::EncodeMessage(*decoded);
    if (encoded.empty())
        abort();  // a decoded message must always be representable
    const auto again = snmp::DecodeMessage(encoded);
    if (!again || !(*again == *decoded))
        abort();
    // Our own encoding is canonical: a second pass gives the same bytes.
    if (snmp::EncodeMessage(*again) != encoded)
        abort();
    return 0;
}
