// The INI text: a text in UTF-16, with its byte-order mark or without, is not read as single
// bytes; a text that merely holds a NUL is.

#include <gtest/gtest.h>

#include <string>

#include "platform/IniFile.h"
#include "tests/Utf16Text.h"

namespace {

TEST(IniFileText, Utf16IsToldByItsMarkOrByItsNuls)
{
    const std::string agents = "[AgentList]\r\nAgentCount=1\r\nIPAddress1=10.0.0.1\r\n";
    const struct {
        const char* name;
        std::string text;
        bool utf16;
    } cases[] = {
        {"little-endian with its mark", InUtf16(agents, false, true), true},
        {"big-endian with its mark", InUtf16(agents, true, true), true},
        {"little-endian without a mark", InUtf16(agents, false, false), true},
        {"big-endian without a mark", InUtf16(agents, true, false), true},
        {"little-endian, odd length", InUtf16(agents, false, false) + "x", true},
        {"a NUL in an address", "[AgentList]\r\nAgentCount=1\r\nIPAddress1=10.0.0.1" + std::string(1, '\0') + "\r\n", false},
        {"NULs in a few values", "[AgentList]\r\nAgentCount=1\r\nIPAddress1=" + std::string(4, '\0') + "\r\n", false},
        {"a block of NULs", "[AgentList]\r\nAgentCount=1\r\n" + std::string(512, '\0') + "\r\n", false},
        {"UTF-8 with its mark", "\xEF\xBB\xBF" + agents, false},
        {"empty", "", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        platform::IniFile file("/nonexistent/kwo.INI");
        file.SetText(c.text);
        EXPECT_EQ(file.Utf16(), c.utf16);
        // Read as single bytes, nothing of it is a key; not read, nothing is written back.
        EXPECT_EQ(file.ReadString("AgentList", "AgentCount", "none"), c.utf16 || c.text.empty() ? "none" : "1");
        if (c.utf16) {
            EXPECT_EQ(file.Text(), "");
        }
    }
}

}  // namespace
