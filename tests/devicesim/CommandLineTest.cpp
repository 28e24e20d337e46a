// kwo-devicesim as a person runs it: arguments, the lines it prints, its exit.

#include <gtest/gtest.h>

#include <csignal>

#include "tests/devicesim/SnmpTestClient.h"
#include "tests/devicesim/Subprocess.h"
#include "tools/devicesim/DeviceSim.h"

using devicesim::testing::Subprocess;
using namespace std::chrono_literals;

namespace {

const std::string Simulator = KWO_BINARY_DIR "/tools/devicesim/kwo-devicesim";

// A port that nothing on 127.0.0.x uses right now (an agent held it a moment ago).
uint16_t FreePort()
{
    return devicesim::Agent("KWO_L_DC", "127.0.0.1", 0).Port();
}

TEST(SimCommandLineTest, ABadArgumentIsOneLineOnStderrAndExitTwo)
{
    const std::vector<std::vector<std::string>> cases = {
        {},
        {"--port", "1611"},
        {"--agent", "127.0.0.2=KWO_X"},
        {"--agent", "127.0.0.2"},
        {"--agent", "127.0.0.300=KWO_L_DC"},
        {"--agent", "192.0.2.1=KWO_L_DC"},
        {"--agent", "127.0.0.2=KWO_L_DC", "--agent", "127.0.0.2=KWO_M_DC"},
        {"--port", "0", "--agent", "127.0.0.2=KWO_L_DC"},
        {"--port", "65536", "--agent", "127.0.0.2=KWO_L_DC"},
        {"--port", "16x", "--agent", "127.0.0.2=KWO_L_DC"},
        {"--port", "", "--agent", "127.0.0.2=KWO_L_DC"},
        {"--agent", "127.0.0.2=KWO_L_DC", "--port"},
        {"--verbose", "--agent", "127.0.0.2=KWO_L_DC"},
    };
    for (const auto& arguments : cases) {
        std::vector<std::string> args = {Simulator};
        args.insert(args.end(), arguments.begin(), arguments.end());
        auto result = devicesim::testing::RunToEnd(args, {}, 10s);
        std::string shown;
        for (const auto& a : arguments)
            shown += a + " ";
        EXPECT_EQ(result.exitCode, 2) << shown;
        EXPECT_EQ(result.out, "") << shown;
        ASSERT_FALSE(result.err.empty()) << shown;
        EXPECT_EQ(result.err.find('\n'), result.err.size() - 1) << shown << ": " << result.err;
    }
}

TEST(SimCommandLineTest, ServesEachAgentUntilAStopSignalThenExitsZero)
{
    for (int stopSignal : {SIGTERM, SIGINT}) {
        const uint16_t port = FreePort();
        Subprocess simulator({Simulator, "--port", std::to_string(port), "--read-community", "r0",
                              "--write-community", "w0", "--agent", "127.0.0.2=KWO_VOVE_L_AC",
                              "--agent", "127.0.0.3=KWO_S_DC"});
        const std::string at = ":" + std::to_string(port);
        EXPECT_EQ(simulator.ReadLine(5s), "serving KWO_VOVE_L_AC on 127.0.0.2" + at);
        EXPECT_EQ(simulator.ReadLine(5s), "serving KWO_S_DC on 127.0.0.3" + at);

        devicesim::testing::SnmpTestClient client("127.0.0.3", port);
        auto answer = client.Request(snmp::pdu::GetRequest, {devicesim::ParseOid("1.3.6.1.2.1.1.2.0")}, "r0");
        ASSERT_TRUE(answer);
        EXPECT_EQ(answer->bindings.at(0).value,
                  snmp::AsnValue::MakeOid(devicesim::ParseOid("1.3.6.1.4.1.5432.1300.15")));
        EXPECT_FALSE(client.Request(snmp::pdu::GetRequest, {devicesim::ParseOid("1.3.6.1.2.1.1.2.0")},
                                    "public", 150ms));

        simulator.Signal(stopSignal);
        EXPECT_EQ(simulator.Wait(5s), 0) << "signal " << stopSignal << ": " << simulator.Stderr();
    }
}

}  // namespace
