// The ACL and QoS dialogs write nothing on the strength of a table read that failed: no schedule
// profile is destroyed while ports may still name it, no port is bound or unbound from ticks a
// broken walk left, the downstream rules are not replaced from ticks of a failed read nor made
// again from ID 1 after "Connection lost!", and no profile, ACL pair or upstream binding a broken
// read listed is written over or deleted.

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include <QCheckBox>
#include <QComboBox>
#include <QListWidget>
#include <QPushButton>
#include <QTreeWidget>

#include "dialogs/acl_qos/AddUpstreamDlg.h"
#include "dialogs/acl_qos/Downstream1pToTrafficClassDlg.h"
#include "dialogs/acl_qos/DownstreamDSCPTo1pDlg.h"
#include "dialogs/acl_qos/IRLProfileDlg.h"
#include "dialogs/acl_qos/PortACLConfigurationDlg.h"
#include "dialogs/acl_qos/ScheduleProfileDlg.h"
#include "dialogs/acl_qos/UpstreamDlg.h"
#include "platform/ui/HandlerGuard.h"
#include "snmp/OidIndex.h"
#include "snmp/SharedOids.h"
#include "snmp/Snmpunit.h"
#include "snmp/ui/ScalarScreen.h"
#include "snmp/ui/ScreenWidgets.h"
#include "tests/ElementOf.h"
#include "tests/acl_qos/QosTest.h"
#include "tests/snmp_ui/DeleteAfterFailedShowing.h"
#include "tests/snmp_ui/GlobalDialog.h"
#include "tests/snmp_ui/NoPortOpener.h"
#include "tests/snmp_ui/ReadFailureModes.h"
#include "tools/devicesim/AclModule.h"

namespace {

using read_failure::Mode;

const QString ReadFailed = "Get snmp information failed.";

class QosFailedReadTest : public QosTest {
protected:
    void Fresh()
    {
        UseDevice("KWO_VOVE_L_DC");
        PortPvcCache.Dirty = 1;
    }

    // A schedule profile made as the add dialog makes it, bound to DSL ports `ports` (1-based).
    void GiveScheduleProfile(const std::string& name, std::initializer_list<int> ports)
    {
        screen::BeginDeviceHandler();
        const std::string index = NameToOidIndex(name);
        const std::vector<SSnmpOidTypeValue> create = {screen::IntegerItem(screen::PrivateOid(".17.1.1.4.") + index, "4"),
                                                       screen::IntegerItem(screen::PrivateOid(".17.1.1.2.") + index, "2"),
                                                       screen::IntegerItem(screen::PrivateOid(".17.1.1.3.") + index, "2")};
        ASSERT_EQ(SnmpSetList(create), SnmpResultOk);
        for (int port : ports)
            Mib().Set(Private(".1.2.1.7." + std::to_string(149 + port)), snmp::AsnValue::MakeOctets(name));
    }
    void ShowSchedule(const QString& name)
    {
        schedule->RefreshButtonClick();
        schedule->ProfileNameComboBox->setCurrentText(name);
        schedule->ProfileNameComboBoxChange();
    }
    void DownstreamRule(uint32_t id, const std::string& dscp, int32_t priority)
    {
        devicesim::AddFilterRule(Mib(), {.id = id, .description = "[QoS]DownStream" + dscp, .action = 3, .priority = priority});
        devicesim::AddSubRule(Mib(), 3, id, 1);
        devicesim::AddRuleMapping(Mib(), 1, id);
    }
    // An upstream rule bound to the first default PVC, as the add dialog leaves it.
    void UpstreamBinding()
    {
        devicesim::AddFilterRule(Mib(), {.id = 3, .description = "[QoS]UpStreamEF", .action = 11});
        devicesim::AddSubRule(Mib(), 3, 3, 1);
        devicesim::AddIrlBinding(Mib(), 198, "default");
        Mib().Set(devicesim::ParseOid(Dot1dPortDefaultUserPriorityOid + "1"), snmp::AsnValue::MakeInteger(5));
        devicesim::AddRuleMapping(Mib(), 583, 3);
    }
    static void SelectFirst(QTreeWidget& list)
    {
        if (list.topLevelItemCount() == 0)
            return;
        list.setCurrentItem(list.topLevelItem(0));
        list.topLevelItem(0)->setSelected(true);
    }

    NoPortOpener noPortOpener;
    GlobalDialog<TScheduleProfileDialog> schedule{ScheduleProfileDialog};
    GlobalDialog<TDownstreamDSCPTo1pDialog> dscp{DownstreamDSCPTo1pDialog};
    GlobalDialog<TDownstream1pToTrafficClassDialog> classes{Downstream1pToTrafficClassDialog};
    GlobalDialog<TIRLProfileDialog> irl{IRLProfileDialog};
    GlobalDialog<TPortACLConfigurationDialog> portAcl{PortACLConfigurationDialog};
    GlobalDialog<TUpstreamDialog> upstream{UpstreamDialog};
};

// Each handler that writes from a walk against the four failed reads: no SET goes out and the
// failure is said; a whole read lets the write go.
TEST_F(QosFailedReadTest, NoSetGoesOutOnAReadThatFailed)
{
    struct Case {
        const char* name;
        snmp::Oid entry;                 // the table whose walk fails
        std::function<void()> fill;      // the device as the case wants it
        std::function<void()> read;      // the handler that lists, whole first
        bool readAgain;                  // the read is taken again under the fault (else the write reads)
        std::function<void()> write;     // the handler that writes from it
        std::function<QStringList(Mode)> said;  // what the write says
        bool deviceBackAtWrite = false;  // the device answers again when the write comes
    };
    // A write that stands on the earlier read and begins with the connection check.
    const auto onTheRead = [](const QString& failure) {
        return [failure](Mode mode) { return read_failure::CheckWords(mode, true) << failure; };
    };
    // A write that reads the table itself: "Connection lost!" has said the failure.
    const auto ownRead = [](const QString& failure) {
        return [failure](Mode mode) {
            QStringList said = read_failure::CheckWords(mode, true);
            if (mode != Mode::ConnectionLostThenNoAnswer)
                said << failure;
            return said;
        };
    };
    const auto saying = [](const QString& text) { return [text](Mode) { return QStringList{text}; }; };
    const snmp::Oid atmLayer = Private(".1.2.1");
    const snmp::Oid rules = Private(".10.1.1");

    const Case cases[] = {
        {"schedule profile Delete", atmLayer, [&] { GiveScheduleProfile("gold", {3, 5}); },
         [&] { ShowSchedule("gold"); }, false, [&] { schedule->DeleteButtonClick(); }, ownRead(ReadFailed)},
        {"schedule profile Apply over the ports a broken read ticked", atmLayer,
         [&] { GiveScheduleProfile("gold", {3, 5}); }, [&] { ShowSchedule("gold"); }, true,
         [&] {
             QCheckBox* const port1 = FirstOf(schedule->AtmPortCheckBoxes);
             ASSERT_NE(port1, nullptr);
             port1->setChecked(true);
             schedule->ApplyButtonClick();
         },
         onTheRead("Get Schedule Profile Class information failed.")},
        {"downstream DSCP Apply over the ticks of a failed read", rules, [&] { DownstreamRule(3, "AF21", 3); },
         [&] { dscp->RefreshButtonClick(); }, true, [&] { dscp->ApplyButtonClick(); }, onTheRead(ReadFailed)},
        {"downstream DSCP Apply over the ticks of a failed read, the device back", rules,
         [&] { DownstreamRule(3, "AF21", 3); }, [&] { dscp->RefreshButtonClick(); }, true,
         [&] { dscp->ApplyButtonClick(); }, saying(ReadFailed), true},
        {"downstream DSCP Apply whose own rule read fails", rules, [&] { DownstreamRule(3, "AF21", 3); },
         [&] { dscp->RefreshButtonClick(); }, false, [&] { dscp->ApplyButtonClick(); }, ownRead(ReadFailed)},
        {"802.1p traffic class Apply", devicesim::ParseOid(".1.3.6.1.2.1.17.6.1.2.3.1.2"), [] {},
         [&] { classes->FormShow(); }, true, [&] { classes->ApplyButtonClick(); }, saying(ReadFailed)},
        {"IRL profile Apply", Private(".9.2.1"), [] {}, [&] { irl->RefreshButtonClick(); }, true,
         [&] { irl->ApplyButtonClick(); }, saying("Get IRL profile information failed.")},
        {"IRL profile Delete", Private(".9.2.1"), [] {}, [&] { irl->RefreshButtonClick(); }, true,
         [&] { irl->DeleteButtonClick(); }, onTheRead("Get IRL profile information failed.")},
        {"port ACL Delete", Private(".13.2.1"),
         [&] {
             Mib().Set(Private(".13.2.1.3.1.0.17.34.51.68.85"), snmp::AsnValue::MakeInteger(1));
             Mib().Set(Private(".13.2.1.3.2.0.17.34.51.68.86"), snmp::AsnValue::MakeInteger(1));
         },
         [&] { portAcl->FormShow(); }, true,
         [&] {
             SelectFirst(*portAcl->ACLPortPVCListView);
             portAcl->DeleteBtnClick();
         },
         onTheRead(ReadFailed)},
        {"upstream Delete", Private(".10.10.1"), [&] { UpstreamBinding(); }, [&] { upstream->RefreshBtnClick(); },
         true,
         [&] {
             SelectFirst(*upstream->UpstreamListView);
             upstream->DeleteBtnClick();
         },
         saying(ReadFailed)},
    };

    for (const Case& c : cases) {
        for (const auto& [modeName, mode] : read_failure::Modes) {
            SCOPED_TRACE(std::string(c.name) + ", " + modeName);
            Fresh();
            c.fill();
            ExpectSilentAgent();
            // A whole read first: nothing of it may be written once a later read fails.
            platform::ui::RunHandler(c.read);
            agent->SetFaults(read_failure::FaultsFor(mode, c.entry));
            if (c.readAgain) {
                Forget();
                platform::ui::RunHandler(c.read);
                EXPECT_TRUE(user.MessageTexts().contains(read_failure::ReadWord(mode, ReadFailed)) ||
                            user.MessageTexts().contains("Get IRL profile information failed."))
                    << user.MessageTexts().join(" / ").toStdString();
            }
            if (c.deviceBackAtWrite)
                agent->SetFaults({});
            Forget();
            platform::ui::RunHandler(c.write);
            EXPECT_TRUE(Sets().empty()) << Sets().size() << " SETs";
            EXPECT_EQ(user.MessageTexts(), c.said(mode));
        }
        SCOPED_TRACE(std::string(c.name) + ", a whole read");
        Fresh();
        c.fill();
        platform::ui::RunHandler(c.read);
        Forget();
        platform::ui::RunHandler(c.write);
        EXPECT_FALSE(Sets().empty());
    }
}

// A write from what an earlier handler read by GET: a GET that got no answer left a binding out
// of the upstream list (its priority, or its rule's description), or left the IRL profile's
// fields showing the profile shown before. The write sends nothing and says the read's failure;
// the read answered whole lets it go.
TEST_F(QosFailedReadTest, NoSetGoesOutOnAGetThatFailed)
{
    // PVC 2 of the default PVCs bound as UpstreamBinding binds PVC 1, to upstream rule `rule`.
    const auto secondBinding = [this](uint32_t rule) {
        devicesim::AddIrlBinding(Mib(), 199, "default");
        Mib().Set(devicesim::ParseOid(Dot1dPortDefaultUserPriorityOid + "2"), snmp::AsnValue::MakeInteger(5));
        devicesim::AddRuleMapping(Mib(), 584, rule);
    };
    const auto deleteFirstRow = [&] {
        SelectFirst(*upstream->UpstreamListView);
        upstream->DeleteBtnClick();
    };
    const struct {
        const char* name;
        std::function<void()> fill;    // the device as the case wants it
        std::function<void()> before;  // a handler that reads whole first
        snmp::Oid silent;              // GETs under it get no answer in ...
        std::function<void()> read;    // ... the handler that reads
        std::function<void()> write;   // the handler that writes from it, the device answering again
        QStringList said;              // by the write
    } cases[] = {
        {"upstream Delete, a bound PVC's priority unanswered",
         [&] {
             UpstreamBinding();
             secondBinding(3);
         },
         [] {}, devicesim::ParseOid(Dot1dPortDefaultUserPriorityOid + "2"), [&] { upstream->RefreshBtnClick(); },
         deleteFirstRow, {ReadFailed}},
        {"upstream Delete, a mapped rule's description unanswered",
         [&] {
             UpstreamBinding();
             devicesim::AddFilterRule(Mib(), {.id = 4, .description = "[QoS]UpStreamEF", .action = 11});
             devicesim::AddSubRule(Mib(), 3, 4, 1);
             secondBinding(4);
         },
         [] {}, Private(".10.1.1.3.4"), [&] { upstream->RefreshBtnClick(); }, deleteFirstRow, {ReadFailed}},
        {"IRL profile Apply, the chosen profile unanswered",
         [&] {
             devicesim::AddIrlProfile(Mib(), {.name = "ab", .type = 1, .cir = 64, .cbs = 200, .pir = 128, .pbs = 300,
                                              .exceed = 1, .violate = 2});
         },
         [&] { irl->RefreshButtonClick(); }, Private(".9.2.1"),
         [&] {
             ASSERT_EQ(irl->ProfileNameComboBox->count(), 2);
             irl->ProfileNameComboBox->setCurrentIndex(1);
             irl->ProfileNameComboBoxChange();
         },
         [&] { irl->ApplyButtonClick(); }, {"Get IRL profile information failed."}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Fresh();
        c.fill();
        platform::ui::RunHandler(c.before);
        SilenceGetsUnder(c.silent);
        platform::ui::RunHandler(c.read);
        agent->SetFaults({});
        Forget();
        platform::ui::RunHandler(c.write);
        EXPECT_TRUE(Sets().empty()) << Sets().size() << " SETs";
        EXPECT_EQ(user.MessageTexts(), c.said);

        SCOPED_TRACE(std::string(c.name) + ", answered");
        Fresh();
        c.fill();
        platform::ui::RunHandler(c.before);
        platform::ui::RunHandler(c.read);
        Forget();
        platform::ui::RunHandler(c.write);
        EXPECT_FALSE(Sets().empty());
    }
}

// The upstream rules offer the add form only when a profile exists: a profile read that failed,
// also without an answer after "Connection lost!", is no device without profiles, and the add
// form offers nothing to add with.
TEST_F(QosFailedReadTest, AProfileReadThatFailedIsNoTableWithoutProfiles)
{
    GlobalDialog<TAddUpstreamDialog> add{AddUpstreamDialog};
    for (const auto& [modeName, mode] : read_failure::Modes) {
        SCOPED_TRACE(modeName);
        Fresh();
        ExpectSilentAgent();
        agent->SetFaults(read_failure::FaultsFor(mode, Private(".9.2.1")));
        // The one-step read of the upstream list takes the first row alone: one more is no failure.
        QStringList said = read_failure::CheckWords(mode, true);
        if (mode != Mode::ConnectionLostThenNoAnswer)
            said << ReadFailed;
        if (mode != Mode::NoAnswerAfterOneRow) {
            Forget();
            platform::ui::RunHandler([&] { upstream->AddBtnClick(); });
            EXPECT_EQ(user.MessageTexts(), said);
        }
        Forget();
        platform::ui::RunHandler([&] { add->FormShow(); });
        EXPECT_EQ(user.MessageTexts(), said);
        EXPECT_FALSE(add->AddButton->isEnabled());
    }
}

// Each Delete of a listed row or a listed profile name, and the upstream Add of the PVCs ticked
// in its list, after a showing whose read of the list failed (the port ACL's also at its
// port/PVC cache read, which ends the showing before the pairs' walk): nothing destroyed, bound
// or unbound, the read's failure said; the earlier showing's row or name is never taken (a later
// read of the cache may have given its place to another PVC).
class QosDeleteTest : public failed_showing::DeleteAfterShowingTest<QosFailedReadTest> {};

TEST_F(QosDeleteTest, DeletesOnlyARowOfThisShowingsWholeRead)
{
    GlobalDialog<TAddUpstreamDialog> add{AddUpstreamDialog};
    const auto twoPairs = [this] {
        Mib().Set(Private(".13.2.1.3.1.0.17.34.51.68.85"), snmp::AsnValue::MakeInteger(1));
        Mib().Set(Private(".13.2.1.3.2.0.17.34.51.68.86"), snmp::AsnValue::MakeInteger(1));
    };
    const auto showPortAcl = [this] {
        PortPvcCache.Dirty = 1;
        platform::ui::RunHandler([this] { portAcl->FormShow(); });
    };
    const auto pickPair = [this] { SelectFirst(*portAcl->ACLPortPVCListView); };
    const auto irlProfiles = [this] {
        for (const char* name : {"aa", "bb"})
            devicesim::AddIrlProfile(Mib(), {.name = name, .type = 1, .cir = 64, .cbs = 200, .pir = 128, .pbs = 300,
                                             .exceed = 1, .violate = 2});
    };
    const failed_showing::DeleteCase cases[] = {
        {"port ACL Delete, the pairs' walk failed", Private(".13.2.1"), twoPairs, showPortAcl, pickPair,
         [this] { portAcl->DeleteBtnClick(); }, ReadFailed, {"P.13.2.1.3.1.0.17.34.51.68.85=6"}},
        {"port ACL Delete, the port/PVC cache read failed", Private(".1.2.1.1"), twoPairs, showPortAcl, pickPair,
         [this] { portAcl->DeleteBtnClick(); }, ReadFailed, {"P.13.2.1.3.1.0.17.34.51.68.85=6"}},
        {"upstream Delete", Private(".10.10.1"), [this] { UpstreamBinding(); },
         [this] { platform::ui::RunHandler([this] { upstream->FormShow(); }); },
         [this] { SelectFirst(*upstream->UpstreamListView); }, [this] { upstream->DeleteBtnClick(); }, ReadFailed,
         // The binding, the PVC's priority back to 0 with its port down meanwhile, the mapping,
         // and the rule no other PVC is mapped to.
         {"P.9.1.1.3.198=6", "P.3.7.1.4.1=2", ".1.3.6.1.2.1.17.6.1.2.1.1.1.1=0", "P.3.7.1.4.1=1",
          "P.10.10.1.5.583.1.3=6", "P.10.1.1.5.3=2", "P.10.3.1.20.3.1=6", "P.10.1.1.15.3=6"}},
        {"schedule profile Delete", Private(".17.1.1"), [this] { GiveScheduleProfile("gold", {3, 5}); },
         [this] { platform::ui::RunHandler([this] { schedule->FormShow(); }); },
         [this] { schedule->ProfileNameComboBox->setCurrentText("gold"); }, [this] { schedule->DeleteButtonClick(); },
         "Get Schedule Profile information failed.",
         {"P.1.2.1.7.152='SPPROFILE'", "P.1.2.1.7.154='SPPROFILE'", "P.17.1.1.4.4.103.111.108.100=6"}},
        {"upstream Add, the port/PVC cache read failed", Private(".1.4.1.12"), [] {},
         [&] { platform::ui::RunHandler([&] { add->FormShow(); }); },
         [&] {
             const QList<QListWidgetItem*> rows = add->PVC->findItems("Port1(8/35)", Qt::MatchExactly);
             if (!rows.isEmpty())
                 rows.first()->setCheckState(Qt::Checked);
             add->DSCPName->setCurrentText("EF");
         },
         [&] { add->AddButtonClick(); }, "Get Port/PVC information failed.",
         // The rule; the second PVC's priority with its port down meanwhile, its IRL binding and
         // its rule mapping.
         {"P.10.1.1.15.3=4 P.10.1.1.3.3='[QoS]UpStreamEF' P.10.1.1.2.3=11 P.10.1.1.13.3=184 P.10.1.1.14.3=255",
          "P.10.3.1.20.3.1=4", "P.10.1.1.5.3=1 P.10.1.1.6.3=1", "P.3.7.1.4.2=2", ".1.3.6.1.2.1.17.6.1.2.1.1.1.2=0",
          "P.3.7.1.4.2=1", "P.9.1.1.3.199=4 P.9.1.1.2.199='default'", "P.10.10.1.5.584.1.3=4 P.10.10.1.4.584.1.3=3"}},
        {"IRL profile Delete", Private(".9.2.1"), irlProfiles,
         [this] { platform::ui::RunHandler([this] { irl->FormShow(); }); },
         [this] { irl->ProfileNameComboBox->setCurrentText("bb"); }, [this] { irl->DeleteButtonClick(); },
         "Get IRL profile information failed.", {"P.9.2.1.10.98.98=6"}},
    };
    for (const auto& c : cases)
        DeletesOnlyAfterAWholeShowing(c, [this] { Fresh(); });
}

}  // namespace
