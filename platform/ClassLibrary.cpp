/*
 * Converts text to 32- or 64-bit integers through one parser. Parse splits the text into a sign, a
 * base and an unsigned magnitude capped for the result's width. StrToInt and StrToInt64 then turn
 * that magnitude into the signed result, raising EConvertError on any failure, and StrToIntDef
 * turns that error into its fallback.
 */
#include "platform/ClassLibrary.h"

#include <limits>

namespace platform {

EConvertError::EConvertError(const std::string& text)
    : ClassLibraryError("'" + text + "' is not a valid integer value")
{
}

namespace {

// Parses `text` into a magnitude and sign. Hexadecimal magnitudes may reach `hexLimit`
// (the unsigned width of the result); decimal ones `decLimit` (plus one when negative).
bool Parse(const std::string& text, uint64_t hexLimit, uint64_t decLimit, bool& negative, bool& hex,
           uint64_t& magnitude)
{
    // Only spaces are skipped: a leading tab, or any trailing blank, reaches the digit loop and
    // fails there.
    size_t i = 0;
    while (i < text.size() && text[i] == ' ')
        ++i;
    negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    hex = false;
    if (i < text.size() && text[i] == '$') {
        hex = true;
        ++i;
    } else if (i + 1 < text.size() && text[i] == '0' && (text[i + 1] == 'x' || text[i + 1] == 'X')) {
        hex = true;
        i += 2;
    } else if (i < text.size() && (text[i] == 'x' || text[i] == 'X')) {
        hex = true;
        ++i;
    }
    // A sign or prefix with no digits after it ("-", "$", "0x") is rejected here.
    if (i >= text.size())
        return false;
    magnitude = 0;
    const uint64_t base = hex ? 16 : 10;
    // Negative decimals get one more, so the lowest value fits: "-2147483648" gives magnitude
    // 2147483648, within 2147483647 + 1.
    const uint64_t limit = hex ? hexLimit : decLimit + (negative ? 1 : 0);
    for (; i < text.size(); ++i) {
        const char c = text[i];
        uint64_t digit;
        if (c >= '0' && c <= '9')
            digit = static_cast<uint64_t>(c - '0');
        else if (hex && c >= 'a' && c <= 'f')
            digit = static_cast<uint64_t>(c - 'a' + 10);
        else if (hex && c >= 'A' && c <= 'F')
            digit = static_cast<uint64_t>(c - 'A' + 10);
        else
            return false;
        // Overflow test done before multiplying, so it cannot wrap. "2147483648" in StrToInt:
        // magnitude 214748364, digit 8, (2147483647 - 8) / 10 = 214748363, so it fails; with "-"
        // the limit is 2147483648, the bound is 214748364, and it passes.
        if (magnitude > (limit - digit) / base)
            return false;
        magnitude = magnitude * base + digit;
    }
    return true;
}

}  // namespace

int32_t StrToInt(const std::string& text)
{
    bool negative = false, hex = false;
    uint64_t magnitude = 0;
    if (!Parse(text, std::numeric_limits<uint32_t>::max(), std::numeric_limits<int32_t>::max(), negative, hex,
               magnitude))
        throw EConvertError(text);
    // Two's complement wrap for hexadecimal values above the signed range, as the class library does.
    const uint32_t bits = static_cast<uint32_t>(magnitude);
    // Negation in unsigned arithmetic: "$FFFFFFFF" gives bits 0xFFFFFFFF, read as -1; "-$1" gives
    // 0 - 1 = 0xFFFFFFFF, also -1.
    const uint32_t value = negative ? 0u - bits : bits;
    return static_cast<int32_t>(value);
}

int64_t StrToInt64(const std::string& text)
{
    bool negative = false, hex = false;
    uint64_t magnitude = 0;
    if (!Parse(text, std::numeric_limits<uint64_t>::max(), std::numeric_limits<int64_t>::max(), negative, hex,
               magnitude))
        throw EConvertError(text);
    // "-9223372036854775808" gives magnitude 2^63, and 0 - 2^63 wraps to 2^63, read as the lowest
    // int64.
    const uint64_t value = negative ? 0u - magnitude : magnitude;
    return static_cast<int64_t>(value);
}

int32_t StrToIntDef(const std::string& text, int32_t fallback)
{
    try {
        return StrToInt(text);
    } catch (const EConvertError&) {
        return fallback;
    }
}

}  // namespace platform
