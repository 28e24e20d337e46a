// Agent ping through the system's ping tool, and the SNMP reply test.

#include <algorithm>

#include <QApplication>
#include <QTest>

#include "mainwindow/AgentInfo.h"
#include "mainwindow/AgentPing.h"
#include "platform/snmp/SnmpMgr.h"
#include "snmp/AgentState.h"
#include "snmp/Snmpunit.h"
#include "tests/platform_ui/DialogTestHarness.h"
#include "tools/devicesim/DeviceSim.h"

namespace {

class AgentPing : public DialogTest {
protected:
    void SetUp() override
    {
        DialogTest::SetUp();
        ResetAgents();
    }
    void TearDown() override
    {
        ResetAgents();
        DialogTest::TearDown();
    }
    // The agent list, the current agent and the SNMP layer's defaults, whatever ran before.
    static void ResetAgents()
    {
        AgentInfoList.Clear();
        SetCurrentAgent({});
        SetSnmpDefaultAgent({});
        snmp::SetAgentPort(161);
    }
};

TEST_F(AgentPing, WithoutASelectedRowItAsksForOneEvenWithACurrentAgent)
{
    SetCurrentAgent({"127.0.0.1", "public", "private"});
    EXPECT_EQ(PingSelectedAgent(-1, nullptr), nullptr);
    EXPECT_EQ(user.MessageTexts(), QStringList{"Please select an agent in agentlist"});
}

TEST_F(AgentPing, PingsTheSelectedRowsAgentNotTheCurrentOne)
{
    AgentInfoList.Append(std::make_shared<TAgentInfo>("127.0.0.9", "first", "public", "private"));
    AgentInfoList.Append(std::make_shared<TAgentInfo>("127.0.0.1", "second", "public", "private"));
    SetCurrentAgent({"127.0.0.9", "public", "private"});
    QPointer<TAgentPingWindow> window = PingSelectedAgent(1, nullptr);
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->Ping->program(), "ping");
    // "--" ends ping's options, so that no address can pass for one.
    EXPECT_EQ(window->Ping->arguments(), (QStringList{"--", "127.0.0.1"}));
    EXPECT_TRUE(user.MessageTexts().isEmpty());
    // Closed before the event loop runs: a shown window and a static application do not end
    // well together under the sanitizer at exit.
    delete window;
}

TEST_F(AgentPing, AnAddressThatIsNoDottedIpv4IsNeverHandedToPing)
{
    // Texts from the agent file reach the list unchecked here, as a damaged file could bring them.
    const char* addresses[] = {"-V", "-c1", "-f", "127.0.0.1 -c1", "localhost", "010.0.0.1", "0x7f.0.0.1",
                               "1.2.3", "", "127.0.0.1\n"};
    for (const char* address : addresses) {
        SCOPED_TRACE(address);
        user.Clear();
        AgentInfoList.Clear();
        AgentInfoList.Append(std::make_shared<TAgentInfo>(address, "file", "public", "private"));
        EXPECT_EQ(PingSelectedAgent(0, nullptr), nullptr);
        EXPECT_EQ(user.MessageTexts(), QStringList{"The agent's address is no IPv4 address: it is not pinged."});
    }
    const QWidgetList windows = QApplication::topLevelWidgets();
    EXPECT_TRUE(std::none_of(windows.begin(), windows.end(),
                             [](const QWidget* w) { return w->objectName() == "AgentPingWindow"; }));
}

TEST_F(AgentPing, OutputArrivesLiveAndClosingStopsThePing)
{
    auto* window = new TAgentPingWindow("127.0.0.1");
    QPointer<QProcess> ping = window->Ping;
    bool started = false;
    QObject::connect(ping, &QProcess::started, [&] { started = true; });
    // Where the system lets ping work, its lines, else its complaint: either way the tool's own
    // output, never ours about a ping that did not start.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !window->Output->toPlainText().isEmpty(); }, 60000));
    EXPECT_TRUE(started) << window->Output->toPlainText().toStdString();
    EXPECT_NE(ping->error(), QProcess::FailedToStart);
    EXPECT_FALSE(window->Output->toPlainText().contains("could not be started"));
    if (window->Output->toPlainText().contains("bytes from 127.0.0.1")) {
        EXPECT_EQ(ping->state(), QProcess::Running) << "ping goes on until the window closes";
    }
    window->close();  // deletes itself on close, and the ping with it
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(ping.isNull());
}

TEST_F(AgentPing, ReplyTestNamesTheAgentWhenItAnswersAndItsCommunitiesWhenNot)
{
    devicesim::Agent device("KWO_L_DC", "127.0.0.6");
    snmp::SetAgentPort(device.Port());
    SetCurrentAgent({"127.0.0.6", "public", "private"});
    ReplyTest();
    EXPECT_EQ(user.MessageTexts(), QStringList{"Ping IP-DSLAM in IP 127.0.0.6..................Reply Success!"});
    EXPECT_EQ(SnmpAgentIP(), "127.0.0.6");

    user.Clear();
    ExpectSilentAgent();
    devicesim::Faults silent;
    silent.noAnswer = true;
    device.SetFaults(silent);
    ReplyTest();
    const QStringList expected = {
        "Connection lost!",
        "Reply failed!\nThe IP-DSLAM desired to connect\nIP Address : 127.0.0.6\nRead only Community : public\n"
        "Read Write Community : private\nPlease check the IP , Community , Network Line and is IP-DSLAM under "
        "service.",
    };
    EXPECT_EQ(user.MessageTexts(), expected);
}

}  // namespace
