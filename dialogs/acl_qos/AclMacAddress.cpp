#include "dialogs/acl_qos/AclMacAddress.h"

#include <algorithm>
#include <vector>

#include <QEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QObject>
#include <QScrollBar>
#include <QTreeWidget>

#include "platform/ui/UserDialogs.h"

namespace acl {

namespace {

// Lengths after which a colon follows, and those at which a Backspace leaves one at the end.
bool BeforeColon(int length) { return length == 2 || length == 5 || length == 8 || length == 11 || length == 14; }
bool AfterColon(int length) { return length == 3 || length == 6 || length == 9 || length == 12 || length == 15; }

int HexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// Key-down: a Backspace is only noted; before any other key a colon is put in where one is due,
// so that the key's own character follows it.
class MacKeyFilter : public QObject {
public:
    MacKeyFilter(QLineEdit& edit, int32_t& backspacePressed)
        : QObject(&edit), edit_(edit), backspacePressed_(backspacePressed)
    {
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == &edit_ && event->type() == QEvent::KeyPress) {
            if (static_cast<QKeyEvent*>(event)->key() == Qt::Key_Backspace) {
                backspacePressed_ = 1;
            } else if (BeforeColon(static_cast<int>(edit_.text().size()))) {
                edit_.setText(edit_.text() + ":");
                edit_.setCursorPosition(static_cast<int>(edit_.text().size()));
            }
        }
        return false;
    }

private:
    QLineEdit& edit_;
    int32_t& backspacePressed_;
};

void MacTextChanged(QLineEdit& edit, int32_t& backspacePressed)
{
    QString text = edit.text();
    const int length = static_cast<int>(text.size());
    if (length > MacTextLength) {
        edit.setText(text.left(MacTextLength));
        edit.setCursorPosition(MacTextLength);
        return;
    }
    if (backspacePressed == 1) {
        if (AfterColon(length))
            text.chop(1);
        edit.setText(text);
        edit.setCursorPosition(length);
        backspacePressed = 0;
    } else if (BeforeColon(length)) {
        edit.setText(text + ":");
        edit.setCursorPosition(length + 1);
    }
}

}  // namespace

void SetUpMacEdit(QLineEdit& edit, int32_t& backspacePressed)
{
    edit.setToolTip("xx:xx:xx:xx:xx:xx");
    edit.setMaxLength(MacTextLength);
    edit.installEventFilter(new MacKeyFilter(edit, backspacePressed));
    QObject::connect(&edit, &QLineEdit::textChanged, &edit,
                     [&edit, &backspacePressed] { MacTextChanged(edit, backspacePressed); });
}

std::optional<std::string> MacIndexOf(const std::string& text)
{
    if (text.size() != static_cast<size_t>(MacTextLength))
        return std::nullopt;
    std::string index;
    for (int octet = 0; octet < 6; ++octet) {
        const size_t at = static_cast<size_t>(octet) * 3;
        const int high = HexValue(text[at]);
        const int low = HexValue(text[at + 1]);
        if (high < 0 || low < 0 || (octet < 5 && text[at + 2] != ':'))
            return std::nullopt;
        if (octet > 0)
            index += '.';
        index += std::to_string(high * 16 + low);
    }
    return index;
}

std::optional<std::string> CheckMacAddress(QLineEdit& edit)
{
    const std::string text = edit.text().toStdString();
    auto refuse = [&edit](const char* message) -> std::optional<std::string> {
        platform::ui::ShowMessage(message);
        edit.setCursorPosition(static_cast<int>(edit.text().size()));
        return std::nullopt;
    };
    for (size_t i = 0; i < text.size() && i < static_cast<size_t>(MacTextLength); ++i)
        if (HexValue(text[i]) < 0 && text[i] != ':')
            return refuse("MAC Address is wrong");
    if (text.size() != static_cast<size_t>(MacTextLength))
        return refuse("MAC Address length is wrong");
    // Colons elsewhere than between the pairs would make an index of other than six octets.
    auto index = MacIndexOf(text);
    if (!index)
        return refuse("MAC Address is wrong");
    return index;
}

std::optional<std::string> MacTextOfIndex(const std::string& index, int from)
{
    static const char Digits[] = "0123456789ABCDEF";
    std::vector<std::string> parts;
    size_t start = 0;
    while (start <= index.size()) {
        const size_t dot = index.find('.', start);
        parts.push_back(index.substr(start, dot == std::string::npos ? std::string::npos : dot - start));
        if (dot == std::string::npos)
            break;
        start = dot + 1;
    }
    if (parts.size() < static_cast<size_t>(from) + 6)
        return std::nullopt;
    std::string text;
    for (size_t i = static_cast<size_t>(from); i < static_cast<size_t>(from) + 6; ++i) {
        const std::string& part = parts[i];
        if (part.empty() || part.size() > 3 || part.find_first_not_of("0123456789") != std::string::npos)
            return std::nullopt;
        const int value = std::stoi(part);
        if (value > 255)
            return std::nullopt;
        if (!text.empty())
            text += ':';
        text += Digits[value / 16];
        text += Digits[value % 16];
    }
    return text;
}

void FitListColumns(QTreeWidget& list)
{
    int total = 0;
    for (int column = 0; column < list.columnCount(); ++column) {
        list.setColumnWidth(column, std::max(list.columnWidth(column), list.header()->sectionSizeHint(column)));
        total += list.columnWidth(column);
    }
    list.setMinimumWidth(total + 2 * list.frameWidth() + list.verticalScrollBar()->sizeHint().width());
}

}  // namespace acl
