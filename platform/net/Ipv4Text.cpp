/*
 * Reads typed addresses part by part. TypedIpv4 cuts the text into four parts, hands each to one
 * part reader (ClassLibraryPart, DecimalPart or SetLayerPart), and builds the address through
 * Ipv4Address::FromNumbers. The decimal, normal-form and dotted checks go straight to Ipv4Address.
 */
#include "platform/net/Ipv4Text.h"

#include <algorithm>
#include <array>

#include "platform/ClassLibrary.h"

namespace platform::net {

namespace {

// Returned for an empty part or for a character that is no digit of the base; TypedIpv4 refuses
// every negative value.
constexpr int64_t NoNumber = -1;
// Any value past a part's range; digits beyond it change nothing.
constexpr int64_t PastRange = 256;

// The value of `digits` (each a digit of `base`, at least one), PastRange once beyond 255.
int64_t DigitsValue(const std::string& digits, int base)
{
    if (digits.empty())
        return NoNumber;
    int64_t value = 0;
    for (char c : digits) {
        int digit = -1;
        if (c >= '0' && c <= '9')
            digit = c - '0';
        else if (base == 16 && c >= 'a' && c <= 'f')
            digit = c - 'a' + 10;
        else if (base == 16 && c >= 'A' && c <= 'F')
            digit = c - 'A' + 10;
        if (digit < 0 || digit >= base)
            return NoNumber;
        // The clamp keeps value at most 256 * 16 + 15 before the next step, so a long run of
        // digits cannot overflow: "99999999999" gives 256, which TypedIpv4 then refuses.
        value = std::min(value * base + digit, PastRange);
    }
    return value;
}

}  // namespace

int64_t ClassLibraryPart(const std::string& part) { return StrToInt(part); }

int64_t DecimalPart(const std::string& part) { return DigitsValue(part, 10); }

int64_t SetLayerPart(const std::string& part)
{
    // The size check sends a bare "0x" to the decimal reading, where 'x' is no digit, so it gives
    // -1; "0x1F" gives 31.
    if (part.size() > 2 && part[0] == '0' && (part[1] == 'x' || part[1] == 'X'))
        return DigitsValue(part.substr(2), 16);
    return DigitsValue(part, 10);
}

std::optional<Ipv4Address> TypedIpv4(const std::string& text, AddressPartReader read)
{
    std::array<std::string, 4> parts;
    size_t start = 0;
    for (size_t i = 0; i < parts.size(); ++i) {
        // Only the first three dots cut the text; the fourth part takes the rest, so "1.2.3.4.5"
        // leaves "4.5" as its last part and is refused below.
        const size_t dot = i < 3 ? text.find('.', start) : std::string::npos;
        // Once the text has run out, start lies past its end and the remaining parts stay empty:
        // "1.2" gives "1", "2", "", "".
        if (start <= text.size())
            parts[i] = text.substr(start, dot == std::string::npos ? std::string::npos : dot - start);
        start = dot == std::string::npos ? text.size() + 1 : dot + 1;
    }
    if (parts[3].find('.') != std::string::npos)
        return std::nullopt;
    std::array<int64_t, 4> numbers{};
    for (size_t i = 0; i < parts.size(); ++i) {
        // The first part the reader refuses ends the address; a reader that throws passes its
        // error on to the caller.
        numbers[i] = read(parts[i]);
        if (numbers[i] < 0 || numbers[i] > 255)
            return std::nullopt;
    }
    return Ipv4Address::FromNumbers(numbers);
}

std::optional<Ipv4Address> DecimalIpv4(const std::string& text) { return Ipv4Address::FromDecimal(text); }

std::optional<std::string> NormalIpv4(const std::string& text)
{
    const std::optional<Ipv4Address> address = DecimalIpv4(text);
    return address ? std::optional<std::string>(address->Dotted()) : std::nullopt;
}

bool IsDottedIpv4(const std::string& text) { return Ipv4Address::FromDotted(text).has_value(); }

}  // namespace platform::net
