// Feeds agent files to the INI reader; what is written back must read back the same, every key
// it names must read, and a text it takes for UTF-16 gives nothing back.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/IniFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    platform::IniFile file("/nonexistent/fuzz.INI");
    file.SetText(std::string(reinterpret_cast<const char*>(data), size));
    if (file.Utf16() && !file.Text().empty())
        abort();
    // No value holds a line break, so the fallback shows a key that does not read.
    for (const std::string& key : file.KeyNames("AgentList"))
        if (file.ReadString("AgentList", key, "\n") == "\n")
            abort();

    const int32_t count = file.ReadInteger("AgentList", "AgentCount", 0);
    std::string keys;
    for (int n = 1; n <= count && n <= 64; ++n) {
        const std::string address = file.ReadString("AgentList", "IPAddress" + std::to_string(n), "?");
        keys += address;
        // A value written back and read again is the value without its line breaks and outer blanks.
        file.WriteString("AgentList", "IPAddress" + std::to_string(n), address);
        if (file.ReadString("AgentList", "IPAddress" + std::to_string(n), "") != address)
            abort();
    }
    file.WriteInteger("AgentList", "AgentCount", count);

    platform::IniFile again("/nonexistent/fuzz.INI");
    again.SetText(file.Text());
    if (!again.Utf16() && again.ReadInteger("AgentList", "AgentCount", 0) != count)
        abort();
    // A second round changes nothing. A rewritten text whose NULs now make up half of it reads
    // as UTF-16, and is then refused, never mangled: only a text that held NULs can do that.
    if (again.Utf16()) {
        if (file.Text().find('\0') == std::string::npos)
            abort();
    } else if (again.Text() != file.Text()) {
        abort();
    }
    return 0;
}
