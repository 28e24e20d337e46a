// The system dialogs write nothing on the strength of a table read that failed: an add whose
// room was counted from the rows of such a walk sends nothing (the SNTP status is not switched
// off for it), and the CPE proxy's new host row is not made beside an old one that was never
// read. The form that logs in with a superuser offers no name of an earlier showing after a read
// that failed.

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <memory>
#include <string>

#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>

#include "dialogs/system/AccessTables.h"
#include "dialogs/system/AddSNTPServerIPDlg.h"
#include "dialogs/system/AddUserDlg.h"
#include "dialogs/system/LoadConfigurationDlg.h"
#include "dialogs/system/RemoteCPEManagementDlg.h"
#include "dialogs/system/RemoteDSLAMDlg.h"
#include "dialogs/system/SNTPProtocolConfigurationDlg.h"
#include "dialogs/system/TempThresholdDlg.h"
#include "dialogs/system/UserPasswordDlg.h"
#include "platform/ui/HandlerGuard.h"
#include "tests/ElementOf.h"
#include "tests/snmp_ui/GlobalDialog.h"
#include "tests/system/AccessTableTest.h"
#include "tests/snmp_ui/ReadFailureModes.h"

namespace {

using read_failure::Mode;
using snmp::AsnValue;

const QString ReadFailed = "Get snmp information failed.";

class WriteAfterFailedReadTest : public AccessTableTest {
protected:
    void TearDown() override
    {
        SntpServerCount = 0;
        SntpServerListRead = {};
        ManagementPvcMissing = 0;
        AccessTableTest::TearDown();
    }

    static snmp::Oid Cell(const std::string& column, std::initializer_list<uint32_t> head, const std::string& name = {})
    {
        return name.empty() ? Row(column, head) : Row(column, head, name);
    }
};

// Each handler that writes from what an earlier handler's walk left (the count it took, the row
// it found) against the four failed reads: no SET goes out and the read's failure is said; a
// whole read lets the write go.
TEST_F(WriteAfterFailedReadTest, NoSetGoesOutOnAReadThatFailed)
{
    struct Case {
        const char* name;
        snmp::Oid entry;               // the table whose walk fails
        std::function<void()> fill;    // rows on the device first
        std::function<void()> read;    // the handler that lists ...
        std::function<void()> write;   // ... and the one that writes from it
        bool writeChecksConnection;    // the write begins with the connection check
        bool firstRowOnly = false;     // the read takes the first row alone: a later step never comes
        const char* model = "KWO_L_DC";
    };

    GlobalDialog<TSNTPProtocolConfigurationDialog> sntp{SNTPProtocolConfigurationDialog};
    GlobalDialog<TAddSNTPServerIPDialog> addSntp{AddSNTPServerIPDialog};
    GlobalDialog<TUserPasswordDialog> users{UserPasswordDialog};
    GlobalDialog<TAddUserDialog> addUser{AddUserDialog};

    const auto twoSntpServersEnabled = [this] {
        for (uint32_t n : {1u, 2u}) {
            agent->Mib().Set(Cell(".11.3.1.3", {10, 0, 0, n}), AsnValue::MakeInteger(1), devicesim::Access::ReadOnly);
            agent->Mib().Set(Cell(".11.3.1.4", {10, 0, 0, n}), AsnValue::MakeInteger(1));
        }
        agent->Mib().Set(Private(".11.1.1.0"), AsnValue::MakeInteger(1));
    };
    // A proxy host and community for port 1; no port has its management PVC, so Apply sets
    // every port up and replaces the host.
    const auto proxyHost = [this] {
        agent->Mib().Set(Cell(".7.6.1.4", {10, 0, 0, 5}, "lqz_1"), AsnValue::MakeInteger(1));
        agent->Mib().Set(Cell(".7.5.1.2", {}, "lqz_1"), AsnValue::MakeOctets("cpe-secret"));
        agent->Mib().Set(Cell(".7.5.1.4", {}, "lqz_1"), AsnValue::MakeInteger(1));
    };
    std::unique_ptr<TRemoteCPEManagementDialog> cpe;
    const auto showCpe = [&] {
        cpe = std::make_unique<TRemoteCPEManagementDialog>();
        RemoteCPEManagementDialog = cpe.get();
        cpe->FormShow();
    };
    const auto cpeApply = [&] {
        cpe->HostIPAddressEdit->setText("10.0.0.6");
        cpe->CPECommunityEdit->setText("cpe-secret");
        cpe->ApplyBtnClick();
    };

    const Case cases[] = {
        // "Table is full" is known from the server count of the list.
        {"SNTP server Add, the status enabled", Private(".11.3.1"), twoSntpServersEnabled, [&] { sntp->FormShow(); },
         [&] {
             addSntp->SNTPServerIPEdit->setText("10.0.0.9");
             addSntp->AddButtonClick();
         },
         true},
        // Room for a second account is known from the account count of the list.
        {"user account Add", Private(".7.1.1"), [] {}, [&] { users->FormShow(); },
         [&] {
             user.ScriptModal([](QDialog& dialog) {
                 auto& adding = static_cast<TAddUserDialog&>(dialog);
                 adding.FormShow();
                 adding.AddUserEdit1->setText("ab");
                 adding.AddUserEdit2->setText("pw");
                 adding.AddBtnClick();
                 return static_cast<int>(QDialog::Rejected);
             });
             users->AddBtnClick();
         },
         false},
        // The proxy read is its host table's first row and its community table's.
        {"remote CPE Apply over the proxy host read", Private(".7.6.1"), proxyHost, showCpe, cpeApply, true, true,
         "KWO_S_DC"},
        {"remote CPE Apply over the proxy community read", Private(".7.5.1"), proxyHost, showCpe, cpeApply, true, true,
         "KWO_S_DC"},
    };

    for (const Case& c : cases) {
        for (const auto& [modeName, mode] : read_failure::Modes) {
            SCOPED_TRACE(std::string(c.name) + ", " + modeName);
            UseDevice(c.model);
            c.fill();
            ExpectSilentAgent();
            // A whole read first: nothing of it may stand once a later read fails.
            platform::ui::RunHandler(c.read);
            agent->SetFaults(read_failure::FaultsFor(mode, c.entry));
            Forget();
            platform::ui::RunHandler(c.read);
            // The first row alone is all such a read takes: one more row is no failed read.
            if (c.firstRowOnly && mode == Mode::NoAnswerAfterOneRow)
                continue;
            EXPECT_TRUE(user.MessageTexts().contains(read_failure::ReadWord(mode, ReadFailed)))
                << user.MessageTexts().join(" / ").toStdString();
            Forget();
            platform::ui::RunHandler(c.write);
            EXPECT_TRUE(Sets().empty()) << Sets().size() << " SETs";
            QStringList said = read_failure::CheckWords(mode, c.writeChecksConnection);
            said << ReadFailed;
            EXPECT_EQ(user.MessageTexts(), said);
        }
        SCOPED_TRACE(std::string(c.name) + ", a whole read");
        UseDevice(c.model);
        c.fill();
        ExpectSilentAgent();
        platform::ui::RunHandler(c.read);
        Forget();
        platform::ui::RunHandler(c.write);
        EXPECT_FALSE(Sets().empty());
        cpe.reset();
        RemoteCPEManagementDialog = nullptr;
    }
    cpe.reset();
    RemoteCPEManagementDialog = nullptr;
}

// A value a GET read once, written whole by a later handler: a threshold still at the "0" that a
// failed read left would go out beside the one the operator typed, and a remote DSLAM status that
// a failed read left unchosen would be written as nobody's choice. After such a read (the device
// answering again) Apply sends nothing and says the read failed; after a whole read it writes.
TEST_F(WriteAfterFailedReadTest, NoSetGoesOutFromWhatAFailedGetLeft)
{
    struct Case {
        const char* name;
        const char* model;
        snmp::Oid first;  // the first object of the GET that fails
        std::function<void()> read;
        std::function<void()> write;
        QString failure;
        // genErr answers every request: a walk that the handler makes before the GET meets it first.
        bool genErrReachesTheGet = true;
    };

    GlobalDialog<TTempThresholdDialog> temperature{TempThresholdDialog};
    GlobalDialog<TRemoteDSLAMDialog> remote{RemoteDSLAMDialog};

    const Case cases[] = {
        {"temperature thresholds, the local one typed", "KWO_VOVE_L_DC", Private2(".2.2.3.0"),
         [&] { temperature->RefreshBtnClick(); },
         [&] {
             temperature->LocalTempThreshold->setText("70");
             temperature->ApplyBtnClick();
         },
         "Get Temperature Thresholds failed!"},
        {"remote DSLAM status, none chosen", "KWO_VOVE_M_AC", Private2(".6.1.1.0"),
         [&] { remote->RefreshButtonClick(); }, [&] { remote->btnApplyClick(); }, "Get Status failed!", false},
    };

    for (const Case& c : cases) {
        for (const auto& [modeName, mode] : read_failure::Modes) {
            const auto faults = read_failure::GetFaultsFor(mode, c.first);
            if (!faults || (mode == Mode::GenErrAtFirstStep && !c.genErrReachesTheGet))
                continue;
            SCOPED_TRACE(std::string(c.name) + ", " + modeName);
            UseDevice(c.model);
            ExpectSilentAgent();
            platform::ui::RunHandler(c.read);  // a whole read first: nothing of it may stand
            agent->SetFaults(*faults);
            Forget();
            platform::ui::RunHandler(c.read);
            EXPECT_EQ(user.MessageTexts(), read_failure::GetCheckWords(mode) << c.failure);
            agent->SetFaults({});  // the device answers again
            Forget();
            platform::ui::RunHandler(c.write);
            EXPECT_TRUE(Sets().empty()) << Sets().size() << " SETs";
            EXPECT_EQ(user.MessageTexts(), QStringList{c.failure});
        }
        SCOPED_TRACE(std::string(c.name) + ", a whole read");
        UseDevice(c.model);
        platform::ui::RunHandler(c.read);
        Forget();
        platform::ui::RunHandler(c.write);
        EXPECT_EQ(Sets().size(), 1u);
        EXPECT_EQ(user.MessageTexts(), QStringList{"Set success."});
    }
}

// What the operator sets after such a read is theirs, whatever its value: a threshold typed as
// the "0" the failed read left, and the remote DSLAM status chosen, either way, after a status
// read that never succeeded.
TEST_F(WriteAfterFailedReadTest, TheOperatorsChoiceAfterAFailedGetGoesWhateverItsValue)
{
    // A dialog of its own for each case: no read of an earlier case has filled it.
    std::unique_ptr<GlobalDialog<TTempThresholdDialog>> temperatureDialog;
    std::unique_ptr<GlobalDialog<TRemoteDSLAMDialog>> remoteDialog;
    auto temperature = [&] { return temperatureDialog->get(); };
    auto remote = [&] { return remoteDialog->get(); };
    const std::string thresholds = ".1.3.6.1.4.1." + PrivateMibRoot2 + ".2.2.";
    const std::string status = ".1.3.6.1.4.1." + PrivateMibRoot2 + ".6.1.1.0";
    struct Case {
        const char* name;
        const char* model;
        snmp::Oid first;
        std::function<void()> read;
        std::function<void()> choose;  // what the operator does in the window
        std::function<void()> write;
        std::vector<std::string> sent;
    };
    auto typeZero = [](QLineEdit& edit) {
        edit.clear();
        edit.setText("0");
    };
    const Case cases[] = {
        {"both thresholds typed as 0", "KWO_VOVE_L_DC", Private2(".2.2.3.0"), [&] { temperature()->RefreshBtnClick(); },
         [&] {
             typeZero(*temperature()->LocalTempThreshold);
             typeZero(*temperature()->RemoteTempThreshold);
         },
         [&] { temperature()->ApplyBtnClick(); }, {thresholds + "5.0=0", thresholds + "6.0=0"}},
        {"remote DSLAM status Disable", "KWO_VOVE_M_AC", Private2(".6.1.1.0"), [&] { remote()->RefreshButtonClick(); },
         [&] { remote()->rbDisable->click(); }, [&] { remote()->btnApplyClick(); }, {status + "=0"}},
        {"remote DSLAM status Enable", "KWO_VOVE_M_AC", Private2(".6.1.1.0"), [&] { remote()->RefreshButtonClick(); },
         [&] { remote()->rbEnable->click(); }, [&] { remote()->btnApplyClick(); }, {status + "=1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UseDevice(c.model);
        remoteDialog.reset();
        temperatureDialog.reset();
        temperatureDialog = std::make_unique<GlobalDialog<TTempThresholdDialog>>(TempThresholdDialog);
        remoteDialog = std::make_unique<GlobalDialog<TRemoteDSLAMDialog>>(RemoteDSLAMDialog);
        SilenceGetsUnder(c.first);
        platform::ui::RunHandler(c.read);
        agent->SetFaults({});
        c.choose();
        Forget();
        platform::ui::RunHandler(c.write);
        const auto sets = SetItemTexts();
        ASSERT_EQ(sets.size(), 1u);
        EXPECT_EQ(FirstOf(sets), c.sent);
        EXPECT_EQ(user.MessageTexts(), QStringList{"Set success."});
    }
}

// The superusers the configuration load logs in with come from the user walk: a walk that failed
// offers none of an earlier showing, and Connect says the read failed rather than that the device
// has no superuser.
TEST_F(WriteAfterFailedReadTest, TheLoadFormOffersNoSuperuserOfAnEarlierShowing)
{
    GlobalDialog<TLoadConfigurationDialog> load{LoadConfigurationDialog};
    for (const auto& [modeName, mode] : read_failure::Modes) {
        SCOPED_TRACE(modeName);
        UseDevice("KWO_L_DC");
        ExpectSilentAgent();
        platform::ui::RunHandler([&] { load->FormShow(); });
        ASSERT_EQ(load->UsernameComboBox->count(), 1);
        EXPECT_EQ(load->UsernameComboBox->currentText(), "qorv");
        agent->SetFaults(read_failure::FaultsFor(mode, Private(".7.1.1")));
        Forget();
        platform::ui::RunHandler([&] { load->FormShow(); });
        EXPECT_EQ(load->UsernameComboBox->count(), 0);
        EXPECT_TRUE(user.MessageTexts().contains(read_failure::ReadWord(mode, ReadFailed)));
        Forget();
        platform::ui::RunHandler([&] { load->ConnectButtonClick(); });
        EXPECT_EQ(user.MessageTexts(), QStringList{ReadFailed});
    }
    UseDevice("KWO_L_DC");
    Forget();
    platform::ui::RunHandler([&] { load->FormShow(); });
    ASSERT_EQ(load->UsernameComboBox->count(), 1);
    load->UsernameComboBox->clear();
    platform::ui::RunHandler([&] { load->ConnectButtonClick(); });
    EXPECT_EQ(user.MessageTexts(), QStringList{"No superuser existed."});
}

}  // namespace
