#include "snmp/OidIndex.h"

#include "platform/ClassLibrary.h"

namespace {

std::string Codes(const std::string& text)
{
    std::string codes;
    for (unsigned char c : text)
        codes += std::to_string(c) + ".";
    return codes;
}

// Takes the text before the next dot off `rest` (all of it when there is no dot).
std::string TakeComponent(std::string& rest)
{
    const size_t dot = rest.find('.');
    std::string component = rest.substr(0, dot);
    rest = dot == std::string::npos ? std::string() : rest.substr(dot + 1);
    return component;
}

}  // namespace

std::string TextToOidIndex(const std::string& text, int mode)
{
    std::string index = mode == 1 ? std::to_string(text.size()) + "." : std::string();
    return index + Codes(text);
}

std::string NameToOidIndex(const std::string& text)
{
    std::string index = std::to_string(text.size()) + "." + Codes(text);
    index.pop_back();  // the last code's dot, or the length's for the empty text
    return index;
}

std::string OidIndexToText(const std::string& index)
{
    std::string rest = index;
    const int32_t count = platform::StrToInt(TakeComponent(rest));
    std::string text;
    // Each round consumes a component or raises, so a large count cannot run long.
    for (int32_t i = 0; i < count; ++i)
        text += static_cast<char>(platform::StrToInt(TakeComponent(rest)) & 0xFF);
    return text;
}

std::optional<std::string> NameOfOidIndex(const std::string& index)
{
    try {
        std::string name = OidIndexToText(index);
        if (NameToOidIndex(name) != index)
            return std::nullopt;
        return name;
    } catch (const platform::ClassLibraryError&) {
        return std::nullopt;
    }
}
