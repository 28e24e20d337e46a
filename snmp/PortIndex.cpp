/*
 * Maps a DSL port to interface-index texts and profile-key texts for the current model. Two
 * constant base sets cover the two-uplink and three-uplink numberings; IfIndexBaseTable stores
 * only which set is active, in an atomic, while the Port*Text helpers re-read the current model at
 * each call and add their own offsets. PortKeyOidText writes the port's line index as ten
 * zero-padded digits, each as its character code.
 */
#include "snmp/PortIndex.h"

#include <array>
#include <cstdio>

#include "snmp/AgentState.h"

IfIndexBases IfIndexBaseTable;

namespace {

// Set B is set A with each entry one higher, except BridgePortBase (index 6), which is 1 in both.
constexpr std::array<int32_t, IfIndexBaseCount> BaseSetA = {5, 53, 101, 149, 197, 582, 1, 533};
constexpr std::array<int32_t, IfIndexBaseCount> BaseSetB = {6, 54, 102, 150, 198, 583, 1, 534};

bool IsOneOf(const std::string& text, std::initializer_list<const char*> texts)
{
    for (const char* candidate : texts)
        if (text == candidate)
            return true;
    return false;
}

// The port arithmetic is done in 64 bits: the port is not checked, and no port may overflow.
std::string OffsetText(int32_t port, int64_t offset) { return std::to_string(int64_t{port} + offset); }

int64_t ModelOffset(int32_t twoUplinkBase)
{
    // For port 2, PortIfIndexText gives "7" on a two-uplink model and "8" on "VEQ420_SD".
    return IsThreeUplinkModel(CurrentDeviceModel()) ? twoUplinkBase + 1 : twoUplinkBase;
}

}  // namespace

int32_t IfIndexBases::operator[](IfIndexBaseEntry entry) const
{
    // An entry outside 0 to 7, or the None set before Fill, gives 0.
    if (entry < 0 || entry >= IfIndexBaseCount)
        return 0;
    switch (set_.load()) {
    case SetA:
        return BaseSetA[static_cast<size_t>(entry)];
    case SetB:
        return BaseSetB[static_cast<size_t>(entry)];
    default:
        return 0;
    }
}

void IfIndexBases::Fill(const std::string& model) { set_.store(IsThreeUplinkModel(model) ? SetB : SetA); }

void IfIndexBases::Clear() { set_.store(None); }

int32_t IfIndexBaseOf(const std::string& model, IfIndexBaseEntry entry)
{
    if (entry < 0 || entry >= IfIndexBaseCount)
        return 0;
    return (IsThreeUplinkModel(model) ? BaseSetB : BaseSetA)[static_cast<size_t>(entry)];
}

bool IsThreeUplinkModel(const std::string& model)
{
    return IsOneOf(model, {"VEQ420_SD", "KWO_VOVE_L_DC", "KWO_VOVE_L_AC", "KWO_VOVE_M_DC", "KWO_VOVE_M_AC"});
}

std::string PortIfIndexText(int32_t port) { return OffsetText(port, ModelOffset(5)); }
std::string PortInterleavedIfIndexText(int32_t port) { return OffsetText(port, ModelOffset(53)); }
std::string PortFastIfIndexText(int32_t port) { return OffsetText(port, ModelOffset(101)); }
std::string PortAtmIfIndexText(int32_t port) { return OffsetText(port, ModelOffset(149)); }
std::string PortEoaIfIndexText(int32_t port) { return OffsetText(port, ModelOffset(582)); }
std::string PortNumberText(int32_t port) { return OffsetText(port, 1); }

std::string PortManagementPvcIfIndexText(int32_t port)
{
    return OffsetText(port, IfIndexBaseTable[ManagementPvcIfIndexBase]);
}

std::string PortKeyOidText(int32_t port)
{
    const std::string model = CurrentDeviceModel();
    int32_t offset = 0;
    if (IsOneOf(model, {"VEQ410", "VEQ410_SD", "KWO_L_DC", "KWO_L_AC", "KWO_M_DC", "KWO_M_AC", "KWO_S_DC",
                        "KWO_S_AC"}))
        offset = 4;
    else if (IsThreeUplinkModel(model))
        offset = 5;
    else
        return "";
    if (port < 1 || port > 48)
        return "";

    char digits[16];
    // Port 3 on a three-uplink model: 3 + 5 = 8 gives "0000000008", whose codes are nine 48s then
    // 56.
    std::snprintf(digits, sizeof digits, "%010d", port + offset);
    std::string index;
    for (const char* c = digits; *c != '\0'; ++c)
        index += std::to_string(static_cast<unsigned char>(*c)) + ".";
    return index;
}

std::string LineConfigIndex(int32_t port)
{
    // The 0-based port becomes 1-based here: port 0 gives PortKeyOidText(1) followed by "0", and
    // "" passes through unchanged.
    const std::string key = PortKeyOidText(port + 1);
    return key.empty() ? std::string() : key + "0";
}
