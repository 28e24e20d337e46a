#pragma once
// Agent ping: the system's ping tool run on the selected agent's address, never through a
// shell, its output shown live in a small window of its own until the operator stops it: with
// Escape or Ctrl+C, as in a console, or by closing the window. The mouse and Shift with the
// cursor keys select; Ctrl+Insert and the context menu copy what the operator selected, which
// new lines leave as it was. The window opens centred over its owner.
// And the SNMP reply test of the current agent.

#include <QPlainTextEdit>
#include <QProcess>
#include <QWidget>

class TAgentPingWindow final : public QWidget {
public:
    // Starts pinging `address` at once, when it is a dotted IPv4 address. The window deletes
    // itself when closed and stops the ping with it.
    explicit TAgentPingWindow(const QString& address, QWidget* owner = nullptr);
    ~TAgentPingWindow() override;

    QPlainTextEdit* Output;
    QProcess* Ping;

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Adds the tool's output at the end, leaving the operator's selection and view alone: the
    // view follows the end only while it shows the end and nothing is selected.
    void Append(const QByteArray& text);
    // Whether the view shows the end of the output.
    bool ShowsEnd() const;
    // Whether the end of the output is in view, its last line whole.
    bool EndInView() const;
    // Scrolls to the very end, however the lines wrap.
    void ShowEnd();
    // The output's context menu: the standard one, its Copy named with the key that copies.
    void ShowOutputMenu(const QPoint& at);
    // Escape and Ctrl+C stop the ping and close the window.
    bool StopKey(QKeyEvent& event);
};

// The ping commands of the Agent menu and the agent list pop-up: `selectedRow` is the agent
// list's selected row (-1 when none). Answers the window it opened, or nullptr.
TAgentPingWindow* PingSelectedAgent(int selectedRow, QWidget* owner);

// The hidden reply test: connection check, the current agent made the default, one GET of
// sysContact.0, and a message saying whether it answered.
void ReplyTest();
