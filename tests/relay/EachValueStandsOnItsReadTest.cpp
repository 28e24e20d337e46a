// The relay agent's status Apply and the DHCP relay switch after a showing whose read failed: each
// value they send stands on that read until the operator sets it (tests/snmp_ui/EachValueTest.h).

#include <gtest/gtest.h>

#include "dialogs/relay/DHCPRelayAgentDlg.h"
#include "dialogs/relay/DHCPRelayConfigurationDlg.h"
#include "dialogs/relay/RelayObjects.h"
#include "platform/ui/HandlerGuard.h"
#include "snmp/ui/ScalarScreen.h"
#include "tests/relay/RelayTest.h"
#include "tests/snmp_ui/EachValueTest.h"
#include "tests/snmp_ui/GlobalDialog.h"

namespace relay_each_value {

class RelayEachValueTest : public each_value::EachValueTest<RelayTest> {
protected:
    void SetUp() override
    {
        EachValueTest::SetUp();
        ClearCircuitIdTexts();
    }
    void TearDown() override
    {
        ClearCircuitIdTexts();
        EachValueTest::TearDown();
    }

    // The relay device with the DHCP relay on, its server 10.0.0.9 and agent 10.0.0.8.
    void FreshRelayOn()
    {
        FreshRelayDevice();
        // The SNMP layer's defaults, which the relay page reads with, as an earlier handler left them.
        platform::ui::RunHandler([] { screen::BeginDeviceHandler(); });
        agent->Mib().Set(Private2(".1.1.1.0"), snmp::AsnValue::MakeInteger(1));
        agent->Mib().Set(Private2(".1.1.3.0"), snmp::AsnValue::MakeOctets(std::string("\x0a\0\0\x09", 4), snmp::asn::IpAddress));
        agent->Mib().Set(Private2(".1.1.4.0"), snmp::AsnValue::MakeOctets(std::string("\x0a\0\0\x08", 4), snmp::asn::IpAddress));
    }

    GlobalDialog<TDHCPRelayAgentDialog> dra{DHCPRelayAgentDialog};
    GlobalDialog<TDHCPRelayConfigurationDialog> configuration{DHCPRelayConfigurationDialog};
};

// The profile form's Apply is left out: its Port, VPI and VCI boxes are fixed, so after a failed
// read nothing the operator sets makes it write.
TEST_F(RelayEachValueTest, NoValueAFailedShowingLeftGoesUntilTheOperatorSetsIt)
{
    const each_value::Case cases[] = {
        {"relay agent status Apply", dra.get(), [this] { dra->FormShow(); },
         [this] { SilenceGetsUnder(Private(".29.8.1.0")); }, {"Get DSLAM DRA status failed."},
         "Get DSLAM DRA status failed.",
         {"DRAStatusComboBox", "ServerIPAddress", "EthernetPortComboBox", "VLANIDEdit1", "AgentIpAddress",
          "VlanTranslationStatusComboBox"},
         [this] { dra->ApplyDRAStatusButtonClick(); }},
    };
    for (const each_value::Case& c : cases)
        CheckEachValue(c, [this] { FreshRelayDevice(); });

    const QString relayFailed = "Get DHCP Relay information failed.";
    const each_value::Case relayOn = {
        "DHCP relay Apply, the relay switched on", configuration.get(), [this] { configuration->FormShow(); },
        [this] {
            // Option 82 on since the whole showing: the box it left clear would switch it off.
            agent->Mib().Set(Private2(".1.1.2.0"), snmp::AsnValue::MakeInteger(1));
            SilenceGetsUnder(Private2(".1.1.1.0"));
        },
        {relayFailed}, relayFailed, {"CheckBox1", "ServerIPAddress", "AgentIPAddress", "CircuitIDEdit"},
        [this] { configuration->ApplyBtnClick(); },
        // The rule the relay goes with, then the values as the failed showing left them.
        {"P.10.1.1.2.301=4 P.10.1.1.3.301='dhcp' P.10.1.1.6.301=1 P.10.1.1.15.301=4",
         "P.10.7.1.5.301.1=67 P.10.7.1.8.301.1=1 P.10.7.1.11.301.1=4", "P.10.1.1.5.301=1",
         "P.10.10.1.5.4294967294.1.301=4",
         "Q.1.1.1.0=1 Q.1.1.2.0=0 Q.1.1.3.0=10.0.0.9 Q.1.1.4.0=10.0.0.8 Q.1.1.5.0='ipdslam-port-vpi-vci'"},
        // The status chosen again, which enables the values.
        [this] {
            configuration->RadioButton2->click();
            configuration->RadioButton1->click();
        }};
    CheckEachValue(relayOn, [this] { FreshRelayOn(); });
}

// A status of neither value fills nothing: a showing that reads one lends the values an earlier
// showing read to no Apply.
TEST_F(RelayEachValueTest, AShowingThatReadsAnUnknownRelayStatusLendsNothingToApply)
{
    FreshRelayOn();
    platform::ui::RunHandler([this] { configuration->FormShow(); });
    agent->Mib().Set(Private2(".1.1.1.0"), snmp::AsnValue::MakeInteger(5));
    platform::ui::RunHandler([this] { configuration->FormShow(); });
    Forget();
    platform::ui::RunHandler([this] { configuration->ApplyBtnClick(); });
    EXPECT_TRUE(Sets().empty()) << Sets().size() << " SETs";
    EXPECT_EQ(user.MessageTexts(), QStringList{"Get DHCP Relay information failed."});
}

}  // namespace relay_each_value
