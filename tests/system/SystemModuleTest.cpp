// The simulated device's system module refuses what a device refuses.

#include <gtest/gtest.h>

#include <chrono>

#include "platform/Time.h"
#include "snmp/AgentState.h"
#include "tests/system/SystemDialogTest.h"

namespace {

// Each test runs on the "KWO_VOVE_L_AC" model, whose agent UseCurrentAgentAsDefault then makes the
// default, so SnmpSetList and SnmpGetValue below reach that simulated device.
class SystemModuleTest : public SystemDialogTest {
protected:
    void SetUp() override
    {
        SystemDialogTest::SetUp();
        UseDevice("KWO_VOVE_L_AC");
        UseCurrentAgentAsDefault();
    }
    // The suffix argument receives a whole OID text from P1 or P2; the last two fields of the item
    // stay empty and zero.
    static SSnmpOidTypeValue Item(uint8_t type, const std::string& suffix, const std::string& value)
    {
        return {type, suffix, value, std::nullopt, 0};
    }
    // P1 and P2 put ".1.3.6.1.4.1." and one of the two roots before the suffix, so P1(".6.6.4.0")
    // yields ".1.3.6.1.4.1." + PrivateMibRoot + ".6.6.4.0".
    static std::string P1(const std::string& suffix) { return ".1.3.6.1.4.1." + PrivateMibRoot + suffix; }
    static std::string P2(const std::string& suffix) { return ".1.3.6.1.4.1." + PrivateMibRoot2 + suffix; }
};

TEST_F(SystemModuleTest, SetsTheDeviceRefuses)
{
    using snmp::asn::Integer;
    using snmp::asn::OctetString;
    // Names a column of the table under ".7.1.1" for the row given by index; user(4, ".97") gives
    // P1(".7.1.1.4.97").
    const auto user = [](uint32_t column, const std::string& index) {
        return P1(".7.1.1." + std::to_string(column) + index);
    };
    struct Case {
        const char* what;
        std::vector<SSnmpOidTypeValue> items;
    };
    // Each case is sent as one list; cases of two items put a column value and column 4 into the
    // same SET, so the device must refuse the pair together.
    const Case cases[] = {
        {"VLAN mode 3", {Item(Integer, P1(".6.2.30.0"), "3")}},
        {"threshold 128", {Item(Integer, P2(".2.2.5.0"), "128")}},
        {"threshold -1", {Item(Integer, P2(".2.2.6.0"), "-1")}},
        {"remote DSLAM status 2", {Item(Integer, P2(".6.1.1.0"), "2")}},
        {"commit 1", {Item(Integer, P1(".6.6.4.0"), "1")}},
        {"reboot 1", {Item(Integer, P1(".6.6.2.0"), "1")}},
        {"counter reset 2", {Item(Integer, P1(".6.3.15.0"), "2")}},
        {"a counter", {Item(Integer, P1(".6.3.1.0"), "0")}},
        {"a size", {Item(Integer, P1(".6.2.1.0"), "8")}},
        {"vendor information of 101", {Item(OctetString, P1(".6.1.1.0"), std::string(101, 'v'))}},
        {"destroy the default account", {Item(Integer, user(4, ".113.111.114.118"), "6")}},
        {"destroy a missing account", {Item(Integer, user(4, ".97"), "6")}},
        {"create an existing account", {Item(Integer, user(4, ".113.111.114.118"), "4")}},
        {"a reserved character in a name", {Item(OctetString, user(2, ".97.33"), "pw"), Item(Integer, user(4, ".97.33"), "4")}},
        {"a reserved character in a password", {Item(OctetString, user(2, ".97"), "p?"), Item(Integer, user(4, ".97"), "4")}},
        {"privilege 3", {Item(Integer, user(3, ".97"), "3"), Item(Integer, user(4, ".97"), "4")}},
        {"two new accounts where one fits",
         {Item(Integer, user(4, ".97"), "4"), Item(Integer, user(4, ".98"), "4")}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SnmpSetList(c.items), SnmpResultAgentError) << c.what;
    // No refused list restarted the module, the "reboot 1" case included.
    EXPECT_EQ(Module()->RestartCount(), 0);
}

TEST_F(SystemModuleTest, ACommitReportsInProgressUntilItsTimeIsUp)
{
    // The commit time is measured on this clock, which moves only on Advance, so the 300 ms
    // boundary below is exact.
    platform::TestClock clock;
    devicesim::SystemModuleSettings settings;
    settings.commitTime = std::chrono::milliseconds(300);
    // The value the status object reads once the commit time has run out.
    settings.commitOutcome = 2;
    Module()->SetSettings(settings);
    const SSnmpOidTypeValue commit[] = {Item(snmp::asn::Integer, P1(".6.6.4.0"), "2")};
    ASSERT_EQ(SnmpSetList(commit), SnmpResultOk);
    std::string status;
    SnmpGetValue(P1(".6.6.3.0"), status);
    // "4" while the commit is under way.
    EXPECT_EQ(status, "4");
    // 299 ms is still short of 300, so the status stays "4"; one more millisecond reaches it and
    // the status turns to commitOutcome.
    clock.Advance(std::chrono::milliseconds(299));
    SnmpGetValue(P1(".6.6.3.0"), status);
    EXPECT_EQ(status, "4");
    clock.Advance(std::chrono::milliseconds(1));
    SnmpGetValue(P1(".6.6.3.0"), status);
    EXPECT_EQ(status, "2");
}

}  // namespace
