#pragma once
// An ASCII text in UTF-16, as editors on other systems save it: little- or big-endian, with its
// byte-order mark or without one.

#include <string>

inline std::string InUtf16(const std::string& ascii, bool bigEndian, bool withMark = true)
{
    std::string bytes = withMark ? (bigEndian ? "\xFE\xFF" : "\xFF\xFE") : "";
    for (const char c : ascii)
        bytes += bigEndian ? std::string{'\0', c} : std::string{c, '\0'};
    return bytes;
}
