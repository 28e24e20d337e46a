#include "snmp/PvcLabel.h"

#include <cstdint>

namespace {

// The label after its first "(", or the whole label when it has none.
std::string AfterParenthesis(const std::string& label)
{
    const size_t open = label.find('(');
    return open == std::string::npos ? label : label.substr(open + 1);
}

// Takes the text before the next dot off `rest`; with no dot left the part is empty and
// `rest` stays whole.
std::string TakePart(std::string& rest)
{
    const size_t dot = rest.find('.');
    if (dot == std::string::npos)
        return "";
    std::string part = rest.substr(0, dot);
    rest = rest.substr(dot + 1);
    return part;
}

// The part as a decimal number from `low` to `high`, or none.
std::optional<int64_t> DecimalInRange(const std::string& part, int32_t low, int32_t high)
{
    if (part.empty())
        return std::nullopt;
    int32_t value = 0;
    for (char c : part) {
        if (c < '0' || c > '9')
            return std::nullopt;
        value = value * 10 + (c - '0');
        if (value > high)
            return std::nullopt;
    }
    if (value < low)
        return std::nullopt;
    return value;
}

}  // namespace

std::string MakePvcLabel(const std::string& port, const std::string& vpi, const std::string& vci)
{
    return "Port" + port + "(" + vpi + "/" + vci + ")";
}

std::string PvcLabelPort(const std::string& label)
{
    const size_t open = label.find('(');
    if (open == std::string::npos || open <= 4)
        return "";
    return label.substr(4, open - 4);
}

std::string PvcLabelVpi(const std::string& label)
{
    const std::string rest = AfterParenthesis(label);
    const size_t slash = rest.find('/');
    return slash == std::string::npos ? std::string() : rest.substr(0, slash);
}

std::string PvcLabelVci(const std::string& label)
{
    const std::string rest = AfterParenthesis(label);
    const size_t slash = rest.find('/');
    const size_t start = slash == std::string::npos ? 0 : slash + 1;
    if (rest.size() <= start + 1)
        return "";
    return rest.substr(start, rest.size() - start - 1);
}

std::optional<platform::net::Ipv4Address> MulticastAddress(const std::string& text)
{
    if (text.size() < 7 || text.size() > 15)
        return std::nullopt;
    std::string rest = text;
    const std::string first = TakePart(rest);
    const std::string second = TakePart(rest);
    const std::string third = TakePart(rest);
    const std::string& fourth = rest;
    if (fourth.find('.') != std::string::npos)
        return std::nullopt;
    const auto a = DecimalInRange(first, 224, 239);
    const auto b = DecimalInRange(second, 0, 255);
    const auto c = DecimalInRange(third, 0, 255);
    const auto d = DecimalInRange(fourth, 0, 255);
    if (!a || !b || !c || !d)
        return std::nullopt;
    const int64_t numbers[] = {*a, *b, *c, *d};
    return platform::net::Ipv4Address::FromNumbers(numbers);
}

bool IsMulticastAddress(const std::string& text) { return MulticastAddress(text).has_value(); }
