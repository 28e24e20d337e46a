#pragma once
// What the QoS dialogs share: the DSCP names with their TOS bytes, the rate-limit (IRL)
// profile table with its implied name index, the IRL interface map, and the descriptions by
// which the QoS rules of the filter tables are known.

#include <array>
#include <cstdint>
#include <optional>
#include <string>

// The DSCP names in the dialogs' order with the TOS byte each selects (the code point shifted
// left by two bits; 0 for "none").
struct DscpCode {
    const char* name;
    int32_t tos;
};
inline constexpr std::array<DscpCode, 21> DscpCodeTable{{
    {"AF11", 40}, {"AF12", 48},  {"AF13", 56},  {"AF21", 72},  {"AF22", 80},  {"AF23", 88},  {"AF31", 104},
    {"AF32", 112}, {"AF33", 120}, {"AF41", 136}, {"AF42", 144}, {"AF43", 152}, {"CS1", 32},   {"CS2", 64},
    {"CS3", 96},  {"CS4", 128}, {"CS5", 160}, {"CS6", 192}, {"CS7", 224}, {"EF", 184},   {"none", 0},
}};
// The position of `name` in DscpCodeTable (compared exactly), or none.
std::optional<size_t> DscpPosition(const std::string& name);
// The TOS byte of `name`; 0 for a name outside the table.
int32_t TosByteOfDscp(const std::string& name);

// The descriptions of the QoS rules: the prefix, then the DSCP name with nothing between.
inline constexpr const char* DownstreamRulePrefix = "[QoS]DownStream";
inline constexpr const char* UpstreamRulePrefix = "[QoS]UpStream";

// ---- The IRL profile table ---------------------------------------------------------------------

// The entry, ending with a dot: 2 marker type (1 single rate, 2 two rate), 3 CIR, 4 CBS,
// 5 PIR, 6 PBS, 7 conform action (3 colour green), 8 exceed and 9 violate action (1 drop,
// 2 colour yellow), 10 row status.
extern const std::string IrlProfileEntryOid;
inline constexpr int32_t IrlProfileRowStatusColumn = 10;
inline constexpr size_t MaxIrlProfileNameLength = 8;
// The limits of the up-down controls, which the device holds too.
inline constexpr int32_t IrlRateMinimum = 0;
inline constexpr int32_t IrlRateMaximum = 16000;
inline constexpr int32_t IrlBurstMinimum = 96;
inline constexpr int32_t IrlBurstMaximum = 15000;

// The profile name as its implied index: each octet's code, joined by dots, no length in front
// ("ab" gives "97.98"). None for the empty name, which has no index: its objects' OIDs would
// end at the column and address another object.
std::optional<std::string> ImpliedIndex(const std::string& name);
// An implied index ("97.98") back to the name, one octet per sub-identifier. A sub-identifier
// that is empty or no number raises the conversion error.
std::string ImpliedIndexText(const std::string& index);
// The object of `column` of the profile `name`; none for the empty name.
std::optional<std::string> IrlProfileOid(int32_t column, const std::string& name);
// The name as the index the IRL profile dialogs write: a dot and the code before each octet
// (".97.98"); the empty name gives the empty text, whose objects are the columns themselves,
// and the device answers for them.
std::string TextToImpliedIndex(const std::string& name);

// ---- The IRL interface map ---------------------------------------------------------------------

// The entry, ending with a dot, by the PVC's AAL5 ifIndex: 2 the profile's name, 3 row status.
extern const std::string IrlInterfaceMapEntryOid;
extern const std::string IrlInterfaceMapNameOid;
extern const std::string IrlInterfaceMapRowStatusOid;
