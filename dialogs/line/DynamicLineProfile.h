#pragma once
// The local dynamic line profiles: named sets of ADSL line settings kept on the PC in the file
// "VER1.00_LineProfile.txt" (working directory), one line per profile, 36 field texts each
// followed by a TAB, CR LF at the end, at most 48 lines. Field k of a profile is column k of
// the management dialog's grid and field k of a file line.
//
// The file is outside input: it is read whole, checked whole, and taken only when every line
// is sound, so that a broken file never half-fills the store nor is overwritten by what was
// left of it.

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "snmp/ui/ScalarScreen.h"

inline constexpr const char* ProfileFileName = "VER1.00_LineProfile.txt";
inline constexpr int MaxDynamicProfiles = 48;
inline constexpr int ProfileFieldCount = 36;
inline constexpr size_t ProfileNameMaxLength = 30;
inline constexpr size_t ProfileDescriptionMaxLength = 100;

// Field numbers (1-based) of the coded fields.
inline constexpr int StandardField = 3;
inline constexpr int LineTypeField = 4;
inline constexpr int PsdMaskTypeField = 5;
inline constexpr int RateModeField = 6;
inline constexpr int DmtConfigureModeField = 7;
inline constexpr int DmtTrellisOperationField = 8;
inline constexpr int PowerManagementStateField = 29;

struct DynamicLineProfile {
    std::string ProfileName;
    std::string ProfileDescription;
    // Fields 3 to 36: Values[k - 3] is field k.
    std::array<int32_t, ProfileFieldCount - 2> Values{};

    int32_t Field(int k) const { return Values[static_cast<size_t>(k - 3)]; }
    int32_t& Field(int k) { return Values[static_cast<size_t>(k - 3)]; }

    int32_t Standard() const { return Field(3); }
    int32_t LineType() const { return Field(4); }
    int32_t RateMode() const { return Field(6); }
    int32_t AtucMinTxRate() const { return Field(16); }
    int32_t AtucMaxTxRate() const { return Field(17); }
    int32_t AturMinTxRate() const { return Field(26); }
    int32_t AturMaxTxRate() const { return Field(27); }
    int32_t PowerManagementState() const { return Field(29); }
};

// The texts and codes of a coded field in the order of the editor's list; empty for a number
// field.
std::span<const screen::NumberCaption> ProfileFieldCodes(int field);
// The code of `text` in field `field`'s table (exact, case-sensitive), or none.
std::optional<int32_t> ProfileCodeOf(int field, const std::string& text);

// The record of 36 field texts; none (with the reason in `why`) when a text does not convert
// or a coded text is in no table.
std::optional<DynamicLineProfile> ProfileFromTexts(const std::vector<std::string>& texts, std::string& why);
// The 36 texts of a record: name, description, then every integer as signed decimal.
std::vector<std::string> ProfileFieldTexts(const DynamicLineProfile& profile);

// One file line: every text followed by a TAB, then CR LF.
std::string ProfileFileLine(const std::vector<std::string>& texts);

// The file cut into profiles: each line's 36 texts and its record.
struct ProfileFileContent {
    std::vector<std::vector<std::string>> texts;
    std::vector<DynamicLineProfile> profiles;
};
struct ProfileFileResult {
    std::optional<ProfileFileContent> content;  // none: the file is refused
    std::string error;                          // why, naming the line
};
// Reads the file's bytes. CR LF counts as one line end, LF alone too. A line must hold exactly
// 36 TAB-ended fields and nothing after its last TAB; text after the last line end, a 49th
// line, a number that does not convert and a coded text in no table refuse the whole file.
ProfileFileResult ParseProfileFile(const std::string& bytes);

// The store: entry i is the profile of grid row i + 1 of the management dialog.
std::vector<DynamicLineProfile>& DynamicProfileList();

// The profile of the list by name order, as the editor keeps it (character codes,
// case-sensitive).
int CompareProfileNames(const DynamicLineProfile& a, const DynamicLineProfile& b);

// The octet that stands for a power management state code on the newer firmware; 0x00 for a
// code outside the table.
uint8_t PmStateOctet(int32_t code);
