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

bool DecimalInRange(const std::string& part, int32_t low, int32_t high)
{
    if (part.empty())
        return false;
    int32_t value = 0;
    for (char c : part) {
        if (c < '0' || c > '9')
            return false;
        value = value * 10 + (c - '0');
        if (value > high)
            return false;
    }
    return value >= low;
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

bool IsMulticastAddress(const std::string& text)
{
    if (text.size() < 7 || text.size() > 15)
        return false;
    std::string rest = text;
    const std::string first = TakePart(rest);
    const std::string second = TakePart(rest);
    const std::string third = TakePart(rest);
    const std::string& fourth = rest;
    if (fourth.find('.') != std::string::npos)
        return false;
    return DecimalInRange(first, 224, 239) && DecimalInRange(second, 0, 255) && DecimalInRange(third, 0, 255) &&
           DecimalInRange(fourth, 0, 255);
}
