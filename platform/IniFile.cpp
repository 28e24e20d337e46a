#include "platform/IniFile.h"

#include <cerrno>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string_view>

#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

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

bool WriteAll(int fd, const std::string& text)
{
    size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        done += static_cast<size_t>(n);
    }
    return true;
}

}  // namespace

IniFile::IniFile(std::string path) : path_(std::move(path))
{
    FileContents contents = ReadRegularFile(path_, MaxFileSize);
    readStatus_ = contents.status;
    SetText(contents.bytes);
}

void IniFile::SetText(const std::string& text)
{
    sections_.assign(1, Section{});
    sectionIndex_.clear();
    // UTF-16 taken byte by byte has a NUL in every other byte: no section, no key, nothing that
    // could be written back as it was.
    utf16_ = text.compare(0, Utf16LittleEndianMark.size(), Utf16LittleEndianMark) == 0 ||
             text.compare(0, Utf16BigEndianMark.size(), Utf16BigEndianMark) == 0;
    // The mark is no part of the first line: "[AgentList]" after it is a section all the same.
    byteOrderMark_ = text.compare(0, ByteOrderMark.size(), ByteOrderMark) == 0;
    if (utf16_)
        return;
    // A line ends at CR LF, LF or a lone CR.
    size_t start = byteOrderMark_ ? ByteOrderMark.size() : 0;
    while (start < text.size()) {
        size_t end = text.find_first_of("\r\n", start);
        if (end == std::string::npos)
            end = text.size();
        std::string line = text.substr(start, end - start);
        start = end + (text.compare(end, 2, "\r\n") == 0 ? 2 : 1);

        std::string name, key, value;
        if (SectionName(line, name)) {
            sections_.push_back(Section{line, {}, {}});
            sectionIndex_.try_emplace(Lower(name), sections_.size() - 1);
            continue;
        }
        Section& current = sections_.back();
        current.lines.push_back(line);
        if (KeyAndValue(line, key, value))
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
    KeyAndValue(s->lines[found->second], k, value);
    return value;
}

int32_t IniFile::ReadInteger(const std::string& section, const std::string& key, int32_t fallback) const
{
    const std::string text = ReadString(section, key, "");
    const bool hexadecimal = text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X');
    const bool decimal = !text.empty() && text.find_first_not_of("+-0123456789") == std::string::npos;
    if (!hexadecimal && !decimal)
        return fallback;
    return StrToIntDef(text, fallback);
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
        if (!(sections_.size() == 1 && last.lines.empty()) && (last.lines.empty() || !Trim(last.lines.back()).empty()))
            last.lines.emplace_back();
        sections_.push_back(Section{"[" + name + "]", {}, {}});
        sectionIndex_.emplace(Lower(name), sections_.size() - 1);
        s = &sections_.back();
    }
    const auto found = s->keys.find(Lower(keyText));
    if (found != s->keys.end()) {
        s->lines[found->second] = line;
        return;
    }
    // After the section's last non-blank line, so that a blank line before the next section stays.
    size_t at = s->lines.size();
    while (at > 0 && Trim(s->lines[at - 1]).empty())
        --at;
    s->lines.insert(s->lines.begin() + static_cast<std::ptrdiff_t>(at), line);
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
    std::string text(byteOrderMark_ ? ByteOrderMark : std::string_view());
    for (const Section& s : sections_) {
        if (!s.header.empty())
            text += s.header + "\r\n";
        for (const std::string& line : s.lines)
            text += line + "\r\n";
    }
    return text;
}

void IniFile::UpdateFile() const
{
    const std::string failure = "Unable to write to " + path_;
    std::string temporary = path_ + ".XXXXXX";
    const int fd = ::mkstemp(temporary.data());  // created readable and writable by its owner only
    if (fd < 0)
        throw ClassLibraryError(failure);
    const bool written = ::fchmod(fd, S_IRUSR | S_IWUSR) == 0 && WriteAll(fd, Text()) && ::fsync(fd) == 0;
    const bool closed = ::close(fd) == 0;
    if (!written || !closed || std::rename(temporary.c_str(), path_.c_str()) != 0) {
        std::remove(temporary.c_str());
        throw ClassLibraryError(failure);
    }
}

}  // namespace platform
