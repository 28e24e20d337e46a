// Remote CPE management against the simulated device and the CPEs behind its proxy: the
// proxy set-up on every port lacking the management PVC, the CPE's information and PVCs,
// commit, reboot and factory restore under the port's proxy community, the SNMP layer's
// default agent untouched on every path, and the pollers still addressing the device itself.

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTreeWidget>

#include "dialogs/system/RemoteCPEManagementDlg.h"
#include "platform/Time.h"
#include "snmp/Snmpunit.h"
#include "tests/system/AccessTableTest.h"
#include "tools/devicesim/ProxyModule.h"

namespace {

using snmp::AsnValue;

const snmp::Oid IfAdminStatus = devicesim::ParseOid(".1.3.6.1.2.1.2.2.1.7");
const snmp::Oid CpeVclRowStatus = devicesim::ParseOid(".1.3.6.1.2.1.37.1.7.1.13.140000");

class RemoteCpeTest : public AccessTableTest {
protected:
    void SetUp() override
    {
        AccessTableTest::SetUp();
        UseDevice("KWO_S_DC");  // 16 ports keep the set-up short
        proxy = devicesim::ProxyModuleOf(agent->Mib());
        ASSERT_NE(proxy, nullptr);
        dialog = std::make_unique<TRemoteCPEManagementDialog>();
        RemoteCPEManagementDialog = dialog.get();
        ManagementPvcMissing = 0;
    }
    void TearDown() override
    {
        RemoteCPEManagementDialog = nullptr;
        SetCpeProxyCommunityPrefix("lqz_");
        AccessTableTest::TearDown();
    }

    // The proxy set up on every port as an operator does it: enable, community, host, Apply.
    void SetUpProxy(const QString& host = "10.0.0.5")
    {
        proxy->SetSettings({"lqz_", std::chrono::milliseconds(60000)});
        dialog->FormShow();  // the CPEs cannot answer yet
        dialog->RemoteCPEManagementComboBox->setCurrentIndex(0);
        dialog->CPECommunityEdit->setText("cpe-secret");
        dialog->HostIPAddressEdit->setText(host);
        dialog->ApplyBtnClick();
        user.Clear();
        agent->ClearLog();
    }

    void ExpectDefaultsAreTheDevice()
    {
        const SnmpAgentTexts defaults = SnmpDefaultAgent();
        EXPECT_EQ(defaults.readCommunity, "public");
        EXPECT_EQ(defaults.writeCommunity, "private");
    }

    // Requests that reached the device under a community other than its own.
    std::vector<devicesim::ReceivedRequest> ProxyRequests() const
    {
        std::vector<devicesim::ReceivedRequest> requests;
        for (const auto& request : agent->Log())
            if (request.community != "public" && request.community != "private")
                requests.push_back(request);
        return requests;
    }

    snmp::Oid Cell(const snmp::Oid& column, std::initializer_list<uint32_t> index) const
    {
        snmp::Oid oid = column;
        oid.insert(oid.end(), index);
        return oid;
    }
    // The device's CPE community of DSL port n.
    snmp::Oid CommunityRow(int port) const
    {
        const std::string community = "lqz_" + std::to_string(port);
        snmp::Oid row = Private(".7.5.1.2");
        row.push_back(static_cast<uint32_t>(community.size()));
        for (unsigned char c : community)
            row.push_back(c);
        return row;
    }
    int64_t CpeNumber(int port, const snmp::Oid& oid) const
    {
        auto value = proxy->Cpe(port)->Get(oid);
        return value ? value->number : -1;
    }

    std::shared_ptr<devicesim::ProxyModule> proxy;
    std::unique_ptr<TRemoteCPEManagementDialog> dialog;
};

TEST_F(RemoteCpeTest, ShowingFindsNoManagementPvcAndTheCpeSilent)
{
    ExpectSilentAgent();  // the CPEs do not answer until the proxy is set up
    dialog->FormShow();
    EXPECT_EQ(ManagementPvcMissing, 1);
    EXPECT_EQ(dialog->CPEPortNumComboBox->count(), 16);
    EXPECT_EQ(dialog->CPEPortNumComboBox->currentText(), "Port-1");
    EXPECT_EQ(dialog->RemoteCPEManagementComboBox->currentText(), "Disable");
    EXPECT_EQ(dialog->HostIPAddressEdit->text(), "None");
    EXPECT_EQ(dialog->ShownProxyHost, "None");
    EXPECT_EQ(user.MessageTexts(), QStringList({"Get port-1 CPE's information failed!"}));
    EXPECT_TRUE(dialog->CPEInformationEdit1->text().isEmpty());
    ExpectDefaultsAreTheDevice();
}

TEST_F(RemoteCpeTest, ApplySetsUpEveryPortAndPutsItsInterfacesBackAsTheyWere)
{
    agent->Mib().Set(Cell(IfAdminStatus, {5 + 2}), AsnValue::MakeInteger(2));  // port 3's line is down
    std::vector<int64_t> linesBefore;
    for (uint32_t port = 1; port <= 16; ++port)
        linesBefore.push_back(Number(Cell(IfAdminStatus, {5 + port - 1})));
    SetUpProxy();
    EXPECT_TRUE(user.MessageTexts().isEmpty());
    for (uint32_t port = 1; port <= 16; ++port) {
        const uint32_t aal5 = 533 + port - 1;
        EXPECT_EQ(Number(Cell(Private(".1.5.1.2"), {aal5, 0})), 0) << port;
        EXPECT_EQ(Number(Cell(Private(".1.5.1.3"), {aal5, 0})), 16) << port;
        const std::string community = "lqz_" + std::to_string(port);
        snmp::Oid communityRow = Private(".7.5.1.2");
        communityRow.push_back(static_cast<uint32_t>(community.size()));
        for (unsigned char c : community)
            communityRow.push_back(c);
        EXPECT_EQ(Octets(communityRow), "cpe-secret") << port;
        const uint32_t line = 5 + port - 1;
        EXPECT_EQ(Number(Cell(IfAdminStatus, {line})), linesBefore[port - 1] == -1 ? 1 : linesBefore[port - 1])
            << port;
        EXPECT_EQ(Number(Cell(IfAdminStatus, {149 + port - 1})), 1) << port;
    }
    EXPECT_EQ(Number(Cell(IfAdminStatus, {5 + 2})), 2);
    EXPECT_EQ(Number(Private(".7.7.1.0")), 1);
    EXPECT_EQ(dialog->HostIPAddressEdit->text(), "10.0.0.5");
    EXPECT_EQ(dialog->CPECommunityEdit->text(), "cpe-secret");

    // The next showing finds every management PVC and reaches port 1's CPE.
    dialog->FormShow();
    EXPECT_EQ(ManagementPvcMissing, 0);
    EXPECT_EQ(dialog->SelectedCPECommunityEdit->text(), "cpe-secret");
    EXPECT_EQ(dialog->CPEInformationEdit1->text(), "cpe-port-1");
    EXPECT_EQ(dialog->CPEInformationEdit3->text(), "ADSL2+ 2.4.1");
    EXPECT_EQ(Rows(*dialog->PVCListView), QStringList({"8|35|llcmux"}));
    for (const auto& request : ProxyRequests())
        EXPECT_EQ(request.community, "lqz_1");
    ExpectDefaultsAreTheDevice();
}

// A port whose ATM interface is missing: reading the line and the ATM interface together fails,
// and the line must not be taken for up. Its state is read on its own.
TEST_F(RemoteCpeTest, ALineThatWasDownStaysDownWhenItsAtmInterfaceIsMissing)
{
    const uint32_t line3 = 5 + 2;
    const uint32_t atm3 = 149 + 2;
    agent->Mib().Set(Cell(IfAdminStatus, {line3}), AsnValue::MakeInteger(2));
    agent->Mib().Remove(Cell(IfAdminStatus, {atm3}));
    agent->Mib().Remove(Cell(Private(".1.2.1.1"), {atm3}));
    agent->Mib().Remove(Cell(Private(".1.2.1.10"), {atm3}));
    agent->Mib().Set(Cell(IfAdminStatus, {5}), AsnValue::MakeInteger(1));
    agent->Mib().Remove(Cell(IfAdminStatus, {149}));
    SetUpProxy();
    EXPECT_EQ(Number(Cell(IfAdminStatus, {line3})), 2);
    EXPECT_EQ(Number(Cell(IfAdminStatus, {5})), 1);  // an up line comes back up
}

// A CPE community that is not UTF-8 goes back byte for byte when the operator left it alone.
TEST_F(RemoteCpeTest, AnUnchangedCpeCommunityKeepsTheDevicesBytes)
{
    SetUpProxy();
    const std::string latin1 = "cpe-\xE9t\xE9";
    agent->Mib().Set(CommunityRow(1), AsnValue::MakeOctets(latin1));
    dialog->FormShow();
    dialog->ManagementPvcPresent.fill(1);
    dialog->ManagementPvcPresent[1] = 0;  // port 2 is set up again
    ManagementPvcMissing = 1;
    dialog->HostIPAddressEdit->setText("10.0.0.6");
    dialog->ApplyBtnClick();
    EXPECT_EQ(Octets(CommunityRow(2)), latin1);

    // Typed anew, it is sent as typed.
    dialog->CPECommunityEdit->setText("cpe-\u00e9");
    dialog->ApplyBtnClick();
    EXPECT_EQ(Octets(CommunityRow(2)), "cpe-\xC3\xA9");
}

TEST_F(RemoteCpeTest, ApplyReplacesTheHostOnlyWhenItChanged)
{
    SetUpProxy();
    // A port without its management PVC is set up again on the next Apply.
    dialog->ManagementPvcPresent.fill(1);
    dialog->ManagementPvcPresent[0] = 0;
    ManagementPvcMissing = 1;
    const snmp::Oid hostRowStatus = Private(".7.6.1.4");
    // (last address part, row status) of each host row SET.
    auto hostSets = [&] {
        std::vector<std::pair<uint32_t, int64_t>> hosts;
        for (const auto& set : Sets())
            for (const auto& binding : set.bindings)
                if (binding.name.size() > hostRowStatus.size() + 3 &&
                    std::equal(hostRowStatus.begin(), hostRowStatus.end(), binding.name.begin()))
                    hosts.emplace_back(binding.name[hostRowStatus.size() + 3], binding.value.number);
        return hosts;
    };
    dialog->ApplyBtnClick();
    EXPECT_TRUE(hostSets().empty());
    EXPECT_FALSE(Sets().empty());

    agent->ClearLog();
    dialog->HostIPAddressEdit->setText("10.0.0.6");
    dialog->ApplyBtnClick();
    EXPECT_EQ(hostSets(), (std::vector<std::pair<uint32_t, int64_t>>{{5, 6}, {6, 4}}));
    // Only port 1 was set up again; the first host row, which the dialog shows, is another port's.
    EXPECT_EQ(dialog->HostIPAddressEdit->text(), "10.0.0.5");
    EXPECT_TRUE(user.MessageTexts().isEmpty());

    // The host is written as the numbers its check read.
    agent->ClearLog();
    dialog->HostIPAddressEdit->setText("0x0A.0.0.07");
    dialog->ApplyBtnClick();
    EXPECT_EQ(hostSets(), (std::vector<std::pair<uint32_t, int64_t>>{{7, 4}}));
    EXPECT_TRUE(user.MessageTexts().isEmpty());
}

// The host and the CPE community are each the first row of a table: a read of it that the device
// refuses or leaves unanswered is no empty table, and the operator is told once.
TEST_F(RemoteCpeTest, AFirstRowReadThatFailsSaysSo)
{
    const struct {
        const char* name;
        snmp::Oid entry;
        int32_t status;
    } cases[] = {
        {"host, no answer", Private(".7.6.1"), snmp::error::NoError},
        {"host, genErr", Private(".7.6.1"), snmp::error::GenErr},
        {"community, no answer", Private(".7.5.1"), snmp::error::NoError},
        {"host, noSuchName: the device's view has none", Private(".7.6.1"), snmp::error::NoSuchName},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        devicesim::Faults faults;
        faults.walkBreak = devicesim::WalkBreak{c.entry, 0, c.status};
        agent->SetFaults(faults);
        ExpectSilentAgent();
        user.Clear();
        dialog->RefreshBtnClick();
        EXPECT_EQ(user.MessageTexts(), c.status == snmp::error::NoSuchName
                                           ? QStringList()
                                           : QStringList({"Get snmp information failed."}));
    }
}

TEST_F(RemoteCpeTest, HostAndCommunityChecksComeBeforeAnyRequest)
{
    const std::pair<const char*, const char*> cases[] = {
        {"", "Failed! IP Address is empty"},
        {"1.2.3", "Failed! IP Address is wrong"},
        {"1.2.3.4.5", "Failed. IP Address is wrong"},
        {"1.2.3.256", "Failed. IP Address is wrong"},
        {"1.2.34567", "Failed. IP Address is wrong"},
    };
    for (const auto& [host, message] : cases) {
        user.Clear();
        agent->ClearLog();
        dialog->HostIPAddressEdit->setText(host);
        dialog->ApplyBtnClick();
        EXPECT_EQ(user.MessageTexts(), QStringList({message})) << host;
        EXPECT_TRUE(agent->Log().empty()) << host;
    }
    user.Clear();
    dialog->HostIPAddressEdit->setText("10.0.0.5");
    dialog->CPECommunityEdit->clear();
    dialog->ApplyBtnClick();
    EXPECT_EQ(user.MessageTexts(), QStringList({"CPE Community is empty!"}));
}

TEST_F(RemoteCpeTest, CpePvcAddAndDeleteThroughTheProxy)
{
    SetUpProxy();
    dialog->FormShow();
    user.Clear();
    dialog->VPIEdit->setText("1");
    dialog->VCIEdit->setText("32");
    dialog->EncapTypeComboBox->setCurrentText("vcmux");
    dialog->AddBtnClick();
    EXPECT_TRUE(user.MessageTexts().isEmpty());
    EXPECT_EQ(Rows(*dialog->PVCListView), QStringList({"1|32|vcmux", "8|35|llcmux"}));
    EXPECT_EQ(CpeNumber(1, Cell(devicesim::ParseOid(std::string(devicesim::CpeMibRootText) + ".2.3.1.7.140000"),
                                {1, 32})),
              1);

    dialog->DeleteBtnClick();
    EXPECT_EQ(user.MessageTexts(), QStringList({"Please select a PVC first."}));

    user.Clear();
    Select(*dialog->PVCListView, "1");
    EXPECT_EQ(dialog->VCIEdit->text(), "32");
    dialog->DeleteBtnClick();
    EXPECT_TRUE(user.MessageTexts().isEmpty());
    EXPECT_EQ(Rows(*dialog->PVCListView), QStringList({"8|35|llcmux"}));
    ExpectDefaultsAreTheDevice();
}

TEST_F(RemoteCpeTest, TheSelectionFlagOutlivesTheListsRefill)
{
    SetUpProxy();
    dialog->FormShow();
    Select(*dialog->PVCListView, "8");
    dialog->RefreshBtn2Click();  // the list emptied and filled again
    EXPECT_EQ(dialog->CpePvcSelected, 1);
    user.Clear();
    agent->ClearLog();
    dialog->DeleteBtnClick();  // the PVC the edits name
    EXPECT_TRUE(user.MessageTexts().isEmpty());
    EXPECT_EQ(CpeNumber(1, Cell(CpeVclRowStatus, {8, 35})), -1);
    EXPECT_TRUE(Rows(*dialog->PVCListView).isEmpty());
    EXPECT_EQ(dialog->CpePvcSelected, 1);
}

TEST_F(RemoteCpeTest, LeavingASelectionClearsTheFlagAndShowsThePvcItLeft)
{
    SetUpProxy();
    dialog->FormShow();
    Select(*dialog->PVCListView, "8");
    dialog->VPIEdit->setText("9");
    dialog->PVCListView->clearSelection();
    EXPECT_EQ(dialog->CpePvcSelected, 0);
    EXPECT_EQ(dialog->VPIEdit->text(), "8");
    EXPECT_EQ(dialog->VCIEdit->text(), "35");
    user.Clear();
    agent->ClearLog();
    dialog->DeleteBtnClick();
    EXPECT_EQ(user.MessageTexts(), QStringList({"Please select a PVC first."}));
    EXPECT_TRUE(Sets().empty());
}

TEST_F(RemoteCpeTest, DeleteSendsThePvcTheEditsNameButNeverTheManagementPvc)
{
    SetUpProxy();
    dialog->FormShow();
    Select(*dialog->PVCListView, "8");
    struct Case {
        const char* vpi;
        const char* vci;
        QString message;
        size_t sets;
    };
    const Case cases[] = {
        {"0", "16", "The management PVC 0/16 can not be deleted.", 0},
        {"00", "016", "The management PVC 0/16 can not be deleted.", 0},
        {"256", "35", "Delete PVC failed!", 1},
        {"8", "65536", "Delete PVC failed!", 1},
        {"8", "3x", "'3x' is not a valid integer value", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.vpi) + "/" + c.vci);
        user.Clear();
        agent->ClearLog();
        dialog->VPIEdit->setText(c.vpi);
        dialog->VCIEdit->setText(c.vci);
        dialog->DeleteBtn->click();
        EXPECT_EQ(user.MessageTexts(), QStringList({c.message}));
        EXPECT_EQ(Sets().size(), c.sets);
    }
    EXPECT_EQ(CpeNumber(1, Cell(CpeVclRowStatus, {0, 16})), 1);
    EXPECT_EQ(CpeNumber(1, Cell(CpeVclRowStatus, {8, 35})), 1);
}

TEST_F(RemoteCpeTest, CommitRebootAndFactoryRestoreOfTheCpe)
{
    SetUpProxy();
    // The CPE's restart and the reboot's wait on a test clock.
    platform::TestClock clock;
    proxy->SetSettings({"lqz_", std::chrono::milliseconds(29500)});
    dialog->FormShow();
    dialog->VPIEdit->setText("1");
    dialog->VCIEdit->setText("32");
    dialog->AddBtnClick();
    user.ScriptAnswer(platform::ui::Answer::Yes);
    dialog->CommitBtnClick();
    dialog->VPIEdit->setText("2");
    dialog->VCIEdit->setText("40");
    dialog->AddBtnClick();
    EXPECT_EQ(dialog->PVCListView->topLevelItemCount(), 3);

    user.Clear();
    user.ScriptAnswer(platform::ui::Answer::Yes);
    dialog->RebootBtnClick();
    EXPECT_EQ(user.MessageTexts(),
              QStringList({"Are you sure you want to reboot port-1 CPE?\n\nAll configuration will be restored to "
                           "which follow the last committed configuration.",
                           "Reboot ok."}));
    // 30 one-second steps, then the CPE is asked for its name once.
    EXPECT_EQ(clock.Sleeps(), std::vector<int>(30, 1000));
    EXPECT_FALSE(dialog->ProgressBar2->isVisible());
    dialog->RefreshBtn2Click();
    EXPECT_EQ(Rows(*dialog->PVCListView), QStringList({"1|32|llcmux", "8|35|llcmux"}));

    user.Clear();
    user.ScriptAnswer(platform::ui::Answer::Yes);
    dialog->RestoreFactoryConfigBtnClick();
    EXPECT_EQ(user.MessageTexts().last(), "Restored to factory configuration now!");
    dialog->RefreshBtn2Click();
    EXPECT_EQ(Rows(*dialog->PVCListView), QStringList({"8|35|llcmux"}));
    ExpectDefaultsAreTheDevice();

    // No sends nothing.
    agent->ClearLog();
    user.ScriptAnswer(platform::ui::Answer::No);
    dialog->CommitBtnClick();
    EXPECT_TRUE(agent->Log().empty());
}

TEST_F(RemoteCpeTest, RefusedCommitIsReportedAndLeavesTheDefaults)
{
    SetUpProxy();
    dialog->FormShow();
    proxy->Cpe(1)->OnSet(devicesim::ParseOid(std::string(devicesim::CpeMibRootText) + ".2.1.2.0"),
                         [](devicesim::MibStore&, const snmp::Oid&, const AsnValue&, bool) { return snmp::error::GenErr; });
    user.Clear();
    user.ScriptAnswer(platform::ui::Answer::Yes);
    dialog->CommitBtnClick();
    EXPECT_EQ(user.MessageTexts().last(), "Set port-1 CPE commit failed!");
    ExpectDefaultsAreTheDevice();
}

// While a CPE reboots past the wait, the pollers' requests on the default agent still reach the
// device itself under its own community and are answered.
TEST_F(RemoteCpeTest, SilentRebootShowsNothingWhilePollersKeepAddressingTheDevice)
{
    SetUpProxy();
    dialog->FormShow();
    proxy->SetSettings({"lqz_", std::chrono::milliseconds(600000)});
    agent->ClearLog();

    std::atomic<bool> stop{false};
    std::atomic<int> answered{0};
    std::atomic<int> failed{0};
    std::thread poller([&] {
        while (!stop) {
            SNMPGet get;  // as the LED poller and the model detector ask
            get.AddOid(".1.3.6.1.2.1.1.2.0");
            (get.Get() == SnmpResultOk && get.Value(0).find("1300") != std::string::npos ? answered : failed)++;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    });
    user.Clear();
    user.ScriptAnswer(platform::ui::Answer::Yes);
    dialog->RebootBtnClick();
    stop = true;
    poller.join();

    EXPECT_EQ(user.MessageTexts().size(), 1);  // the question only
    EXPECT_GT(answered.load(), 0);
    EXPECT_EQ(failed.load(), 0);
    for (const auto& request : agent->Log()) {
        const bool toDevice = request.bindings.size() == 1 &&
                              request.bindings[0].name == devicesim::ParseOid(".1.3.6.1.2.1.1.2.0");
        if (toDevice) {
            EXPECT_EQ(request.community, "public");
        }
    }
    ExpectDefaultsAreTheDevice();
}

// The prefix is read from the agent file at start-up; the dialog's requests then use it.
TEST_F(RemoteCpeTest, TheProxyCommunityPrefixIsASetting)
{
    QTemporaryDir folder;
    const std::string agentFile = folder.filePath("kwo.INI").toStdString();
    auto readWith = [&](const std::string& contents) {
        QFile file(QString::fromStdString(agentFile));
        file.open(QIODevice::WriteOnly);
        file.write(contents.data(), static_cast<qint64>(contents.size()));
        file.close();
        SetCpeProxyCommunityPrefix("unset_");
        ReadCpeProxyCommunityPrefix(agentFile);
        return CpeProxyCommunity(7);
    };
    const std::pair<std::string, std::string> cases[] = {
        {"[AgentList]\r\nAgentCount=0\r\n", "lqz_7"},
        {"[RemoteCPE]\r\nProxyCommunityPrefix=\r\n", "lqz_7"},
        {"[RemoteCPE]\r\nProxyCommunityPrefix=a b_\r\n", "lqz_7"},
        {"[remotecpe]\r\nproxycommunityprefix = cpe_\r\n", "cpe_7"},
    };
    for (const auto& [contents, community] : cases)
        EXPECT_EQ(readWith(contents), community) << contents;

    proxy->SetSettings({"cpe_", std::chrono::milliseconds(1000)});
    dialog->FormShow();
    dialog->RemoteCPEManagementComboBox->setCurrentIndex(0);
    dialog->CPECommunityEdit->setText("cpe-secret");
    dialog->HostIPAddressEdit->setText("10.0.0.5");
    dialog->ApplyBtnClick();
    user.Clear();
    agent->ClearLog();
    dialog->RefreshBtn2Click();
    EXPECT_EQ(dialog->CPEInformationEdit1->text(), "cpe-port-1");
    ASSERT_FALSE(ProxyRequests().empty());
    EXPECT_EQ(ProxyRequests().front().community, "cpe_1");
}

// The device answers for a CPE only while the proxy holds for its port.
TEST_F(RemoteCpeTest, TheCpeAnswersOnlyWhileTheProxyHolds)
{
    SetUpProxy();
    ExpectSilentAgent();
    auto cpeName = [&](int port) {
        std::string value;
        SnmpGetValueFrom(".1.3.6.1.2.1.1.5.0", value, "127.0.0.1", "lqz_" + std::to_string(port));
        return value;
    };
    EXPECT_EQ(cpeName(1), "cpe-port-1");
    EXPECT_EQ(cpeName(2), "cpe-port-2");
    EXPECT_EQ(cpeName(17), "");  // no such port on this model

    agent->Mib().Set(Cell(IfAdminStatus, {149 + 1}), AsnValue::MakeInteger(2));  // port 2's ATM interface
    EXPECT_EQ(cpeName(2), "");
    EXPECT_EQ(cpeName(1), "cpe-port-1");

    agent->Mib().Set(Private(".7.7.1.0"), AsnValue::MakeInteger(2));  // proxy disabled
    EXPECT_EQ(cpeName(1), "");
}

}  // namespace
