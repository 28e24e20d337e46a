// Feeds agent files to the INI reader; what is written back must read back the same.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/IniFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    platform::IniFile file("/nonexistent/fuzz.INI");
    file.SetText(std::string(reinterpret_cast<const char*>(data), size));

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
    if (again.ReadInteger("AgentList", "AgentCount", 0) != count)
        abort();
    // A second round changes nothing.
    if (again.Text() != file.Text())
        abort();
    return 0;
}
