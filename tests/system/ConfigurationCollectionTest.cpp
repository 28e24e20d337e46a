// The configuration collection against the simulated device: the command file line by line,
// the uplink order, and what a cancelled or failed collection leaves behind.

#include <gtest/gtest.h>

#include <algorithm>

#include <QDir>
#include <QFile>
#include <QProgressBar>
#include <QTemporaryDir>

#include "dialogs/system/ConfigurationCollectionDlg.h"
#include "dialogs/system/ConfigurationCommands.h"
#include "tests/system/ConfigurationSetup.h"
#include "tests/system/SystemDialogTest.h"

namespace {

using configuration::PortListText;

class ConfigurationCollectionTest : public SystemDialogTest {
protected:
    void SetUp() override
    {
        SystemDialogTest::SetUp();
        configuration_test::SetUpExample(agent->Mib(), "127.0.0.1");
        dialog = std::make_unique<TConfigurationCollectionDialog>();
        ConfigurationCollectionDialog = dialog.get();
        path = folder.filePath("127.0.0.1.cfg");
    }
    void TearDown() override
    {
        // The global is cleared before the dialog it points to is destroyed.
        ConfigurationCollectionDialog = nullptr;
        dialog.reset();
        SystemDialogTest::TearDown();
    }

    // Collect scripts the save-file choice as the fixture's path, runs the start button to
    // completion, and returns what landed in the file.
    std::string Collect()
    {
        user.ScriptFile(path);
        dialog->StartButtonClick();
        return FileText();
    }
    std::string FileText() const
    {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return "<no file>";
        return file.readAll().toStdString();
    }
    void WriteFile(const std::string& text) const
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // The text is written as raw bytes, so its CRLF endings reach the file unchanged.
        file.write(text.data(), static_cast<qint64>(text.size()));
    }

    QTemporaryDir folder;
    QString path;
    std::unique_ptr<TConfigurationCollectionDialog> dialog;
};

TEST_F(ConfigurationCollectionTest, WritesEverySectionLineByLineWithCrLf)
{
    EXPECT_EQ(Collect(), configuration_test::JoinedLines(configuration_test::ExampleLines("127.0.0.1")));
    // Two records are kept: the save-file dialog first, then the completion message naming the
    // chosen path.
    ASSERT_EQ(user.Records().size(), 2u);
    const auto& save = user.Records()[0].file;
    EXPECT_EQ(save.kind, platform::ui::FileDialogKind::Save);
    EXPECT_EQ(save.title, "Configuration Collection");
    EXPECT_EQ(save.fileName, "127.0.0.1.cfg");
    EXPECT_TRUE(save.confirmOverwrite);
    EXPECT_EQ(user.MessageTexts(), QStringList{"Configuration converted to commands in file: " + path + "."});
    // The progress bar ends at 100 after a successful collection.
    EXPECT_EQ(dialog->ProgressBar1->value(), 100);
}

TEST_F(ConfigurationCollectionTest, TheAgentsUplinkComesLast)
{
    struct Case {
        const char* uplink1;
        const char* uplink2;
        std::vector<std::string> order;  // the Ethernet lines' interfaces, in file order
    };
    // The interface whose address is the agent's address is written last: when uplink 1 matches,
    // eth-2 comes before eth-1, and the reverse holds when uplink 2 matches. When neither matches,
    // no Ethernet line is written.
    const Case cases[] = {
        {"127.0.0.1", "10.0.0.1", {"eth-2", "eth-1"}},
        {"10.0.0.1", "127.0.0.1", {"eth-1", "eth-2"}},
        {"10.0.0.1", "10.0.0.2", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.uplink1);
        devicesim::SetUplink(agent->Mib(), {1, c.uplink1, "255.0.0.0", 0x20, 2, 3, 0, 10, 3});
        devicesim::SetUplink(agent->Mib(), {2, c.uplink2, "255.0.0.0", 0x20, 2, 3, 0, 10, 3});
        // Interface 2 gets admin status 2, which makes its line end differently from interface
        // 1's.
        devicesim::SetAdminStatus(agent->Mib(), 2, 2);
        const std::string text = Collect();
        std::vector<std::string> order;
        const std::string start = "modify ethernet intf ifname ";
        // The five characters after the command prefix are the interface name, such as "eth-1".
        for (size_t at = text.find(start); at != std::string::npos; at = text.find(start, at + 1))
            order.push_back(text.substr(at + start.size(), 5));
        EXPECT_EQ(order, c.order);
        // The file ends with the last uplink's line: "full enable" for eth-1 and "full disable"
        // for eth-2. With no uplink lines, the ingress-filtering line ends the file.
        EXPECT_TRUE(text.ends_with(order.empty() ? "ingressfiltering false\r\n"
                                                 : (c.order.back() == "eth-1" ? "full enable\r\n" : "full disable\r\n")))
            << text;
    }
}

TEST_F(ConfigurationCollectionTest, AnAdminStatusThatDoesNotReadStillEndsTheLine)
{
    agent->Mib().Remove(devicesim::Cell(devicesim::IfAdminStatus(), 1, {}));
    const std::string text = Collect();
    // With interface 1's admin status removed, its line still ends with CRLF, right after "duplex
    // full ".
    EXPECT_TRUE(text.ends_with("duplex full \r\n")) << text;
}

// A device command line reads a VLAN name as one word: a name that is not one would add
// arguments or commands to its line, so the collection names the VLAN and writes nothing.
TEST_F(ConfigurationCollectionTest, DeviceTextsCannotAddACommand)
{
    // The earlier file must survive each rejected name byte for byte.
    WriteFile("the previous collection\r\n");
    const struct {
        std::string name;
        QString shown;
    } cases[] = {
        {"video vlanid 99 egressports 1 2 3 untaggedports none", "video vlanid 99 egressports 1 2 3 untaggedports none"},
        {"video\r\nmodify ethernet intf ifname eth-1 ip 1.2.3.4", "video??modify ethernet intf ifname eth-1 ip 1.2.3.4"},
        {"video\tnext", "video?next"},
        {"", ""},
    };
    // In the shown name, CR, LF and tab each become '?'; for example, "video\tnext" is shown as
    // "video?next". Spaces and the empty name are also rejected.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        user.Clear();
        devicesim::SetVlan(agent->Mib(), {20, c.name, {}, {}});
        Collect();
        EXPECT_EQ(user.MessageTexts(), QStringList{"VLAN 20 is not collected: its name \"" + c.shown +
                                                   "\" does not stay one word in a command."});
        EXPECT_EQ(FileText(), "the previous collection\r\n");
    }

    // The multicast VLAN of a channel is read by its own GET.
    user.Clear();
    // VLAN 20 now has a valid name, so the rejection can come only from VLAN 100, whose name is
    // read by the channel's GET.
    devicesim::SetVlan(agent->Mib(), {20, "video", {}, {}});
    devicesim::SetVlan(agent->Mib(), {100, "mcvlan 100", {1}, {}});
    Collect();
    EXPECT_EQ(user.MessageTexts(), QStringList{"VLAN 100 is not collected: its name \"mcvlan 100\" does not stay "
                                               "one word in a command."});
    EXPECT_EQ(FileText(), "the previous collection\r\n");
}

TEST_F(ConfigurationCollectionTest, EmptyTablesLeaveOnlyTheUplinks)
{
    for (const auto& table : {devicesim::VlanEntry(), devicesim::MvrChannelEntry(), devicesim::Dot1qPortVlanEntry()})
        agent->Mib().RemoveSubtree(table);
    const auto lines = configuration_test::ExampleLines("127.0.0.1");
    EXPECT_EQ(Collect(), configuration_test::JoinedLines({lines[7], lines[8]}));
}

TEST_F(ConfigurationCollectionTest, ACancelledChoiceTouchesNoFile)
{
    // A nullopt choice stands for cancelling the save dialog: a message is shown, no file is
    // created and no GetNextRequest is sent.
    user.ScriptFile(std::nullopt);
    dialog->StartButtonClick();
    EXPECT_EQ(user.MessageTexts(), QStringList{"Collection cancel"});
    EXPECT_FALSE(QFile::exists(path));
    EXPECT_EQ(Requests(snmp::pdu::GetNextRequest), 0u);
}

TEST_F(ConfigurationCollectionTest, AFailedCollectionKeepsTheExistingFile)
{
    WriteFile("the previous collection\r\n");
    // The multicast channel's VLAN is gone, so its GET fails.
    agent->Mib().Remove(devicesim::Cell(devicesim::VlanEntry(), 2, {100}));
    Collect();
    EXPECT_EQ(user.MessageTexts(), QStringList{"Get VLAN information failed! Maybe connection lost."});
    EXPECT_EQ(FileText(), "the previous collection\r\n");

    user.Clear();
    // A silent device fails the collection differently, but it also leaves the old file in place
    // and no other file in the folder.
    SilenceDevice();
    Collect();
    EXPECT_EQ(user.MessageTexts(), QStringList{"Connection lost!"});
    EXPECT_EQ(FileText(), "the previous collection\r\n");
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), QStringList{"127.0.0.1.cfg"});  // no temporary left
}

TEST_F(ConfigurationCollectionTest, AFileThatCannotBeWrittenIsReported)
{
    // The folder does not exist, so the system's error text appears in the message and no walk of
    // the device begins.
    path = folder.filePath("missing-folder/device.cfg");
    Collect();
    EXPECT_EQ(user.MessageTexts(), QStringList{"Cannot write the file " + path + ": No such file or directory."});
    EXPECT_EQ(Requests(snmp::pdu::GetNextRequest), 0u);
}

TEST(PortListText, BitsAreNumberedFromTheLeastSignificant)
{
    // The helper builds a zero-filled port list of the given size, 49 octets by default, with the
    // listed octets set.
    auto list = [](std::initializer_list<std::pair<size_t, uint8_t>> octets, size_t size = 49) {
        std::string raw(size, '\0');
        for (auto [octet, value] : octets)
            raw[octet] = static_cast<char>(value);
        return raw;
    };
    struct Case {
        std::string raw;
        int32_t portCount;
        std::string text;
    };
    // Worked examples: octet 0 set to 0x81 gives ports 1 and 8, and bit 0 of octet 48 gives port
    // 48*8+1 = 385. With a port count of 24, bit 7 of octet 23 gives 192 and octet 24 is not read.
    // Each port number is preceded by a space.
    const Case cases[] = {
        {list({{0, 0x81}, {48, 0x01}}), 48, " 1 8 385"},
        {list({{48, 0x02}}), 48, " 386"},
        {list({{48, 0x04}}), 48, ""},                  // a third uplink is not written
        {list({{23, 0x80}, {24, 0x01}}), 24, " 192"},  // a 24-port device scans 24 octets
        {list({{0, 0x01}}, 1), 48, " 1"},              // a short value: the missing octets are clear
        {std::string(), 48, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PortListText(&c.raw, c.portCount), c.text);
    // A null list gives the empty text, and PortListOrNone turns it into " none".
    EXPECT_EQ(PortListText(nullptr, 48), "");
    EXPECT_EQ(configuration::PortListOrNone(nullptr, 48), " none");
}

}  // namespace
