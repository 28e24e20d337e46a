// The ping window stops as a console does: Escape or Ctrl+C closes it and ends the ping. What
// the operator selects in its output stays selected while replies come, and copies with the
// key its context menu names.

#include <csignal>
#include <cerrno>
#include <cstdlib>
#include <functional>
#include <vector>

#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QFile>
#include <QLayout>
#include <QMenu>
#include <QPointer>
#include <QProcess>
#include <QScreen>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>

#include "MainWindowFixture.h"
#include "mainwindow/AgentPing.h"
#include "platform/ui/WindowPlacement.h"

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
        Open();
    }

    // A new window in place of the one open, owned by `owner`, pinging.
    void Open(QWidget* owner = nullptr)
    {
        delete window;
        window = new TAgentPingWindow("127.0.0.1", owner);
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

// Whether the output, as painted, shows its very end whole: the last reply's last line, however
// it wraps, and the empty line after it.
::testing::AssertionResult ShowsTheEnd(QPlainTextEdit& output)
{
    output.viewport()->grab();  // painted, which lays out the lines it shows
    const QRect view = output.viewport()->rect();
    QTextCursor end(output.document());
    end.movePosition(QTextCursor::End);
    QTextCursor lastReply(output.document()->lastBlock().previous());
    lastReply.movePosition(QTextCursor::EndOfBlock);
    for (const QTextCursor& at : {lastReply, end}) {
        const QRect shown = output.cursorRect(at);
        if (!view.contains(shown))
            return ::testing::AssertionFailure()
                   << "position " << at.position() << " is shown at y " << shown.top() << " to " << shown.bottom()
                   << ", the view is " << view.height() << " high";
    }
    const QScrollBar& scroll = *output.verticalScrollBar();
    if (scroll.value() != scroll.maximum())
        return ::testing::AssertionFailure() << "scrolled to " << scroll.value() << " of " << scroll.maximum();
    return ::testing::AssertionSuccess();
}

// The visual lines of the output's last reply.
int LinesOfLastReply(QPlainTextEdit& output)
{
    output.viewport()->grab();
    const QTextBlock last = output.document()->lastBlock().previous();
    return last.isValid() && last.layout() != nullptr ? last.layout()->lineCount() : 0;
}

// Replies wrap in a narrow window or with a wide font, and in every window where no font is
// installed: the view follows them to the very end all the same. Each case sets the width that
// makes the replies wrap as it says, whatever the machine's fonts.
TEST_F(ScriptedPing, TheViewFollowsWrappedRepliesToTheVeryEnd)
{
    const struct {
        const char* name;
        int width;
        int narrowedTo;  // while it follows, after the first replies; 0: not narrowed
        int wrappedLines;  // at least, each reply at the last width
    } cases[] = {
        {"a wide window", 1000, 0, 1},
        {"a narrow window", 300, 0, 2},
        {"a very narrow window", 160, 0, 3},
        {"a window narrowed while it follows", 1000, 220, 2},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        Open();
        QPlainTextEdit& output = *window->Output;
        // The end in view once what the replies set off has run (a scroll bar that comes, a
        // new width).
        const auto showsTheEnd = [&] {
            WaitFor([&] { return static_cast<bool>(ShowsTheEnd(output)); }, std::chrono::seconds(10));
            return ShowsTheEnd(output);
        };
        window->resize(row.width, 300);
        ASSERT_TRUE(WaitFor([&] { return window->width() == row.width; }));
        window->layout()->activate();  // the output at the window's width before replies come
        window->Ping->write("PING 127.0.0.1 (127.0.0.1) 56(84) bytes of data.\n");
        Reply(1, 40);
        ASSERT_TRUE(showsTheEnd());
        if (row.narrowedTo != 0) {
            window->resize(row.narrowedTo, 300);
            ASSERT_TRUE(WaitFor([&] { return window->width() == row.narrowedTo; }));
            ASSERT_TRUE(showsTheEnd()) << "narrowed";
        }
        ASSERT_GE(LinesOfLastReply(output), row.wrappedLines);
        for (int seq = 41; seq <= 56; seq += 5) {
            Reply(seq, seq + 4);
            ASSERT_TRUE(showsTheEnd()) << "after reply " << seq + 4;
        }
    }
}

// A selection that reaches the end of the output holds what the operator selected while replies
// come, however it was made; Ctrl+Insert copies just that.
TEST_F(ScriptedPing, ASelectionThatReachesTheEndHoldsWhatWasSelected)
{
    const auto lineStart = [](QPlainTextEdit& output, int block) {
        return output.document()->findBlockByNumber(block).position();
    };
    const auto endOf = [](QPlainTextEdit& output) { return output.document()->characterCount() - 1; };
    const struct {
        const char* name;
        std::function<void(QPlainTextEdit&)> select;
        QString copied;
    } cases[] = {
        {"Select All", [](QPlainTextEdit& output) { output.selectAll(); },
         ReplyLine(1) + "\n" + ReplyLine(2) + "\n" + ReplyLine(3) + "\n"},
        {"dragged down to the end",
         [&](QPlainTextEdit& output) {
             QTextCursor drag(output.document());
             drag.setPosition(lineStart(output, 1));
             drag.setPosition(endOf(output), QTextCursor::KeepAnchor);
             output.setTextCursor(drag);
         },
         ReplyLine(2) + "\n" + ReplyLine(3) + "\n"},
        {"dragged up from the end",
         [&](QPlainTextEdit& output) {
             QTextCursor drag(output.document());
             drag.setPosition(endOf(output));
             drag.setPosition(lineStart(output, 2), QTextCursor::KeepAnchor);
             output.setTextCursor(drag);
         },
         ReplyLine(3) + "\n"},
    };
    QClipboard& clipboard = *QGuiApplication::clipboard();
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        Open();
        QPlainTextEdit& output = *window->Output;
        Reply(1, 3);
        row.select(output);
        for (int seq = 4; seq <= 10; seq += 3) {
            Reply(seq, seq + 2);
            clipboard.clear();
            QTest::keyClick(&output, Qt::Key_Insert, Qt::ControlModifier);
            EXPECT_EQ(clipboard.text(), row.copied) << "after reply " << seq + 2;
        }
    }
}

// Read-only as it is, the output selects with Shift and the cursor keys, from where the keyboard
// put its cursor, and Ctrl+Insert copies that; later lines leave it as it was. Lines too short
// to wrap in any font: the keys that move by screen lines select whole lines.
TEST_F(ScriptedPing, ShiftWithTheCursorKeysSelects)
{
    struct Key {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
    };
    const Key start{Qt::Key_Home, Qt::ControlModifier}, end{Qt::Key_End, Qt::ControlModifier};
    const Key right{Qt::Key_Right, Qt::ShiftModifier}, left{Qt::Key_Left, Qt::ShiftModifier};
    const Key down{Qt::Key_Down, Qt::ShiftModifier}, up{Qt::Key_Up, Qt::ShiftModifier};
    const Key lineEnd{Qt::Key_End, Qt::ShiftModifier};
    const struct {
        const char* name;
        std::vector<Key> keys;
        QString copied;
    } cases[] = {
        {"Shift+Right", {start, right, right}, "on"},
        {"Shift+End", {start, lineEnd}, "one"},
        {"Shift+Down", {start, down, down}, "one\ntwo\n"},
        {"Shift+Up from the end", {end, up}, "three\n"},
        {"Shift+Left from the end", {end, left, left, left}, "ee\n"},
    };
    QClipboard& clipboard = *QGuiApplication::clipboard();
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        Open();
        QPlainTextEdit& output = *window->Output;
        window->Ping->write("one\ntwo\nthree\n");
        ASSERT_TRUE(WaitFor([&] { return output.toPlainText() == "one\ntwo\nthree\n"; }));
        for (const Key& key : row.keys)
            QTest::keyClick(&output, key.key, key.modifiers);
        clipboard.clear();
        QTest::keyClick(&output, Qt::Key_Insert, Qt::ControlModifier);
        EXPECT_EQ(clipboard.text(), row.copied);
        Reply(1, 2);
        clipboard.clear();
        QTest::keyClick(&output, Qt::Key_Insert, Qt::ControlModifier);
        EXPECT_EQ(clipboard.text(), row.copied) << "after more replies";
    }
}

// The output keeps the newest lines up to its bound and drops the oldest first. The view goes
// on following the end; scrolled back, it stays on the lines it shows, and what is selected
// there stays selected.
TEST_F(ScriptedPing, TheOutputKeepsABoundedNumberOfTheNewestLines)
{
    QPlainTextEdit& output = *window->Output;
    QTextDocument& document = *output.document();
    const int bound = output.maximumBlockCount();
    ASSERT_GT(bound, 1);
    // Full: its lines and the empty one after the last.
    Reply(1, bound - 1);
    ASSERT_EQ(document.blockCount(), bound);
    EXPECT_EQ(document.firstBlock().text(), ReplyLine(1));

    Reply(bound, bound + 99);
    ASSERT_EQ(document.blockCount(), bound);
    EXPECT_EQ(document.firstBlock().text(), ReplyLine(101));
    EXPECT_EQ(document.lastBlock().previous().text(), ReplyLine(bound + 99));
    EXPECT_TRUE(ShowsTheEnd(output));

    // Scrolled back to a selected line: it stays where it is shown as the oldest lines go.
    SelectLine(output, 500);
    const QString selected = output.textCursor().selectedText();
    ASSERT_EQ(selected, ReplyLine(601));
    QScrollBar& scroll = *output.verticalScrollBar();
    scroll.setValue(document.findBlockByNumber(498).firstLineNumber());
    output.viewport()->grab();
    const int shownAt = output.cursorRect(output.textCursor()).top();
    ASSERT_TRUE(output.viewport()->rect().contains(output.cursorRect(output.textCursor())));
    Reply(bound + 100, bound + 199);
    ASSERT_EQ(document.blockCount(), bound);
    EXPECT_EQ(document.firstBlock().text(), ReplyLine(201));
    EXPECT_EQ(output.textCursor().selectedText(), selected);
    output.viewport()->grab();
    EXPECT_EQ(output.cursorRect(output.textCursor()).top(), shownAt);
}

// The window opens where the forms with no place of their own open: centred over the main
// window wherever that stands, and on the screen without one; never in the screen's corner,
// over the main window's menus.
TEST_F(ScriptedPing, OpensCentredOverTheMainWindow)
{
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    const struct {
        const char* name;
        std::function<void(QWidget&)> showOwner;  // none: no main window
    } cases[] = {
        {"over a maximised main window", [](QWidget& owner) { platform::ui::ShowMaximized(owner); }},
        {"over a main window standing elsewhere",
         [&](QWidget& owner) {
             // Off the screen's centre, with room around it for the window.
             QRect place(0, 0, 600, 500);
             place.moveCenter(screen.center() + QPoint(50, 80));
             owner.setGeometry(place);
             owner.show();
         }},
        {"on the screen without a main window", nullptr},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        QWidget owner;
        QRect area = screen;
        if (row.showOwner) {
            row.showOwner(owner);
            ASSERT_TRUE(WaitFor([&] { return owner.isVisible(); }));
            QCoreApplication::processEvents();
            area = owner.frameGeometry();
        }
        Open(row.showOwner ? &owner : nullptr);
        const auto placed = [&] { return window->frameGeometry().center(); };
        const auto centred = [&] {
            return std::abs(placed().x() - area.center().x()) <= 1 && std::abs(placed().y() - area.center().y()) <= 1;
        };
        WaitFor(centred);
        EXPECT_TRUE(centred()) << "centred at " << placed().x() << "," << placed().y() << ", not "
                               << area.center().x() << "," << area.center().y();
        delete window;
    }
}

}  // namespace
