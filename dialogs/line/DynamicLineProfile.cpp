/*
 * Converts local dynamic line profiles between records and the TAB-ended text lines of the profile
 * file, and holds the profile store. ParseProfileFile cuts the bytes into lines and fields and
 * passes each line's texts to ProfileFromTexts. ProfileFromTexts looks coded fields up through
 * ProfileFieldCodes and ProfileCodeOf and converts the other fields with platform::StrToInt. The
 * first bad line ends the parse with a message naming that line, and no content is given.
 * ProfileFieldTexts and ProfileFileLine build a file line from a record. DynamicProfileList is one
 * function-local static vector that every caller shares.
 */
#include "dialogs/line/DynamicLineProfile.h"

#include "dialogs/line/LineConfigObjects.h"
#include "platform/ClassLibrary.h"

namespace dynamic_line_profile {

using line::RateModes;
// In the order of the editor's list; the codes are not in that order.
using line::PowerStates;

std::string LineName(size_t line) { return "line " + std::to_string(line + 1); }

}  // namespace dynamic_line_profile

// A field with no case here falls to the empty span. ProfileFromTexts reads that emptiness as
// "number field" and converts the text as an integer instead of looking it up.
std::span<const screen::NumberCaption> ProfileFieldCodes(int field)
{
    switch (field) {
    case StandardField:
        return line::OperatingStandards;
    case LineTypeField:
        return line::LineTypes;
    case PsdMaskTypeField:
        return line::PsdMasks;
    case RateModeField:
        return dynamic_line_profile::RateModes;
    case DmtConfigureModeField:
        return line::DmtModes;
    case DmtTrellisOperationField:
        return line::TrellisModes;
    case PowerManagementStateField:
        return dynamic_line_profile::PowerStates;
    default:
        return {};
    }
}

// A linear search where the first equal caption wins. A number field's empty table always gives
// none.
std::optional<int32_t> ProfileCodeOf(int field, const std::string& text)
{
    for (const screen::NumberCaption& code : ProfileFieldCodes(field))
        if (text == code.caption)
            return code.number;
    return std::nullopt;
}

std::optional<DynamicLineProfile> ProfileFromTexts(const std::vector<std::string>& texts, std::string& why)
{
    // The count is checked first so that the indexing below stays in range: k runs from 3 to 36
    // and reads texts[2] to texts[35].
    if (texts.size() != ProfileFieldCount) {
        why = "it holds " + std::to_string(texts.size()) + " fields, not " + std::to_string(ProfileFieldCount);
        return std::nullopt;
    }
    DynamicLineProfile profile;
    // The name and description are taken as they stand, with no length check here.
    profile.ProfileName = texts[0];
    profile.ProfileDescription = texts[1];
    // Field(k) writes Values[k - 3], so field 3 lands in Values[0] and field 36 in Values[33].
    for (int k = 3; k <= ProfileFieldCount; ++k) {
        const std::string& text = texts[static_cast<size_t>(k - 1)];
        if (!ProfileFieldCodes(k).empty()) {
            const auto code = ProfileCodeOf(k, text);
            if (!code) {
                why = "field " + std::to_string(k) + " \"" + text + "\" is no known setting";
                return std::nullopt;
            }
            profile.Field(k) = *code;
            continue;
        }
        try {
            // StrToInt reports a text that does not convert by throwing. The catch turns that into
            // a reason such as "field 9: " followed by the library's message.
            profile.Field(k) = platform::StrToInt(text);
        } catch (const platform::ClassLibraryError& error) {
            why = "field " + std::to_string(k) + ": " + error.what();
            return std::nullopt;
        }
    }
    return profile;
}

std::vector<std::string> ProfileFieldTexts(const DynamicLineProfile& profile)
{
    std::vector<std::string> texts{profile.ProfileName, profile.ProfileDescription};
    // Values holds fields 3 to 36 in order, so the result has 2 + 34 = 36 texts, which
    // ProfileFromTexts accepts back.
    for (const int32_t value : profile.Values)
        texts.push_back(std::to_string(value));
    return texts;
}

// The last text is followed by a TAB too: {"a","b"} gives "a\tb\t\r\n". The parser needs this,
// because it refuses text after the last TAB.
std::string ProfileFileLine(const std::vector<std::string>& texts)
{
    std::string line;
    for (const std::string& text : texts) {
        line += text;
        line += '\t';
    }
    line += "\r\n";
    return line;
}

ProfileFileResult ParseProfileFile(const std::string& bytes)
{
    ProfileFileResult result;
    ProfileFileContent content;
    size_t start = 0;
    while (start < bytes.size()) {
        // A line is everything up to the next LF. A trailing CR is stripped below, so CR LF and LF
        // alone both end a line.
        const size_t lf = bytes.find('\n', start);
        const size_t line = content.texts.size();
        if (lf == std::string::npos) {
            result.error = "the last line has no line end";
            return result;
        }
        // This is checked only when a further line begins. Exactly 48 lines bring start to the end
        // of the bytes, the loop stops, and the file passes.
        if (line == MaxDynamicProfiles) {
            result.error = "it holds more than " + std::to_string(MaxDynamicProfiles) + " profiles";
            return result;
        }
        size_t end = lf;
        if (end > start && bytes[end - 1] == '\r')
            --end;
        std::vector<std::string> fields;
        size_t field = start;
        // Each field must end in a TAB before the line end. An empty line gives no fields, and
        // ProfileFromTexts then refuses it as holding 0 fields.
        while (field < end) {
            const size_t tab = bytes.find('\t', field);
            if (tab == std::string::npos || tab >= end) {
                result.error = dynamic_line_profile::LineName(line) + " has text after its last field";
                return result;
            }
            fields.push_back(bytes.substr(field, tab - field));
            field = tab + 1;
        }
        std::string why;
        auto profile = ProfileFromTexts(fields, why);
        if (!profile) {
            result.error = dynamic_line_profile::LineName(line) + ": " + why;
            return result;
        }
        // The raw texts are kept beside the records so the grid can be filled with exactly what
        // the file held.
        content.texts.push_back(std::move(fields));
        content.profiles.push_back(std::move(*profile));
        start = lf + 1;
    }
    // Content is set only after every line has passed. Empty bytes give an empty content, not an
    // error.
    result.content = std::move(content);
    return result;
}

std::vector<DynamicLineProfile>& DynamicProfileList()
{
    static std::vector<DynamicLineProfile> list;
    return list;
}

int CompareProfileNames(const DynamicLineProfile& a, const DynamicLineProfile& b)
{
    const int order = a.ProfileName.compare(b.ProfileName);
    // std::string::compare works character by character, case-sensitive. Its sign is reduced to
    // -1, 0 or 1.
    return order < 0 ? -1 : (order > 0 ? 1 : 0);
}

// The mapping is not in code order: code 1 gives 0x80, code 2 gives 0x40 and code 3 gives 0xC0.
uint8_t PmStateOctet(int32_t code)
{
    switch (code) {
    case 2:
        return 0x40;
    case 1:
        return 0x80;
    case 3:
        return 0xC0;
    default:
        return 0x00;
    }
}
