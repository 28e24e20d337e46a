// The configuration load's reading of a device's telnet output: the escape sequences taken out
// of each block. Whatever the device sends, the result holds no sequence any more and is never
// longer than the block.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

// The text helpers are pure C++, but their library is a Qt one, which the fuzz build leaves out.
#include "dialogs/system/ConfigurationCommands.cpp"
#include "platform/net/Ipv4Text.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string block(reinterpret_cast<const char*>(data), size);
    const std::string text = configuration::StripTelnetEscapes(block);
    if (text.size() > block.size() || text.find(" \x1b[") != std::string::npos)
        std::abort();
    (void)configuration::IsCommandFileName(block);
    (void)platform::net::NormalIpv4(block);
    return 0;
}
