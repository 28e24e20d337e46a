// The relay dialogs send no value that a failed read left on the screen: after a showing whose
// read failed (the device answering again), each write of those values sends nothing and says
// that read's failure, until the operator sets them (the values left on the screen included) or
// a read fills them; a whole read writes what the device holds. The remote ID page's Refresh
// reads its PVCs again from a port/PVC cache that a failed refresh left in part.

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>

#include "dialogs/relay/DHCPPPPOERelayDlg.h"
#include "dialogs/relay/DHCPRelayAgentDlg.h"
#include "dialogs/relay/DHCPRelayConfigurationDlg.h"
#include "dialogs/relay/PPPoEIntermediateAgentDlg.h"
#include "dialogs/relay/RelayObjects.h"
#include "platform/ui/HandlerGuard.h"
#include "snmp/PortPvcCache.h"
#include "snmp/ui/PortPvcCacheRefresh.h"
#include "snmp/ui/ScalarScreen.h"
#include "tests/ElementOf.h"
#include "tests/relay/RelayTest.h"
#include "tests/snmp_ui/GlobalDialog.h"
#include "tests/snmp_ui/OperatorActs.h"
#include "tests/snmp_ui/PortPvcCacheBreakTest.h"
#include "tests/snmp_ui/ReadFailureModes.h"

namespace relay_values_left {

using Texts = std::vector<std::string>;
using read_failure::Mode;

const QString ReadFailed = "Get snmp information failed.";

// The ways a GET fails: a GET has no rows.
const Mode GetModes[] = {Mode::NoAnswerAtFirstStep, Mode::GenErrAtFirstStep, Mode::ConnectionLostThenNoAnswer};

class RelayValuesLeftTest : public cache_break::BreakTest<RelayTest> {
protected:
    void SetUp() override
    {
        cache_break::BreakTest<RelayTest>::SetUp();
        ClearCircuitIdTexts();
    }
    void TearDown() override
    {
        ClearCircuitIdTexts();
        cache_break::BreakTest<RelayTest>::TearDown();
    }

    // A device with its relay rows (the relay agent's of bridge port 1, the PPPoE agent's of
    // bridge port 2), the uplinks' MAC addresses, three PVCs (bridge ports 1 to 3) and two rules.
    void Fresh()
    {
        FreshRelayDevice();
    }

    // The operator's choice of item `index` (the item shown included), or of the item `text`.
    static void Choose(QComboBox& combo, int index) { operator_acts::Choose(combo, index); }
    static void Choose(QComboBox& combo, const QString& text)
    {
        const int index = combo.findText(text);
        ASSERT_GE(index, 0) << text.toStdString();
        Choose(combo, index);
    }

    // `read` run as its handler while its GET of `first` fails `mode`; it says `failure` (after
    // "Connection lost!" where the connection check met the fault too); then the device answers
    // again.
    void FailingGet(const std::function<void()>& read, const snmp::Oid& first, Mode mode, const QString& failure,
                    bool checksConnection = true)
    {
        const auto faults = read_failure::GetFaultsFor(mode, first);
        ASSERT_TRUE(faults.has_value());
        agent->SetFaults(*faults);
        ExpectSilentAgent();
        Forget();
        platform::ui::RunHandler(read);
        const QStringList check = checksConnection ? read_failure::GetCheckWords(mode) : QStringList{};
        EXPECT_EQ(user.MessageTexts(), QStringList(check) << failure);
        agent->SetFaults({});
    }

    // `write` run as its handler sends nothing and says only `failure`.
    void Refused(const std::function<void()>& write, const QString& failure)
    {
        Forget();
        platform::ui::RunHandler(write);
        EXPECT_TRUE(Sets().empty()) << Sets().size() << " SETs";
        EXPECT_EQ(user.MessageTexts(), QStringList{failure});
    }

    // The SET that `write` sends whose first binding begins with `head`: "" when none.
    std::string SentBy(const std::function<void()>& write, const std::string& head)
    {
        Forget();
        platform::ui::RunHandler(write);
        for (const std::string& set : SetTexts())
            if (set.starts_with(head))
                return set;
        return "";
    }

public:
    GlobalDialog<TDHCPPPPOERelayDialog> profile{DHCPPPPOERelayDialog};
    GlobalDialog<TDHCPRelayAgentDialog> dra{DHCPRelayAgentDialog};
    GlobalDialog<TPPPoEIntermediateAgentDialog> pia{PPPoEIntermediateAgentDialog};
    GlobalDialog<TDHCPRelayConfigurationDialog> configuration{DHCPRelayConfigurationDialog};
};

// The agents' writes after a showing whose GET of the agent's own values failed: the status
// Apply sends none of the values left (nor the control rules that go with them), the port Apply
// decides nothing from port rows that this showing never read; the operator's own values go.
struct AgentCase {
    const char* name;
    std::function<TRelayPortDialog&(RelayValuesLeftTest&)> dialog;
    const char* firstOid;  // the suffix of the GET's first object
    QString failure;
    std::function<void(RelayValuesLeftTest&)> write;
    std::string head;  // the SET to look at
    // The operator's values set after the failed read (none: the write stands on a list, which
    // the operator cannot fill), and what the SET then is.
    std::function<void(RelayValuesLeftTest&)> choose;
    std::string chosenSent;
    std::string wholeSent;  // the SET after a whole read
};

class RelayAgentValuesLeft : public RelayValuesLeftTest,
                             public ::testing::WithParamInterface<std::tuple<int, int>> {
public:
    static const std::vector<AgentCase>& Cases();
};

const std::vector<AgentCase>& RelayAgentValuesLeft::Cases()
{
    static const std::vector<AgentCase> cases = {
        {"PiaStatusApply", [](RelayValuesLeftTest& t) -> TRelayPortDialog& { return *t.pia; }, ".29.4.1.0",
         "Get DSLAM PIA status failed.", [](RelayValuesLeftTest& t) { t.pia->ApplyPIAStatusButtonClick(); },
         "P.29.4.1.0=",
         [](RelayValuesLeftTest& t) { Choose(*t.pia->PIAStatusComboBox, t.pia->PIAStatusComboBox->currentIndex()); },
         "P.29.4.1.0=2", "P.29.4.1.0=2"},
        {"PiaPortApply", [](RelayValuesLeftTest& t) -> TRelayPortDialog& { return *t.pia; }, ".29.4.1.0",
         "Get DSLAM PIA status failed.",
         [](RelayValuesLeftTest& t) {
             Choose(*t.pia->PortComboBox, QString("Port2(8/35)"));
             t.pia->ApplyButtonClick();
         },
         "P.29.2.1.3.2.4097=", nullptr, "",
         "P.29.2.1.3.2.4097=1 P.29.2.1.4.2.4097=2 P.29.2.1.5.2.4097=1 P.29.2.1.8.2.4097='' "
         "P.29.2.1.8.2.4097='0002-8-35'"},
        {"DraStatusApply", [](RelayValuesLeftTest& t) -> TRelayPortDialog& { return *t.dra; }, ".29.8.1.0",
         "Get DSLAM DRA status failed.", [](RelayValuesLeftTest& t) { t.dra->ApplyDRAStatusButtonClick(); },
         "P.29.8.1.0=",
         [](RelayValuesLeftTest& t) {
             for (QComboBox* combo :
                  {t.dra->DRAStatusComboBox, t.dra->EthernetPortComboBox, t.dra->VlanTranslationStatusComboBox})
                 Choose(*combo, 1);
             t.dra->ServerIPAddress->setText("10.0.0.5");
             t.dra->VLANIDEdit1->setText("20");
             t.dra->AgentIpAddress->setText("10.0.0.6");
         },
         "P.29.8.1.0=2 P.29.8.2.0=10.0.0.5 P.29.8.3.0=2 P.29.8.6.0=20 P.29.8.7.0=10.0.0.6 P.29.8.8.0=0",
         "P.29.8.1.0=2 P.29.8.2.0=10.0.0.1 P.29.8.3.0=1 P.29.8.6.0=10 P.29.8.7.0=10.0.0.2 P.29.8.8.0=0"},
        {"DraPortApply", [](RelayValuesLeftTest& t) -> TRelayPortDialog& { return *t.dra; }, ".29.8.1.0",
         "Get DSLAM DRA status failed.",
         [](RelayValuesLeftTest& t) {
             Choose(*t.dra->PortComboBox, QString("Port1(0/35)"));
             t.dra->ApplyButtonClick();
         },
         "P.29.5.1.3.1.4097=", nullptr, "",
         "P.29.5.1.3.1.4097=1 P.29.5.1.4.1.4097=1 P.29.5.1.5.1.4097=1 P.29.5.1.8.1.4097=''"},
    };
    return cases;
}

TEST_P(RelayAgentValuesLeft, SendNothingThatTheShowingLeft)
{
    const AgentCase& c = Cases()[static_cast<size_t>(std::get<0>(GetParam()))];
    const Mode mode = GetModes[std::get<1>(GetParam())];
    TRelayPortDialog& dialog = c.dialog(*this);
    const auto write = [&] { c.write(*this); };

    // A whole showing first: its values and rows stand for nothing once a later showing fails.
    Fresh();
    platform::ui::RunHandler([&] { dialog.FormShow(); });
    FailingGet([&] { dialog.FormShow(); }, Private(c.firstOid), mode, c.failure);
    Refused(write, c.failure);
    if (c.choose) {
        c.choose(*this);
        EXPECT_EQ(SentBy(write, c.head), c.chosenSent);
    }

    SCOPED_TRACE("a whole read");
    Fresh();
    platform::ui::RunHandler([&] { dialog.FormShow(); });
    EXPECT_EQ(SentBy(write, c.head), c.wholeSent);
}

INSTANTIATE_TEST_SUITE_P(Modes, RelayAgentValuesLeft,
                         ::testing::Combine(::testing::Range(0, 4), ::testing::Range(0, 3)), [](const auto& info) {
                             return std::string(RelayAgentValuesLeft::Cases()[static_cast<size_t>(
                                                                                  std::get<0>(info.param))]
                                                    .name) +
                                    "_" + read_failure::NameOf(GetModes[std::get<1>(info.param)]);
                         });

// The DHCP relay switch after a showing whose read failed: Apply sends neither the relay status
// nor the values left, on or off, until the operator sets what it sends (the status left
// included); a whole read writes what the device holds.
class DhcpRelaySwitchValuesLeft : public RelayValuesLeftTest, public ::testing::WithParamInterface<std::tuple<bool, int>> {
};

TEST_P(DhcpRelaySwitchValuesLeft, SendsNothingThatTheShowingLeft)
{
    const auto [relayOn, modeIndex] = GetParam();
    const auto device = [&, relayOn = relayOn] {
        Fresh();
        // The SNMP layer's defaults, which the showing reads with, as an earlier handler left them.
        platform::ui::RunHandler([] { screen::BeginDeviceHandler(); });
        if (!relayOn)
            return;
        agent->Mib().Set(Private2(".1.1.1.0"), snmp::AsnValue::MakeInteger(1));
        agent->Mib().Set(Private2(".1.1.3.0"), snmp::AsnValue::MakeOctets(std::string("\x0a\0\0\x09", 4), snmp::asn::IpAddress));
        agent->Mib().Set(Private2(".1.1.4.0"), snmp::AsnValue::MakeOctets(std::string("\x0a\0\0\x08", 4), snmp::asn::IpAddress));
    };
    const auto show = [&] { configuration->FormShow(); };
    const auto apply = [&] { configuration->ApplyBtnClick(); };
    const QString failure = "Get DHCP Relay information failed.";

    device();
    platform::ui::RunHandler(show);
    // Option 82 on since that showing: the box it left clear would switch it off.
    agent->Mib().Set(Private2(".1.1.2.0"), snmp::AsnValue::MakeInteger(1));
    // No connection check: the showing reads with the defaults as they stand.
    FailingGet(show, Private2(".1.1.1.0"), GetModes[modeIndex], failure, false);
    Refused(apply, failure);
    if (relayOn) {
        // The status chosen again (the controls are enabled by the choice), then the values typed.
        configuration->RadioButton2->click();
        configuration->RadioButton1->click();
        Refused(apply, failure);
        configuration->ServerIPAddress->setText("10.0.0.7");
        configuration->AgentIPAddress->setText("10.0.0.6");
        configuration->CircuitIDEdit->setText("c");
        Refused(apply, failure);
        configuration->CheckBox1->click();
        configuration->CheckBox1->click();
        EXPECT_EQ(SentBy(apply, "Q.1.1.1.0="),
                  "Q.1.1.1.0=1 Q.1.1.2.0=0 Q.1.1.3.0=10.0.0.7 Q.1.1.4.0=10.0.0.6 Q.1.1.5.0='c'");
    } else {
        configuration->RadioButton2->click();
        EXPECT_EQ(SentBy(apply, "Q.1.1.1.0="), "Q.1.1.1.0=0");
    }

    SCOPED_TRACE("a whole read");
    device();
    platform::ui::RunHandler(show);
    EXPECT_EQ(SentBy(apply, "Q.1.1.1.0="),
              relayOn ? "Q.1.1.1.0=1 Q.1.1.3.0=10.0.0.9 Q.1.1.4.0=10.0.0.8 Q.1.1.5.0='ipdslam-port-vpi-vci'"
                      : "Q.1.1.1.0=0");
}

INSTANTIATE_TEST_SUITE_P(Modes, DhcpRelaySwitchValuesLeft, ::testing::Combine(::testing::Bool(), ::testing::Range(0, 3)),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param) ? "RelayOn" : "RelayOff") + "_" +
                                    read_failure::NameOf(GetModes[std::get<1>(info.param)]);
                         });

// A first showing whose read failed shows no relay status and no circuit ID: Apply, the operator
// touching nothing, says that read's failure rather than blame the empty circuit ID on the
// operator; a circuit ID the operator emptied is theirs, and the check says so.
class DhcpRelayFirstShowingFailed : public RelayValuesLeftTest, public ::testing::WithParamInterface<int> {};

TEST_P(DhcpRelayFirstShowingFailed, ApplySaysTheReadsFailure)
{
    const auto show = [&] { configuration->FormShow(); };
    const auto apply = [&] { configuration->ApplyBtnClick(); };
    const QString failure = "Get DHCP Relay information failed.";
    Fresh();
    platform::ui::RunHandler([] { screen::BeginDeviceHandler(); });
    FailingGet(show, Private2(".1.1.1.0"), GetModes[GetParam()], failure, false);
    ASSERT_FALSE(configuration->RadioButton1->isChecked() || configuration->RadioButton2->isChecked());
    Refused(apply, failure);

    operator_acts::Type(*configuration->CircuitIDEdit, "c");
    configuration->CircuitIDEdit->clear();
    Refused(apply, "Circuit ID can't be empty.");
}

INSTANTIATE_TEST_SUITE_P(Modes, DhcpRelayFirstShowingFailed, ::testing::Range(0, 3),
                         [](const auto& info) { return std::string(read_failure::NameOf(GetModes[info.param])); });

// A remote ID whose read failed is emptied on the screen: Apply would write the empty text over
// the device's remote ID. It sends nothing until the operator types one.
class RemoteIdValueLeft : public RelayValuesLeftTest, public ::testing::WithParamInterface<int> {};

TEST_P(RemoteIdValueLeft, SendsNoRemoteIdThatAFailedReadEmptied)
{
    const auto refresh = [&] { configuration->RefreshBtn2Click(); };
    const auto apply = [&] { configuration->ApplyBtn2Click(); };
    const QString failure = "Get Port1(0/35)'s remote ID failed!";
    Fresh();
    agent->Mib().Set(Private2(".1.2.1.2.1"), snmp::AsnValue::MakeOctets("rid-1"));
    platform::ui::RunHandler([&] { configuration->TabSheet2Show(); });
    ASSERT_EQ(configuration->RemoteIDEdit->text(), "rid-1");
    FailingGet(refresh, Private2(".1.2.1.2.1"), GetModes[GetParam()], failure);
    EXPECT_EQ(configuration->RemoteIDEdit->text(), "");
    Refused(apply, failure);
    EXPECT_EQ(Octets(Private2(".1.2.1.2.1")), "rid-1");
    configuration->RemoteIDEdit->setText("typed");
    EXPECT_EQ(SentBy(apply, "Q.1.2.1.2.1="), "Q.1.2.1.2.1='typed'");

    SCOPED_TRACE("a whole read");
    platform::ui::RunHandler(refresh);
    EXPECT_EQ(SentBy(apply, "Q.1.2.1.2.1="), "Q.1.2.1.2.1='typed'");
}

INSTANTIATE_TEST_SUITE_P(Modes, RemoteIdValueLeft, ::testing::Range(0, 3),
                         [](const auto& info) { return std::string(read_failure::NameOf(GetModes[info.param])); });

// The remote ID page shown while the cache refresh failed: its Refresh reads the PVCs again and
// the first one's remote ID, once the device answers; while the cache still fails it offers no
// PVC and says so once, and again at Apply.
class RemoteIdPageWithoutCache : public RelayValuesLeftTest, public ::testing::WithParamInterface<int> {};

TEST_P(RemoteIdPageWithoutCache, OneRefreshReadsThePvcsAgain)
{
    const cache_break::Case broken = cache_break::BreakAt(GetParam());
    const auto show = [&] { configuration->TabSheet2Show(); };
    const auto refresh = [&] { configuration->RefreshBtn2Click(); };
    const auto apply = [&] { configuration->ApplyBtn2Click(); };
    Fresh();
    agent->Mib().Set(Private2(".1.2.1.2.1"), snmp::AsnValue::MakeOctets("rid-1"));
    platform::ui::RunHandler(show);
    BreakRefresh(broken, show);

    BreakRefresh(broken, refresh);
    EXPECT_EQ(configuration->RemoteIDComboBox->count(), 0);
    EXPECT_EQ(configuration->RemoteIDEdit->text(), "");
    Refused(apply, ReadFailed);

    Forget();
    platform::ui::RunHandler(refresh);
    EXPECT_TRUE(user.MessageTexts().isEmpty()) << user.MessageTexts().join(" | ").toStdString();
    EXPECT_EQ(configuration->RemoteIDComboBox->count(), 3);
    EXPECT_EQ(configuration->RemoteIDEdit->text(), "rid-1");
    EXPECT_EQ(SentBy(apply, "Q.1.2.1.2.1="), "Q.1.2.1.2.1='rid-1'");
}

// That showing read no remote ID: the one an earlier showing read is not sent, also once another
// dialog has read the cache whole again.
TEST_P(RemoteIdPageWithoutCache, NoRemoteIdAnEarlierShowingReadIsSent)
{
    const auto show = [&] { configuration->TabSheet2Show(); };
    Fresh();
    agent->Mib().Set(Private2(".1.2.1.2.1"), snmp::AsnValue::MakeOctets("rid-1"));
    platform::ui::RunHandler(show);
    // Another manager sets the remote ID since.
    agent->Mib().Set(Private2(".1.2.1.2.1"), snmp::AsnValue::MakeOctets("rid-2"));
    BreakRefresh(cache_break::BreakAt(GetParam()), show);
    platform::ui::RunHandler([] { ASSERT_TRUE(PreparePortPvcCacheForReading(PortPvcCache)); });
    Refused([&] { configuration->ApplyBtn2Click(); }, ReadFailed);
    EXPECT_EQ(Octets(Private2(".1.2.1.2.1")), "rid-2");
}

// A first showing whose cache read failed lists no PVC: Apply says that read's failure, where a
// device that has no PVC, read whole, leaves it silent.
TEST_P(RemoteIdPageWithoutCache, AFirstShowingListingNoPvcSaysTheReadsFailure)
{
    const auto show = [&] { configuration->TabSheet2Show(); };
    const auto apply = [&] { configuration->ApplyBtn2Click(); };
    Fresh();
    BreakRefresh(cache_break::BreakAt(GetParam()), show);
    ASSERT_EQ(configuration->RemoteIDComboBox->count(), 0);
    Refused(apply, ReadFailed);

    Give({});
    Forget();
    platform::ui::RunHandler(show);
    ASSERT_TRUE(user.MessageTexts().isEmpty()) << user.MessageTexts().join(" | ").toStdString();
    ASSERT_EQ(configuration->RemoteIDComboBox->count(), 0);
    Forget();
    platform::ui::RunHandler(apply);
    EXPECT_TRUE(Sets().empty()) << Sets().size() << " SETs";
    EXPECT_TRUE(user.MessageTexts().isEmpty()) << user.MessageTexts().join(" | ").toStdString();
}

INSTANTIATE_TEST_SUITE_P(Breaks, RemoteIdPageWithoutCache, cache_break::EveryBreak(), cache_break::BreakName);

// The relay profile's read stopped with a message of its own: Apply writes none of the fields it
// left and says that message, not another; a whole read writes the profile.
TEST_F(RelayValuesLeftTest, TheProfileFormWritesNothingAReadThatStoppedLeft)
{
    const snmp::Oid physAddress = devicesim::ParseOid(".1.3.6.1.2.1.2.2.1.6");
    const struct {
        const char* name;
        std::function<void()> fault;  // the device while the form reads; it answers again after
        QString failure;
    } cases[] = {
        {"no MAC address", [&] { SilenceGetsUnder(physAddress); }, "Get etherner manuf failed."},
        {"no profile, and its creation refused",
         [&] {
             agent->Mib().RemoveSubtree(devicesim::IaProfileEntry());
             RefuseSets(devicesim::IaProfileEntry());
         },
         "Create default IA profile failed."},
    };
    const auto show = [&] { profile->FormShow(); };
    const auto apply = [&] { profile->ApplyButtonClick(); };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Fresh();
        platform::ui::RunHandler(show);
        c.fault();
        Forget();
        platform::ui::RunHandler(show);
        EXPECT_EQ(user.MessageTexts(), QStringList{c.failure});
        Fresh();
        Refused(apply, c.failure);

        platform::ui::RunHandler(show);
        Forget();
        platform::ui::RunHandler(apply);
        ASSERT_EQ(Sets().size(), 1u);
        EXPECT_EQ(FirstOf(Sets()).bindings.size(), 9u);
    }
}

}  // namespace relay_values_left
