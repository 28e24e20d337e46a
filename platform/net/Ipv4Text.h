#pragma once
// Dotted IPv4 texts (from a device, a file or the operator), and the one way from a typed
// address to the four numbers that are sent.
//
// A typed address is cut at its first three dots and each part is read as a number by the
// reading its dialog's check uses; the address is the four numbers in text order. The readings
// differ in what they take (blanks, a sign, hexadecimal), never in what a part they all take is
// worth: no reading takes a leading zero for an octal mark ("010" is 10, "001" is 1), so a text
// two dialogs both accept reaches the device as the same four numbers.

#include <cstdint>
#include <optional>
#include <string>

#include "platform/net/Ipv4Address.h"

namespace platform::net {

// Reads one part of a typed address: its number, or -1 when the part is no number this way
// (a reading may raise the class library's conversion error instead).
using AddressPartReader = int64_t (*)(const std::string& part);

// The class library's integer conversion (blanks in front, a sign, hexadecimal after "$", "x"
// or "0x"); a part that is no number, the empty one included, raises its conversion error.
int64_t ClassLibraryPart(const std::string& part);
// Decimal digits only.
int64_t DecimalPart(const std::string& part);
// As the SET layer's address conversion reads a part, "010" as 10: decimal digits, or "0x" or
// "0X" and hexadecimal digits. Nothing else, no blank.
int64_t SetLayerPart(const std::string& part);

// The address a typed text names: the text cut at its first three dots, each of the four parts
// read by `read` and from 0 to 255, in text order. None when a dot follows the third or at the
// first part that fails; a text with fewer dots has empty parts at the end, which `read` reads
// as it reads any part.
std::optional<Ipv4Address> TypedIpv4(const std::string& text, AddressPartReader read);

// Four decimal numbers from 0 to 255 (at most three digits each) joined by dots, nothing else:
// "01.002.3.4" is 1.2.3.4. None for anything else (Ipv4Address::FromDecimal).
std::optional<Ipv4Address> DecimalIpv4(const std::string& text);

// The same in its normal form: "01.002.3.4" gives "1.2.3.4".
std::optional<std::string> NormalIpv4(const std::string& text);

// Already in its normal form, as "10.1.2.3": leading zeros are refused, since other tools read
// such a part as octal.
bool IsDottedIpv4(const std::string& text);

}  // namespace platform::net
