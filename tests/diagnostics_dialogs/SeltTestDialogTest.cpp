// The SELT test against the simulated device and its TFTP server: a run on a line that is down
// (the device's steps, the analysed loop and the charts), the refusal on a line that is up, a
// run that stays with its agent, a new run while a closed run's fetch still hangs, and a fetch
// or analysis that fails once.

#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>
#include <thread>

#include <QChart>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>

#include "dialogs/diagnostics/SELTTestDlg.h"
#include "dialogs/diagnostics/engine/Seltapi.h"
#include "platform/net/TftpTransfer.h"
#include "tests/ElementOf.h"
#include "tests/diagnostics_dialogs/DiagnosticsDialogTest.h"
#include "tests/snmp_ui/GlobalDialog.h"
#include "tools/devicesim/TftpServer.h"

namespace {

constexpr int32_t TestedPort = 2;  // 1-based

// The loop the dialog shows for the image of `port`'s line, as "<feet> feet(<metres>m)".
QString LoopLengthText(int32_t port)
{
    const std::string image = seltsim::MakeSeltImage(devicesim::SeltLoopOf(port));
    selt::SeltResultRecord expected;
    if (selt::AnalyzeSeltImageInto(reinterpret_cast<const uint8_t*>(image.data()),
                                   static_cast<uint16_t>(image.size()), {}, expected).rc != 0)
        return {};
    const auto feet = static_cast<uint32_t>(expected.LengthFeet);
    return QString("%1 feet(%2m)").arg(feet).arg(static_cast<uint32_t>(feet * 0.3048));
}

// Lets the server's held reads go after `deadline` of real time unless the test did first, and
// on every way out of the test, so that no fetch stays held behind a failed assertion.
class HoldDeadline {
public:
    HoldDeadline(devicesim::TftpServer& server, std::chrono::seconds deadline)
        : server_(server), thread_([this, deadline] {
              std::unique_lock lock(mutex_);
              expired_ = !doneChanged_.wait_for(lock, deadline, [this] { return done_; });
              server_.ReleaseReads();
          })
    {
    }
    ~HoldDeadline() { Release(); }
    HoldDeadline(const HoldDeadline&) = delete;
    HoldDeadline& operator=(const HoldDeadline&) = delete;

    void Release()
    {
        {
            std::lock_guard lock(mutex_);
            done_ = true;
        }
        doneChanged_.notify_all();
        if (thread_.joinable())
            thread_.join();
    }
    // True when the deadline, not the test, let the reads go.
    bool Expired()
    {
        std::lock_guard lock(mutex_);
        return expired_;
    }

private:
    devicesim::TftpServer& server_;
    std::mutex mutex_;
    std::condition_variable doneChanged_;
    bool done_ = false;
    bool expired_ = false;
    std::thread thread_;
};

class SeltTest : public DiagnosticsDialogTest {
protected:
    void SetUp() override
    {
        DiagnosticsDialogTest::SetUp();
        ASSERT_TRUE(folder.isValid());
        SetTftpPort(tftp.Port());
        ServeFrom(*agent);
        dialog->DataFilePath = folder.filePath("selt.dat");
        dialog->FormShow();
        dialog->PortSelectComboBox->setCurrentIndex(TestedPort - 1);
        SetLine(TestedPort, 2, 2);
        agent->ClearLog();
    }
    void TearDown() override
    {
        SetTftpPort(69);
        DiagnosticsDialogTest::TearDown();
    }

    void ServeFrom(devicesim::Agent& device)
    {
        devicesim::DiagnosticsModuleOf(device.Mib())->ServeFilesThrough(
            [this](const std::string& name, std::string contents) { tftp.PutFile(name, std::move(contents)); });
    }

    void RunToEnd()
    {
        dialog->SELTTestBtnClick();
        ASSERT_TRUE(dialog->Running());
        ASSERT_TRUE(RunUntil([this] { return !dialog->Running(); }));
    }

    // The values the device received for the tested line, in order: admin status and action.
    std::vector<std::string> LineSteps(const devicesim::Agent& device) const
    {
        const snmp::Oid admin = devicesim::ParseOid(".1.3.6.1.2.1.2.2.1.7." + std::to_string(Line(TestedPort)));
        const snmp::Oid action = Private(".2.10.1.1." + std::to_string(Line(TestedPort)));
        std::vector<std::string> steps;
        for (const auto& request : device.Log())
            if (request.pduType == snmp::pdu::SetRequest)
                for (const auto& binding : request.bindings)
                    steps.push_back((binding.name == admin ? "admin " : binding.name == action ? "action " : "other ") +
                                    std::to_string(binding.value.number));
        return steps;
    }

    QTemporaryDir folder;
    devicesim::TftpServer tftp{"127.0.0.1"};
    GlobalDialog<TSELTTestDialog> dialog{SELTTestDialog};
};

// The fetch of the result file is a network wait on the real clock; its patience is pinned here.
TEST_F(SeltTest, TheFetchPatienceIsPinned)
{
    EXPECT_EQ(SeltFetchPatienceMs, 10000);
}

// A tick every second moves the bar on by 3; a tick whose GET fails leaves the test running, and
// the first tick whose GET succeeds ends it.
TEST_F(SeltTest, EachSecondATickTheFirstAnsweredOneEndsTheTest)
{
    const snmp::Oid admin = devicesim::ParseOid(".1.3.6.1.2.1.2.2.1.7." + std::to_string(Line(TestedPort)));
    dialog->SELTTestBtnClick();
    ASSERT_TRUE(dialog->Running());
    SilenceGetsUnder(admin);
    Advance(std::chrono::milliseconds(999));
    EXPECT_EQ(dialog->TickCount, 0);
    for (int tick = 1; tick <= 3; ++tick) {
        Advance(std::chrono::milliseconds(1));
        EXPECT_EQ(dialog->TickCount, tick);
        EXPECT_EQ(dialog->SELTTestProgressBar->value(), 3 * tick);
        Advance(std::chrono::milliseconds(999));
        EXPECT_EQ(dialog->TickCount, tick);
    }
    EXPECT_EQ(LineSteps(*agent), (std::vector<std::string>{"admin 2", "action 4134", "admin 1"}));

    agent->SetFaults({});
    Advance(std::chrono::milliseconds(1));
    EXPECT_EQ(dialog->TickCount, 4);
    // The end steps ran once, at that tick.
    EXPECT_EQ(LineSteps(*agent),
              (std::vector<std::string>{"admin 2", "action 4134", "admin 1", "admin 2", "action 0"}));
    ASSERT_TRUE(RunUntil([this] { return !dialog->Running(); }));
    EXPECT_EQ(dialog->TickCount, 4);
    EXPECT_TRUE(user.MessageTexts().isEmpty()) << user.MessageTexts().join("|").toStdString();
}

TEST_F(SeltTest, TheResultChartsCarryTheirTitles)
{
    const struct {
        const chart::TChart* chart;
        const char* title;
    } charts[] = {{dialog->Chart1, "Inband Noise"},
                  {dialog->Chart2, "Termination Response"},
                  {dialog->Chart3, "DMT Margin vs Rate(UP)"},
                  {dialog->Chart4, "DMT Margin vs Rate(DOWN)"}};
    for (const auto& c : charts)
        EXPECT_TRUE(c.chart->chart()->title().startsWith(c.title)) << c.title;
    EXPECT_TRUE(dialog->Chart1->chart()->title().endsWith("Frequency Band"));
}

TEST_F(SeltTest, ARunOnALineThatIsDownShowsTheLoopOfTheDevicesImage)
{
    RunToEnd();

    EXPECT_TRUE(user.MessageTexts().isEmpty()) << user.MessageTexts().join("|").toStdString();
    // The port was down: the end steps leave it down.
    EXPECT_EQ(LineSteps(*agent),
              (std::vector<std::string>{"admin 2", "action 4134", "admin 1", "admin 2", "action 0"}));
    EXPECT_EQ(Module()->SeltRuns(), 1);

    const std::string image = seltsim::MakeSeltImage(devicesim::SeltLoopOf(TestedPort));
    selt::SeltResultRecord expected;
    ASSERT_EQ(selt::AnalyzeSeltImageInto(reinterpret_cast<const uint8_t*>(image.data()),
                                         static_cast<uint16_t>(image.size()), {}, expected).rc, 0);
    EXPECT_NEAR(expected.LengthFeet, devicesim::SeltLoopOf(TestedPort).lengthFeet, 500);
    EXPECT_EQ(dialog->Edit1->text(), LoopLengthText(TestedPort));
    EXPECT_EQ(dialog->Edit2->text(), "OPEN");
    EXPECT_EQ(dialog->Edit3->text(), "AWG26");
    EXPECT_EQ(dialog->Edit4->text(), QString::number(expected.UpstreamKbps) + " Kbps");
    EXPECT_EQ(dialog->Edit5->text(), QString::number(expected.DownstreamKbps) + " Kbps");

    ASSERT_EQ(dialog->Chart1->Points().size(), 256u);
    EXPECT_EQ(dialog->Chart1->Points()[10].value, expected.QlnCurve[10] / 10);
    ASSERT_EQ(dialog->Chart2->Points().size(), 180u);
    EXPECT_DOUBLE_EQ(dialog->Chart2->Points()[20].value, expected.EchoCurve[20] * 0.1);
    EXPECT_EQ(dialog->Chart2->Points()[20].label, "2000");
    ASSERT_EQ(dialog->Chart3->Points().size(), 20u);
    EXPECT_DOUBLE_EQ(dialog->Chart3->Points()[5].value, expected.UpstreamMarginCurve[5] * 0.1);
    ASSERT_EQ(dialog->Chart4->Points().size(), 300u);
    EXPECT_DOUBLE_EQ(dialog->Chart4->Points()[299].value, expected.DownstreamMarginCurve[299] * 0.1);
    EXPECT_EQ(dialog->Chart4->Points()[0].label, "0");
}

TEST_F(SeltTest, APortThatWasUpIsSetUpAgainAtTheEnd)
{
    SetLine(TestedPort, 1, 2);
    RunToEnd();
    EXPECT_EQ(LineSteps(*agent),
              (std::vector<std::string>{"admin 2", "action 4134", "admin 1", "admin 2", "action 0", "admin 1"}));
}

TEST_F(SeltTest, ALineThatIsUpIsRefusedAndNothingIsWritten)
{
    SetLine(TestedPort, 1, 1);
    dialog->SELTTestBtnClick();
    EXPECT_EQ(LastOf(user.MessageTexts()), "Port-2 is link up, please make it link down first.");
    EXPECT_FALSE(dialog->Running());
    EXPECT_TRUE(Sets().empty());
}

TEST_F(SeltTest, TheLinkCheckAsksTheSelectedAgentNotTheOneLeftAsDefault)
{
    // Another dialog left a different default agent behind; the selected one's line is up.
    SetLine(TestedPort, 1, 1);
    SetSnmpDefaultAgent({"127.0.0.9", "public", "private"});
    dialog->SELTTestBtnClick();
    EXPECT_EQ(LastOf(user.MessageTexts()), "Port-2 is link up, please make it link down first.");
    EXPECT_TRUE(Sets().empty());
}

TEST_F(SeltTest, ARunStaysWithTheAgentItStartedOnWhenAnotherIsSelected)
{
    devicesim::Agent other("KWO_L_DC", "127.0.0.2", agent->Port());
    dialog->SELTTestBtnClick();
    ASSERT_TRUE(dialog->Running());
    SetCurrentAgent({"127.0.0.2", "public", "private"});
    ASSERT_TRUE(RunUntil([this] { return !dialog->Running(); }));

    EXPECT_EQ(LineSteps(*agent),
              (std::vector<std::string>{"admin 2", "action 4134", "admin 1", "admin 2", "action 0"}));
    EXPECT_TRUE(LineSteps(other).empty());
    EXPECT_EQ(dialog->Edit2->text(), "OPEN");
}

// A run closed while the device stalls its fetch, then a run on another port: the new run's tick
// returns at once, while the old fetch still hangs, and the new run shows its own line's loop.
TEST_F(SeltTest, ANewRunDoesNotWaitForTheFetchOfARunClosedBeforeIt)
{
    constexpr int32_t NextPort = 5;
    ASSERT_NE(LoopLengthText(NextPort), LoopLengthText(TestedPort));
    // The held fetch may wait far beyond the deadline below: only the server lets it go.
    platform::SetTimeScale(10.0);
    SetLine(NextPort, 2, 2);
    tftp.HoldReads();
    HoldDeadline deadline(tftp, std::chrono::seconds(30));
    dialog->show();
    dialog->PortSelectComboBox->setCurrentIndex(TestedPort - 1);
    dialog->SELTTestBtnClick();
    ASSERT_TRUE(dialog->Running());
    ASSERT_TRUE(RunUntil([this] { return tftp.HeldReads() == 1; }));
    dialog->hide();  // Close
    ASSERT_FALSE(dialog->Running());

    dialog->show();
    dialog->PortSelectComboBox->setCurrentIndex(NextPort - 1);
    dialog->SELTTestBtnClick();
    ASSERT_TRUE(dialog->Running());
    Advance(std::chrono::milliseconds(1000));  // the tick that ends the test and starts the fetch
    EXPECT_FALSE(deadline.Expired()) << "the tick waited for the closed run's fetch";
    EXPECT_EQ(tftp.HeldReads(), 1);
    EXPECT_TRUE(dialog->Running());

    deadline.Release();
    ASSERT_TRUE(RunUntil([this] { return !dialog->Running(); }));
    EXPECT_TRUE(user.MessageTexts().isEmpty()) << user.MessageTexts().join("|").toStdString();
    EXPECT_EQ(dialog->Edit1->text(), LoopLengthText(NextPort));
    EXPECT_EQ(Module()->SeltRuns(), 2);
}

struct FetchFault {
    const char* name;
    std::function<void(devicesim::DiagnosticsModule&, devicesim::TftpServer&)> fault;
    const char* message;
};

class SeltFetchFaults : public SeltTest, public ::testing::WithParamInterface<FetchFault> {};

TEST_P(SeltFetchFaults, EndTheRunOnceWithAMessageAndShowNothingStale)
{
    RunToEnd();  // a good run first: its result must not stay on show
    ASSERT_EQ(dialog->Edit2->text(), "OPEN");
    tftp.RemoveFile(devicesim::SeltRawFileName);
    agent->ClearLog();
    user.Clear();
    GetParam().fault(*Module(), tftp);

    RunToEnd();
    EXPECT_EQ(user.MessageTexts(), QStringList{GetParam().message});
    EXPECT_EQ(LineSteps(*agent),
              (std::vector<std::string>{"admin 2", "action 4134", "admin 1", "admin 2", "action 0"}));
    for (QLineEdit* edit : {dialog->Edit1, dialog->Edit2, dialog->Edit3, dialog->Edit4, dialog->Edit5})
        EXPECT_EQ(edit->text(), "(No data)");
    EXPECT_TRUE(dialog->Chart1->Points().empty());
    EXPECT_TRUE(dialog->SELTTestBtn->isEnabled());
}

INSTANTIATE_TEST_SUITE_P(
    Faults, SeltFetchFaults,
    ::testing::Values(
        FetchFault{"MissingFile", [](auto& module, auto&) { module.LeaveNoSeltImage(true); }, "Open file selt.dat failed!"},
        FetchFault{"SilentServer", [](auto&, auto& server) { server.SetSilent(true); }, "Open file selt.dat failed!"},
        // Stopped once it passes the raw file's size, not kept until the transfer's time cap.
        FetchFault{"EndlessFile",
                   [](auto&, auto& server) { server.PutEndlessFile(devicesim::SeltRawFileName); },
                   "Open file selt.dat failed!"},
        FetchFault{"TruncatedImage", [](auto& module, auto&) { module.TruncateSeltImage(1000); }, "Analyse file selt.dat failed!"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SeltTest, ADoubleClickOnUpstreamShowsTheLoopTypeAndOpenDatAndASecondHidesThem)
{
    dialog->Label4DblClick();
    EXPECT_FALSE(dialog->RadioGroup1->isHidden());
    EXPECT_FALSE(dialog->Button1->isHidden());
    dialog->Label4DblClick();
    EXPECT_TRUE(dialog->RadioGroup1->isHidden());
    EXPECT_TRUE(dialog->Button1->isHidden());
}

TEST_F(SeltTest, OpenDatTellsTheByteCountAndShowsTheFilesLoop)
{
    const std::string image = seltsim::MakeSeltImage(devicesim::SeltLoopOf(5));
    QFile file(folder.filePath("loop.dat"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(image.data(), static_cast<qint64>(image.size()));
    file.close();
    user.ScriptFile(file.fileName());

    dialog->Button1Click();
    ASSERT_FALSE(user.MessageTexts().isEmpty());
    EXPECT_EQ(FirstOf(user.MessageTexts()), QString::number(image.size()));
    EXPECT_EQ(dialog->Edit2->text(), "OPEN");
    EXPECT_EQ(dialog->Chart2->Points().size(), 180u);
}

// The engine's result for mode 3 at the wide bandwidths is never usable: a length far beyond
// what it can measure, no termination, no gauge and no capacity.
class SeltUnusableResult : public SeltTest, public ::testing::WithParamInterface<uint8_t> {};

TEST_P(SeltUnusableResult, ShowsNoLengthAndNothingOfTheRunBefore)
{
    seltsim::SeltImageSpec spec = devicesim::SeltLoopOf(5);
    spec.mode = 3;
    spec.bandwidthCode = GetParam();
    const std::string image = seltsim::MakeSeltImage(spec);
    selt::SeltResultRecord expected;
    ASSERT_EQ(selt::AnalyzeSeltImageInto(reinterpret_cast<const uint8_t*>(image.data()),
                                         static_cast<uint16_t>(image.size()), {}, expected).rc, 0);
    ASSERT_EQ(expected.Gauge, 1);  // the engine's mark of a result that is no use
    ASSERT_GT(expected.LengthFeet, 10000);

    RunToEnd();  // a good run first: none of its texts may stay beside the unusable result
    ASSERT_EQ(dialog->Edit3->text(), "AWG26");
    QFile file(folder.filePath("unusable.dat"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(image.data(), static_cast<qint64>(image.size()));
    file.close();
    user.ScriptFile(file.fileName());

    dialog->Button1Click();
    EXPECT_EQ(dialog->Edit1->text(), "(No data)");
    EXPECT_EQ(dialog->Edit2->text(), "UNKNOWN");
    EXPECT_EQ(dialog->Edit3->text(), "(No data)");
    EXPECT_EQ(dialog->Edit4->text(), "0 Kbps");
    EXPECT_EQ(dialog->Edit5->text(), "0 Kbps");
}

// Trailer byte 1: the bandwidth in units of 256, with the flag of the device's plan.
INSTANTIATE_TEST_SUITE_P(WideBandwidths, SeltUnusableResult, ::testing::Values(uint8_t{0x84}, uint8_t{0x88}),
                         [](const auto& info) { return std::to_string((info.param & 0x3F) * 256); });

}  // namespace
