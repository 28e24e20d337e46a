// net-snmp's command-line tools (version 1) against kwo-devicesim: an independent peer that
// checks the simulator speaks real SNMP.

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <sstream>

#include "tests/devicesim/Subprocess.h"

using devicesim::testing::Completed;
using devicesim::testing::RunToEnd;
using devicesim::testing::Subprocess;
using namespace std::chrono_literals;

namespace {

// The simulator's path is fixed when the test is built, from KWO_BINARY_DIR.
const std::string Simulator = KWO_BINARY_DIR "/tools/devicesim/kwo-devicesim";

// Each test starts its own simulator and folder in SetUp and removes both in TearDown, so no state
// carries from one test to the next.
class NetSnmpToolsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The tools read no configuration and write no state outside this folder.
        char folder[] = "/tmp/kwo-netsnmp-XXXXXX";
        // mkdtemp replaces the XXXXXX in place, so `folder` then holds the created name.
        ASSERT_TRUE(mkdtemp(folder));
        configFolder_ = folder;
        // On a port the system picks, as the simulator's line says.
        simulator_ = std::make_unique<Subprocess>(
            std::vector<std::string>{Simulator, "--port", "0", "--agent", "127.0.0.1=KWO_VOVE_L_DC"});
        // Waits up to five seconds for the first line; "(no line)" makes the check below fail with
        // a readable value.
        const std::string line = simulator_->ReadLine(5s).value_or("(no line)");
        const std::string serving = "serving KWO_VOVE_L_DC on 127.0.0.1:";
        ASSERT_EQ(line.substr(0, serving.size()), serving) << simulator_->Stderr();
        const std::string number = line.substr(serving.size());
        // Only a number of one to five digits is taken, so stoul cannot throw; port 0 is refused
        // below because that is what was asked for, not what was bound.
        ASSERT_TRUE(!number.empty() && number.size() <= 5 &&
                    number.find_first_not_of("0123456789") == std::string::npos)
            << line;
        port_ = static_cast<uint16_t>(std::stoul(number));
        ASSERT_NE(port_, 0);
    }

    // TearDown also runs when SetUp stopped early: the simulator is stopped only if it was
    // started, and the folder is always removed.
    void TearDown() override
    {
        if (simulator_) {
            simulator_->Signal(SIGTERM);
            EXPECT_EQ(simulator_->Wait(5s), 0);
        }
        std::filesystem::remove_all(configFolder_);
    }

    // One tool run: version 1, numeric OIDs, one try of one second, no MIB files.
    Completed Tool(const std::string& tool, const std::string& community,
                   const std::vector<std::string>& arguments)
    {
        // "-m" with an empty value loads no MIB modules, so output names stay numeric; the agent
        // address comes before the caller's arguments, as the tools expect.
        std::vector<std::string> args = {tool, "-v1", "-c", community, "-On", "-r", "0", "-t", "1",
                                         "-m", "", "127.0.0.1:" + std::to_string(port_)};
        args.insert(args.end(), arguments.begin(), arguments.end());
        // MIBS is emptied, and the config and persistent paths point into the test's folder; a run
        // may take up to 20 seconds.
        return RunToEnd(args,
                        {{"MIBS", ""}, {"SNMPCONFPATH", configFolder_}, {"SNMP_PERSISTENT_DIR", configFolder_}},
                        20s);
    }

    std::string configFolder_;
    uint16_t port_ = 0;
    std::unique_ptr<Subprocess> simulator_;
};

TEST_F(NetSnmpToolsTest, SnmpgetShowsValuesWithTheirTypes)
{
    auto result = Tool("snmpget", "public",
                       {".1.3.6.1.2.1.1.1.0", ".1.3.6.1.2.1.1.2.0", ".1.3.6.1.2.1.1.3.0", ".1.3.6.1.2.1.1.7.0"});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    std::istringstream lines(result.out);
    std::string line;
    std::getline(lines, line);
    EXPECT_EQ(line, ".1.3.6.1.2.1.1.1.0 = STRING: \"KWO_VOVE_L_DC IP DSLAM, 48 ADSL2+ ports\"");
    std::getline(lines, line);
    EXPECT_EQ(line, ".1.3.6.1.2.1.1.2.0 = OID: .1.3.6.1.4.1.5432.1300.201");
    std::getline(lines, line);
    // sysUpTime changes from run to run, so only the text before the tick count is compared.
    EXPECT_EQ(line.rfind(".1.3.6.1.2.1.1.3.0 = Timeticks: (", 0), 0u) << line;
    std::getline(lines, line);
    EXPECT_EQ(line, ".1.3.6.1.2.1.1.7.0 = INTEGER: 127");
}

TEST_F(NetSnmpToolsTest, SnmpgetnextAndSnmpwalkFollowOidOrder)
{
    // GETNEXT of sysDescr.0 gives sysObjectID.0, and GETNEXT of the group itself gives its first
    // object, sysDescr.0; the answers come in the order asked.
    auto next = Tool("snmpgetnext", "public", {".1.3.6.1.2.1.1.1.0", ".1.3.6.1.2.1.1"});
    ASSERT_EQ(next.exitCode, 0) << next.err;
    EXPECT_EQ(next.out,
              ".1.3.6.1.2.1.1.2.0 = OID: .1.3.6.1.4.1.5432.1300.201\n"
              ".1.3.6.1.2.1.1.1.0 = STRING: \"KWO_VOVE_L_DC IP DSLAM, 48 ADSL2+ ports\"\n");

    auto walk = Tool("snmpwalk", "public", {".1.3.6.1.2.1.1"});
    ASSERT_EQ(walk.exitCode, 0) << walk.err;
    std::vector<std::string> names;
    std::istringstream lines(walk.out);
    // Only lines for objects under the system group are kept, each cut at its first space to the
    // OID.
    for (std::string line; std::getline(lines, line);)
        if (line.rfind(".1.3.6.1.2.1.1.", 0) == 0)
            names.push_back(line.substr(0, line.find(' ')));
    EXPECT_EQ(names, (std::vector<std::string>{".1.3.6.1.2.1.1.1.0", ".1.3.6.1.2.1.1.2.0",
                                               ".1.3.6.1.2.1.1.3.0", ".1.3.6.1.2.1.1.4.0",
                                               ".1.3.6.1.2.1.1.5.0", ".1.3.6.1.2.1.1.6.0",
                                               ".1.3.6.1.2.1.1.7.0"}));
    EXPECT_NE(walk.out.find(".1.3.6.1.2.1.1.6.0 = STRING: \"lab rack 1\""), std::string::npos);
}

TEST_F(NetSnmpToolsTest, ErrorsAreReportedWithTheirNameAndFailedObject)
{
    struct Case {
        const char* tool;
        std::vector<std::string> arguments;
        const char* reason;
        const char* failedObject;
    };
    const Case cases[] = {
        {"snmpget", {".1.3.6.1.2.1.1.1.0", ".1.3.6.1.2.1.1.99.0"}, "(noSuchName)", ".1.3.6.1.2.1.1.99.0"},
        {"snmpgetnext", {".2.1"}, "(noSuchName)", ".2.1"},  // past the end of the MIB
        // SNMPv1 has no readOnly: a read-only object is outside the SET's view, as with snmpd.
        {"snmpset", {".1.3.6.1.2.1.1.5.0", "s", "ok", ".1.3.6.1.2.1.1.1.0", "s", "x"}, "(noSuchName)",
         ".1.3.6.1.2.1.1.1.0"},
        {"snmpset", {".1.3.6.1.2.1.1.5.0", "s", "ok", ".1.3.6.1.2.1.1.4.0", "s", std::string(256, 'c')},
         "(badValue)", ".1.3.6.1.2.1.1.4.0"},  // a DisplayString holds at most 255 octets
        {"snmpset", {".1.3.6.1.2.1.1.5.0", "s", "ok", ".1.3.6.1.2.1.1.6.0", "i", "5"}, "(badValue)",
         ".1.3.6.1.2.1.1.6.0"},
        {"snmpset", {".1.3.6.1.2.1.1.42.0", "i", "1"}, "(noSuchName)", ".1.3.6.1.2.1.1.42.0"},
    };
    for (const Case& c : cases) {
        // SETs go with the read-write community "private"; GET and GETNEXT use "public".
        auto result = Tool(c.tool, c.tool == std::string("snmpset") ? "private" : "public", c.arguments);
        EXPECT_NE(result.exitCode, 0) << c.tool << " " << c.reason;
        EXPECT_NE(result.err.find(c.reason), std::string::npos) << result.err;
        EXPECT_NE(result.err.find(std::string("Failed object: ") + c.failedObject), std::string::npos)
            << result.err;
    }
    // Each failing SET carried sysName = "ok" as its first binding, so sysName keeping its first
    // value shows that no part of any of those SETs was applied.
    auto name = Tool("snmpget", "public", {".1.3.6.1.2.1.1.5.0"});
    EXPECT_EQ(name.out, ".1.3.6.1.2.1.1.5.0 = STRING: \"KWO_VOVE_L_DC\"\n") << "the failed SET applied nothing";
}

TEST_F(NetSnmpToolsTest, ASetIsReadBack)
{
    // "x" sends the value as hex octets, including a zero; it is expected back as Hex-STRING,
    // while the plain text comes back as STRING.
    auto set = Tool("snmpset", "private",
                    {".1.3.6.1.2.1.1.6.0", "s", "row 4, shelf 2", ".1.3.6.1.2.1.1.4.0", "x", "6E 6F 63 00 21"});
    ASSERT_EQ(set.exitCode, 0) << set.err;
    auto get = Tool("snmpget", "public", {".1.3.6.1.2.1.1.6.0", ".1.3.6.1.2.1.1.4.0"});
    ASSERT_EQ(get.exitCode, 0) << get.err;
    EXPECT_EQ(get.out,
              ".1.3.6.1.2.1.1.6.0 = STRING: \"row 4, shelf 2\"\n"
              ".1.3.6.1.2.1.1.4.0 = Hex-STRING: 6E 6F 63 00 21 \n");
}

TEST_F(NetSnmpToolsTest, AWrongCommunityTimesOut)
{
    // With a wrong community the agent sends no answer at all, so each tool gives up after its
    // single one-second try and reports a timeout naming the port.
    for (const char* tool : {"snmpget", "snmpset"}) {
        std::vector<std::string> arguments = {".1.3.6.1.2.1.1.5.0"};
        if (tool == std::string("snmpset"))
            arguments = {".1.3.6.1.2.1.1.5.0", "s", "x"};
        auto result = Tool(tool, "secret", arguments);
        EXPECT_NE(result.exitCode, 0) << tool;
        EXPECT_NE(result.err.find("Timeout: No Response from 127.0.0.1:" + std::to_string(port_)),
                  std::string::npos)
            << tool << ": " << result.err;
    }
}

}  // namespace
