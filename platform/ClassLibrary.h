#pragma once
// What the dialogs use of the class library besides widgets: its error type, and its
// text-to-number conversion, whose rules and message every dialog shares.

#include <cstdint>
#include <stdexcept>
#include <string>

namespace platform {

// An error raised inside a handler; the handler wrapper shows its text and goes on.
class ClassLibraryError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The conversion error: "'%s' is not a valid integer value".
class EConvertError : public ClassLibraryError {
public:
    explicit EConvertError(const std::string& text);
};

// Optional leading blanks, an optional sign, then decimal digits, or hexadecimal digits
// after "$", "0x" or "x" (either case). Nothing may follow. A hexadecimal text may use the
// full unsigned width of the result and is taken as its two's complement.
// Anything else, or a value out of range, raises EConvertError.
int32_t StrToInt(const std::string& text);
int64_t StrToInt64(const std::string& text);

// As StrToInt, answering `fallback` instead of raising.
int32_t StrToIntDef(const std::string& text, int32_t fallback);

}  // namespace platform
