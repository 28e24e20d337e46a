#pragma once
// Typing a MAC address as "xx:xx:xx:xx:xx:xx", as every MAC edit of the program does: the
// colons come by themselves after each pair, a Backspace that leaves a colon at the end takes
// the colon too, and the text stops at 17 characters. Each dialog keeps its own checks of the
// typed text.
//
//   auto* typing = new MacTyping(*EthernetSubRuleEdit3);
//   typing->SetAfterChange([this] { WarnWhenEqual(...); });

#include <functional>

#include <QObject>

class QLineEdit;

// Characters of "xx:xx:xx:xx:xx:xx".
inline constexpr int MacTextLength = 17;

class MacTyping : public QObject {
    Q_OBJECT

public:
    // Watches `edit` (its key presses and text changes) for as long as the edit lives.
    explicit MacTyping(QLineEdit& edit);

    // What the edit's KeyDown does before a key acts: Backspace marks the next change as a
    // deletion; any other key, at the end of a pair, first adds the colon.
    void KeyDown(int key);
    // What the edit's Change does with the new text.
    void Change();
    // Runs after each change the operator made (not after the aid's own rewrite).
    void SetAfterChange(std::function<void()> afterChange) { afterChange_ = std::move(afterChange); }
    // Set by a Backspace key-down until the next change of the text has handled it.
    bool BackspacePressed() const { return backspace_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Write(const QString& text);

    QLineEdit& edit_;
    bool backspace_ = false;
    bool rewriting_ = false;
    std::function<void()> afterChange_;
};

// The value of a hexadecimal digit in either case; -1 for any other character.
int MacHexDigit(char c);
