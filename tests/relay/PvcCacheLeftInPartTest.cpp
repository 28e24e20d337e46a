// The relay dialogs that write per PVC keep their list when a port/PVC cache refresh fails; a
// write from that list after it sends nothing, whichever of the cache's four walks stopped and
// however, and says the read's failure once; a whole refresh lets the write go again.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include <QComboBox>
#include <QLineEdit>

#include "dialogs/relay/DHCPRelayAgentDlg.h"
#include "dialogs/relay/DHCPRelayConfigurationDlg.h"
#include "dialogs/relay/PPPoEIntermediateAgentDlg.h"
#include "dialogs/relay/RelayObjects.h"
#include "platform/ui/HandlerGuard.h"
#include "snmp/PortPvcCache.h"
#include "tests/relay/RelayTest.h"
#include "tests/snmp_ui/GlobalDialog.h"
#include "tests/snmp_ui/PortPvcCacheBreakTest.h"

namespace {

class RelayPvcCacheLeftInPartTest : public cache_break::BreakTest<RelayTest> {
protected:
    void SetUp() override
    {
        RelayTest::SetUp();
        ClearCircuitIdTexts();
    }
    void TearDown() override
    {
        ClearCircuitIdTexts();
        RelayTest::TearDown();
    }

    // A device with three PVCs (bridge ports 1 to 3) and the cache to be read again.
    void Fresh()
    {
        UseDevice("KWO_L_DC");
        Give({{1, 0, 35}, {2, 8, 35}, {3, 8, 35}});
    }

    // A PVC of a port dialog chosen; its status stays "Disable", as choosing it sets it.
    static void ChoosePvc(TRelayPortDialog& dialog, const QString& label)
    {
        dialog.PortComboBox->setCurrentText(label);
        ASSERT_EQ(dialog.PortComboBox->currentText(), label);
        dialog.PortComboBoxChange();
    }

    GlobalDialog<TDHCPRelayConfigurationDialog> configuration{DHCPRelayConfigurationDialog};
    GlobalDialog<TDHCPRelayAgentDialog> dra{DHCPRelayAgentDialog};
    GlobalDialog<TPPPoEIntermediateAgentDialog> pia{PPPoEIntermediateAgentDialog};
};

TEST_F(RelayPvcCacheLeftInPartTest, AWriteAfterAFailedRefreshSendsNothingUntilARefreshIsWhole)
{
    const struct {
        const char* name;
        std::function<void()> show;   // the dialog opened, its list read whole
        std::function<int()> rows;    // the choices of that list
        std::function<void()> read;   // its read handler, which refreshes the cache
        std::function<void()> write;  // the controls set as the operator does, and the write
        std::string sent;             // what the write sends after a whole refresh: one SET
    } cases[] = {
        {"DHCP relay remote ID Apply", [&] { configuration->TabSheet2Show(); },
         [&] { return configuration->RemoteIDComboBox->count(); }, [&] { configuration->TabSheet2Show(); },
         [&] {
             configuration->RemoteIDComboBox->setCurrentIndex(1);
             configuration->RemoteIDEdit->setText("new");
             configuration->ApplyBtn2Click();
         },
         "Q.1.2.1.2.2='new'"},
        {"DHCP relay agent port Apply", [&] { dra->FormShow(); }, [&] { return dra->PortComboBox->count(); },
         [&] { dra->RefreshButtonClick(); },
         [&] {
             ChoosePvc(*dra, "Port3(8/35)");
             dra->ApplyButtonClick();
         },
         "P.29.5.1.3.3.4097=1 P.29.5.1.4.3.4097=1 P.29.5.1.5.3.4097=1 P.29.5.1.8.3.4097='' P.29.5.1.18.3.4097=4"},
        {"PPPoE intermediate agent port Apply", [&] { pia->FormShow(); }, [&] { return pia->PortComboBox->count(); },
         [&] { pia->RefreshButtonClick(); },
         [&] {
             ChoosePvc(*pia, "Port3(8/35)");
             pia->ApplyButtonClick();
         },
         "P.29.2.1.3.3.4097=1 P.29.2.1.4.3.4097=2 P.29.2.1.5.3.4097=1 P.29.2.1.8.3.4097='' "
         "P.29.2.1.8.3.4097='0003-8-35' P.29.2.1.17.3.4097=4"},
    };

    for (const auto& c : cases)
        cache_break::ForEveryBreak(c.name, [&](const cache_break::Case& broken) {
            Fresh();
            RefusedUntilWhole({.show = [&] { platform::ui::RunHandler(c.show); },
                               .failedRead = c.read,
                               .write = c.write,
                               .written = [&] { EXPECT_EQ(SetTexts(), std::vector<std::string>({c.sent})); },
                               .rows = c.rows},
                              broken);
        });
}

}  // namespace
