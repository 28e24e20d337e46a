#include "mainwindow/AgentAddressCheck.h"

#include <algorithm>
#include <array>

#include "platform/ClassLibrary.h"
#include "platform/net/Ipv4Text.h"

namespace {

// Splits `text` at its first "."; false when there is none.
bool SplitAtDot(const std::string& text, std::string& head, std::string& rest)
{
    const size_t dot = text.find('.');
    if (dot == std::string::npos)
        return false;
    head = text.substr(0, dot);
    rest = text.substr(dot + 1);
    return true;
}

// The check of the Add Agent dialog: the message that rejects `text`, else "" with the four
// numbers it read in `numbers`.
std::string CheckAgentAddress(const std::string& text, std::array<int64_t, 4>& numbers)
{
    const std::string tooShortOrOdd = "Failed! IP Address is wrong";
    const std::string wrong = "Failed. IP Address is wrong";
    if (text.empty())
        return "Failed! IP Address is empty";
    if (text.size() < 7 || text.size() > 15)
        return tooShortOrOdd;

    std::string part1, part2, part3, part4, rest1, rest2;
    if (!SplitAtDot(text, part1, rest1) || rest1.find('.') == std::string::npos)
        return tooShortOrOdd;
    SplitAtDot(rest1, part2, rest2);
    if (rest2.find('.') == std::string::npos)
        return tooShortOrOdd;
    SplitAtDot(rest2, part3, part4);
    if (part4.find('.') != std::string::npos)
        return wrong;

    size_t at = 0;
    for (const std::string* part : {&part1, &part2, &part3, &part4}) {
        const int64_t value = platform::net::ClassLibraryPart(*part);
        if (value < 0 || value > 255)
            return wrong;
        numbers[at++] = value;
    }
    return {};
}

}  // namespace

std::string AgentAddressError(const std::string& text)
{
    std::array<int64_t, 4> numbers{};
    return CheckAgentAddress(text, numbers);
}

std::optional<platform::net::Ipv4Address> AgentAddress(const std::string& text)
{
    std::array<int64_t, 4> numbers{};
    if (!CheckAgentAddress(text, numbers).empty())
        return std::nullopt;
    return platform::net::Ipv4Address::FromNumbers(numbers);
}

bool IsAgentAddress(const std::string& text)
{
    try {
        return AgentAddressError(text).empty() && AgentTextError("IP Address", text).empty();
    } catch (const platform::EConvertError&) {
        return false;
    }
}

std::string AgentTextError(const std::string& field, const std::string& text)
{
    // The agent file drops blanks around a value and ends a value at a line break, so such a
    // text would come back changed after a save and a restart.
    const bool blankAround = !text.empty() && (text.front() == ' ' || text.back() == ' ');
    if (!blankAround && DescriptionTextError(field, text).empty())
        return {};
    return "Failed! " + field + " cannot begin or end with a blank or hold a line break or control character";
}

std::string DescriptionTextError(const std::string& field, const std::string& text)
{
    const auto control = [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7f; };
    if (std::none_of(text.begin(), text.end(), control))
        return {};
    return "Failed! " + field + " cannot hold a line break or control character";
}
