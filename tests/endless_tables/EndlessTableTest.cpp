// Every dialog that lists a device table, against a device whose table never ends (each
// GET-NEXT past its last row answers one row more): the handler returns once the walk has
// passed the most rows the table can hold, and the user is told with the dialog's failure. And
// against a device that answers the connection check but not the first step of the walk: the
// read failed, and the user is told so as well.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>

#include "platform/ui/HandlerGuard.h"
#include "dialogs/acl_qos/AddUpstreamDlg.h"
#include "dialogs/acl_qos/DownstreamDSCPTo1pDlg.h"
#include "dialogs/acl_qos/GlobalACLConfigurationDlg.h"
#include "dialogs/acl_qos/IRLProfileDlg.h"
#include "dialogs/acl_qos/PortACLConfigurationDlg.h"
#include "dialogs/acl_qos/ScheduleProfileDlg.h"
#include "dialogs/acl_qos/UpstreamDlg.h"
#include "dialogs/alarm/ActiveAlarmDlg.h"
#include "dialogs/alarm/ActiveAlarmLogDlg.h"
#include "dialogs/alarm/ActiveAlarmProfileDlg.h"
#include "dialogs/bridge/MulticastForwardingTableDlg.h"
#include "dialogs/bridge/UnicastForwardingTableDlg.h"
#include "dialogs/bridge/VLANManagementDlg.h"
#include "dialogs/filter/FilterRuleDlg.h"
#include "dialogs/filter/FilterSubRuleDlg.h"
#include "dialogs/filter/FilterViewRuleDlg.h"
#include "dialogs/filter/InterfaceMappingToRuleDlg.h"
#include "dialogs/line/DSLProfileConfigurationDlg.h"
#include "dialogs/line/DSLProfileMappingDlg.h"
#include "dialogs/multicast/MVRChannelConfigurationDlg.h"
#include "dialogs/multicast/MVRVLANViewDlg.h"
#include "dialogs/multicast/MulticastProfileConfigurationDlg.h"
#include "dialogs/multicast/MulticastProfileMappingDlg.h"
#include "dialogs/pvc/IPoARouteDlg.h"
#include "dialogs/relay/DHCPRelayAgentDlg.h"
#include "dialogs/relay/PPPoEIntermediateAgentDlg.h"
#include "dialogs/system/AddHostIPAddressDlg.h"
#include "dialogs/system/ConfigurationCollectionDlg.h"
#include "dialogs/system/LoadConfigurationDlg.h"
#include "dialogs/system/RemoteDSLAMDlg.h"
#include "dialogs/system/SNMPCommunityConfigurationDlg.h"
#include "dialogs/system/SNMPHostConfigurationDlg.h"
#include "dialogs/system/SNMPTrapConfigurationDlg.h"
#include "dialogs/system/SNTPProtocolConfigurationDlg.h"
#include "dialogs/system/UserPasswordDlg.h"
#include "snmp/TableBounds.h"
#include "tests/snmp_ui/DeviceDialogTest.h"
#include "tests/snmp_ui/GlobalDialog.h"

namespace {

// What a dialog shows when one of its tables never ends and it names no failure of its own
// for reading that table.
const QString ReadFailed = "Get snmp information failed.";

class EndlessTableTest;

struct Case {
    const char* name;
    const char* model;
    snmp::Oid entry;   // the table that never ends
    size_t maxRows;    // the most rows that table holds on the device
    QString failure;   // what the user is shown
    bool alone;        // the failure is all the user is shown (else: among the handler's other texts)
    std::function<void(EndlessTableTest&)> run;
};

class EndlessTableTest : public DeviceDialogTest {
protected:
    // The GET-NEXT requests whose first object lies in a column of `entry`.
    size_t StepsUnder(const snmp::Oid& entry) const
    {
        size_t steps = 0;
        for (const devicesim::ReceivedRequest& request : agent->Log())
            if (request.pduType == snmp::pdu::GetNextRequest && !request.bindings.empty() &&
                request.bindings[0].name.size() > entry.size() &&
                std::equal(entry.begin(), entry.end(), request.bindings[0].name.begin()))
                ++steps;
        return steps;
    }

    // Every dialog that lists a device table, with the table it walks.
    std::vector<Case> ListedTables();

    QTemporaryDir folder;
};

snmp::Oid P(const std::string& suffix) { return devicesim::PrivateOid(suffix); }
snmp::Oid P2(const std::string& suffix) { return devicesim::PrivateOid2(suffix); }

// Runs `handler` on a dialog made for the case and installed as its global instance.
template <typename Dialog>
std::function<void(EndlessTableTest&)> On(Dialog*& global, void (Dialog::*handler)())
{
    return [&global, handler](EndlessTableTest&) {
        GlobalDialog<Dialog> dialog{global};
        ((*dialog).*handler)();
    };
}

std::vector<Case> EndlessTableTest::ListedTables()
{
    return {
        {"communities", "KWO_L_DC", P(".7.11.1"), 8, ReadFailed, true,
         On(SNMPCommunityConfigurationDialog, &TSNMPCommunityConfigurationDialog::FormShow)},
        {"manager hosts", "KWO_L_DC", P(".7.10.1"), 8, ReadFailed, true,
         On(SNMPHostConfigurationDialog, &TSNMPHostConfigurationDialog::FormShow)},
        {"trap hosts", "KWO_L_DC", P(".7.12.1"), 8, ReadFailed, true,
         On(SNMPTrapConfigurationDialog, &TSNMPTrapConfigurationDialog::FormShow)},
        {"community choice of the add host dialog", "KWO_L_DC", P(".7.11.1"), 8, ReadFailed, true,
         On(AddHostIPAddressDialog, &TAddHostIPAddressDialog::FormShow)},
        {"SNTP servers", "KWO_L_DC", P(".11.3.1"), 5, ReadFailed, true,
         On(SNTPProtocolConfigurationDialog, &TSNTPProtocolConfigurationDialog::RefreshButtonClick)},
        {"users of the configuration load", "KWO_L_DC", P(".7.1.1"), 16, ReadFailed, true,
         On(LoadConfigurationDialog, &TLoadConfigurationDialog::FormShow)},
        {"IPoA routes", "KWO_L_DC", P(".6.4.1"), 256, ReadFailed, true,
         On(IPoARouteDialog, &TIPoARouteDialog::RefreshButtonClick)},
        {"active alarms", "KWO_L_DC", P2(".600.1.3.1.1"), 1024, ReadFailed, true,
         On(ActiveAlarmDialog, &TActiveAlarmDialog::RefreshButtonClick)},
        {"alarm log", "KWO_L_DC", P2(".8.1.1"), 1024, ReadFailed, true,
         On(ActiveAlarmLogDialog, &TActiveAlarmLogDialog::RefreshButtonClick)},
        {"active alarm profile", "KWO_L_DC", P2(".600.1.2.1.1"), 1024, ReadFailed, true,
         On(ActiveAlarmProfileDialog, &TActiveAlarmProfileDialog::DSLRefreshBtnClick)},
        {"global ACL", "KWO_L_DC", P(".13.1.1"), 256, ReadFailed, true,
         On(GlobalACLConfigurationDialog, &TGlobalACLConfigurationDialog::RefreshBtnClick)},
        {"port ACL", "KWO_L_DC", P(".13.2.1"), 256, ReadFailed, true,
         On(PortACLConfigurationDialog, &TPortACLConfigurationDialog::RefreshBtnClick)},
        {"IRL profiles", "KWO_VOVE_L_DC", P(".9.2.1"), 256, "Get IRL profile information failed.", true,
         On(IRLProfileDialog, &TIRLProfileDialog::RefreshButtonClick)},
        {"schedule profiles", "KWO_VOVE_L_DC", P(".17.1.1"), 256, "Get Schedule Profile information failed.", true,
         On(ScheduleProfileDialog, &TScheduleProfileDialog::RefreshButtonClick)},
        {"IRL profiles of the add upstream dialog", "KWO_VOVE_L_DC", P(".9.2.1"), 256, ReadFailed, true,
         On(AddUpstreamDialog, &TAddUpstreamDialog::FormShow)},
        {"upstream bindings", "KWO_VOVE_L_DC", P(".9.1.1"), 435, ReadFailed, true,
         On(UpstreamDialog, &TUpstreamDialog::RefreshBtnClick)},
        {"downstream DSCP rules", "KWO_VOVE_L_DC", P(".10.1.1"), 330, ReadFailed, true,
         On(DownstreamDSCPTo1pDialog, &TDownstreamDSCPTo1pDialog::RefreshButtonClick)},
        {"DHCP relay ports", "KWO_L_DC", P(".29.5.1"), 435, ReadFailed, true,
         On(DHCPRelayAgentDialog, &TDHCPRelayAgentDialog::RefreshButtonClick)},
        {"PPPoE agent ports", "KWO_L_DC", P(".29.2.1"), 435, ReadFailed, true,
         On(PPPoEIntermediateAgentDialog, &TPPPoEIntermediateAgentDialog::RefreshButtonClick)},
        // The status Apply sends the status that the dialog's showing read.
        {"relay control rules of the PPPoE agent", "KWO_L_DC", P(".10.1.1"), 330, "Get filter rule table failed.",
         false,
         [](EndlessTableTest&) {
             GlobalDialog<TPPPoEIntermediateAgentDialog> dialog{PPPoEIntermediateAgentDialog};
             dialog->FormShow();
             dialog->ApplyPIAStatusButtonClick();
         }},
        {"multicast profiles", "KWO_L_DC", P2(".12.1.1"), 256, ReadFailed, true,
         On(MulticastProfileConfigurationDialog, &TMulticastProfileConfigurationDialog::RefreshButtonClick)},
        {"multicast profiles of the mapping", "KWO_L_DC", P2(".12.1.1"), 256, ReadFailed, true,
         On(MulticastProfileMappingDialog, &TMulticastProfileMappingDialog::RefreshButtonClick)},
        {"MVR channels of the VLAN view", "KWO_L_DC", P(".8.5.1"), 1024, ReadFailed, true,
         On(MVRVLANViewDialog, &TMVRVLANViewDialog::RefreshButtonClick)},
        {"DSL profiles", "KWO_L_DC", P2(".7.1.1"), 256, "Get DSL profile information failed.", true,
         On(DSLProfileConfigurationDialog, &TDSLProfileConfigurationDialog::RefreshButtonClick)},
        {"DSL profiles of the mapping", "KWO_L_DC", P2(".7.1.1"), 256, ReadFailed, true,
         On(DSLProfileMappingDialog, &TDSLProfileMappingDialog::RefreshButtonClick)},
        {"multicast VLAN channels", "KWO_L_DC", P(".8.5.1"), 1024, ReadFailed, true,
         On(MVRChannelConfigurationDialog, &TMVRChannelConfigurationDialog::RefreshButtonClick)},
        {"accounts of the password form", "KWO_L_DC", P(".7.1.1"), 16, ReadFailed, true,
         On(UserPasswordDialog, &TUserPasswordDialog::FormShow)},
        {"VLANs", "KWO_L_DC", P(".3.8.1"), 4095, ReadFailed, true,
         On(VLANManagementDialog, &TVLANManagementDialog::RefreshBtnClick)},
        {"unicast forwarding", "KWO_L_DC", P(".3.13.1"), 16384, ReadFailed, true,
         On(UnicastForwardingTableDialog, &TUnicastForwardingTableDialog::RefreshButtonClick)},
        {"static multicast forwarding", "KWO_L_DC", devicesim::ParseOid(".1.3.6.1.2.1.17.7.1.3.2.1"), 16384,
         ReadFailed, true, On(MulticastForwardingTableDialog, &TMulticastForwardingTableDialog::RefreshButtonClick)},
        {"filter rules", "KWO_L_DC", P(".10.1.1"), 330, ReadFailed, true,
         On(FilterRuleDialog, &TFilterRuleDialog::RefreshBtnClick)},
        {"filter rule of the view", "KWO_L_DC", P(".10.1.1"), 330, ReadFailed, true,
         [](EndlessTableTest&) {
             GlobalDialog<TFilterViewRuleDialog> dialog{FilterViewRuleDialog};
             dialog->ViewRuleEdit->setText("1");
             dialog->RefreshBtnClick();
         }},
        {"rules of the interface mapping", "KWO_L_DC", P(".10.1.1"), 330, ReadFailed, true,
         On(InterfaceMappingToRuleDialog, &TInterfaceMappingToRuleDialog::FormShow)},
        {"filter sub-rules", "KWO_L_DC", P(".10.2.1"), 4096, ReadFailed, true,
         On(FilterSubRuleDialog, &TFilterSubRuleDialog::RefreshBtnClick)},
        {"filter sub-rules of one kind", "KWO_L_DC", P(".10.15.1"), 4096, ReadFailed, true,
         [](EndlessTableTest&) {
             GlobalDialog<TFilterSubRuleDialog> dialog{FilterSubRuleDialog};
             dialog->FilterSubRuleComboBox->setCurrentIndex(7);  // PPP
             dialog->FilterSubRuleComboBoxChange();
         }},
        {"sub-rules of the view", "KWO_L_DC", P(".10.3.1"), 4096, ReadFailed, true,
         [](EndlessTableTest&) {
             GlobalDialog<TFilterViewRuleDialog> dialog{FilterViewRuleDialog};
             dialog->ViewRuleEdit->setText("1");
             dialog->RefreshBtnClick();
         }},
        {"remote DSLAMs", "KWO_L_DC", P2(".6.2.1"), 48, ReadFailed, true,
         On(RemoteDSLAMDialog, &TRemoteDSLAMDialog::RefreshButtonClick)},
        {"VLANs of the configuration collection", "KWO_L_DC", P(".3.8.1"), 4095,
         "Get VLAN information failed! Maybe connection lost.", true,
         [this](EndlessTableTest&) {
             GlobalDialog<TConfigurationCollectionDialog> dialog{ConfigurationCollectionDialog};
             const QString path = folder.filePath("collected.cfg");
             user.ScriptFile(path);
             dialog->StartButtonClick();
             EXPECT_FALSE(QFile::exists(path)) << "a collection that did not end is not written";
         }},
    };
}

TEST_F(EndlessTableTest, AWalkPastItsTablesMaximumEndsWithTheDialogsFailure)
{
    for (const Case& c : ListedTables()) {
        SCOPED_TRACE(c.name);
        UseDevice(c.model);
        devicesim::Faults faults;
        faults.endlessEntry = c.entry;
        agent->SetFaults(faults);
        agent->KeepLog(4 * tablemax::MacAddresses);  // every step of the longest walk
        Forget();
        platform::ui::RunHandler([&] { c.run(*this); });  // returns: the window answers again
        if (c.alone)
            EXPECT_EQ(user.MessageTexts(), QStringList{c.failure});
        else
            EXPECT_TRUE(user.MessageTexts().contains(c.failure)) << user.MessageTexts().join(" | ").toStdString();
        // Every row the table can hold and the one beyond them, one request each; then no more.
        const size_t steps = StepsUnder(c.entry);

        EXPECT_GE(steps, c.maxRows + 1);
        EXPECT_LE(steps, c.maxRows + 3);
    }
}

// A list that read nothing is no empty table: a first step without an answer, after a connection
// check that the device answered, fails the read as a later step without an answer does.
TEST_F(EndlessTableTest, AWalkWhoseFirstStepGetsNoAnswerEndsWithTheDialogsFailure)
{
    for (const Case& c : ListedTables()) {
        SCOPED_TRACE(c.name);
        UseDevice(c.model);
        devicesim::Faults faults;
        faults.walkBreak = devicesim::WalkBreak{c.entry, 0, snmp::error::NoError};
        agent->SetFaults(faults);
        ExpectSilentAgent();
        Forget();
        platform::ui::RunHandler([&] { c.run(*this); });
        if (c.alone)
            EXPECT_EQ(user.MessageTexts(), QStringList{c.failure});
        else
            EXPECT_TRUE(user.MessageTexts().contains(c.failure)) << user.MessageTexts().join(" | ").toStdString();
    }
}

}  // namespace
