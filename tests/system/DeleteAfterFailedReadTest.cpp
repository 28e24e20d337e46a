// The system dialogs' Delete names a row of a list that a showing read: after a showing whose
// read of that list failed (the device answering again before Delete), the row the operator
// picks, or the one an earlier showing left picked, is not destroyed and the read's failure is
// said. After a whole read the row picked is destroyed as before.

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <QComboBox>
#include <QLineEdit>
#include <QTreeWidget>

#include "dialogs/system/AccessTables.h"
#include "dialogs/system/RemoteCPEManagementDlg.h"
#include "dialogs/system/SNMPCommunityConfigurationDlg.h"
#include "dialogs/system/SNMPHostConfigurationDlg.h"
#include "dialogs/system/SNMPTrapConfigurationDlg.h"
#include "dialogs/system/SNTPProtocolConfigurationDlg.h"
#include "dialogs/system/UserPasswordDlg.h"
#include "platform/ui/HandlerGuard.h"
#include "snmp/SharedOids.h"
#include "tests/ElementOf.h"
#include "tests/snmp_ui/GlobalDialog.h"
#include "tests/snmp_ui/ReadFailureModes.h"
#include "tests/system/AccessTableTest.h"
#include "tools/devicesim/ProxyModule.h"

namespace {

using read_failure::Mode;
using snmp::AsnValue;

const QString ReadFailed = "Get snmp information failed.";

class DeleteAfterFailedReadTest : public AccessTableTest {
protected:
    void TearDown() override
    {
        SntpServerCount = 0;
        SntpServerListRead = {};
        ManagementPvcMissing = 0;
        RemoteCPEManagementDialog = nullptr;
        cpe.reset();
        AccessTableTest::TearDown();
    }

    // The operator picks the row captioned `caption`, else the first the list shows (none when
    // it shows none).
    static void PickRow(QTreeWidget& list, const QString& caption)
    {
        const auto found = list.findItems(caption, Qt::MatchExactly, 0);
        QTreeWidgetItem* item = !found.isEmpty() ? found.first() : list.topLevelItem(0);
        if (item == nullptr)
            return;
        list.setCurrentItem(item);
        item->setSelected(true);
    }

    // A dialog's whole showing with a row picked, a showing whose read fails `mode`'s way, the
    // device answering again, then Delete: no SET and the read's failure. A whole showing then
    // lets the same Delete destroy the row.
    struct Case {
        const char* name;
        snmp::Oid entry;                // the table whose walk fails
        std::function<void()> fill;     // rows on the device first
        std::function<void()> show;     // the showing that lists the rows
        std::function<void()> pick;     // the operator picks the row to delete
        std::function<void()> remove;   // Delete
        std::vector<std::string> sent;  // what a Delete after a whole read sends ...
        QStringList told;               // ... and says
        const char* model = "KWO_L_DC";
        QString failure = ReadFailed;   // what Delete says after the failed showing
    };

    void Run(const Case& c)
    {
        for (const auto& [modeName, mode] : read_failure::Modes) {
            SCOPED_TRACE(std::string(c.name) + ", " + modeName);
            UseDevice(c.model);
            c.fill();
            ExpectSilentAgent();
            platform::ui::RunHandler(c.show);
            c.pick();
            agent->SetFaults(read_failure::FaultsFor(mode, c.entry));
            Forget();
            platform::ui::RunHandler(c.show);
            EXPECT_TRUE(user.MessageTexts().contains(read_failure::ReadWord(mode, c.failure)))
                << user.MessageTexts().join(" / ").toStdString();
            agent->SetFaults({});  // the device answers again
            c.pick();
            Forget();
            platform::ui::RunHandler(c.remove);
            EXPECT_EQ(SetItemTexts(), std::vector<std::vector<std::string>>{});
            EXPECT_EQ(user.MessageTexts(), QStringList{c.failure});
        }
        SCOPED_TRACE(std::string(c.name) + ", a whole read");
        UseDevice(c.model);
        c.fill();
        platform::ui::RunHandler(c.show);
        c.pick();
        Forget();
        platform::ui::RunHandler(c.remove);
        ASSERT_EQ(SetItemTexts().size(), 1u);
        EXPECT_EQ(FirstOf(SetItemTexts()), c.sent);
        EXPECT_EQ(user.MessageTexts(), c.told);
    }

    static std::string RowText(const std::string& column, const std::string& index)
    {
        return ".1.3.6.1.4.1." + PrivateMibRoot + column + "." + index;
    }

    std::unique_ptr<TRemoteCPEManagementDialog> cpe;
};

TEST_F(DeleteAfterFailedReadTest, ARowOfAListThatFailedIsNotDestroyed)
{
    GlobalDialog<TSNMPCommunityConfigurationDialog> communities{SNMPCommunityConfigurationDialog};
    GlobalDialog<TSNMPHostConfigurationDialog> hosts{SNMPHostConfigurationDialog};
    GlobalDialog<TSNMPTrapConfigurationDialog> traps{SNMPTrapConfigurationDialog};
    GlobalDialog<TSNTPProtocolConfigurationDialog> sntp{SNTPProtocolConfigurationDialog};
    GlobalDialog<TUserPasswordDialog> users{UserPasswordDialog};

    const auto hostRow = [this] {
        agent->Mib().Set(Row(".7.10.1.3", {10, 0, 0, 7}, "public"), AsnValue::MakeInteger(1));
    };
    const auto twoServers = [this] {
        for (uint32_t n : {1u, 2u}) {
            agent->Mib().Set(Row(".11.3.1.3", {10, 0, 0, n}), AsnValue::MakeInteger(1), devicesim::Access::ReadOnly);
            agent->Mib().Set(Row(".11.3.1.4", {10, 0, 0, n}), AsnValue::MakeInteger(1));
        }
    };
    // "ab" is walked before the default account.
    const auto secondAccount = [this] {
        for (const auto& [column, value] : {std::pair{2u, AsnValue::MakeOctets("pw")},
                                            std::pair{3u, AsnValue::MakeInteger(2)},
                                            std::pair{4u, AsnValue::MakeInteger(1)}})
            agent->Mib().Set(Row(".7.1.1." + std::to_string(column), {97, 98}), value);
    };

    const Case cases[] = {
        {"community", Private(".7.11.1"), [] {}, [&] { communities->FormShow(); },
         [&] { PickRow(*communities->SNMPCommunityListView, "private"); }, [&] { communities->DeleteBtnClick(); },
         {RowText(".7.11.1.3", "7.112.114.105.118.97.116.101") + "=6"}, {}},
        {"manager host", Private(".7.10.1"), hostRow, [&] { hosts->FormShow(); },
         [&] { PickRow(*hosts->SNMPHostListView, "10.0.0.7"); }, [&] { hosts->DeleteBtnClick(); },
         {RowText(".7.10.1.3", "10.0.0.7.6.112.117.98.108.105.99") + "=6"}, {}},
        {"trap host", Private(".7.12.1"), [] {}, [&] { traps->FormShow(); },
         [&] { PickRow(*traps->SNMPTrapListView, "192.168.1.10"); }, [&] { traps->DeleteBtnClick(); },
         {RowText(".7.12.1.6", "192.168.1.10.162") + "=6"}, {}},
        {"SNTP server", Private(".11.3.1"), twoServers, [&] { sntp->FormShow(); },
         [&] { PickRow(*sntp->SNTPProtocolConfigurationListView, "10.0.0.2"); }, [&] { sntp->DeleteButtonClick(); },
         {RowText(".11.3.1.4", "10.0.0.2") + "=6"}, {}},
        {"user account", Private(".7.1.1"), secondAccount, [&] { users->FormShow(); },
         [&] {
             if (users->UserNameComboBox->findText("ab") >= 0)
                 users->UserNameComboBox->setCurrentIndex(users->UserNameComboBox->findText("ab"));
         },
         [&] { users->DeleteBtnClick(); }, {RowText(".7.1.1.4", "97.98") + "=6"}, {"Delete user success."}},
    };
    for (const Case& c : cases)
        Run(c);
}

// Another manager adds a row whose index holds no whole name, walked after the row picked: the
// re-showing's walk stops there, the rows before it listed. The row picked again is not
// destroyed, as that walk never reached the table's end.
TEST_F(DeleteAfterFailedReadTest, ARowListedBeforeAnUnreadableIndexIsNotDestroyed)
{
    GlobalDialog<TSNMPCommunityConfigurationDialog> communities{SNMPCommunityConfigurationDialog};
    GlobalDialog<TSNMPHostConfigurationDialog> hosts{SNMPHostConfigurationDialog};
    const struct {
        const char* name;
        std::function<void()> fill;
        std::function<void()> show;
        std::function<QTreeWidget&()> list;
        QString picked;
        snmp::Oid unreadable;  // the other manager's row: its name claims 9 characters, holds 1
        std::function<void()> remove;
    } cases[] = {
        {"community", [] {}, [&] { communities->FormShow(); },
         [&]() -> QTreeWidget& { return *communities->SNMPCommunityListView; }, "private",
         Row(".7.11.1.2", {9, 'x'}), [&] { communities->DeleteBtnClick(); }},
        {"manager host",
         [this] { agent->Mib().Set(Row(".7.10.1.3", {10, 0, 0, 7}, "public"), AsnValue::MakeInteger(1)); },
         [&] { hosts->FormShow(); }, [&]() -> QTreeWidget& { return *hosts->SNMPHostListView; }, "10.0.0.7",
         Row(".7.10.1.3", {10, 0, 0, 8, 9, 'p'}), [&] { hosts->DeleteBtnClick(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        UseDevice("KWO_L_DC");
        c.fill();
        platform::ui::RunHandler(c.show);
        Select(c.list(), c.picked);
        agent->Mib().Set(c.unreadable, AsnValue::MakeInteger(1));
        Forget();
        platform::ui::RunHandler(c.show);
        EXPECT_EQ(user.MessageTexts(), QStringList{ReadFailed});
        Select(c.list(), c.picked);
        Forget();
        platform::ui::RunHandler(c.remove);
        EXPECT_TRUE(Sets().empty()) << Sets().size() << " SETs";
        EXPECT_EQ(user.MessageTexts(), QStringList{ReadFailed});
    }
}

// The SNTP list is read after the status: a showing whose status read fails leaves the list of
// the showing before, and none of its servers is destroyed.
TEST_F(DeleteAfterFailedReadTest, AnSntpServerOfTheShowingBeforeIsNotDestroyed)
{
    GlobalDialog<TSNTPProtocolConfigurationDialog> sntp{SNTPProtocolConfigurationDialog};
    for (const auto& [modeName, mode] : read_failure::Modes) {
        const auto faults = read_failure::GetFaultsFor(mode, devicesim::ParseOid(SntpStatusOid));
        if (!faults)
            continue;
        SCOPED_TRACE(modeName);
        UseDevice("KWO_L_DC");
        agent->Mib().Set(Row(".11.3.1.3", {10, 0, 0, 1}), AsnValue::MakeInteger(1), devicesim::Access::ReadOnly);
        agent->Mib().Set(Row(".11.3.1.4", {10, 0, 0, 1}), AsnValue::MakeInteger(1));
        ExpectSilentAgent();
        platform::ui::RunHandler([&] { sntp->FormShow(); });
        Select(*sntp->SNTPProtocolConfigurationListView, "10.0.0.1");
        agent->SetFaults(*faults);
        Forget();
        platform::ui::RunHandler([&] { sntp->FormShow(); });
        EXPECT_EQ(user.MessageTexts(), read_failure::GetCheckWords(mode) << "Get SNTP protocol status failed.");
        ASSERT_EQ(Rows(*sntp->SNTPProtocolConfigurationListView), QStringList{"10.0.0.1|Enable"});
        agent->SetFaults({});
        Forget();
        platform::ui::RunHandler([&] { sntp->DeleteButtonClick(); });
        EXPECT_TRUE(Sets().empty()) << Sets().size() << " SETs";
        EXPECT_EQ(user.MessageTexts(), QStringList{ReadFailed});
    }
}

// A CPE's PVC list is walked through the proxy on every showing; the edits keep the PVC picked
// at the showing before, and Delete sends none of it after a walk that failed.
TEST_F(DeleteAfterFailedReadTest, ACpePvcOfTheShowingBeforeIsNotDestroyed)
{
    const std::string cpePvcs = std::string(devicesim::CpeMibRootText) + ".2.3.1";
    const auto showCpe = [&] {
        if (!cpe) {
            cpe = std::make_unique<TRemoteCPEManagementDialog>();
            RemoteCPEManagementDialog = cpe.get();
        }
        cpe->FormShow();
    };
    // The proxy set up on every port, as the operator does it; the CPEs answer after it.
    const auto setUpProxy = [&] {
        cpe.reset();
        devicesim::ProxyModuleOf(agent->Mib())->SetSettings({"lqz_", std::chrono::milliseconds(60000)});
        showCpe();
        cpe->RemoteCPEManagementComboBox->setCurrentIndex(0);
        cpe->CPECommunityEdit->setText("cpe-secret");
        cpe->HostIPAddressEdit->setText("10.0.0.5");
        cpe->ApplyBtnClick();
    };
    const Case c{"CPE PVC", devicesim::ParseOid(cpePvcs), setUpProxy, showCpe,
                 [&] { PickRow(*cpe->PVCListView, "8"); }, [&] { cpe->DeleteBtnClick(); },
                 {".1.3.6.1.2.1.37.1.7.1.13.140000.8.35=6"}, {}, "KWO_S_DC"};
    Run(c);

    // A CPE that answers neither its information nor its PVC walk: Delete says what the showing
    // said of it.
    SCOPED_TRACE("the CPE silent");
    UseDevice("KWO_S_DC");
    setUpProxy();
    showCpe();
    c.pick();
    devicesim::Faults silentCpe;
    silentCpe.silentGetsUnder = devicesim::ParseOid(SysNameOid);
    silentCpe.walkBreak = devicesim::WalkBreak{devicesim::ParseOid(cpePvcs), 0, snmp::error::NoError};
    agent->SetFaults(silentCpe);
    ExpectSilentAgent();
    Forget();
    platform::ui::RunHandler(showCpe);
    EXPECT_EQ(user.MessageTexts(), QStringList{"Get port-1 CPE's information failed!"});
    agent->SetFaults({});
    Forget();
    platform::ui::RunHandler(c.remove);
    EXPECT_TRUE(Sets().empty()) << Sets().size() << " SETs";
    EXPECT_EQ(user.MessageTexts(), QStringList{"Get port-1 CPE's information failed!"});
}

}  // namespace
