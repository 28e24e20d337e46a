#pragma once
// Octets as lower-case hex pairs ("0a1f"), for comparing what a device received.

#include <cstdio>
#include <string>

inline std::string HexText(const std::string& bytes)
{
    std::string text;
    for (unsigned char c : bytes) {
        char pair[3];
        std::snprintf(pair, sizeof pair, "%02x", c);
        text += pair;
    }
    return text;
}
