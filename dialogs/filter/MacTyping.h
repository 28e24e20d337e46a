#pragma once
// Typing a MAC address as "xx:xx:xx:xx:xx:xx": the colons come by themselves after each pair,
// a Backspace that leaves a colon at the end takes the colon too, and the text stops at 17
// characters. Beside it the character test of a typed address and its six octets.
//
//   MacTyping sourceStart(*EthernetSubRuleEdit3);
//   sourceStart.SetAfterChange([this] { WarnWhenEqual(...); });

#include <functional>
#include <span>
#include <string>

#include <QObject>

class QLineEdit;

namespace filter {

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

enum class MacTextCheck { Valid, WrongCharacter, WrongLength };
// Positions 1 to 17 must each be a hexadecimal digit or ":" (where the colons stand is not
// tested; a text that ends before 17 fails on its character); beyond that, a longer text fails
// on its length.
MacTextCheck CheckMacText(const std::string& text);
// The six octets of a text that passed CheckMacText: pair k is positions 3k-2 and 3k-1, read as
// the hexadecimal number of its leading digits (a pair starting with a colon is 0).
std::string MacOctets(const std::string& text);

// One MAC edit as the checks name it ("Source MAC Address Start").
struct MacField {
    QLineEdit* edit;
    const char* name;
};
// Every open field (shown and editable) in order: at the first one that fails, shows
// name + " is wrong" or name + "'s length is wrong", puts the caret at its end and answers false.
bool ValidateMacFields(std::span<const MacField> fields);

}  // namespace filter
