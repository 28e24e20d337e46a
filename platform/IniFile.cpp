#include "platform/IniFile.h"

#include <string_view>

#include "platform/ClassLibrary.h"

namespace platform {

namespace {

constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";
constexpr std::string_view Utf16LittleEndianMark = "\xFF\xFE";
constexpr std::string_view Utf16BigEndianMark = "\xFE\xFF";

std::string Lower(std::string text)
{
    for (char& c : text)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return text;
}

std::string Trim(const std::string& text)
{
    const char* blanks = " \t\r\n\v\f";
    const size_t first = text.find_first_not_of(blanks);
    if (first == std::string::npos)
        return {};
    const size_t last = text.find_last_not_of(blanks);
    return text.substr(first, last - first + 1);
}

// "[name]" -> name; false for any other line.
bool SectionName(const std::string& line, std::string& name)
{
    const std::string trimmed = Trim(line);
    if (trimmed.empty() || trimmed[0] != '[')
        return false;
    const size_t close = trimmed.find(']');
    if (close == std::string::npos)
        return false;
    name = Trim(trimmed.substr(1, close - 1));
    return true;
}

// "key = value" -> key and value; false for a line without "=" or with an empty key.
bool KeyAndValue(const std::string& line, std::string& key, std::string& value)
{
    const size_t equals = line.find('=');
    if (equals == std::string::npos)
        return false;
    key = Trim(line.substr(0, equals));
    if (key.empty() || key[0] == ';')
        return false;
    value = Trim(line.substr(equals + 1));
    return true;
}

std::string WithoutLineBreaks(std::string text)
{
    for (char& c : text)
        if (c == '\n' || c == '\r')
            c = ' ';
    return text;
}

// UTF-16 taken byte by byte has a NUL in every other byte: the high byte of each ASCII
// character, in the odd positions when little-endian and in the even ones when big-endian.
// NUL in at least half of one of them, and in hardly any of the others, tells it apart from a
// text holding a stray NUL or a block of them (what a crash can leave in a file).
bool Utf16ByItsNuls(std::string_view text)
{
    size_t nulsAt[2] = {0, 0};
    for (size_t i = 0; i < text.size(); ++i)
        if (text[i] == '\0')
            ++nulsAt[i % 2];
    const size_t positions[2] = {(text.size() + 1) / 2, text.size() / 2};
    for (int parity : {0, 1})
        if (nulsAt[parity] > 0 && 2 * nulsAt[parity] >= positions[parity] &&
            4 * nulsAt[1 - parity] <= positions[1 - parity])
            return true;
    return false;
}

// `word` (lower-case ASCII) in UTF-16 of either byte order, in any case.
bool HoldsInUtf16(std::string_view text, std::string_view word)
{
    for (const bool bigEndian : {false, true}) {
        const size_t span = 2 * word.size();
        for (size_t at = 0; at + span <= text.size(); ++at) {
            bool match = true;
            for (size_t i = 0; match && i < word.size(); ++i) {
                const char c = text[at + 2 * i + (bigEndian ? 1 : 0)];
                const char high = text[at + 2 * i + (bigEndian ? 0 : 1)];
                match = high == '\0' && (c == word[i] || (c >= 'A' && c <= 'Z' && c - 'A' + 'a' == word[i]));
            }
            if (match)
                return true;
        }
    }
    return false;
}

// Without a byte-order mark. Most characters above U+00FF have no NUL byte, so a text mostly in
// another script (a section of notes in Chinese) shows few of them; the agent file's own ASCII
// names show the encoding plainly all the same.
bool Utf16WithoutMark(std::string_view text)
{
    return Utf16ByItsNuls(text) || HoldsInUtf16(text, "[agentlist]") || HoldsInUtf16(text, "agentcount");
}

}  // namespace

IniFile::IniFile(const std::string& path) : IniFile(ReadRegularFile(path, MaxFileSize)) {}

IniFile::IniFile(const FileContents& contents) : readStatus_(contents.status)
{
    SetText(contents.bytes);
}

void IniFile::SetText(const std::string& text)
{
    sections_.assign(1, Section{});
    sectionIndex_.clear();
    // UTF-16 taken byte by byte holds no section, no key, nothing that could be written back as
    // it was; with its mark or without.
    utf16_ = text.compare(0, Utf16LittleEndianMark.size(), Utf16LittleEndianMark) == 0 ||
             text.compare(0, Utf16BigEndianMark.size(), Utf16BigEndianMark) == 0 || Utf16WithoutMark(text);
    // The mark is no part of the first line: "[AgentList]" after it is a section all the same.
    byteOrderMark_ = !utf16_ && text.compare(0, ByteOrderMark.size(), ByteOrderMark) == 0;
    if (utf16_)
        return;
    // A line ends at CR LF, LF or a lone CR, and keeps its end.
    lineEnd_ = "\r\n";
    bool firstEnd = true;
    size_t start = byteOrderMark_ ? ByteOrderMark.size() : 0;
    while (start < text.size()) {
        size_t end = text.find_first_of("\r\n", start);
        if (end == std::string::npos)
            end = text.size();
        Line line{text.substr(start, end - start), {}};
        const size_t endSize = text.compare(end, 2, "\r\n") == 0 ? 2 : end < text.size() ? 1 : 0;
        line.end = text.substr(end, endSize);
        start = end + (endSize == 0 ? 1 : endSize);
        if (firstEnd && endSize > 0) {
            lineEnd_ = line.end;
            firstEnd = false;
        }

        std::string name, key, value;
        if (SectionName(line.text, name)) {
            sections_.push_back(Section{line, {}, {}});
            sectionIndex_.try_emplace(Lower(name), sections_.size() - 1);
            continue;
        }
        Section& current = sections_.back();
        current.lines.push_back(line);
        if (KeyAndValue(line.text, key, value))
            current.keys.try_emplace(Lower(key), current.lines.size() - 1);
    }
}

IniFile::Section* IniFile::FindSection(const std::string& section)
{
    const auto found = sectionIndex_.find(Lower(Trim(section)));
    return found == sectionIndex_.end() ? nullptr : &sections_[found->second];
}

const IniFile::Section* IniFile::FindSection(const std::string& section) const
{
    const auto found = sectionIndex_.find(Lower(Trim(section)));
    return found == sectionIndex_.end() ? nullptr : &sections_[found->second];
}

std::string IniFile::ReadString(const std::string& section, const std::string& key, const std::string& fallback) const
{
    const Section* s = FindSection(section);
    if (!s)
        return fallback;
    const auto found = s->keys.find(Lower(Trim(key)));
    if (found == s->keys.end())
        return fallback;
    std::string k, value;
    KeyAndValue(s->lines[found->second].text, k, value);
    return value;
}

int32_t IniFile::ReadInteger(const std::string& section, const std::string& key, int32_t fallback) const
{
    return ReadInteger(section, key).value_or(fallback);
}

std::optional<int32_t> IniFile::ReadInteger(const std::string& section, const std::string& key) const
{
    const std::string text = ReadString(section, key, "");
    const bool hexadecimal = text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X');
    const bool decimal = !text.empty() && text.find_first_not_of("+-0123456789") == std::string::npos;
    if (!hexadecimal && !decimal)
        return std::nullopt;
    try {
        return StrToInt(text);
    } catch (const EConvertError&) {
        return std::nullopt;
    }
}

std::vector<std::string> IniFile::KeyNames(const std::string& section) const
{
    std::vector<std::string> names;
    if (const Section* s = FindSection(section))
        for (const auto& entry : s->keys)
            names.push_back(entry.first);
    return names;
}

void IniFile::WriteString(const std::string& section, const std::string& key, const std::string& value)
{
    const std::string name = WithoutLineBreaks(Trim(section));
    const std::string keyText = WithoutLineBreaks(Trim(key));
    const std::string line = keyText + "=" + WithoutLineBreaks(value);

    Section* s = FindSection(name);
    if (!s) {
        // A new section goes at the end, after a blank line when the text before it has one.
        Section& last = sections_.back();
        if (!(sections_.size() == 1 && last.lines.empty()) && (last.lines.empty() || !Trim(last.lines.back().text).empty()))
            last.lines.push_back(Line{{}, lineEnd_});
        sections_.push_back(Section{Line{"[" + name + "]", lineEnd_}, {}, {}});
        sectionIndex_.emplace(Lower(name), sections_.size() - 1);
        s = &sections_.back();
    }
    const auto found = s->keys.find(Lower(keyText));
    if (found != s->keys.end()) {
        s->lines[found->second].text = line;
        return;
    }
    // After the section's last non-blank line, so that a blank line before the next section stays.
    size_t at = s->lines.size();
    while (at > 0 && Trim(s->lines[at - 1].text).empty())
        --at;
    s->lines.insert(s->lines.begin() + static_cast<std::ptrdiff_t>(at), Line{line, lineEnd_});
    for (auto& entry : s->keys)
        if (entry.second >= at)
            ++entry.second;
    s->keys.emplace(Lower(keyText), at);
}

void IniFile::WriteInteger(const std::string& section, const std::string& key, int32_t value)
{
    WriteString(section, key, std::to_string(value));
}

std::string IniFile::Text() const
{
    // Only the file's last line may lack its end: one that no longer is last takes the file's.
    std::vector<const Line*> lines;
    for (const Section& s : sections_) {
        if (!s.header.text.empty())
            lines.push_back(&s.header);
        for (const Line& line : s.lines)
            lines.push_back(&line);
    }
    std::string text(byteOrderMark_ ? ByteOrderMark : std::string_view());
    for (size_t i = 0; i < lines.size(); ++i)
        text += lines[i]->text + (lines[i]->end.empty() && i + 1 < lines.size() ? lineEnd_ : lines[i]->end);
    return text;
}

}  // namespace platform
