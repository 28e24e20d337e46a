#include "mainwindow/AgentPing.h"

#include <QAction>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QScrollBar>
#include <QTextCursor>
#include <QVBoxLayout>

#include "mainwindow/AgentInfo.h"
#include "mainwindow/ModelDetection.h"
#include "platform/net/Ipv4Text.h"
#include "platform/ui/UserDialogs.h"
#include "snmp/AgentState.h"
#include "snmp/Snmpunit.h"
#include "snmp/ui/AgentConnection.h"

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
    // The output keeps the focus; Ctrl+C there stops the ping rather than copying.
    Output->installEventFilter(this);
    Output->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(Output, &QWidget::customContextMenuRequested, this, &TAgentPingWindow::ShowOutputMenu);
    layout->addWidget(Output);
    resize(640, 360);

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
    // At the end, leaving the operator's selection and view alone: the view follows the end
    // only while it shows the end and nothing is selected.
    QScrollBar* scroll = Output->verticalScrollBar();
    const bool following = !Output->textCursor().hasSelection() && scroll->value() == scroll->maximum();
    QTextCursor end(Output->document());
    end.movePosition(QTextCursor::End);
    end.insertText(QString::fromLocal8Bit(text));
    if (following)
        Output->moveCursor(QTextCursor::End);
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
