// Our request core against net-snmp's snmpd: an independent agent that shows we speak the
// same SNMPv1 as real devices.

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>
#include <vector>

#include "platform/snmp/SnmpMgr.h"
#include "snmp/Snmpunit.h"
#include "tests/interop/PassedSocket.h"

namespace {

const char* const SnmpdPath = "/usr/sbin/snmpd";
const std::string SysDescr = ".1.3.6.1.2.1.1.1.0";
const std::string SysObjectID = ".1.3.6.1.2.1.1.2.0";
const std::string SysUpTime = ".1.3.6.1.2.1.1.3.0";
const std::string SysContact = ".1.3.6.1.2.1.1.4.0";
const std::string SysName = ".1.3.6.1.2.1.1.5.0";

using passed_socket::LoopbackSocket;

std::string ReadFile(const std::filesystem::path& path)
{
    std::ifstream in(path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// One snmpd in the foreground with a configuration of our own, in a directory of its own.
class Snmpd {
public:
    // Empty when it runs and answers; otherwise why not.
    std::string Start()
    {
        if (::access(SnmpdPath, X_OK) != 0)
            return std::string(SnmpdPath) + " is not installed (Debian package snmpd)";
        char pattern[] = "/tmp/kwo-snmpd-XXXXXX";
        if (!::mkdtemp(pattern))
            return "no temporary directory";
        directory_ = pattern;
        std::filesystem::create_directory(directory_ / "state");
        // sysContact stays out of the configuration, or snmpd makes it read-only.
        std::ofstream(directory_ / "agent.conf") << "rocommunity public 127.0.0.1\n"
                                                 << "rwcommunity private 127.0.0.1\n";

        // snmpd gets its socket already bound, as a service manager hands one over (LISTEN_FDS):
        // the port is never free between our choice and its use.
        const int socket = LoopbackSocket(port_);
        if (socket < 0)
            return "no UDP socket on loopback";
        std::string why = Spawn(socket);
        ::close(socket);
        if (!why.empty())
            return why;
        if (WaitUntilItAnswers())
            return "";
        Stop();
        return "snmpd did not answer on port " + std::to_string(port_) + ":\n" +
               ReadFile(directory_ / "snmpd.log").substr(0, 4000);
    }

    void Stop()
    {
        if (pid_ <= 0)
            return;
        ::kill(pid_, SIGTERM);
        for (int i = 0; i < 300; ++i) {
            if (::waitpid(pid_, nullptr, WNOHANG) == pid_) {
                pid_ = -1;
                return;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, nullptr, 0);
        pid_ = -1;
    }

    ~Snmpd()
    {
        Stop();
        if (!directory_.empty()) {
            std::error_code ignored;
            std::filesystem::remove_all(directory_, ignored);
        }
    }

    uint16_t Port() const { return port_; }

private:
    // Starts snmpd with `socket` as its one passed socket.
    std::string Spawn(int socket)
    {
        const std::string conf = (directory_ / "agent.conf").string();
        const std::string pidFile = (directory_ / "snmpd.pid").string();
        const std::string log = (directory_ / "snmpd.log").string();
        const std::string endpoint = "udp:127.0.0.1:" + std::to_string(port_);
        // Its persistent files go to our directory, and it reads no MIB files: it needs none.
        const std::string persistent = "SNMP_PERSISTENT_DIR=" + (directory_ / "state").string();
        const std::string confPath = "SNMPCONFPATH=" + (directory_ / "state").string();
        pid_ = passed_socket::Spawn(SnmpdPath, {"-f", "-Lo", "-C", "-c", conf, "-p", pidFile, endpoint},
                                    {persistent, confPath, "MIBS="}, socket, log);
        if (pid_ < 0)
            return std::string("cannot start snmpd: ") + std::strerror(errno);
        return "";
    }

    bool WaitUntilItAnswers()
    {
        snmp::SetAgentPort(port_);
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (std::chrono::steady_clock::now() < deadline) {
            if (::waitpid(pid_, nullptr, WNOHANG) == pid_) {
                pid_ = -1;
                return false;
            }
            std::string value;
            if (SnmpGetValueFrom(SysDescr, value, "127.0.0.1", "public") == SnmpResultOk)
                return true;
        }
        return false;
    }

    std::filesystem::path directory_;
    pid_t pid_ = -1;
    uint16_t port_ = 0;
};

}  // namespace

class SnmpdTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        snmpd_ = new Snmpd;
        whyNot_ = new std::string(snmpd_->Start());
    }

    static void TearDownTestSuite()
    {
        delete snmpd_;
        delete whyNot_;
        snmpd_ = nullptr;
        whyNot_ = nullptr;
    }

    void SetUp() override
    {
        if (!whyNot_->empty())
            GTEST_SKIP() << *whyNot_;
        snmp::SetAgentPort(snmpd_->Port());
        SetSnmpDefaultAgent({"127.0.0.1", "public", "private"});
    }

    static Snmpd* snmpd_;
    static std::string* whyNot_;
};

Snmpd* SnmpdTest::snmpd_ = nullptr;
std::string* SnmpdTest::whyNot_ = nullptr;

TEST_F(SnmpdTest, GetsTheSystemScalars)
{
    SNMPGet get;
    get.AddOid(SysDescr);
    get.AddOid(SysObjectID);
    get.AddOid(SysUpTime);
    ASSERT_EQ(get.Get(), SnmpResultOk);
    EXPECT_FALSE(get.Value(0).empty());
    EXPECT_EQ(get.Oid(0), SysDescr);
    // net-snmp names itself under its own enterprise number.
    EXPECT_TRUE(get.Value(1).starts_with(".iso.org.dod.internet.private.enterprises.8072.")) << get.Value(1);
    unsigned days = 0, hours = 0, minutes = 0, seconds = 0;
    char end = 0;
    EXPECT_EQ(std::sscanf(get.Value(2).c_str(), "%u-Days %u-Hr %u-Min %u-Sec%c", &days, &hours, &minutes, &seconds, &end),
              4)
        << get.Value(2);
    EXPECT_LT(hours, 24u);
    EXPECT_LT(minutes, 60u);
    EXPECT_LT(seconds, 60u);
    ASSERT_NE(get.RawValue(2), nullptr);
    EXPECT_EQ(get.RawValue(2)->size(), 4u);
}

TEST_F(SnmpdTest, WalksTheSystemGroup)
{
    // Column 1 of ".1.3.6.1.2.1." is the system group; the walk leaves it for the interfaces.
    SNMPTable system(".1.3.6.1.2.1.", {1, 1}, 100);
    std::vector<std::string> objects;
    SnmpResult result = SnmpResultOk;
    while (objects.size() < 500 && (result = system.Next()) == SnmpResultOk)
        objects.push_back(system.Oid(0));
    EXPECT_EQ(result, SnmpResultEndOfTable);
    ASSERT_GE(objects.size(), 7u);
    EXPECT_EQ(objects[0], SysDescr);
    EXPECT_NE(std::find(objects.begin(), objects.end(), SysContact), objects.end());
    EXPECT_NE(std::find(objects.begin(), objects.end(), SysName), objects.end());

    // sysORTable: every row gives its columns at the same index.
    const std::string entry = ".1.3.6.1.2.1.1.9.1.";
    SNMPTable table(entry, {3, 2, 3, 4}, 100);
    int rows = 0;
    while (rows < 100 && (result = table.Next()) == SnmpResultOk) {
        ++rows;
        const std::string index = table.Oid(0).substr((entry + "2.").size());
        EXPECT_EQ(table.Oid(1), entry + "3." + index);
        EXPECT_EQ(table.Oid(2), entry + "4." + index);
        EXPECT_FALSE(table.Value(1).empty());
    }
    EXPECT_EQ(result, SnmpResultEndOfTable);
    EXPECT_GT(rows, 0);
}

TEST_F(SnmpdTest, SetsAndReadsBackSysContact)
{
    SSnmpOidTypeValue item;
    item.AsnType = snmp::asn::OctetString;
    item.OidText = SysContact;
    item.ValueText = "noc@example.net";
    ASSERT_EQ(SnmpSetList(std::span(&item, 1)), SnmpResultOk);
    std::string value;
    EXPECT_EQ(SnmpGetValue(SysContact, value), SnmpResultOk);
    EXPECT_EQ(value, "noc@example.net");

    // A value of the wrong type is refused by the agent; a SET leaves the last error status.
    SnmpLastErrorStatus = 0;
    item.AsnType = snmp::asn::Integer;
    item.ValueText = "5";
    EXPECT_EQ(SnmpSetList(std::span(&item, 1)), SnmpResultAgentError);
    EXPECT_EQ(SnmpLastErrorStatus.load(), 0);
    EXPECT_EQ(SnmpGetValue(SysContact, value), SnmpResultOk);
    EXPECT_EQ(value, "noc@example.net");
}

TEST_F(SnmpdTest, MissingObjectIsNoSuchName)
{
    SnmpLastErrorStatus = 0;
    TextList oids{SysDescr, ".1.3.6.1.2.1.1.99.0"};
    TextList values;
    EXPECT_EQ(SnmpGetList(oids, values), SnmpResultAgentError);
    EXPECT_EQ(SnmpLastErrorStatus.load(), snmp::error::NoSuchName);
    EXPECT_TRUE(values.empty());
}

TEST_F(SnmpdTest, WrongCommunityGetsNoAnswer)
{
    std::string value = "old";
    EXPECT_EQ(SnmpGetValueFrom(SysDescr, value, "127.0.0.1", "wrong"), SnmpResultFailed);
    EXPECT_EQ(value, "");
}
