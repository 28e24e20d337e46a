#pragma once
// The agent file's INI format, read and written with the Windows profile rules: section and
// key names compare without regard to case, the first of two equal sections or keys wins, and
// blanks around a key and its value are dropped; everything else in a value is kept as it
// stands (a comma is just a character). Lines that are not sections or keys are kept as they
// are when the text is built again. A UTF-8 byte-order mark at the start (editors on other
// systems write one) is read past and given back. A text in UTF-16 is not read at all: taken
// byte by byte it would hold no section, and written back it would be mangled; such a file
// reads as empty and Utf16 says so. It is told by its byte-order mark (FF FE or FE FF) or,
// without one, by the NUL that every ASCII character of it carries, or by the agent file's own
// names ("[AgentList]", "AgentCount") in UTF-16 where most of the text is in another script.
// This class only reads and changes the text; whoever keeps the file writes Text() back.

#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/RegularFile.h"

namespace platform {

class IniFile {
public:
    // No INI file of this program comes near this size; a larger one is not read.
    static constexpr size_t MaxFileSize = 4 * 1024 * 1024;

    // Reads `path` when it is a regular file of at most MaxFileSize bytes; any other path (a
    // missing or unreadable file, a pipe, a device, a file too large) is an empty one, and
    // ReadStatus says why.
    explicit IniFile(const std::string& path);
    // A file as `contents` holds it, read by the caller.
    explicit IniFile(const FileContents& contents);

    FileRead ReadStatus() const { return readStatus_; }
    // The text is in UTF-16 and was not read.
    bool Utf16() const { return utf16_; }

    std::string ReadString(const std::string& section, const std::string& key, const std::string& fallback) const;
    // Decimal, or hexadecimal after "0x"; anything else (or a missing key) gives `fallback`.
    int32_t ReadInteger(const std::string& section, const std::string& key, int32_t fallback) const;
    // The same rule; nothing when the key is missing or its value is no such number.
    std::optional<int32_t> ReadInteger(const std::string& section, const std::string& key) const;
    // The names of the keys of `section`, in lower case; none for a missing section.
    std::vector<std::string> KeyNames(const std::string& section) const;

    // Change the text kept in memory. A line break in a value would start a new line of the
    // file, so each one is written as a blank.
    void WriteString(const std::string& section, const std::string& key, const std::string& value);
    void WriteInteger(const std::string& section, const std::string& key, int32_t value);

    // The whole text, with the byte-order mark the text read began with. Every line read keeps
    // its own end, so that a text read and given back unchanged is the same bytes (a file that
    // grew from LF to CR LF could pass the size the load takes); a line written into it takes
    // the text's first line end, CR LF in a text without one.
    std::string Text() const;

    // Parses `text` as if it had been read from the file.
    void SetText(const std::string& text);

private:
    struct Line {
        std::string text;
        std::string end;  // "\r\n", "\n" or "\r" as read; "" for a last line without one
    };
    struct Section {
        Line header;                                   // "[name]" line as read; empty for the preamble
        std::vector<Line> lines;                       // every line after the header
        std::unordered_map<std::string, size_t> keys;  // lower-case key -> first line holding it
    };

    Section* FindSection(const std::string& section);
    const Section* FindSection(const std::string& section) const;

    FileRead readStatus_ = FileRead::Missing;
    std::vector<Section> sections_;                       // sections_[0] is the preamble
    std::unordered_map<std::string, size_t> sectionIndex_;  // lower-case name -> first section
    bool byteOrderMark_ = false;
    bool utf16_ = false;
    std::string lineEnd_ = "\r\n";  // the first line end of the text, for the lines written into it
};

}  // namespace platform
