// The simulated device's apply of configuration command lines, and its TFTP client's fetch.

#include <gtest/gtest.h>

#include "tools/devicesim/CommandApply.h"
#include "tools/devicesim/ConfigTables.h"
#include "tools/devicesim/DeviceSim.h"
#include "tools/devicesim/TftpClient.h"
#include "tools/devicesim/TftpServer.h"

namespace {

using namespace devicesim;

// The starting device has VLAN 1 named Default-Vlan with port 1 in both port lists, a port VLAN
// row for port 1, and an uplink whose address is 192.168.1.1. The refused-line test checks that
// these values are still there afterwards.
class CommandApplyTest : public ::testing::Test {
protected:
    CommandApplyTest()
    {
        SetVlan(mib, {1, "Default-Vlan", {1}, {1}});
        SetPortVlan(mib, {1, 1, 1, 2, 2});
        SetUplink(mib, {1, "192.168.1.1", "255.255.255.0", 0x80, 2, 1, 0, 1, 0});
        SetAdminStatus(mib, 1, 1);
    }
    // Gives -1 when the cell is absent, so a missing row fails every comparison below instead of
    // reading an empty value.
    int64_t Number(const snmp::Oid& entry, uint32_t column, const snmp::Oid& index) const
    {
        auto value = mib.Get(Cell(entry, column, index));
        return value ? value->number : -1;
    }
    std::string Octets(const snmp::Oid& entry, uint32_t column, const snmp::Oid& index) const
    {
        auto value = mib.Get(Cell(entry, column, index));
        return value ? value->bytes : "<none>";
    }

    MibStore mib;
};

TEST_F(CommandApplyTest, EveryCommandOfTheFileReachesItsTable)
{
    // The lines end in CRLF and one of them is blank. Six lines give five applied commands, so the
    // blank line is skipped and is not counted.
    const ApplyReport report = ApplyConfiguration(
        mib,
        "create igmpsnoop mvlan config grpipaddr 239.1.1.1 srcipaddr 10.0.0.1 vlanid 100 mcastvlanstag 7 "
        "mcastvlanctag 100 portlist 1 8 385\r\n"
        "create vlan static vlanname my-video vlanid 100 egressports 1 8 385 untaggedports none\r\n"
        "\r\n"
        "modify vlan static vlanid 1 egressports none untaggedports 386\r\n"
        "modify gvrp port info portid 1 portvlanid 100 acceptframetypes tagged ingressfiltering true\r\n"
        "modify ethernet intf ifname eth-1 ip 10.1.1.1 mask 255.0.0.0 orl 3 mgmtvlanid 9 priority 2 speed 1000bt "
        "usedhcp true duplex half disable\r\n");
    // gtest builds the streamed message only when the check fails, so front() is called only when
    // errors is not empty.
    EXPECT_TRUE(report.errors.empty()) << report.errors.front();
    EXPECT_EQ(report.applied, 5);

    // The channel row's index is the group address, then the source address, then the VLAN id, one
    // sub-identifier per number.
    const snmp::Oid channel = {239, 1, 1, 1, 10, 0, 0, 1, 100};
    // mcastvlanstag 7 lands in column 4, mcastvlanctag 100 in column 5, and the portlist in column
    // 6.
    EXPECT_EQ(Number(MvrChannelEntry(), 4, channel), 7);
    EXPECT_EQ(Number(MvrChannelEntry(), 5, channel), 100);
    EXPECT_EQ(PortsOf(Octets(MvrChannelEntry(), 6, channel)), (std::vector<uint32_t>{1, 8, 385}));
    EXPECT_EQ(Octets(VlanEntry(), 2, {100}), "my-video");
    // "untaggedports none" creates the VLAN with an empty untagged list.
    EXPECT_EQ(PortsOf(Octets(VlanEntry(), 5, {100})), std::vector<uint32_t>{});
    EXPECT_EQ(Octets(VlanEntry(), 2, {1}), "Default-Vlan");
    // The modify replaces VLAN 1's lists and does not add to them. The fixture's egress port 1 is
    // gone, and the untagged list is exactly {386}.
    EXPECT_EQ(PortsOf(Octets(VlanEntry(), 3, {1})), std::vector<uint32_t>{});
    EXPECT_EQ(PortsOf(Octets(VlanEntry(), 5, {1})), std::vector<uint32_t>{386});
    // portvlanid 100 goes to column 1, acceptframetypes tagged to 2, and ingressfiltering true to
    // 1.
    EXPECT_EQ(Number(Dot1qPortVlanEntry(), 1, {1}), 100);
    EXPECT_EQ(Number(Dot1qPortVlanEntry(), 2, {1}), 2);
    EXPECT_EQ(Number(Dot1qPortVlanEntry(), 3, {1}), 1);
    // The ip argument is stored as four raw address bytes, not as dotted text.
    EXPECT_EQ(Octets(EthernetIntfEntry(), 2, {1}), std::string("\x0A\x01\x01\x01", 4));
    EXPECT_EQ(Octets(EthernetIntfEntry(), 4, {1}), "\x10");
    EXPECT_EQ(Number(EthernetIntfEntry(), 5, {1}), 1);
    EXPECT_EQ(Number(EthernetIntfEntry(), 8, {1}), 2);
    // Only orl was given 3 and only mgmtvlanid was given 9, so columns 10 and 13 show where those
    // two parameters land.
    EXPECT_EQ(Number(EthernetIntfEntry(), 10, {1}), 3);
    EXPECT_EQ(Number(EthernetIntfEntry(), 13, {1}), 9);
    EXPECT_EQ(Number(EthernetIntfEntry(), 15, {1}), 2);
    // The trailing "disable" moves the admin status from the fixture's 1 to 2.
    EXPECT_EQ(Number(IfAdminStatus(), 1, {}), 2);
}

// Each line is refused with the reason string it returns. The checks after the loop confirm that
// no refused line left any change behind, even when part of the line was valid.
TEST_F(CommandApplyTest, ALineThatDoesNotFitChangesNothing)
{
    const struct {
        const char* line;
        const char* reason;
    } cases[] = {
        {"show running-config", "unknown command"},
        {"create vlan static vlanname Default-Vlan vlanid 1 egressports none untaggedports none", "entry exists"},
        {"modify vlan static vlanid 7 egressports none untaggedports none", "no such VLAN"},
        {"modify vlan static vlanid 1 egressports untaggedports none", "no ports after egressports"},
        {"modify vlan static vlanid 1 egressports none", "missing untaggedports"},
        {"modify gvrp port info portid 2 portvlanid 1", "no such port"},
        {"modify gvrp port info portid 1 portvlanid 1 acceptframetypes some", "bad value"},
        {"modify gvrp port info portid 1 portvlanid 1 colour red", "unknown parameter colour"},
        {"modify ethernet intf ifname eth-1 ip 10.1.1.300 mask 255.0.0.0 orl 0", "bad value"},
        {"modify ethernet intf ifname eth-9 ip 10.1.1.1 mask 255.0.0.0 orl 0", "no such interface"},
        {"modify ethernet intf ifname eth-1 ip 10.1.1.1 mask 255.0.0.0 orl 0 enable disable", "bad value"},
        {"modify ethernet intf ifname eth-1 ip", "no value after ip"},
        // A name is one word; the words after it are parameters, each given once.
        {"create vlan static vlanname my video vlanid 30 egressports none untaggedports none",
         "unknown parameter video"},
        {"create vlan static vlanname video vlanid 99 egressports 1 2 3 untaggedports none vlanid 30 egressports "
         "none untaggedports none",
         "vlanid given twice"},
        {"modify vlan static vlanid 1 egressports 2 untaggedports none egressports 3", "egressports given twice"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(ApplyCommandLine(mib, c.line), c.reason);
    }
    // VLAN 1 keeps its fixture egress port. VLANs 99 and 30 do not exist, so the line that named
    // vlanid twice created neither of them.
    EXPECT_EQ(PortsOf(Octets(VlanEntry(), 3, {1})), std::vector<uint32_t>{1});
    EXPECT_EQ(Octets(VlanEntry(), 2, {99}), "<none>");
    EXPECT_EQ(Octets(VlanEntry(), 2, {30}), "<none>");
    EXPECT_EQ(Number(Dot1qPortVlanEntry(), 2, {1}), 1);
    // Column 2 still holds the fixture's address after the refused ip 10.1.1.300.
    EXPECT_EQ(Octets(EthernetIntfEntry(), 2, {1}), std::string("\xC0\xA8\x01\x01", 4));

    const ApplyReport report = ApplyConfiguration(mib, "nonsense\nmodify gvrp port info portid 1 portvlanid 5\n");
    EXPECT_EQ(report.applied, 1);
    EXPECT_EQ(report.errors, std::vector<std::string>{"line 1: unknown command"});
}

TEST(TftpFetch, ReadsAFileAndTellsTheServersRefusalFromItsSilence)
{
    TftpServer server;
    // 1300 bytes are two full 512-byte blocks plus a final 276-byte block.
    const std::string large(1300, 'x');  // three blocks, the last one short
    server.PutFile("large.cfg", large);
    // A file of exactly one block size must end with a zero-length block. Without it the client
    // could not tell the transfer had finished.
    server.PutFile("exact.cfg", std::string(512, 'y'));  // a full block, then an empty one
    // An answering server is waited for long enough that a busy machine never makes it look
    // silent; only the silent server's case waits briefly.
    TftpFetchLimits patient;
    patient.answerWait = std::chrono::seconds(30);
    patient.tries = 2;
    TftpFetchLimits quick = patient;
    // quick keeps two tries but waits only 100 ms for each answer.
    quick.answerWait = std::chrono::milliseconds(100);

    auto fetched = TftpFetch("127.0.0.1", server.Port(), "large.cfg", patient);
    EXPECT_EQ(fetched.outcome, TftpFetchResult::Outcome::Done);
    EXPECT_EQ(fetched.contents, large);
    fetched = TftpFetch("127.0.0.1", server.Port(), "exact.cfg", patient);
    EXPECT_EQ(fetched.outcome, TftpFetchResult::Outcome::Done);
    EXPECT_EQ(fetched.contents.size(), 512u);

    // A file the server does not have comes back as ServerError, not NetworkError.
    EXPECT_EQ(TftpFetch("127.0.0.1", server.Port(), "missing.cfg", patient).outcome,
              TftpFetchResult::Outcome::ServerError);
    patient.maxFileSize = 1000;
    // With maxFileSize at 1000, the 1300-byte file is refused with ServerError.
    EXPECT_EQ(TftpFetch("127.0.0.1", server.Port(), "large.cfg", patient).outcome,
              TftpFetchResult::Outcome::ServerError);
    server.SetSilent(true);
    // A server that never answers gives NetworkError once the quick limits run out.
    EXPECT_EQ(TftpFetch("127.0.0.1", server.Port(), "large.cfg", quick).outcome,
              TftpFetchResult::Outcome::NetworkError);
    // An address that does not parse is also reported as NetworkError.
    EXPECT_EQ(TftpFetch("not an address", server.Port(), "large.cfg", quick).outcome,
              TftpFetchResult::Outcome::NetworkError);
}

}  // namespace
