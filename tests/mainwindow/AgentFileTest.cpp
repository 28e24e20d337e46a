// The agent file: the INI format with the Windows profile rules, defaults, the count's forms,
// keys left from a longer list, agents left out for their address kept through a save, a
// byte-order mark, files the load refuses (UTF-16, a count that cannot be read), a write that
// fails or is not allowed, permissions, a symbolic link, and a file that changed on disk
// between the load and a save.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <grp.h>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <functional>

#include <QAction>
#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>

#include "MainWindowFixture.h"
#include "mainwindow/AgentAddressCheck.h"
#include "mainwindow/AgentDefaults.h"
#include "mainwindow/AgentFile.h"
#include "mainwindow/AgentListView.h"
#include "mainwindow/LoginDlg.h"
#include "platform/ClassLibrary.h"
#include "platform/IniFile.h"
#include "tests/AsOrdinaryUser.h"
#include "tests/ElementOf.h"
#include "tests/InPrivateMount.h"
#include "tests/Utf16Text.h"

namespace {

// Each test gets its own temporary folder, which QTemporaryDir removes when the fixture is
// destroyed. Path names a file inside it, "kwo.INI" by default, so the cases of one test that use
// the default name all rewrite the same file.
class AgentFileTest : public ::testing::Test {
protected:
    // Asserting here stops the test before any Path call when the temporary folder could not be
    // made.
    void SetUp() override { ASSERT_TRUE(folder.isValid()); }
    std::string Path(const char* name = "kwo.INI") const { return folder.filePath(name).toStdString(); }
    QTemporaryDir folder;
};

// A UTF-8 text in UTF-16 without a byte-order mark, as editors on other systems save it.
std::string InUtf16Text(const std::string& utf8, bool bigEndian)
{
    std::string bytes;
    // Each UTF-16 code unit is split into its high and low byte and appended in the chosen order.
    // For example, 'A' (0x0041) becomes 00 41 big-endian and 41 00 little-endian. No mark is
    // written, so only the bytes themselves can tell the load the encoding.
    for (const char16_t unit : QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size())).toStdU16String()) {
        const char high = static_cast<char>(unit >> 8), low = static_cast<char>(unit & 0xFF);
        bytes += bigEndian ? std::string{high, low} : std::string{low, high};
    }
    return bytes;
}

AgentRecord Agent(const std::string& address, const std::string& description)
{
    return std::make_shared<TAgentInfo>(address, description, "r-" + address, "w-" + address);
}

// The executable's last extension is replaced by ".INI", or ".INI" is appended when there is none.
// A dot in a folder name such as "k.wo" is not taken for the extension.
TEST(AgentFilePath, IsTheExecutablesWithIni)
{
    EXPECT_EQ(AgentFilePathFor("/opt/kwo/bin/kwo"), "/opt/kwo/bin/kwo.INI");
    EXPECT_EQ(AgentFilePathFor("/opt/kwo/bin/kwo.exe"), "/opt/kwo/bin/kwo.INI");
    EXPECT_EQ(AgentFilePathFor("/opt/k.wo/bin/kwo"), "/opt/k.wo/bin/kwo.INI");
}

// An absent file is not an error: the load returns an empty list.
TEST_F(AgentFileTest, MissingFileGivesNoAgents) { EXPECT_TRUE(ReadAgentFile(Path("absent.INI")).empty()); }

TEST_F(AgentFileTest, MissingKeysTakeTheDefaults)
{
    // Only the count is given. It alone decides how many records load, and every key missing for
    // them takes its default.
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
    // Sections and keys match regardless of case and surrounding blanks, so "[ agentlist ]" and "
    // agentcount = 1 " count. AgentCount=7 in [other] does not. A value is everything after the
    // first '=', so "a=b" stays whole, and the comma in the description is not a separator.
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
    // A lone CR, a lone LF and CR LF each end a line, and the final line is read without any line
    // end.
    WriteFile(Path(), "[AgentList]\rAgentCount=3\nIPAddress1=10.0.0.1\r\nIPAddress2=10.0.0.2\rIPAddress3=10.0.0.3");
    const auto agents = ReadAgentFile(Path());
    ASSERT_EQ(agents.size(), 3u);
    EXPECT_EQ(agents[1]->IPAddress, "10.0.0.2");
    EXPECT_EQ(agents[2]->IPAddress, "10.0.0.3");
}

TEST_F(AgentFileTest, RoundTripKeepsStaleKeysAndOtherLines)
{
    WriteFile(Path(), "; written by hand\n[Display]\nZoom=2\n");
    // The file already holds hand-written lines and another section. The first save adds three
    // agents, and the second save, with one agent fewer, edits that text in place.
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
    // The save writes keys only up to the new count and deletes none above it. So agent 3's keys
    // from the longer list remain, and the load ignores them because they lie beyond AgentCount=2.
    EXPECT_EQ(file.ReadString("AgentList", "IPAddress3", ""), "10.0.0.3");  // left from the longer list
    EXPECT_EQ(file.ReadString("Display", "Zoom", ""), "2");
    // The lines keep the file's own ends; the new ones take them too.
    const std::string text = ReadFile(Path());
    EXPECT_EQ(text.rfind("; written by hand\n[Display]\nZoom=2\n", 0), 0u) << text;
    EXPECT_NE(text.find("AgentCount=2\n"), std::string::npos) << text;
    // The file's lines end in LF alone, so the added and rewritten lines use LF too and no CR
    // appears anywhere.
    EXPECT_EQ(text.find('\r'), std::string::npos) << text;
}

mode_t ModeOf(const std::string& path)
{
    // The mask keeps the set-id and sticky bits as well as the permissions. A failed stat gives 0,
    // so a missing file never matches an expected mode.
    struct stat status {};
    return ::stat(path.c_str(), &status) == 0 ? status.st_mode & 07777 : 0;
}

TEST_F(AgentFileTest, AnExistingFileKeepsItsPermissionsANewOneIsForItsOwnerOnly)
{
    // Not the umask's doing.
    const mode_t umaskBefore = ::umask(0);
    // With the umask at 0, a file created with a default such as 0666 would stay 0666. So finding
    // 0600 on new.INI shows that the save chose owner-only itself. The umask is restored before
    // the checks.
    WriteFile(Path(), "[AgentList]\nAgentCount=0\n");
    ::chmod(Path().c_str(), 0604);
    WriteAgentFile(Path(), {Agent("10.0.0.1", "one")});
    WriteAgentFile(Path("new.INI"), {Agent("10.0.0.1", "one")});
    // Root may write a file whose owner may not; it keeps its bits all the same.
    if (::geteuid() == 0) {
        WriteFile(Path("root.INI"), "[AgentList]\nAgentCount=0\n");
        ::chmod(Path("root.INI").c_str(), 0464);
        // Root can write the file despite 0464, and the save must still leave those bits as they
        // were.
        WriteAgentFile(Path("root.INI"), {Agent("10.0.0.1", "one")});
        EXPECT_EQ(ModeOf(Path("root.INI")), 0464u);
        ::unlink(Path("root.INI").c_str());
        // Another user's file, shared by a group that keeps its new files: it stays theirs.
        WriteFile(Path("theirs.INI"), "[AgentList]\nAgentCount=0\n");
        ASSERT_EQ(::chown(Path("theirs.INI").c_str(), NobodyId, 100), 0);
        ASSERT_EQ(::chmod(Path("theirs.INI").c_str(), 02660), 0);
        // The file belongs to NobodyId and group 100 and carries the set-group-id bit. If the save
        // had put a root-created file in its place, the owner, group or mode checks below would
        // show it.
        WriteAgentFile(Path("theirs.INI"), {Agent("10.0.0.1", "one")});
        struct stat theirs {};
        ASSERT_EQ(::stat(Path("theirs.INI").c_str(), &theirs), 0);
        EXPECT_EQ(theirs.st_uid, NobodyId);
        EXPECT_EQ(theirs.st_gid, 100u);
        EXPECT_EQ(theirs.st_mode & 07777, 02660u);
        ::unlink(Path("theirs.INI").c_str());
    }
    ::umask(umaskBefore);
    EXPECT_EQ(ModeOf(Path()), 0604u);
    EXPECT_EQ(ModeOf(Path("new.INI")), 0600u);
    EXPECT_EQ(ReadAgentFile(Path()).size(), 1u);
    // Only the two agent files remain, so no saved-over copy or temporary file is left in the
    // folder.
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), (QStringList{"kwo.INI", "new.INI"}));
}

TEST_F(AgentFileTest, AFileItsUserMayNotWriteIsNotReplaced)
{
    // The user's own folder and file; only the file's permissions differ.
    const QString own = folder.filePath("own");
    ASSERT_TRUE(QDir().mkdir(own));
    const std::string path = (own + "/kwo.INI").toStdString();
    // The outer folder is opened to others for passing through. Run as root, "own" is then given
    // to uid 65534, so the ordinary user the writes run as owns the folder. If that user still
    // cannot reach it, the test is skipped.
    ASSERT_EQ(::chmod(folder.path().toLocal8Bit().constData(), 0711), 0);
    if (::geteuid() == 0) {
        ASSERT_EQ(::chown(own.toLocal8Bit().constData(), 65534, 65534), 0);
    }
    if (!OrdinaryUserReaches(own.toStdString()))
        GTEST_SKIP() << "an ordinary user cannot reach " << own.toStdString() << " on this machine";
    const std::string before = "[AgentList]\r\nAgentCount=0\r\n";
    const struct {
        mode_t mode;
        const char* outcome;
    } cases[] = {{0644, "written"}, {0444, "refused"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        WriteFile(path, before);
        if (::geteuid() == 0) {
            ASSERT_EQ(::chown(path.c_str(), 65534, 65534), 0);
        }
        ASSERT_EQ(::chmod(path.c_str(), c.mode), 0);
        // AsOrdinaryUser runs the save as that user and returns the lambda's string. Any error
        // other than the expected refusal comes back as its own text, so a mismatch shows what
        // happened.
        const std::string outcome = AsOrdinaryUser([&path] {
            try {
                WriteAgentFile(path, {Agent("10.0.0.1", "one")});
                return std::string("written");
            } catch (const platform::ClassLibraryError& error) {
                return std::string(error.what()) == "Unable to write to " + path + ": Permission denied."
                           ? std::string("refused")
                           : std::string(error.what());
            }
        });
        EXPECT_EQ(outcome, c.outcome);
        EXPECT_EQ(ModeOf(path), c.mode);
        // The old bytes must survive only in the refused case. At 0644 the save has written the
        // agent, so the text differs.
        EXPECT_EQ(ReadFile(path) == before, c.mode == 0444);
        // The folder holds just the agent file after either outcome, so neither a write nor a
        // refusal leaves another file behind.
        EXPECT_EQ(QDir(own).entryList(QDir::Files), QStringList{"kwo.INI"});
    }
}

TEST_F(AgentFileTest, ACountThatCannotBeReadWhileAgentsStandRefusesTheFile)
{
    const std::string agents = "IPAddress1=10.0.0.1\r\nipaddressdescription1=one\r\n";
    const struct {
        std::string text;
        const char* refusal;
        size_t loaded;
    } cases[] = {
        {"[AgentList]\r\nAgentCount=3 ; three racks\r\n" + agents, "its AgentCount cannot be read", 0},
        {"[AgentList]\r\n" + agents, "its AgentCount cannot be read", 0},
        {"[AgentList]\r\nAgentCount=\r\nWriteComm4=private\r\n", "its AgentCount cannot be read", 0},
        {"[AgentList]\r\nAgentCount=99999999999\r\n" + agents, "its AgentCount cannot be read", 0},
        // No save of the program writes a negative count: read as none, a save would write over them.
        {"[AgentList]\r\nAgentCount=-1\r\n" + agents, "its AgentCount is negative", 0},
        {"[AgentList]\r\nAgentCount=-5\r\n" + agents + "IPAddress2=10.0.0.300\r\n", "its AgentCount is negative", 0},
        {"[AgentList]\r\nAgentCount=-1\r\n", "", 0},
        // Nothing there to lose: read as the count's rule says.
        {"[AgentList]\r\nAgentCount=abc\r\n", "", 0},
        {"[AgentList]\r\nIPAddress0=10.0.0.1\r\nIPAddressX=10.0.0.2\r\nReadComm01=public\r\n", "", 0},
        {"[Other]\r\n" + agents + "[AgentList]\r\n", "", 0},
        // Keys above the count are left by a longer list the program saved: they stay.
        {"[AgentList]\r\nAgentCount=0\r\n" + agents, "", 0},
        {"[AgentList]\r\nAgentCount=0x1\r\n" + agents, "", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        WriteFile(Path(), c.text);
        // The refusal is preset to "?" so that a load which never sets it fails the check. An
        // accepted file must set it to "".
        std::string refusal = "?";
        // The count is refused when it has a remark, is missing, is empty or is out of range, but
        // only while numbered agent keys stand in [AgentList]. A negative count is refused under
        // the same condition. Keys numbered 0, lettered or written "01" do not count, nor do keys
        // in another section. Count 0 with agents after it loads none, and 0x1 loads one.
        EXPECT_EQ(ReadAgentFile(Path(), nullptr, &refusal).size(), c.loaded);
        EXPECT_EQ(refusal, c.refusal);
    }
}

TEST_F(AgentFileTest, LineBreaksInAValueCannotAddKeys)
{
    // The description carries a CR LF that would start a line reading AgentCount=9 if written as
    // is.
    WriteAgentFile(Path(), {Agent("10.0.0.1", "one\r\nAgentCount=9")});
    const auto agents = ReadAgentFile(Path());
    ASSERT_EQ(agents.size(), 1u);
    // Each of the two line-break characters comes back as one blank, so the value stays on its
    // line and just one agent loads.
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
        // AgentTextError turns away a blank at either end and any control character: tab, CR, LF,
        // 0x01 and DEL. Every text it accepts, including '=', ';', '#', ',', brackets and UTF-8,
        // must come back byte for byte after a save and a load.
        EXPECT_EQ(AgentTextError("Read Community", c.text).empty(), c.accepted);
        if (!c.accepted)
            continue;
        // The same text goes into the description and both communities, so each of the three keys
        // is shown to round-trip.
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
    // Of the eight numbered agents, 1 ("-V"), 3 (empty), 4 ("10..0.1"), 5 (five parts) and 6 (256)
    // are left out. Agent 4 would make the Add check throw, yet the load still only leaves it out.
    // Agent 2 has blanks, 7 has no key and 8 has leading zeros; those three load.
    WriteFile(Path(), "[AgentList]\nAgentCount=8\nIPAddress1=-V\nIPAddress2= 10.0.0.2 \nIPAddress3=\n"
                      "IPAddress4=10..0.1\nIPAddress5=1.2.3.4.5\nIPAddress6=10.0.0.256\nIPAddress8=010.0.0.09\n");
    std::vector<LeftOutAgent> leftOut;
    const auto agents = ReadAgentFile(Path(), &leftOut);
    ASSERT_EQ(agents.size(), 3u);
    EXPECT_EQ(agents[0]->IPAddress, "10.0.0.2");  // the file's blanks around a value are not part of it
    EXPECT_EQ(agents[1]->IPAddress, DefaultAgentIPAddress);  // key 7 is missing
    EXPECT_EQ(agents[2]->IPAddress, "10.0.0.9");  // the numbers the check read, in normal form
    std::vector<int> numbers;
    for (const LeftOutAgent& agent : leftOut)
        numbers.push_back(agent.Number);
    // The left-out agents are reported by their number in the file, in file order.
    EXPECT_EQ(numbers, (std::vector<int>{1, 3, 4, 5, 6}));
    ASSERT_FALSE(leftOut.empty());
    // A left-out agent keeps its address as the file gave it. It has no description key, so its
    // description is the default.
    EXPECT_EQ(FirstOf(leftOut).IPAddress, "-V");
    EXPECT_EQ(FirstOf(leftOut).Description, "TEST");
}

// Every agent of the file as "address(description) read write", by number up to the count.
std::vector<std::string> FileAgents(const std::string& path)
{
    const platform::IniFile file(path);
    std::vector<std::string> agents;
    // The count is read with a default of 0, and a missing key shows as "-". This lets the checks
    // tell a key absent from the file from one written with a default.
    const int count = file.ReadInteger("AgentList", "AgentCount", 0);
    for (int n = 1; n <= count; ++n) {
        const auto text = [&](const char* key) { return file.ReadString("AgentList", key + std::to_string(n), "-"); };
        agents.push_back(text("IPAddress") + "(" + text("IPAddressDescription") + ") " + text("ReadComm") + " " +
                         text("WriteComm"));
    }
    return agents;
}

TEST_F(AgentFileTest, AgentsLeftOutForTheirAddressKeepTheirEntriesAndOrderThroughASave)
{
    // The length argument keeps the NUL byte after the address, which a C string would drop. The
    // address check leaves such an agent out.
    const std::string nul("10.0.0.3\0", 9);
    // Agents 1 (octet 300) and 3 (NUL) are left out, and 2 and 4 load. Agent 3 has no community
    // keys and carries blanks around its address's '='.
    const std::string text = "[AgentList]\r\nAgentCount=4\r\n"
                             "IPAddress1=10.0.0.300\r\nIPAddressDescription1=typo\r\nReadComm1=r1\r\nWriteComm1=w1\r\n"
                             "IPAddress2=10.0.0.2\r\nIPAddressDescription2=two\r\nReadComm2=r2\r\nWriteComm2=w2\r\n"
                             "IPAddress3 = " + nul + "\r\nIPAddressDescription3=nul\r\n"
                             "IPAddress4=10.0.0.4\r\nIPAddressDescription4=four\r\nReadComm4=r4\r\nWriteComm4=w4\r\n";
    const std::string typo = "10.0.0.300(typo) r1 w1";
    // Its communities are missing: they stay so where it is, and take their defaults where it moves.
    const std::string withNul = nul + "(nul) - -";
    const std::string withNulMoved = nul + "(nul) tundra lamp quietness";
    const std::string two = "10.0.0.2(two) r2 w2";
    const std::string four = "10.0.0.4(four) r4 w4";
    const struct {
        const char* edit;
        std::vector<int> keep;  // the loaded agents (0 two, 1 four) the list keeps, in order
        bool addFive;
        std::vector<std::string> file;
        std::vector<int> leftOutNumbers;
    } cases[] = {
        {"nothing changed", {0, 1}, false, {typo, two, withNul, four}, {1, 3}},
        {"both deleted", {}, false, {typo, withNulMoved}, {1, 2}},
        {"the first deleted", {1}, false, {typo, four, withNul}, {1, 3}},
        {"one added", {0, 1}, true, {typo, two, withNul, four, "10.0.0.5(five) r5 w5"}, {1, 3}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.edit);
        WriteFile(Path(), text);
        std::vector<LeftOutAgent> leftOut;
        const auto loaded = ReadAgentFile(Path(), &leftOut);
        ASSERT_EQ(loaded.size(), 2u);
        ASSERT_EQ(leftOut.size(), 2u);
        std::vector<AgentRecord> list;
        for (int i : c.keep)
            list.push_back(loaded[static_cast<size_t>(i)]);
        if (c.addFive)
            list.push_back(std::make_shared<TAgentInfo>("10.0.0.5", "five", "r5", "w5"));

        // The save takes the left-out list by pointer and updates each entry's Number to the place
        // where it was written. The check after the save reads those numbers back.
        WriteAgentFile(Path(), list, &leftOut);
        EXPECT_EQ(FileAgents(Path()), c.file);
        ASSERT_EQ(leftOut.size(), 2u);
        EXPECT_EQ((std::vector<int>{FirstOf(leftOut).Number, ElementOf(leftOut, 1).Number}), c.leftOutNumbers);
        if (c.keep.size() == 2 && !c.addFive) {
            // With nothing changed, even the blanks around agent 3's '=' and its absent community
            // keys are kept. The whole file stays byte for byte what the operator wrote.
            EXPECT_EQ(ReadFile(Path()), text);  // the operator's own lines, blanks and all
        }
    }
}

TEST_F(AgentFileTest, AgentsLeftOutForTheirAddressAreWrittenWhereTheFileChangedSinceTheyWereRead)
{
    WriteFile(Path(), "[AgentList]\r\nAgentCount=2\r\nIPAddress1=10.0.0.300\r\nIPAddressDescription1=typo\r\n"
                      "ReadComm1=r1\r\nWriteComm1=w1\r\nIPAddress2=10.0.0.2\r\n");
    std::vector<LeftOutAgent> leftOut;
    platform::FileContents known;
    // The fifth argument receives the file's contents as the load read them. The later save
    // compares the file on disk against these.
    const auto loaded = ReadAgentFile(Path(), &leftOut, nullptr, nullptr, &known);
    ASSERT_EQ(loaded.size(), 1u);
    // Another editor dropped the first agent's lines meanwhile; the operator chose to save over it.
    WriteFile(Path(), "[AgentList]\r\nAgentCount=1\r\nIPAddress1=10.0.0.2\r\n");
    // The file on disk no longer holds the left-out agent, yet the save still writes it at number
    // 1 and the loaded agent at 2. Agent 2 had only an address, so its other keys take their
    // defaults.
    WriteAgentFile(Path(), loaded, &leftOut, &known);
    EXPECT_EQ(FileAgents(Path()), (std::vector<std::string>{"10.0.0.300(typo) r1 w1", "10.0.0.2(TEST) tundra lamp quietness"}));
    // After the save, known holds exactly the bytes written. The next save therefore compares
    // against its own text, not the text first loaded.
    EXPECT_EQ(known.bytes, ReadFile(Path()));
}

TEST_F(AgentFileTest, FailedWriteSaysSoAndKeepsTheOldFile)
{
    // A folder stands where the file should be: the new file cannot take its place.
    const std::string blocked = Path("blocked.INI");
    // A folder occupies the file's path, so the save is refused as not a regular file. The folder
    // stays, and no temporary file is left next to it.
    ASSERT_TRUE(QDir().mkdir(QString::fromStdString(blocked)));
    try {
        WriteAgentFile(blocked, {Agent("10.0.0.1", "one")});
        FAIL() << "no error";
    } catch (const platform::ClassLibraryError& error) {
        EXPECT_EQ(std::string(error.what()), "Unable to write to " + blocked + ": it is not a regular file.");
    }
    EXPECT_TRUE(QFileInfo(QString::fromStdString(blocked)).isDir());
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), QStringList{});

    const std::string missingFolder = Path("absent/kwo.INI");
    // A save into a folder that does not exist also throws.
    EXPECT_THROW(WriteAgentFile(missingFolder, {}), platform::ClassLibraryError);
}

// Written with LF line ends, near the size the load takes: a save that turned them into CR LF
// would write a file that the next start refuses.
TEST_F(AgentFileTest, NoSaveWritesAFileThatTheLoadRefuses)
{
    const std::string agents = "[AgentList]\nAgentCount=1\nIPAddress1=10.0.0.1\nIPAddressDescription1=one\n"
                               "ReadComm1=r-10.0.0.1\nWriteComm1=w-10.0.0.1\n[Notes]\n";
    // The fill appends 40-byte lines while a whole one fits, then pads with dots and ends in LF.
    // The result is exactly the requested size.
    const auto fill = [&agents](size_t size) {
        std::string text = agents;
        while (text.size() + 40 <= size)
            text += "rack 2, shelf 3, fed from the east side\n";
        return text + std::string(size - text.size() - 1, '.') + "\n";
    };
    const size_t limit = platform::IniFile::MaxFileSize;

    // Saved unchanged, the file stays as it was, byte for byte, and loads.
    const std::string large = fill(limit - 100 * 1024);
    WriteFile(Path(), large);
    EXPECT_TRUE(WriteAgentFile(Path(), {Agent("10.0.0.1", "one")}));
    // Compared without printing megabytes on a failure.
    const std::string saved = ReadFile(Path());
    EXPECT_EQ(saved.size(), large.size());
    EXPECT_TRUE(saved == large);
    std::string refusal = "?";
    EXPECT_EQ(ReadAgentFile(Path(), nullptr, &refusal).size(), 1u);
    EXPECT_EQ(refusal, "");

    // One more agent would take it past the size: refused, the file left as it is.
    const std::string full = fill(limit - 20);
    WriteFile(Path(), full);
    try {
        WriteAgentFile(Path(), {Agent("10.0.0.1", "one"), Agent("10.0.0.2", "two")});
        FAIL() << "no error";
    } catch (const platform::ClassLibraryError& error) {
        EXPECT_EQ(std::string(error.what()), "Unable to write to " + Path() + ": it would be too large to load.");
    }
    EXPECT_TRUE(ReadFile(Path()) == full);
}

// The save's bound is the load's, to the byte: a save whose text is exactly the size the load
// takes (4 MiB) is written and loads; one byte more is refused and the file stays as it was.
TEST_F(AgentFileTest, ASaveAtTheLoadsSizeLimitIsWrittenAndOneBytePastItIsRefused)
{
    const std::string head = "[AgentList]\nAgentCount=1\nIPAddress1=10.0.0.1\nIPAddressDescription1=one\n"
                             "ReadComm1=r-10.0.0.1\nWriteComm1=w-10.0.0.1\n[Notes]\n";
    // What adding the second agent puts into the file.
    const std::string added = "IPAddress2=10.0.0.2\nIPAddressDescription2=two\nReadComm2=r-10.0.0.2\nWriteComm2=w-10.0.0.2\n";
    const struct {
        size_t saved;
        const char* outcome;
    } cases[] = {{4 * 1024 * 1024, "written"}, {4 * 1024 * 1024 + 1, "refused"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.saved);
        // The padding leaves exactly `added` bytes of room. Adding the second agent inserts those
        // keys, and AgentCount changes from 1 to 2 without changing length. So the saved file is
        // exactly c.saved bytes: 4 MiB is written and loads, and 4 MiB + 1 is refused.
        const std::string before = head + std::string(c.saved - head.size() - added.size() - 1, '.') + "\n";
        WriteFile(Path(), before);
        std::string outcome = "written";
        try {
            WriteAgentFile(Path(), {Agent("10.0.0.1", "one"), Agent("10.0.0.2", "two")});
        } catch (const platform::ClassLibraryError& error) {
            outcome = std::string(error.what()) == "Unable to write to " + Path() + ": it would be too large to load."
                          ? "refused"
                          : error.what();
        }
        EXPECT_EQ(outcome, c.outcome);
        const std::string after = ReadFile(Path());
        // Compared without printing megabytes on a failure.
        if (outcome == "written") {
            EXPECT_EQ(after.size(), c.saved);
            // The new agent's keys follow the first agent's last key and come before [Notes], so
            // they stay inside [AgentList].
            EXPECT_TRUE(after.find("WriteComm1=w-10.0.0.1\n" + added + "[Notes]\n") != std::string::npos);
            EXPECT_EQ(ReadAgentFile(Path()).size(), 2u);
        } else {
            EXPECT_TRUE(after == before);
        }
    }
}

// A file whose last line has no line end (as some editors leave it): lines added after it do not
// glue onto it; every line keeps its text, and the new ones take the file's line end.
TEST_F(AgentFileTest, ALastLineWithoutItsLineEndKeepsItsTextWhenAnAgentIsAdded)
{
    const std::string one = "[AgentList]\r\nAgentCount=1\r\nIPAddress1=10.0.0.1\r\nIPAddressDescription1=one\r\n"
                            "ReadComm1=r-10.0.0.1\r\nWriteComm1=w-10.0.0.1";
    const std::string two = "[AgentList]\r\nAgentCount=2\r\nIPAddress1=10.0.0.1\r\nIPAddressDescription1=one\r\n"
                            "ReadComm1=r-10.0.0.1\r\nWriteComm1=w-10.0.0.1\r\nIPAddress2=10.0.0.2\r\n"
                            "IPAddressDescription2=two\r\nReadComm2=r-10.0.0.2\r\nWriteComm2=w-10.0.0.2\r\n";
    const struct {
        const char* name;
        std::string before;
        std::string after;
    } cases[] = {
        {"the last agent's line", one, two},
        {"the section's header alone", "[AgentList]",
         "[AgentList]\r\nAgentCount=2\r\nIPAddress1=10.0.0.1\r\nIPAddressDescription1=one\r\nReadComm1=r-10.0.0.1\r\n"
         "WriteComm1=w-10.0.0.1\r\nIPAddress2=10.0.0.2\r\nIPAddressDescription2=two\r\nReadComm2=r-10.0.0.2\r\n"
         "WriteComm2=w-10.0.0.2\r\n"},
        {"a line of another section", one + "\r\n[Notes]\r\nrack=east", two + "[Notes]\r\nrack=east"},
        {"line ends of LF alone", "[AgentList]\nAgentCount=1\nIPAddress1=10.0.0.1",
         "[AgentList]\nAgentCount=2\nIPAddress1=10.0.0.1\nIPAddressDescription1=one\nReadComm1=r-10.0.0.1\n"
         "WriteComm1=w-10.0.0.1\nIPAddress2=10.0.0.2\nIPAddressDescription2=two\nReadComm2=r-10.0.0.2\n"
         "WriteComm2=w-10.0.0.2\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WriteFile(Path(), c.before);
        EXPECT_TRUE(WriteAgentFile(Path(), {Agent("10.0.0.1", "one"), Agent("10.0.0.2", "two")}));
        EXPECT_EQ(ReadFile(Path()), c.after);
    }
}

// A file system filled to the brim, as the operator met it: the agents stay in the file, and the
// save says why it was not written instead of "Agent information saved.".
TEST_F(AgentFileTest, OnAFullFileSystemTheFileKeepsItsAgentsAndTheSaveSaysWhy)
{
    ASSERT_TRUE(QDir(folder.path()).mkdir("full"));
    const std::string mount = Path("full");
    const std::string path = mount + "/kwo.INI";
    const std::string before = "[AgentList]\r\nAgentCount=2\r\nIPAddress1=10.0.0.1\r\nIPAddressDescription1=one\r\n"
                               "ReadComm1=r-10.0.0.1\r\nWriteComm1=w-10.0.0.1\r\nIPAddress2=10.0.0.2\r\n"
                               "IPAddressDescription2=two\r\nReadComm2=r-10.0.0.2\r\nWriteComm2=w-10.0.0.2\r\n";
    std::string why;
    // InPrivateMount runs the lambda on a 64 KiB tmpfs mounted at the folder. It gives no result,
    // with the reason in `why`, when it cannot mount there, and the test is then skipped.
    const std::optional<std::string> outcome = InPrivateMount(mount, "tmpfs", "size=64k,mode=0700", [&]() -> std::string {
        // The file is written before the filler takes the rest of the space, so it starts whole.
        // FillUp returns a text when the file system could not be filled, and then the save is not
        // tried.
        WriteFile(path, before);
        if (const std::string full = FillUp(mount + "/filler"); !full.empty())
            return "not filled: " + full;
        std::string said = "saved";
        try {
            WriteAgentFile(path, {Agent("10.0.0.1", "one"), Agent("10.0.0.2", "two"), Agent("10.0.0.3", "three")});
        } catch (const platform::ClassLibraryError& error) {
            said = error.what();
        }
        // The outcome joins the save's message, whether the old bytes are still there and how many
        // agents still load into one string. A single comparison checks all three.
        return said + "; " + (ReadFile(path) == before ? "kept" : "lost") + "; " +
               std::to_string(ReadAgentFile(path).size()) + " agents";
    }, why);
    if (!outcome)
        GTEST_SKIP() << why;
    EXPECT_EQ(*outcome, "Unable to write to " + path + ": No space left on device.; kept; 2 agents");
}

// ---- Through the main window --------------------------------------------------------------------

using platform::ui::Answer;

// The fixture drives the main window: `recorder` collects the message texts shown, and gives
// scripted answers to questions and scripted handling of modal dialogs. `form` is the window and
// agentFile its agent file.
class AgentFileSaveTest : public MainWindowTest {
protected:
    void Save()
    {
        // Clearing first leaves only this save's messages. Any question or error instead of the
        // one success text fails the check.
        recorder.Clear();
        form->MenuItem("MainMenuSaveAgentConfiguration")->trigger();
        EXPECT_EQ(recorder.MessageTexts(), QStringList{"Agent information saved."});
    }
    // Saves with `answer` ready for a question; answers what the user was shown.
    QStringList SaveAnswering(Answer answer)
    {
        recorder.Clear();
        recorder.ScriptAnswer(answer);
        form->MenuItem("MainMenuSaveAgentConfiguration")->trigger();
        return recorder.MessageTexts();
    }
    void AddAgent(const QString& address, const QString& description)
    {
        // The modal script fills in the Add Agent dialog that the menu item opens and presses OK.
        // The communities are left as the dialog gives them; saved files below show "tundra" for
        // both.
        recorder.ScriptModal([address, description](QDialog& dialog) {
            auto& add = static_cast<TAddAgentDlg&>(dialog);
            add.FormShow();
            add.AgentIPAddress->setText(address);
            add.AgentIPAddressDescription->setText(description);
            add.OKBtn->click();
            return add.result();
        });
        form->MenuItem("MainMenuAddanAgent")->trigger();
    }
    void DeleteRow(int row)
    {
        form->AgentList->SelectRow(row);
        // The delete asks for confirmation, so Yes is scripted before the menu item is triggered.
        recorder.ScriptAnswer(Answer::Yes);
        form->MenuItem("MainMenuDeleteanAgent")->trigger();
    }
    // Each row's caption has the form "address(description)".
    std::vector<std::string> Captions() const
    {
        std::vector<std::string> captions;
        for (int row = 0; row < form->AgentList->count(); ++row)
            captions.push_back(form->AgentList->item(row)->text().toStdString());
        return captions;
    }
};

TEST_F(AgentFileSaveTest, AnAgentLeftOutForAWrongAddressIsNotLostBySaving)
{
    // Both addresses are wrong: one has an octet over 255, the other a NUL byte kept by the
    // explicit length of 9.
    for (const std::string& wrong : {std::string("10.0.0.300"), std::string("10.0.0.2\0", 9)}) {
        SCOPED_TRACE(wrong);
        recorder.Clear();
        // Typed by hand, blanks and all.
        const std::string before = "[AgentList]\r\nAgentCount=3\r\n"
                                   "IPAddress1=10.0.0.1\r\nIPAddressDescription1=one\r\nReadComm1=public\r\nWriteComm1=private\r\n"
                                   "IPAddress2 = " + wrong + "\r\nIPAddressDescription2=two\r\nReadComm2=r2\r\nWriteComm2=w2\r\n"
                                   "IPAddress3=10.0.0.3\r\nIPAddressDescription3=three\r\nReadComm3=public\r\nWriteComm3=private\r\n";
        WriteFile(agentFile, before);
        OpenWindow();
        EXPECT_EQ(Captions(), (std::vector<std::string>{"10.0.0.1(one)", "10.0.0.3(three)"}));
        // The load names the left-out agent by its address key, IPAddress2, and says that a save
        // keeps its entries.
        EXPECT_EQ(recorder.MessageTexts(),
                  QStringList{"These agents of " + QString::fromStdString(agentFile) +
                              " have a wrong IP address and were left out: IPAddress2. Save Agent Configuration keeps "
                              "their entries in the file as they are, to be mended there."});

        // Saved as loaded: the file is what the operator wrote, byte for byte.
        Save();
        EXPECT_EQ(ReadFile(agentFile), before);

        // The first agent deleted: the third takes the free number, the second keeps its own.
        DeleteRow(0);
        Save();
        std::string after = before;
        // With the first row deleted, agent 3 takes number 1 and the left-out agent keeps number
        // 2. Its hand-typed line is untouched. The communities of 1 and 3 are the same, so the
        // count and agent 1's address and description are the only changes. Agent 3's old keys
        // remain beyond the count.
        for (const auto& [from, to] : {std::pair<std::string, std::string>{"AgentCount=3", "AgentCount=2"},
                                       {"IPAddress1=10.0.0.1\r\nIPAddressDescription1=one",
                                        "IPAddress1=10.0.0.3\r\nIPAddressDescription1=three"}})
            after.replace(after.find(from), from.size(), to);
        EXPECT_EQ(ReadFile(agentFile), after);
        CloseWindow();
    }
}

TEST_F(AgentFileSaveTest, AFileBeginningWithAByteOrderMarkLoadsItsAgentsAndSavesInPlace)
{
    // The file starts with a UTF-8 byte-order mark. The load must still find [AgentList] and
    // report nothing, and the saves must keep the mark.
    const std::string before = "\xEF\xBB\xBF" + AgentFileText({{"10.0.0.1", "one"}, {"10.0.0.2", "two"}});
    WriteFile(agentFile, before);
    OpenWindow();
    EXPECT_EQ(Captions(), (std::vector<std::string>{"10.0.0.1(one)", "10.0.0.2(two)"}));
    EXPECT_EQ(recorder.MessageTexts(), QStringList{});

    Save();
    EXPECT_EQ(ReadFile(agentFile), before);

    DeleteRow(0);
    Save();
    // After the first row is deleted, agent two is written at number 1 and the count becomes 1.
    // Its old keys at number 2 remain beyond the count.
    EXPECT_EQ(ReadFile(agentFile), "\xEF\xBB\xBF[AgentList]\r\nAgentCount=1\r\n"
                                   "IPAddress1=10.0.0.2\r\nIPAddressDescription1=two\r\nReadComm1=public\r\nWriteComm1=private\r\n"
                                   "IPAddress2=10.0.0.2\r\nIPAddressDescription2=two\r\nReadComm2=public\r\nWriteComm2=private\r\n");
}

TEST_F(AgentFileSaveTest, AFileWhoseAgentsCannotBeReadIsNotLoadedAndNotReplacedUnlessTheOperatorSaysSo)
{
    const std::string first = "IPAddress1=10.0.0.1\r\nIPAddressDescription1=one\r\nReadComm1=public\r\nWriteComm1=private\r\n";
    const std::string second = "IPAddress2=10.0.0.2\r\nIPAddressDescription2=two\r\nReadComm2=public\r\nWriteComm2=private\r\n";
    const std::string listed = first + second;
    const std::string agents = "[AgentList]\r\nAgentCount=2\r\n" + listed;
    const std::string nine = "IPAddress1=10.0.0.9\r\nIPAddressDescription1=nine\r\nReadComm1=tundra\r\nWriteComm1=tundra\r\n";
    std::string notes = "[Notes]\r\n";
    // Twenty lines of non-Latin UTF-8 text. In UTF-16, most of their units have no zero byte.
    for (int line = 0; line < 20; ++line)
        notes += "\xE6\x9C\xBA\xE6\x88\xBF\xE4\xBA\x8C\xE5\xB1\x82\xEF\xBC\x8C\xE4\xB8\x9C\xE4\xBE\xA7"
                 "\xE7\xAC\xAC\xE4\xB8\x89\xE6\x9E\xB6\xEF\xBC\x9A\xE7\x94\xB5\xE6\xBA\x90\xE7\x94\xB1"
                 "\xE7\xBB\xB4\xE6\x8A\xA4\xE7\xBB\x84\xE7\xAE\xA1\xE7\x90\x86\xE3\x80\x82\r\n";
    const struct {
        const char* name;
        std::string before;
        const char* reason;
        std::string saved;  // after the operator said Yes, with the agent 10.0.0.9 added
    } cases[] = {
        {"UTF-16, little-endian", InUtf16(agents, false), "it is written in UTF-16", "[AgentList]\r\nAgentCount=1\r\n" + nine},
        {"UTF-16, big-endian", InUtf16(agents, true), "it is written in UTF-16", "[AgentList]\r\nAgentCount=1\r\n" + nine},
        {"UTF-16, little-endian without a mark", InUtf16(agents, false, false), "it is written in UTF-16",
         "[AgentList]\r\nAgentCount=1\r\n" + nine},
        {"UTF-16, big-endian without a mark", InUtf16(agents, true, false), "it is written in UTF-16",
         "[AgentList]\r\nAgentCount=1\r\n" + nine},
        {"a count with a remark", "[AgentList]\r\nAgentCount=2 ; two racks\r\n" + listed, "its AgentCount cannot be read",
         "[AgentList]\r\nAgentCount=1\r\n" + nine + second},
        {"no count", "[AgentList]\r\n" + listed, "its AgentCount cannot be read",
         "[AgentList]\r\n" + nine + second + "AgentCount=1\r\n"},
        {"a negative count", "[AgentList]\r\nAgentCount=-1\r\n" + listed, "its AgentCount is negative",
         "[AgentList]\r\nAgentCount=1\r\n" + nine + second},
        // Most characters of another script have no NUL byte: the file's own names tell.
        {"UTF-16, little-endian without a mark, mostly Chinese", InUtf16Text(agents + notes, false),
         "it is written in UTF-16", "[AgentList]\r\nAgentCount=1\r\n" + nine},
        {"UTF-16, big-endian without a mark, mostly Chinese", InUtf16Text(agents + notes, true),
         "it is written in UTF-16", "[AgentList]\r\nAgentCount=1\r\n" + nine},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        recorder.Clear();
        WriteFile(agentFile, c.before);
        OpenWindow();
        // A refused file loads no agents. The one message names the reason and warns that a save
        // will ask first.
        EXPECT_EQ(Captions(), std::vector<std::string>{});
        const QString file = "\"" + QString::fromStdString(agentFile) + "\"";
        EXPECT_EQ(recorder.MessageTexts(), QStringList{file + " is not loaded: " + c.reason +
                                                       ". Save Agent Configuration will ask before it replaces the file."});

        const QString question =
            file + " was not loaded: " + c.reason + ". Saving replaces it, and what it holds is lost. Replace it?";
        AddAgent("10.0.0.9", "nine");
        // Answering No must leave the refused file's bytes exactly as they were.
        EXPECT_EQ(SaveAnswering(Answer::No), QStringList{question});
        EXPECT_EQ(ReadFile(agentFile), c.before);

        EXPECT_EQ(SaveAnswering(Answer::Yes), (QStringList{question, "Agent information saved."}));
        EXPECT_EQ(ReadFile(agentFile), c.saved);
        CloseWindow();
    }
}

TEST_F(AgentFileSaveTest, AFileThatChangedSinceItWasLoadedOrSavedIsNotReplacedUnlessTheOperatorSaysSo)
{
    const QString file = "\"" + QString::fromStdString(agentFile) + "\"";
    const QString since = file + " changed since it was loaded or last saved";
    const auto refused = [&since](const char* reason) {
        return since + ": " + reason + ". Saving replaces it, and what it holds is lost. Replace it?";
    };
    // No file at first, none at the save: nothing to ask.
    OpenWindow();
    AddAgent("10.0.0.9", "nine");
    EXPECT_EQ(SaveAnswering(Answer::No), QStringList{"Agent information saved."});
    const std::string nine = "IPAddress1=10.0.0.9\r\nIPAddressDescription1=nine\r\nReadComm1=tundra\r\nWriteComm1=tundra\r\n";
    EXPECT_EQ(ReadFile(agentFile), "[AgentList]\r\nAgentCount=1\r\n" + nine);

    // Another program adds an agent and a section of its own; then the file changes in each way.
    const std::string seven = "IPAddress2=10.0.0.7\r\nIPAddressDescription2=seven\r\nReadComm2=r7\r\nWriteComm2=w7\r\n";
    // The cases run in order on the same window. Each Yes saves "ours", which becomes the last
    // saved text that the next case's change is measured against.
    const std::string theirs = "[AgentList]\r\nAgentCount=2\r\n" + nine + seven + "[Display]\r\nZoom=2\r\n";
    // Saved over it, the other agent's keys stay beyond the count, and so does the other section.
    const std::string ours = "[AgentList]\r\nAgentCount=1\r\n" + nine + seven + "[Display]\r\nZoom=2\r\n";
    const std::string pipe = folder.filePath("pipe").toStdString();
    const struct {
        const char* name;
        std::function<void()> change;
        QString question;  // empty: none
        std::string saved;  // empty: refused, the file stays as it is
        const char* refusal = "it is not a regular file";
    } cases[] = {
        {"another agent", [&] { WriteFile(agentFile, theirs); },
         since + ". Saving writes this agent list over the one it holds now. Replace it?", ours},
        // From here on the file no longer reads as text: the text last saved is written again.
        {"UTF-16", [&] { WriteFile(agentFile, InUtf16(theirs, false, false)); }, refused("it is written in UTF-16"), ours},
        {"too large", [&] { ASSERT_EQ(::truncate(agentFile.c_str(), 5 << 20), 0); }, refused("it is too large"), ours},
        // A link to itself: asked about as any file the load cannot read, then refused by the
        // save, which follows no link loop; the link stays.
        {"unreadable",
         [&] { ASSERT_TRUE(::unlink(agentFile.c_str()) == 0 && ::symlink("kwo.INI", agentFile.c_str()) == 0); },
         refused("it cannot be read"), {}, "Too many levels of symbolic links"},
        // Never replaced, directly or through a link, and so nothing to ask: the save refuses it.
        {"not a regular file",
         [&] { ASSERT_TRUE(::unlink(agentFile.c_str()) == 0 && ::mkfifo(agentFile.c_str(), 0600) == 0); }, {}, {}},
        {"a link to a pipe",
         [&] {
             ASSERT_TRUE(::unlink(agentFile.c_str()) == 0 && ::mkfifo(pipe.c_str(), 0600) == 0 &&
                         ::symlink(pipe.c_str(), agentFile.c_str()) == 0);
         },
         {}, {}},
        // Nothing stands to be replaced.
        {"gone", [&] { ASSERT_EQ(::unlink(agentFile.c_str()), 0); }, {}, ours},
        {"unchanged since the last save", [] {}, {}, ours},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.change();
        struct stat before {};
        ASSERT_EQ(::lstat(agentFile.c_str(), &before) == 0, c.name != std::string("gone"));
        // Only a regular file is read. Opening the FIFO cases for reading would block without a
        // writer.
        const std::string bytes = S_ISREG(before.st_mode) ? ReadFile(agentFile) : std::string();
        if (!c.question.isEmpty()) {
            EXPECT_EQ(SaveAnswering(Answer::No), QStringList{c.question});
            struct stat after {};
            ASSERT_EQ(::lstat(agentFile.c_str(), &after), 0);
            // After No, the entry keeps its type and size, and a regular file keeps its bytes.
            EXPECT_EQ(after.st_mode, before.st_mode);
            EXPECT_EQ(after.st_size, before.st_size);
            if (S_ISREG(after.st_mode)) {
                EXPECT_EQ(ReadFile(agentFile), bytes);
            }
        }
        // The expected messages are the question first, when there is one, then either the refusal
        // with the case's reason or the success text.
        QStringList shown{c.saved.empty() ? "Unable to write to " + QString::fromStdString(agentFile) + ": " +
                                                c.refusal + "."
                                          : "Agent information saved."};
        if (!c.question.isEmpty())
            shown.prepend(c.question);
        EXPECT_EQ(SaveAnswering(Answer::Yes), shown);
        struct stat saved {};
        ASSERT_EQ(::lstat(agentFile.c_str(), &saved), 0);
        if (c.saved.empty()) {
            // On refusal, the entry's type and mode are unchanged: a link stays a link and a FIFO
            // stays a FIFO.
            EXPECT_EQ(saved.st_mode, before.st_mode);
            continue;
        }
        EXPECT_TRUE(S_ISREG(saved.st_mode));
        EXPECT_EQ(ReadFile(agentFile), c.saved);
    }
    struct stat pipeStatus {};
    ASSERT_EQ(::lstat(pipe.c_str(), &pipeStatus), 0);
    EXPECT_TRUE(S_ISFIFO(pipeStatus.st_mode));
    // The link's target is still a FIFO. The folder holds only the agent file and the pipe, so no
    // temporary file was left by any save.
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::System), (QStringList{"kwo.INI", "pipe"}));
}

TEST_F(AgentFileSaveTest, AFileTheLoadRefusedAndThatChangedSinceIsAskedAboutOnce)
{
    WriteFile(agentFile, InUtf16(AgentFileText({{"10.0.0.1", "one"}}), false));
    OpenWindow();
    // Mended in another editor meanwhile.
    const std::string mended = AgentFileText({{"10.0.0.1", "one"}, {"10.0.0.2", "two"}});
    WriteFile(agentFile, mended);
    const QString file = "\"" + QString::fromStdString(agentFile) + "\"";
    // The file was refused at the load and has since been mended. Only the question about the
    // change is asked, not the refusal question as well, and No leaves the mended text.
    EXPECT_EQ(SaveAnswering(Answer::No),
              QStringList{file + " changed since it was loaded or last saved. Saving writes this agent list over the one "
                                 "it holds now. Replace it?"});
    EXPECT_EQ(ReadFile(agentFile), mended);
}

TEST_F(AgentFileSaveTest, AnAgentFileThatIsASymbolicLinkIsSavedWhereTheLinkPointsAndTheLinkStays)
{
    const QString elsewhere = folder.filePath("elsewhere");
    ASSERT_TRUE(QDir().mkdir(elsewhere));
    const std::string target = (elsewhere + "/agents.INI").toStdString();
    WriteFile(target, AgentFileText({{"10.0.0.1", "one"}}) + "[Display]\r\nZoom=2\r\n");
    ASSERT_EQ(::chmod(target.c_str(), 0640), 0);
    // The agent file is a relative link to a file in another folder, with mode 0640 and a section
    // of its own.
    ASSERT_EQ(::symlink("elsewhere/agents.INI", agentFile.c_str()), 0);
    OpenWindow();
    EXPECT_EQ(Captions(), std::vector<std::string>{"10.0.0.1(one)"});
    AddAgent("10.0.0.9", "nine");
    Save();

    char link[256] = {};
    ASSERT_GT(::readlink(agentFile.c_str(), link, sizeof link - 1), 0);
    EXPECT_EQ(std::string(link), "elsewhere/agents.INI");
    // The new agent goes into the target after agent 1 and before [Display]. The link still names
    // the same target, the target keeps 0640, and no other file appears beside it.
    EXPECT_EQ(ReadFile(target), "[AgentList]\r\nAgentCount=2\r\n"
                                "IPAddress1=10.0.0.1\r\nIPAddressDescription1=one\r\nReadComm1=public\r\nWriteComm1=private\r\n"
                                "IPAddress2=10.0.0.9\r\nIPAddressDescription2=nine\r\nReadComm2=tundra\r\nWriteComm2=tundra\r\n"
                                "[Display]\r\nZoom=2\r\n");
    EXPECT_EQ(ModeOf(target), 0640u);
    EXPECT_EQ(QDir(elsewhere).entryList(QDir::Files), QStringList{"agents.INI"});
}

// The load found nothing to lose (no file, or an empty one); then a file appears that the load
// would refuse. Its bytes read as none, as before: the save asks all the same, or refuses what
// it never writes.
TEST_F(AgentFileSaveTest, AFileTheLoadWouldRefuseThatAppearsAfterALoadOfNothingIsAskedAbout)
{
    const QString file = "\"" + QString::fromStdString(agentFile) + "\"";
    const auto question = [&file](const char* reason) {
        return file + " changed since it was loaded or last saved: " + reason +
               ". Saving replaces it, and what it holds is lost. Replace it?";
    };
    const std::string nine = "[AgentList]\r\nAgentCount=1\r\n"
                             "IPAddress1=10.0.0.9\r\nIPAddressDescription1=nine\r\nReadComm1=tundra\r\nWriteComm1=tundra\r\n";
    const struct {
        const char* name;
        std::function<void()> appear;
        QString question;  // empty: refused without one
        QString afterYes = "Agent information saved.";
    } appearing[] = {
        {"too large", [&] { ASSERT_EQ(::truncate((WriteFile(agentFile, ""), agentFile.c_str()), 5 << 20), 0); },
         question("it is too large")},
        // A link to itself: the save follows no link loop, and the link stays.
        {"unreadable", [&] { ASSERT_EQ(::symlink("kwo.INI", agentFile.c_str()), 0); }, question("it cannot be read"),
         "Unable to write to " + QString::fromStdString(agentFile) + ": Too many levels of symbolic links."},
        {"not a regular file", [&] { ASSERT_EQ(::mkfifo(agentFile.c_str(), 0600), 0); }, {}},
    };
    // Each appearing file is tried after a load that found no file and after one that found an
    // empty file. In both loads nothing is lost and no message is shown.
    for (const bool emptyAtLoad : {false, true}) {
        for (const auto& c : appearing) {
            SCOPED_TRACE(std::string(emptyAtLoad ? "an empty file at the load, then " : "no file at the load, then ") + c.name);
            recorder.Clear();
            ::unlink(agentFile.c_str());
            if (emptyAtLoad)
                WriteFile(agentFile, "");
            OpenWindow();
            EXPECT_EQ(recorder.MessageTexts(), QStringList{});
            AddAgent("10.0.0.9", "nine");
            ::unlink(agentFile.c_str());
            c.appear();
            struct stat before {};
            ASSERT_EQ(::lstat(agentFile.c_str(), &before), 0);
            if (c.question.isEmpty()) {
                // A FIFO is refused at once without a question, and the Yes scripted for it is
                // never asked for.
                EXPECT_EQ(SaveAnswering(Answer::Yes),
                          QStringList{"Unable to write to " + QString::fromStdString(agentFile) + ": it is not a regular file."});
            } else {
                EXPECT_EQ(SaveAnswering(Answer::No), QStringList{c.question});
            }
            struct stat after {};
            ASSERT_EQ(::lstat(agentFile.c_str(), &after), 0);
            EXPECT_EQ(after.st_mode, before.st_mode);
            EXPECT_EQ(after.st_size, before.st_size);
            if (!c.question.isEmpty()) {
                // After Yes, the oversized file is replaced by the one added agent. The self-link
                // is refused and stays a link.
                EXPECT_EQ(SaveAnswering(Answer::Yes), (QStringList{c.question, c.afterYes}));
                if (c.afterYes == "Agent information saved.") {
                    EXPECT_EQ(ReadFile(agentFile), nine);
                } else {
                    ASSERT_EQ(::lstat(agentFile.c_str(), &after), 0);
                    EXPECT_TRUE(S_ISLNK(after.st_mode));
                }
            }
            CloseWindow();
        }
    }
}

// Run as root, as the program usually is: the mode says that nobody means the file to be
// written, so the operator is asked first. An ordinary user is refused (see above).
TEST_F(AgentFileSaveTest, RunAsRootAReadOnlyAgentFileIsReplacedOnlyWhenTheOperatorSaysSo)
{
    // Only root can write a 0444 file, so for an ordinary user the test is skipped.
    if (::geteuid() != 0)
        GTEST_SKIP() << "an ordinary user may not write it at all";
    const std::string before = AgentFileText({{"10.0.0.1", "one"}});
    WriteFile(agentFile, before);
    ASSERT_EQ(::chmod(agentFile.c_str(), 0444), 0);
    OpenWindow();
    AddAgent("10.0.0.9", "nine");
    const QString question = "\"" + QString::fromStdString(agentFile) + "\" is read-only. Write it all the same?";
    // Answering No to the read-only question leaves the file's bytes unchanged.
    EXPECT_EQ(SaveAnswering(Answer::No), QStringList{question});
    EXPECT_EQ(ReadFile(agentFile), before);

    EXPECT_EQ(SaveAnswering(Answer::Yes), (QStringList{question, "Agent information saved."}));
    // The expected text is built from the old one: the count becomes 2, agent 1's lines stay, and
    // the new agent is appended. The mode check below shows the save kept 0444.
    EXPECT_EQ(ReadFile(agentFile), before.substr(0, before.find("AgentCount=")) + "AgentCount=2\r\n" +
                                       before.substr(before.find("IPAddress1")) +
                                       "IPAddress2=10.0.0.9\r\nIPAddressDescription2=nine\r\nReadComm2=tundra\r\nWriteComm2=tundra\r\n");
    EXPECT_EQ(ModeOf(agentFile), 0444u);
}

}  // namespace
