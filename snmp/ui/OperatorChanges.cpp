#include "snmp/ui/OperatorChanges.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>

#include "platform/HandlerScope.h"

namespace screen {

QString ControlState(const QWidget& control)
{
    if (auto* combo = qobject_cast<const QComboBox*>(&control))
        return QString::number(combo->currentIndex());
    if (auto* button = qobject_cast<const QAbstractButton*>(&control))
        return button->isChecked() ? "1" : "0";
    if (auto* edit = qobject_cast<const QLineEdit*>(&control))
        return edit->text();
    if (auto* memo = qobject_cast<const QPlainTextEdit*>(&control))
        return memo->toPlainText();
    return {};
}

size_t OperatorChanges::Watch(std::vector<QWidget*> controls)
{
    const size_t value = watched_.size();
    auto changed = [this, value] { Changed(value); };
    for (QWidget* control : controls) {
        // Both the change and the operator's act: a choice of the item already shown, or a
        // click on the radio button already chosen, changes nothing but is the operator's.
        if (auto* edit = qobject_cast<QLineEdit*>(control)) {
            connect(edit, &QLineEdit::textChanged, this, changed);
            connect(edit, &QLineEdit::textEdited, this, changed);
        } else if (auto* memo = qobject_cast<QPlainTextEdit*>(control)) {
            connect(memo, &QPlainTextEdit::textChanged, this, changed);
        } else if (auto* combo = qobject_cast<QComboBox*>(control)) {
            connect(combo, &QComboBox::currentIndexChanged, this, changed);
            // A pick that ran a handler of its own came before it: what that handler marked
            // stands (a read that failed and emptied the list is no choice of the operator's).
            connect(combo, &QComboBox::activated, this, [this, value, combo] {
                if (!platform::RanForAct(combo, watched_.at(value).markedIn))
                    Changed(value);
            });
        } else if (auto* button = qobject_cast<QAbstractButton*>(control)) {
            connect(button, &QAbstractButton::toggled, this, changed);
            connect(button, &QAbstractButton::clicked, this, changed);
        } else if (auto* spin = qobject_cast<QAbstractSpinBox*>(control)) {
            connect(spin, &QAbstractSpinBox::editingFinished, this, changed);
        }
    }
    watched_.push_back({std::move(controls), {}, platform::CurrentHandler(), false});
    Mark(value);
    return value;
}

void OperatorChanges::Mark(size_t value)
{
    Watched& watched = watched_.at(value);
    watched.atMark.clear();
    for (const QWidget* control : watched.controls)
        watched.atMark.push_back(ControlState(*control));
    watched.markedIn = platform::CurrentHandler();
    watched.changed = false;
}

bool OperatorChanges::SetSince(size_t value) const
{
    const Watched& watched = watched_.at(value);
    if (watched.changed)
        return true;
    for (size_t k = 0; k < watched.controls.size(); ++k)
        if (ControlState(*watched.controls[k]) != watched.atMark[k])
            return true;
    return false;
}

void OperatorChanges::Changed(size_t value)
{
    Watched& watched = watched_.at(value);
    if (!platform::HandlerRunning(watched.markedIn))
        watched.changed = true;
}

}  // namespace screen
