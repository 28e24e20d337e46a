// The ping window stops as a console does: Escape or Ctrl+C closes it and ends the ping.

#include <csignal>
#include <cerrno>

#include <QPointer>
#include <QProcess>
#include <QTest>

#include "MainWindowFixture.h"
#include "mainwindow/AgentPing.h"

namespace {

TEST(AgentPingKeys, EscapeAndCtrlCCloseTheWindowAndEndThePing)
{
    TestApplication();
    const struct {
        const char* name;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
    } keys[] = {{"Escape", Qt::Key_Escape, Qt::NoModifier}, {"Ctrl+C", Qt::Key_C, Qt::ControlModifier}};
    for (const auto& key : keys) {
        SCOPED_TRACE(key.name);
        QPointer<TAgentPingWindow> window = new TAgentPingWindow("127.0.0.1");
        window->show();
        QProcess* ping = window->Ping;
        bool ended = false;
        QObject::connect(ping, &QProcess::finished, [&] { ended = true; });
        // Its first answer: ping runs and goes on.
        if (!WaitFor([&] { return window->Output->toPlainText().contains("bytes from 127.0.0.1") || ended; }) ||
            ended) {
            const std::string output = window->Output->toPlainText().toStdString();
            delete window;
            GTEST_SKIP() << "the system does not let ping answer here: " << output;
        }
        const qint64 pid = ping->processId();
        ASSERT_GT(pid, 0);
        // The operator's keys reach the output, which has the focus.
        QTest::keyClick(window->Output, key.key, key.modifiers);
        EXPECT_TRUE(ended);
        EXPECT_FALSE(window->isVisible());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(window.isNull());
        EXPECT_EQ(kill(static_cast<pid_t>(pid), 0), -1);
        EXPECT_EQ(errno, ESRCH);
        delete window;
    }
}

}  // namespace
