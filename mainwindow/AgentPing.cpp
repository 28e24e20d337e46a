#include "mainwindow/AgentPing.h"

#include <QAction>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QVBoxLayout>

#include "mainwindow/AgentInfo.h"
#include "mainwindow/ModelDetection.h"
#include "platform/net/Ipv4Text.h"
#include "platform/ui/UserDialogs.h"
#include "platform/ui/WindowPlacement.h"
#include "snmp/AgentState.h"
#include "snmp/Snmpunit.h"
#include "snmp/ui/AgentConnection.h"

namespace {

// The most lines the output keeps, the oldest dropped first. Ping answers once a second, so
// this is nearly three hours of replies to scroll back through, some 4 MB at most at about
// 0.4 KB a line (text and layout), where a day of pinging would otherwise hold tens of MB.
constexpr int MaxOutputLines = 10000;

}  // namespace

TAgentPingWindow::TAgentPingWindow(const QString& address, QWidget* owner) : QWidget(owner, Qt::Window)
{
    setObjectName("AgentPingWindow");
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle("Ping " + address);
    auto* layout = new QVBoxLayout(this);
    Output = new QPlainTextEdit(this);
    Output->setObjectName("Output");
    Output->setReadOnly(true);
    Output->setUndoRedoEnabled(false);  // a log that only grows: nothing to take back
    Output->setFont(QFont("Monospace"));
    // Read-only, yet the keyboard selects as the mouse does: Shift with the cursor keys.
    Output->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    Output->setMaximumBlockCount(MaxOutputLines);
    // The output keeps the focus; Ctrl+C there stops the ping rather than copying.
    Output->installEventFilter(this);
    Output->viewport()->installEventFilter(this);
    Output->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(Output, &QWidget::customContextMenuRequested, this, &TAgentPingWindow::ShowOutputMenu);
    layout->addWidget(Output);
    resize(640, 360);
    // Where the forms with no place of their own open: centred over the main window (centred on
    // the screen without one), not in the screen's corner over the main window's menus.
    platform::ui::CentreWhenShown(*this, platform::ui::Opening::OwnerCentre);

    Ping = new QProcess(this);
    Ping->setProcessChannelMode(QProcess::MergedChannels);
    connect(Ping, &QProcess::readyReadStandardOutput, this, [this] { Append(Ping->readAllStandardOutput()); });
    connect(Ping, &QProcess::errorOccurred, this, [this](QProcess::ProcessError error) {
        if (error == QProcess::FailedToStart)
            Append(("ping could not be started: " + Ping->errorString() + "\n").toUtf8());
    });
    // Pings until the operator closes the window, as the tool does by default here. The
    // address is a plain dotted one, and "--" ends the options all the same.
    if (platform::net::IsDottedIpv4(address.toStdString()))
        Ping->start("ping", {"--", address});
    else
        Append("not pinged: the address is no IPv4 address\n");
}

TAgentPingWindow::~TAgentPingWindow()
{
    if (Ping->state() != QProcess::NotRunning) {
        Ping->kill();
        Ping->waitForFinished(1000);
    }
}

void TAgentPingWindow::closeEvent(QCloseEvent* event)
{
    if (Ping->state() != QProcess::NotRunning) {
        Ping->kill();
        Ping->waitForFinished(1000);
    }
    event->accept();
}

void TAgentPingWindow::keyPressEvent(QKeyEvent* event)
{
    if (!StopKey(*event))
        QWidget::keyPressEvent(event);
}

bool TAgentPingWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == Output && event->type() == QEvent::KeyPress && StopKey(*static_cast<QKeyEvent*>(event)))
        return true;
    // A view that follows the end goes on showing it at another size (a window resized, a
    // scroll bar come), once the lines are wrapped at the new width.
    if (watched == Output->viewport() && event->type() == QEvent::Resize && !Output->textCursor().hasSelection() &&
        ShowsEnd())
        QMetaObject::invokeMethod(this, [this] { ShowEnd(); }, Qt::QueuedConnection);
    return QWidget::eventFilter(watched, event);
}

bool TAgentPingWindow::StopKey(QKeyEvent& event)
{
    const bool stop = (event.key() == Qt::Key_Escape && event.modifiers() == Qt::NoModifier) ||
                      (event.key() == Qt::Key_C && event.modifiers() == Qt::ControlModifier);
    if (stop)
        close();
    return stop;
}

void TAgentPingWindow::ShowOutputMenu(const QPoint& at)
{
    QMenu* menu = Output->createStandardContextMenu(at);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    // The standard menu names Ctrl+C for Copy, which stops the ping here; Ctrl+Insert copies.
    for (QAction* action : menu->actions())
        if (action->objectName() == "edit-copy")
            action->setText(action->text().section('\t', 0, 0) + '\t' +
                            QKeySequence(Qt::CTRL | Qt::Key_Insert).toString(QKeySequence::NativeText));
    menu->popup(Output->viewport()->mapToGlobal(at));
}

void TAgentPingWindow::Append(const QByteArray& text)
{
    QTextDocument* document = Output->document();
    QScrollBar* scroll = Output->verticalScrollBar();
    const QTextCursor selection = Output->textCursor();
    const bool selected = selection.hasSelection();
    const int anchor = selection.anchor();
    const int position = selection.position();
    const bool following = !selected && ShowsEnd();
    // The line at the top of the view, which stays there when the oldest lines are dropped.
    const QTextBlock topBlock = document->findBlockByLineNumber(scroll->value());
    const int topLine = scroll->value() - topBlock.firstLineNumber();
    QTextCursor top(topBlock);
    top.setKeepPositionOnInsert(true);
    QTextCursor end(document);
    end.movePosition(QTextCursor::End);
    const int endBefore = end.position();
    // Where the output ends now: it stays before the new text, and moves up with the oldest
    // lines when they are dropped.
    QTextCursor oldEnd(document);
    oldEnd.setPosition(endBefore);
    oldEnd.setKeepPositionOnInsert(true);
    end.insertText(QString::fromLocal8Bit(text));
    // A selection that reaches the end would take the new text in.
    if (selected && (anchor == endBefore || position == endBefore)) {
        const QTextCursor moved = Output->textCursor();
        QTextCursor kept(document);
        kept.setPosition(anchor == endBefore ? oldEnd.position() : moved.anchor());
        kept.setPosition(position == endBefore ? oldEnd.position() : moved.position(), QTextCursor::KeepAnchor);
        Output->setTextCursor(kept);  // which brings its cursor into view: the view is set below
    }
    if (following)
        ShowEnd();
    else
        scroll->setValue(top.block().firstLineNumber() + topLine);
}

bool TAgentPingWindow::ShowsEnd() const
{
    const QScrollBar* scroll = Output->verticalScrollBar();
    return scroll->value() == scroll->maximum() || EndInView();
}

bool TAgentPingWindow::EndInView() const
{
    QTextCursor end(Output->document());
    end.movePosition(QTextCursor::End);
    return Output->cursorRect(end).bottom() < Output->viewport()->height();
}

void TAgentPingWindow::ShowEnd()
{
    // The scroll bar counts in lines, and counts a line that is not laid out yet as one line
    // however it will wrap, so that its end can lie short of the output's. Scrolling lays out
    // the lines it brings into view, which moves the end on: the view goes to the end again
    // until the end is in view.
    QScrollBar* scroll = Output->verticalScrollBar();
    for (int round = 0; round < 10 && !EndInView(); ++round)
        scroll->setValue(scroll->maximum());
}

TAgentPingWindow* PingSelectedAgent(int selectedRow, QWidget* owner)
{
    const AgentRecord agent = selectedRow < 0 ? nullptr : AgentInfoList.At(selectedRow);
    if (!agent) {
        platform::ui::ShowMessage("Please select an agent in agentlist");
        return nullptr;
    }
    if (!platform::net::IsDottedIpv4(agent->IPAddress)) {
        platform::ui::ShowMessage("The agent's address is no IPv4 address: it is not pinged.");
        return nullptr;
    }
    auto* window = new TAgentPingWindow(QString::fromStdString(agent->IPAddress), owner);
    window->show();
    return window;
}

void ReplyTest()
{
    CheckAgentConnection();
    UseCurrentAgentAsDefault();
    std::string value;
    const SnmpAgentTexts agent = CurrentAgent();
    const QString ip = QString::fromStdString(agent.agentIP);
    if (SnmpGetValue(SysContactOid, value) != SnmpResultOk) {
        platform::ui::ShowMessage("Reply failed!\nThe IP-DSLAM desired to connect\nIP Address : " + ip +
                                  "\nRead only Community : " + QString::fromStdString(agent.readCommunity) +
                                  "\nRead Write Community : " + QString::fromStdString(agent.writeCommunity) +
                                  "\nPlease check the IP , Community , Network Line and is IP-DSLAM under service.");
        return;
    }
    platform::ui::ShowMessage("Ping IP-DSLAM in IP " + ip + "..................Reply Success!");
}
