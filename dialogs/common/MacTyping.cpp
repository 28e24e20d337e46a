#include "dialogs/common/MacTyping.h"

#include <QKeyEvent>
#include <QLineEdit>

namespace mac_typing {

// Lengths at which a pair is complete and its colon is due.
bool EndsPair(qsizetype length) { return length == 2 || length == 5 || length == 8 || length == 11 || length == 14; }
// Lengths at which the text ends in a pair's colon.
bool EndsColon(qsizetype length) { return length == 3 || length == 6 || length == 9 || length == 12 || length == 15; }

}  // namespace mac_typing

int MacHexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

MacTyping::MacTyping(QLineEdit& edit) : QObject(&edit), edit_(edit)
{
    edit_.installEventFilter(this);
    connect(&edit_, &QLineEdit::textChanged, this, [this] { Change(); });
}

bool MacTyping::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == &edit_ && event->type() == QEvent::KeyPress)
        KeyDown(static_cast<QKeyEvent*>(event)->key());
    return QObject::eventFilter(watched, event);
}

void MacTyping::KeyDown(int key)
{
    if (key == Qt::Key_Backspace) {
        backspace_ = true;
        return;
    }
    if (mac_typing::EndsPair(edit_.text().size()))
        Write(edit_.text() + ":");
}

void MacTyping::Write(const QString& text)
{
    // The aid's own rewrite is no new typing: it must not add the colon it has just taken away.
    rewriting_ = true;
    edit_.setText(text);
    edit_.setCursorPosition(static_cast<int>(text.size()));
    rewriting_ = false;
}

void MacTyping::Change()
{
    if (rewriting_)
        return;
    QString text = edit_.text();
    const qsizetype length = text.size();
    if (length > MacTextLength) {
        text.truncate(MacTextLength);
        Write(text);
    }
    if (backspace_) {
        if (mac_typing::EndsColon(length))
            text.chop(1);
        Write(text);
        backspace_ = false;
    } else if (mac_typing::EndsPair(length)) {
        Write(text + ":");
    }
    if (afterChange_)
        afterChange_();
}
