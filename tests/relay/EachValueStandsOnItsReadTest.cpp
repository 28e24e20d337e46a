// The relay agent's status Apply after a showing whose read failed: each value it sends stands on
// that read until the operator sets it (tests/snmp_ui/EachValueTest.h).

#include <gtest/gtest.h>

#include "dialogs/relay/DHCPRelayAgentDlg.h"
#include "dialogs/relay/RelayObjects.h"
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

    GlobalDialog<TDHCPRelayAgentDialog> dra{DHCPRelayAgentDialog};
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
}

}  // namespace relay_each_value
