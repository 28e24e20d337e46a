// The ping window stops as a console does: Escape or Ctrl+C closes it and ends the ping. What
// the operator selects in its output stays selected while replies come, and copies with the
// key its context menu names.

#include <csignal>
#include <cerrno>

#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QFile>
#include <QMenu>
#include <QPointer>
#include <QProcess>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>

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

// A "ping" first on the search path (tests/standins/EchoPing.cpp) that prints each line the
// test hands it, when the test hands it: replies arrive as the test decides, through the same
// pipe as the tool's.
class ScriptedPing : public ::testing::Test {
protected:
    void SetUp() override
    {
        TestApplication();
        ASSERT_TRUE(folder.isValid());
        ASSERT_TRUE(QFile::link(KWO_BINARY_DIR "/tests/kwo_echo_ping", folder.filePath("ping")));
        path = qgetenv("PATH");
        qputenv("PATH", QFile::encodeName(folder.path()) + ":" + path);
        window = new TAgentPingWindow("127.0.0.1");
        window->show();
        ASSERT_TRUE(window->Ping->waitForStarted(60000)) << window->Output->toPlainText().toStdString();
    }

    void TearDown() override
    {
        delete window;
        qputenv("PATH", path);
    }

    // Reply lines `first` to `last`, as the tool prints them, once they are on the screen.
    void Reply(int first, int last)
    {
        QByteArray lines;
        for (int seq = first; seq <= last; ++seq)
            lines += ReplyLine(seq).toLatin1() + "\n";
        window->Ping->write(lines);
        ASSERT_TRUE(WaitFor([&] { return window->Output->toPlainText().contains(ReplyLine(last)); }));
    }

    static QString ReplyLine(int seq)
    {
        return QString("64 bytes from 127.0.0.1: icmp_seq=%1 ttl=64 time=0.0%2 ms").arg(seq).arg(seq % 10);
    }

    QTemporaryDir folder;
    QByteArray path;
    QPointer<TAgentPingWindow> window;
};

// The output's line `seq` selected, as the operator drags over it.
void SelectLine(QPlainTextEdit& output, int seq)
{
    QTextCursor line(output.document()->findBlockByNumber(seq));
    line.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
    output.setTextCursor(line);
}

TEST_F(ScriptedPing, NewRepliesLeaveTheSelectionAndTheViewAloneAndFollowTheEndOtherwise)
{
    QPlainTextEdit& output = *window->Output;
    QScrollBar& scroll = *output.verticalScrollBar();
    // More replies than the window shows: it follows them to the end.
    window->Ping->write("PING 127.0.0.1 (127.0.0.1) 56(84) bytes of data.\n");
    Reply(1, 40);
    ASSERT_GT(scroll.maximum(), 0);
    EXPECT_EQ(scroll.value(), scroll.maximum());

    // A reply on the screen selected: it stays selected, and the view where it was.
    SelectLine(output, 38);
    const int shown = scroll.value();
    Reply(41, 45);
    EXPECT_EQ(output.textCursor().selectedText(), ReplyLine(38));
    EXPECT_EQ(scroll.value(), shown);
    EXPECT_GT(scroll.maximum(), shown);

    // The view scrolled back to the start, nothing selected: it stays there.
    output.setTextCursor(QTextCursor(output.document()));
    scroll.setValue(0);
    Reply(46, 50);
    EXPECT_EQ(scroll.value(), 0);

    // Back at the end: it follows again.
    scroll.setValue(scroll.maximum());
    Reply(51, 55);
    EXPECT_EQ(scroll.value(), scroll.maximum());
    EXPECT_TRUE(output.toPlainText().endsWith(ReplyLine(55) + "\n"));
}

TEST_F(ScriptedPing, TheContextMenuNamesTheKeyThatCopiesAndCopiesItself)
{
    QPlainTextEdit& output = *window->Output;
    Reply(1, 3);
    SelectLine(output, 1);
    QClipboard& clipboard = *QGuiApplication::clipboard();

    const QPoint at(20, 10);
    QContextMenuEvent click(QContextMenuEvent::Mouse, at, output.viewport()->mapToGlobal(at));
    QCoreApplication::sendEvent(output.viewport(), &click);
    ASSERT_TRUE(WaitFor([] { return qobject_cast<QMenu*>(QApplication::activePopupWidget()) != nullptr; }));
    QPointer<QMenu> menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    QAction* copy = nullptr;
    for (QAction* item : menu->actions()) {
        EXPECT_NE(item->text().section('\t', 1), "Ctrl+C") << item->text().toStdString();
        if (item->text().section('\t', 0, 0) == "&Copy")
            copy = item;
    }
    ASSERT_NE(copy, nullptr);
    EXPECT_TRUE(copy->isEnabled());
    EXPECT_EQ(copy->text().section('\t', 1), "Ctrl+Ins");

    // The item copies.
    clipboard.clear();
    copy->trigger();
    menu->close();
    EXPECT_EQ(clipboard.text(), ReplyLine(2));

    // The key it names copies, and the ping goes on.
    clipboard.clear();
    const QKeySequence named = QKeySequence::fromString(copy->text().section('\t', 1), QKeySequence::NativeText);
    ASSERT_EQ(named.count(), 1);
    QTest::keyClick(&output, named[0].key(), named[0].keyboardModifiers());
    EXPECT_EQ(clipboard.text(), ReplyLine(2));
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->Ping->state(), QProcess::Running);
}

}  // namespace
