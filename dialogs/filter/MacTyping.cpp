/*
 * Types the colons of a MAC address for the operator, as a child object of one QLineEdit. An event
 * filter sees each key press before the edit does: Backspace only sets backspace_, and any other
 * key first completes a pair left without its colon. The textChanged handler then caps the length,
 * removes a colon a backspace exposed, or appends the colon after a completed pair, and finally
 * calls afterChange_. Every rewrite goes through Write, whose rewriting_ flag keeps the handler
 * from reacting to its own setText. The file also holds the MAC text check, the octet conversion
 * and the field check.
 */
#include "dialogs/filter/MacTyping.h"

#include <QKeyEvent>
#include <QLineEdit>

#include "platform/ui/UserDialogs.h"

namespace filter {

namespace {

// Lengths at which a pair is complete and its colon is due.
bool EndsPair(qsizetype length) { return length == 2 || length == 5 || length == 8 || length == 11 || length == 14; }
// Lengths at which the text ends in a pair's colon.
bool EndsColon(qsizetype length) { return length == 3 || length == 6 || length == 9 || length == 12 || length == 15; }

bool IsMacCharacter(char c)
{
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F') || c == ':';
}

int HexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

}  // namespace

MacTyping::MacTyping(QLineEdit& edit) : QObject(&edit), edit_(edit)
{
    edit_.installEventFilter(this);
    connect(&edit_, &QLineEdit::textChanged, this, [this] { Change(); });
}

bool MacTyping::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == &edit_ && event->type() == QEvent::KeyPress)
        KeyDown(static_cast<QKeyEvent*>(event)->key());
    // Returning the base result lets the key reach the edit, so the key acts after KeyDown has
    // run.
    return QObject::eventFilter(watched, event);
}

void MacTyping::KeyDown(int key)
{
    if (key == Qt::Key_Backspace) {
        backspace_ = true;
        return;
    }
    // Example: a backspace on "AB:C" leaves "AB:", which Change cuts to "AB"; typing D then finds
    // length 2 here, writes "AB:", and D lands after it as "AB:D".
    if (EndsPair(edit_.text().size()))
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
    // An overlong or pasted text is cut to MacTextLength and written back before the colon rules
    // run.
    if (length > MacTextLength) {
        text.truncate(MacTextLength);
        Write(text);
    }
    if (backspace_) {
        // After a backspace, a text ending in its colon loses the colon too, so deleting "E" from
        // "AB:CD:E" leaves "AB:CD".
        if (EndsColon(length))
            text.chop(1);
        Write(text);
        backspace_ = false;
    } else if (EndsPair(length)) {
        Write(text + ":");
    }
    if (afterChange_)
        afterChange_();
}

MacTextCheck CheckMacText(const std::string& text)
{
    for (size_t position = 0; position < MacTextLength; ++position)
        if (position >= text.size() || !IsMacCharacter(text[position]))
            return MacTextCheck::WrongCharacter;
    return text.size() > MacTextLength ? MacTextCheck::WrongLength : MacTextCheck::Valid;
}

std::string MacOctets(const std::string& text)
{
    std::string octets;
    for (size_t pair = 0; pair < 6; ++pair) {
        int value = 0;
        for (size_t i = pair * 3; i < pair * 3 + 2 && i < text.size() && HexDigit(text[i]) >= 0; ++i)
            value = value * 16 + HexDigit(text[i]);
        octets.push_back(static_cast<char>(value));
    }
    return octets;
}

bool ValidateMacFields(std::span<const MacField> fields)
{
    for (const MacField& field : fields) {
        if (field.edit->isReadOnly() || field.edit->isHidden())
            continue;
        const auto check = CheckMacText(field.edit->text().toStdString());
        if (check == MacTextCheck::Valid)
            continue;
        const std::string name = field.name;
        platform::ui::ShowMessage(QString::fromStdString(name + (check == MacTextCheck::WrongLength ? "'s length is wrong"
                                                                                                    : " is wrong")));
        field.edit->setCursorPosition(static_cast<int>(field.edit->text().size()));
        return false;
    }
    return true;
}

}  // namespace filter
