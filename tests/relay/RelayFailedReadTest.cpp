// The relay dialogs write nothing on the strength of a table read that failed: the profile form
// makes no default profile over one it could not read and writes no fields of an earlier read,
// a port Apply does not decide from rows a broken walk listed whether to make the port's row,
// and a status Apply whose control rule read broke off writes neither the rules nor the status.

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>

#include <QComboBox>
#include <QLineEdit>

#include "dialogs/relay/DHCPPPPOERelayDlg.h"
#include "dialogs/relay/DHCPRelayAgentDlg.h"
#include "dialogs/relay/PPPoEIntermediateAgentDlg.h"
#include "dialogs/relay/RelayObjects.h"
#include "platform/ui/HandlerGuard.h"
#include "tests/relay/RelayTest.h"
#include "tests/snmp_ui/GlobalDialog.h"
#include "tests/snmp_ui/ReadFailureModes.h"

namespace {

using read_failure::Mode;

const QString ReadFailed = "Get snmp information failed.";
const QString RuleReadFailed = "Get filter rule table failed.";

class RelayFailedReadTest : public RelayTest {
protected:
    // A device with its relay profile, the uplinks' MAC addresses, three PVCs and two rules.
    void Fresh()
    {
        FreshRelayDevice();
        ClearCircuitIdTexts();
    }
    void TearDown() override
    {
        ClearCircuitIdTexts();
        RelayTest::TearDown();
    }

    // The status Apply's fields as an operator fills them in.
    void FillDraFields()
    {
        dra->DRAStatusComboBox->setCurrentIndex(0);
        dra->ServerIPAddress->setText("10.0.0.1");
        dra->VLANIDEdit1->setText("10");
        dra->AgentIpAddress->setText("10.0.0.2");
    }

    GlobalDialog<TDHCPPPPOERelayDialog> profile{DHCPPPPOERelayDialog};
    GlobalDialog<TDHCPRelayAgentDialog> dra{DHCPRelayAgentDialog};
    GlobalDialog<TPPPoEIntermediateAgentDialog> pia{PPPoEIntermediateAgentDialog};
};

// Each handler that writes from a walk against the four failed reads: no SET goes out and the
// failure is said; a whole read lets the write go.
TEST_F(RelayFailedReadTest, NoSetGoesOutOnAReadThatFailed)
{
    struct Case {
        const char* name;
        snmp::Oid entry;               // the table whose walk fails
        std::function<void()> fill;    // the device as the case wants it, after Fresh
        std::function<void()> read;    // the handler that lists (none: the write reads itself) ...
        std::function<void()> write;   // ... and the one that writes from it
        // The write's own read failure, said unless "Connection lost!" said it; none: the write
        // stands on the earlier read and says that it failed.
        std::optional<QString> ownFailure;
        bool firstRowOnly = false;  // the read takes the first row alone: a later step never comes
        // For a write that makes its own read: the dialog shown whole first, so that the values
        // it sends are the device's.
        std::function<void()> show = nullptr;
    };
    const auto nothing = [] {};
    const auto noProfile = [this] { agent->Mib().RemoveSubtree(devicesim::IaProfileEntry()); };
    const auto piaPortApply = [&] {
        pia->PortComboBox->setCurrentText("Port3(8/35)");
        pia->PortComboBoxChange();
        pia->ApplyButtonClick();
    };
    const Case cases[] = {
        {"relay profile form over a table it could not read", devicesim::IaProfileEntry(), noProfile, nullptr,
         [&] { profile->FormShow(); }, ReadFailed, true},
        {"relay profile Apply", devicesim::IaProfileEntry(), nothing, [&] { profile->FormShow(); },
         [&] { profile->ApplyButtonClick(); }, std::nullopt, true},
        {"DHCP relay agent port Apply", Private(".29.5.1"), nothing, [&] { dra->FormShow(); },
         [&] {
             dra->PortComboBox->setCurrentText("Port3(8/35)");
             dra->PortComboBoxChange();
             dra->ApplyButtonClick();
         },
         std::nullopt},
        {"PPPoE intermediate agent port Apply", Private(".29.2.1"), nothing, [&] { pia->FormShow(); }, piaPortApply,
         std::nullopt},
        // A Refresh after a whole showing: the rows of that showing stand for nothing once the
        // list is read again and fails, its port walk or its PVCs.
        {"DHCP relay agent port Apply after a Refresh", Private(".29.5.1"), nothing,
         [&] { dra->RefreshButtonClick(); },
         [&] {
             dra->PortComboBox->setCurrentText("Port3(8/35)");
             dra->PortComboBoxChange();
             dra->ApplyButtonClick();
         },
         std::nullopt},
        {"DHCP relay agent uplink Apply after a Refresh of the PVCs", Private(".1.4.1.12"), nothing,
         [&] {
             PortPvcCache.Dirty = 1;
             dra->RefreshButtonClick();
         },
         [&] {
             dra->PortComboBox->setCurrentIndex(0);
             dra->PortComboBoxChange();
             dra->ApplyButtonClick();
         },
         std::nullopt},
        // Its list's first walk, the uplinks' rows in the relay agent's port table: the list
        // stands on both walks.
        {"PPPoE intermediate agent port Apply over the relay agent's port table", Private(".29.5.1"), nothing,
         [&] { pia->FormShow(); }, piaPortApply, std::nullopt},
        {"DHCP relay agent status Apply", devicesim::FilterRuleEntry(), nothing, nullptr,
         [&] {
             FillDraFields();
             dra->ApplyDRAStatusButtonClick();
         },
         RuleReadFailed, false, [&] { dra->FormShow(); }},
        {"PPPoE intermediate agent status Apply", devicesim::FilterRuleEntry(), nothing, nullptr,
         [&] {
             pia->PIAStatusComboBox->setCurrentIndex(0);
             pia->ApplyPIAStatusButtonClick();
         },
         RuleReadFailed, false, [&] { pia->FormShow(); }},
    };

    for (const Case& c : cases) {
        for (const auto& [modeName, mode] : read_failure::Modes) {
            // The first row alone is all such a read takes: one more row is no failed read.
            if (c.firstRowOnly && mode == Mode::NoAnswerAfterOneRow)
                continue;
            SCOPED_TRACE(std::string(c.name) + ", " + modeName);
            Fresh();
            c.fill();
            ExpectSilentAgent();
            QStringList said;
            if (c.read) {
                // A whole read first: nothing of it may be written once a later read fails.
                platform::ui::RunHandler(c.read);
                agent->SetFaults(read_failure::FaultsFor(mode, c.entry));
                Forget();
                platform::ui::RunHandler(c.read);
                EXPECT_TRUE(user.MessageTexts().contains(read_failure::ReadWord(mode, ReadFailed)))
                    << user.MessageTexts().join(" / ").toStdString();
                Forget();
                said << read_failure::CheckWords(mode, true) << ReadFailed;
            } else {
                if (c.show)
                    platform::ui::RunHandler(c.show);
                agent->SetFaults(read_failure::FaultsFor(mode, c.entry));
                Forget();
                said << read_failure::CheckWords(mode, true);
                if (mode != Mode::ConnectionLostThenNoAnswer)
                    said << *c.ownFailure;
            }
            platform::ui::RunHandler(c.write);
            EXPECT_TRUE(Sets().empty()) << Sets().size() << " SETs";
            EXPECT_EQ(user.MessageTexts(), said);
        }
        SCOPED_TRACE(std::string(c.name) + ", a whole read");
        Fresh();
        c.fill();
        if (c.read)
            platform::ui::RunHandler(c.read);
        else if (c.show)
            platform::ui::RunHandler(c.show);
        Forget();
        platform::ui::RunHandler(c.write);
        EXPECT_FALSE(Sets().empty());
    }
}

}  // namespace
