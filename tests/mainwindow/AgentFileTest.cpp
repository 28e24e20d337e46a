// The agent file: the INI format with the Windows profile rules, defaults, the count's forms,
// keys left from a longer list, and a write that fails.

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <QDir>
#include <QTemporaryDir>

#include "MainWindowFixture.h"
#include "mainwindow/AgentAddressCheck.h"
#include "mainwindow/AgentDefaults.h"
#include "mainwindow/AgentFile.h"
#include "platform/ClassLibrary.h"
#include "platform/IniFile.h"

namespace {

class AgentFileTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(folder.isValid()); }
    std::string Path(const char* name = "kwo.INI") const { return folder.filePath(name).toStdString(); }
    QTemporaryDir folder;
};

AgentRecord Agent(const std::string& address, const std::string& description)
{
    return std::make_shared<TAgentInfo>(address, description, "r-" + address, "w-" + address);
}

TEST(AgentFilePath, IsTheExecutablesWithIni)
{
    EXPECT_EQ(AgentFilePathFor("/opt/kwo/bin/kwo"), "/opt/kwo/bin/kwo.INI");
    EXPECT_EQ(AgentFilePathFor("/opt/kwo/bin/kwo.exe"), "/opt/kwo/bin/kwo.INI");
    EXPECT_EQ(AgentFilePathFor("/opt/k.wo/bin/kwo"), "/opt/k.wo/bin/kwo.INI");
}

TEST_F(AgentFileTest, MissingFileGivesNoAgents) { EXPECT_TRUE(ReadAgentFile(Path("absent.INI")).empty()); }

TEST_F(AgentFileTest, MissingKeysTakeTheDefaults)
{
    WriteFile(Path(), "[AgentList]\nAgentCount=2\n");
    const auto agents = ReadAgentFile(Path());
    ASSERT_EQ(agents.size(), 2u);
    for (const AgentRecord& agent : agents) {
        EXPECT_EQ(agent->IPAddress, DefaultAgentIPAddress);
        EXPECT_EQ(agent->Description, "TEST");
        EXPECT_EQ(agent->ReadCommunity, "tundra");
        EXPECT_EQ(agent->WriteCommunity, "lamp quietness");
        EXPECT_EQ(agent->Online.load(), 0);
    }
}

TEST_F(AgentFileTest, CountForms)
{
    const struct {
        const char* count;
        size_t agents;
    } cases[] = {{"0x3", 3}, {"0X2", 2}, {"abc", 0}, {"", 0}, {"-4", 0}, {" 2 ", 2}, {"$2", 0}, {"2x", 0}, {"99999999", 4096}};
    for (const auto& c : cases) {
        WriteFile(Path(), std::string("[AgentList]\nAgentCount=") + c.count + "\n");
        EXPECT_EQ(ReadAgentFile(Path()).size(), c.agents) << "AgentCount=" << c.count;
    }
}

TEST_F(AgentFileTest, SectionsAndKeysIgnoreCaseAndBlanks)
{
    WriteFile(Path(), "; agents\r\n[other]\r\nAgentCount=7\r\n[ agentlist ]\r\n agentcount = 1 \r\n"
                      "IPADDRESS1 = 10.0.0.1\r\nipaddressdescription1=Hall, rack 2\r\nReadComm1=a=b\r\n"
                      "[AgentList]\r\nWriteComm1=second section\r\n");
    const auto agents = ReadAgentFile(Path());
    ASSERT_EQ(agents.size(), 1u);
    EXPECT_EQ(agents[0]->IPAddress, "10.0.0.1");
    EXPECT_EQ(agents[0]->Description, "Hall, rack 2");
    EXPECT_EQ(agents[0]->ReadCommunity, "a=b");
    // Only the first of two equal sections counts.
    EXPECT_EQ(agents[0]->WriteCommunity, "lamp quietness");
}

TEST_F(AgentFileTest, LinesEndAtCrLfLfOrCr)
{
    WriteFile(Path(), "[AgentList]\rAgentCount=3\nIPAddress1=10.0.0.1\r\nIPAddress2=10.0.0.2\rIPAddress3=10.0.0.3");
    const auto agents = ReadAgentFile(Path());
    ASSERT_EQ(agents.size(), 3u);
    EXPECT_EQ(agents[1]->IPAddress, "10.0.0.2");
    EXPECT_EQ(agents[2]->IPAddress, "10.0.0.3");
}

TEST_F(AgentFileTest, RoundTripKeepsStaleKeysAndOtherLines)
{
    WriteFile(Path(), "; written by hand\n[Display]\nZoom=2\n");
    WriteAgentFile(Path(), {Agent("10.0.0.1", "one"), Agent("10.0.0.2", "two, with comma"), Agent("10.0.0.3", "three")});
    // Delete the first agent, save again.
    WriteAgentFile(Path(), {Agent("10.0.0.2", "two, with comma"), Agent("10.0.0.3", "three")});

    const auto agents = ReadAgentFile(Path());
    ASSERT_EQ(agents.size(), 2u);
    EXPECT_EQ(agents[0]->IPAddress, "10.0.0.2");
    EXPECT_EQ(agents[0]->Description, "two, with comma");
    EXPECT_EQ(agents[0]->ReadCommunity, "r-10.0.0.2");
    EXPECT_EQ(agents[1]->WriteCommunity, "w-10.0.0.3");

    const platform::IniFile file(Path());
    EXPECT_EQ(file.ReadString("AgentList", "IPAddress3", ""), "10.0.0.3");  // left from the longer list
    EXPECT_EQ(file.ReadString("Display", "Zoom", ""), "2");
    const std::string text = ReadFile(Path());
    EXPECT_EQ(text.rfind("; written by hand\r\n", 0), 0u) << text;
    EXPECT_NE(text.find("AgentCount=2\r\n"), std::string::npos) << text;
}

TEST_F(AgentFileTest, WrittenForItsOwnerOnlyAndWithoutLeftovers)
{
    WriteFile(Path(), "[AgentList]\nAgentCount=0\n");
    chmod(Path().c_str(), 0644);
    WriteAgentFile(Path(), {Agent("10.0.0.1", "one")});
    struct stat status {};
    ASSERT_EQ(stat(Path().c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0600);
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), QStringList{"kwo.INI"});
}

TEST_F(AgentFileTest, LineBreaksInAValueCannotAddKeys)
{
    WriteAgentFile(Path(), {Agent("10.0.0.1", "one\r\nAgentCount=9")});
    const auto agents = ReadAgentFile(Path());
    ASSERT_EQ(agents.size(), 1u);
    EXPECT_EQ(agents[0]->Description, "one  AgentCount=9");
}

TEST_F(AgentFileTest, WhatAddAcceptsTheFileGivesBackUnchanged)
{
    const struct {
        const char* text;
        bool accepted;
    } cases[] = {{"public", true},       {"pub lic", true},   {"a=b=c", true},     {"[AgentList]", true},
                 {"x;y#z", true},        {"a,b", true},       {"caf\xC3\xA9", true}, {" public", false},
                 {"public ", false},     {"pub\nlic", false}, {"pub\rlic", false}, {"\tpublic", false},
                 {"pub\tlic", false},    {"p\x01q", false},   {"p\x7f", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(AgentTextError("Read Community", c.text).empty(), c.accepted);
        if (!c.accepted)
            continue;
        WriteAgentFile(Path(), {std::make_shared<TAgentInfo>("10.0.0.1", c.text, c.text, c.text)});
        const auto agents = ReadAgentFile(Path());
        ASSERT_EQ(agents.size(), 1u);
        EXPECT_EQ(agents[0]->Description, c.text);
        EXPECT_EQ(agents[0]->ReadCommunity, c.text);
        EXPECT_EQ(agents[0]->WriteCommunity, c.text);
    }
}

TEST_F(AgentFileTest, AddressesAreCheckedAsAddChecksThem)
{
    WriteFile(Path(), "[AgentList]\nAgentCount=8\nIPAddress1=-V\nIPAddress2= 10.0.0.2 \nIPAddress3=\n"
                      "IPAddress4=10..0.1\nIPAddress5=1.2.3.4.5\nIPAddress6=10.0.0.256\nIPAddress8=010.0.0.09\n");
    std::vector<int> leftOut;
    const auto agents = ReadAgentFile(Path(), &leftOut);
    ASSERT_EQ(agents.size(), 3u);
    EXPECT_EQ(agents[0]->IPAddress, "10.0.0.2");  // the file's blanks around a value are not part of it
    EXPECT_EQ(agents[1]->IPAddress, DefaultAgentIPAddress);  // key 7 is missing
    EXPECT_EQ(agents[2]->IPAddress, "10.0.0.9");  // the numbers the check read, in normal form
    EXPECT_EQ(leftOut, (std::vector<int>{1, 3, 4, 5, 6}));
}

TEST_F(AgentFileTest, FailedWriteSaysSoAndKeepsTheOldFile)
{
    // A folder stands where the file should be: the new file cannot take its place.
    const std::string blocked = Path("blocked.INI");
    ASSERT_TRUE(QDir().mkdir(QString::fromStdString(blocked)));
    try {
        WriteAgentFile(blocked, {Agent("10.0.0.1", "one")});
        FAIL() << "no error";
    } catch (const platform::ClassLibraryError& error) {
        EXPECT_EQ(std::string(error.what()), "Unable to write to " + blocked);
    }
    EXPECT_TRUE(QFileInfo(QString::fromStdString(blocked)).isDir());
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), QStringList{});

    const std::string missingFolder = Path("absent/kwo.INI");
    EXPECT_THROW(WriteAgentFile(missingFolder, {}), platform::ClassLibraryError);
}

}  // namespace
