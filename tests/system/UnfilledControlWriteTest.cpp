// The remote CPE proxy's Apply writes nothing that no read since the showing filled: the proxy
// status that a failed read left (the form's "Disable", or what an earlier showing read), and
// ports that a management PVC probe which told nothing took for lacking the PVC. The operator's
// own choice of the status goes out, the item the failed read left included; a whole read sends
// the status alone when every port has its PVC, and sets up a port the device lacks it on.
// The host and trap host add dialogs make no row with a community that a failed walk left.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include <QComboBox>
#include <QLineEdit>

#include "dialogs/system/AddHostIPAddressDlg.h"
#include "dialogs/system/AddTrapHostIPAddressDlg.h"
#include "dialogs/system/RemoteCPEManagementDlg.h"
#include "platform/ui/HandlerGuard.h"
#include "snmp/PortIndex.h"
#include "tests/ElementOf.h"
#include "tests/system/AccessTableTest.h"
#include "tests/snmp_ui/GlobalDialog.h"
#include "tests/snmp_ui/ReadFailureModes.h"

namespace unfilled_system {

using snmp::AsnValue;

struct Model {
    const char* name;
    int ports;
};

// Printed in a test's name.
void PrintTo(const Model& model, std::ostream* os) { *os << model.name; }

class RemoteCpeUnfilledTest : public AccessTableTest, public testing::WithParamInterface<Model> {
protected:
    void SetUp() override
    {
        AccessTableTest::SetUp();
        UseDevice(GetParam().name);
        ASSERT_EQ(PortCount(), GetParam().ports);
        ManagementPvcMissing = 0;
        // Every port carries its management PVC 0/16.
        for (int p = 0; p < PortCount(); ++p) {
            agent->Mib().Set(Probe(PvcVpiOid, p), AsnValue::MakeInteger(0));
            agent->Mib().Set(Probe(PvcVciOid, p), AsnValue::MakeInteger(16));
        }
        dialog = std::make_unique<TRemoteCPEManagementDialog>();
        RemoteCPEManagementDialog = dialog.get();
        ExpectSilentAgent();  // the CPEs behind the ports do not answer
    }
    void TearDown() override
    {
        RemoteCPEManagementDialog = nullptr;
        dialog.reset();
        ManagementPvcMissing = 0;
        AccessTableTest::TearDown();
    }

    // The VPI or VCI of port p's management PVC (p counted from 0).
    static snmp::Oid Probe(const std::string& column, int p)
    {
        return devicesim::ParseOid(column + PortManagementPvcIfIndexText(p) + ".0");
    }

    void Show() { platform::ui::RunHandler([&] { dialog->FormShow(); }); }
    // The operator's host and community, then Apply.
    void Apply()
    {
        dialog->HostIPAddressEdit->setText("10.0.0.5");
        dialog->CPECommunityEdit->setText("cpe-secret");
        Forget();
        platform::ui::RunHandler([&] { dialog->ApplyBtnClick(); });
    }
    void Choose(int item)
    {
        dialog->RemoteCPEManagementComboBox->setCurrentIndex(item);
        emit dialog->RemoteCPEManagementComboBox->activated(item);
    }
    // The one SET a whole read sends when every port has its PVC: the status.
    void ExpectTheStatusAlone(int status)
    {
        ASSERT_EQ(SetItemTexts().size(), 1u);
        EXPECT_EQ(FirstOf(SetItemTexts()),
                  std::vector<std::string>{OidToText(Private(".7.7.1.0")) + "=" + std::to_string(status)});
        EXPECT_EQ(Number(Private(".7.7.1.0")), status);
    }

    std::unique_ptr<TRemoteCPEManagementDialog> dialog;
};

const QString CpeSilent = "Get port-1 CPE's information failed!";

// The showing reads every port's PVC and the status the device holds: Apply sends that status
// alone, or the one the operator chose.
TEST_P(RemoteCpeUnfilledTest, AWholeReadSendsTheStatusAlone)
{
    agent->Mib().Set(Private(".7.7.1.0"), AsnValue::MakeInteger(1));
    Show();
    EXPECT_EQ(ManagementPvcMissing, 0);
    EXPECT_EQ(dialog->RemoteCPEManagementComboBox->currentText(), "Enable");
    Apply();
    ExpectTheStatusAlone(1);
    EXPECT_TRUE(user.MessageTexts().isEmpty()) << user.MessageTexts().join(" / ").toStdString();

    Choose(1);
    Apply();
    ExpectTheStatusAlone(2);
}

// A probe GET of one port that gets no answer says nothing of that port's PVC: Apply sets no
// port up from it (nine SETs for that port), and sends no status either.
TEST_P(RemoteCpeUnfilledTest, NoPortIsSetUpFromAProbeThatToldNothing)
{
    const int probed[] = {0, GetParam().ports - 1};
    for (const int p : probed) {
        SCOPED_TRACE("port " + std::to_string(p + 1));
        devicesim::Faults faults;
        faults.silentGetsUnder = Probe(PvcVpiOid, p);
        agent->SetFaults(faults);
        Forget();
        Show();
        EXPECT_EQ(user.MessageTexts(), QStringList{CpeSilent});
        agent->SetFaults({});  // the device answers again
        EXPECT_EQ(ManagementPvcMissing, 1);
        Apply();
        EXPECT_TRUE(Sets().empty()) << Sets().size() << " SETs";
        EXPECT_EQ(user.MessageTexts(), QStringList{"Get snmp information failed."});
        // The operator's choice of the status changes nothing of that.
        Choose(0);
        Apply();
        EXPECT_TRUE(Sets().empty()) << Sets().size() << " SETs";
        EXPECT_EQ(user.MessageTexts(), QStringList{"Get snmp information failed."});
    }
    // A probe that reaches every port again: the status alone.
    Show();
    EXPECT_EQ(ManagementPvcMissing, 0);
    Apply();
    ExpectTheStatusAlone(2);
}

// A port whose PVC the device does not have (noSuchName) lacks it: Apply sets that port up, the
// line taken down and up around the PVC, community and host rows, after the status.
TEST_P(RemoteCpeUnfilledTest, APortTheDeviceSaysLacksThePvcIsSetUp)
{
    const int p = GetParam().ports - 1;
    agent->Mib().Remove(Probe(PvcVpiOid, p));
    agent->Mib().Remove(Probe(PvcVciOid, p));
    Show();
    EXPECT_EQ(user.MessageTexts(), QStringList{CpeSilent});
    EXPECT_EQ(ManagementPvcMissing, 1);
    Apply();
    EXPECT_TRUE(user.MessageTexts().isEmpty()) << user.MessageTexts().join(" / ").toStdString();
    const std::string line = OidToText(devicesim::ParseOid(IfAdminStatusOid + PortIfIndexText(p)));
    const std::string atm = OidToText(devicesim::ParseOid(IfAdminStatusOid + PortAtmIfIndexText(p)));
    const auto sets = SetItemTexts();
    ASSERT_EQ(sets.size(), 9u);
    EXPECT_EQ(FirstOf(sets), std::vector<std::string>{OidToText(Private(".7.7.1.0")) + "=2"});
    EXPECT_EQ(ElementOf(sets, 1), std::vector<std::string>{line + "=2"});
    EXPECT_EQ(ElementOf(sets, sets.size() - 2), std::vector<std::string>{line + "=1"});
    EXPECT_EQ(LastOf(sets), std::vector<std::string>{atm + "=1"});
    EXPECT_EQ(Number(Probe(PvcVpiOid, p)), 0);
    EXPECT_EQ(Number(Probe(PvcVciOid, p)), 16);
}

// A status read that failed leaves the form's "Disable" or what an earlier showing read: Apply
// sends no status that nobody read or chose, and says the read failed. The operator's choice
// goes out, the item the failed read left included.
TEST_P(RemoteCpeUnfilledTest, NoStatusGoesOutThatAFailedReadLeft)
{
    using read_failure::Mode;
    for (const auto& [modeName, mode] : read_failure::Modes) {
        const auto faults = read_failure::GetFaultsFor(mode, Private(".7.7.1.0"));
        if (!faults)
            continue;
        SCOPED_TRACE(modeName);
        agent->Mib().Set(Private(".7.7.1.0"), AsnValue::MakeInteger(1));
        Show();  // a whole read first: its "Enable" may not stand once a later read fails
        ASSERT_EQ(dialog->RemoteCPEManagementComboBox->currentText(), "Enable");
        agent->SetFaults(*faults);
        Forget();
        Show();
        EXPECT_TRUE(user.MessageTexts().contains("Get snmp proxy config status failed."))
            << user.MessageTexts().join(" / ").toStdString();
        agent->SetFaults({});
        Apply();
        EXPECT_TRUE(Sets().empty()) << Sets().size() << " SETs";
        EXPECT_EQ(user.MessageTexts(), QStringList{"Get snmp proxy config status failed."});
        if (mode != Mode::NoAnswerAtFirstStep) {
            // The probe of that showing told nothing either: no port is set up from it.
            Choose(0);
            Apply();
            EXPECT_TRUE(Sets().empty()) << Sets().size() << " SETs";
            EXPECT_EQ(user.MessageTexts(), QStringList{"Get snmp information failed."});
            continue;
        }
        for (const int item : {0, 1}) {
            Choose(item);
            Apply();
            ExpectTheStatusAlone(item + 1);
            EXPECT_TRUE(user.MessageTexts().isEmpty()) << user.MessageTexts().join(" / ").toStdString();
            agent->SetFaults(*faults);  // the read fails again before the next choice
            Show();
            agent->SetFaults({});
        }
    }
}

// A refresh whose status read fails takes back the status the showing read: Apply sends none
// until the operator chooses one.
TEST_P(RemoteCpeUnfilledTest, ARefreshThatFailsTakesBackTheStatusTheShowingRead)
{
    agent->Mib().Set(Private(".7.7.1.0"), AsnValue::MakeInteger(1));
    Show();
    ASSERT_EQ(dialog->RemoteCPEManagementComboBox->currentText(), "Enable");
    SilenceGetsUnder(Private(".7.7.1.0"));
    Forget();
    platform::ui::RunHandler([&] { dialog->RefreshBtnClick(); });
    EXPECT_EQ(user.MessageTexts(), QStringList{"Get snmp proxy config status failed."});
    agent->SetFaults({});
    Apply();
    EXPECT_TRUE(Sets().empty()) << Sets().size() << " SETs";
    EXPECT_EQ(user.MessageTexts(), QStringList{"Get snmp proxy config status failed."});
    Choose(0);  // "Enable" chosen as it stands
    Apply();
    ExpectTheStatusAlone(1);
}

// The status of a dialog never shown with a device that answers: the form's own "Disable".
TEST_P(RemoteCpeUnfilledTest, TheFormsOwnStatusGoesOnlyAsTheOperatorsChoice)
{
    SilenceGetsUnder(Private(".7.7.1.0"));
    Show();
    agent->SetFaults({});
    ASSERT_EQ(dialog->RemoteCPEManagementComboBox->currentText(), "Disable");
    Apply();
    EXPECT_TRUE(Sets().empty()) << Sets().size() << " SETs";
    EXPECT_EQ(user.MessageTexts(), QStringList{"Get snmp proxy config status failed."});
    Choose(1);  // "Disable" chosen as it stands
    Apply();
    ExpectTheStatusAlone(2);
}

INSTANTIATE_TEST_SUITE_P(Models, RemoteCpeUnfilledTest,
                         testing::Values(Model{"KWO_S_DC", 16}, Model{"KWO_L_DC", 48}),
                         [](const testing::TestParamInfo<Model>& info) {
                             return std::to_string(info.param.ports) + "Ports";
                         });

// ---- The host and trap host add dialogs' community -------------------------------------------

class CommunityChoiceUnfilledTest : public AccessTableTest {
protected:
    struct AddForm {
        const char* name;
        std::function<void()> show;
        std::function<void()> add;  // the address (and port) typed, then Add
        std::function<QComboBox&()> combo;
        snmp::Oid created;  // the row Add makes with the first community listed, "public"
    };

    std::vector<AddForm> Forms()
    {
        return {
            {"host", [&] { addHost->FormShow(); },
             [&] {
                 addHost->AddHostIPAddressEdit->setText("10.1.1.7");
                 addHost->AddBtnClick();
             },
             [&]() -> QComboBox& { return *addHost->AddHostIPAddressComboBox; },
             Row(".7.10.1.3", {10, 1, 1, 7}, "public")},
            {"trap host", [&] { addTrap->FormShow(); },
             [&] {
                 addTrap->AddTrapHostIPAddressEdit1->setText("10.1.1.7");
                 addTrap->AddBtnClick();
             },
             [&]() -> QComboBox& { return *addTrap->AddTrapHostIPAddressComboBox; },
             Row(".7.12.1.3", {10, 1, 1, 7, 162})},
        };
    }

    GlobalDialog<TAddHostIPAddressDialog> addHost{AddHostIPAddressDialog};
    GlobalDialog<TAddTrapHostIPAddressDialog> addTrap{AddTrapHostIPAddressDialog};
};

// The community walk fails each way: what it left (none, or the first name it read, chosen by
// the form) is no community the operator chose, and Add makes no row with it. A name the
// operator picks from what was listed goes out.
TEST_F(CommunityChoiceUnfilledTest, NoRowIsMadeWithACommunityNobodyChose)
{
    for (const AddForm& form : Forms()) {
        for (const auto& [modeName, mode] : read_failure::Modes) {
            SCOPED_TRACE(std::string(form.name) + ", " + modeName);
            UseDevice("KWO_L_DC");
            ExpectSilentAgent();
            agent->SetFaults(read_failure::FaultsFor(mode, Private(".7.11.1")));
            Forget();
            platform::ui::RunHandler(form.show);
            EXPECT_EQ(user.MessageTexts(), QStringList{read_failure::ReadWord(mode, "Get snmp information failed.")});
            agent->SetFaults({});
            Forget();
            platform::ui::RunHandler(form.add);
            EXPECT_TRUE(Sets().empty()) << Sets().size() << " SETs";
            EXPECT_EQ(user.MessageTexts(), QStringList{"Get snmp information failed."});
            if (!read_failure::ListedARow(mode))
                continue;
            // The one name listed, chosen as it stands.
            QComboBox& combo = form.combo();
            ASSERT_EQ(combo.count(), 1);
            combo.setCurrentIndex(0);
            emit combo.activated(0);
            Forget();
            platform::ui::RunHandler(form.add);
            ASSERT_EQ(Sets().size(), 1u);
            EXPECT_EQ(FirstOf(Names(FirstOf(Sets()))), form.created);
        }
        // A whole walk: its first community, as the form chooses it, goes out.
        SCOPED_TRACE(std::string(form.name) + ", a whole read");
        UseDevice("KWO_L_DC");
        platform::ui::RunHandler(form.show);
        Forget();
        platform::ui::RunHandler(form.add);
        ASSERT_EQ(Sets().size(), 1u);
        EXPECT_EQ(FirstOf(Names(FirstOf(Sets()))), form.created);
    }
}

}  // namespace unfilled_system
