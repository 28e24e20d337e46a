#pragma once
// The operator's act on a control that leaves it showing what it shows, as the window does it:
// the item shown picked again, the text shown typed again, a check box clicked twice, the radio
// button shown chosen clicked. Each is the operator's own value for a write, so that a test can
// set every value a write sends but one and see the write stand on that one.

#include <stdexcept>
#include <string>
#include <vector>

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QWidget>

#include "tests/snmp_ui/OperatorActs.h"

namespace operator_acts {

inline void SetAsShown(QWidget& control)
{
    if (auto* combo = qobject_cast<QComboBox*>(&control)) {
        ChooseShown(*combo);
    } else if (auto* edit = qobject_cast<QLineEdit*>(&control)) {
        Type(*edit, edit->text());
    } else if (auto* box = qobject_cast<QCheckBox*>(&control)) {
        box->click();
        box->click();
    } else if (auto* button = qobject_cast<QAbstractButton*>(&control)) {
        button->click();
    } else {
        throw std::logic_error("no act for " + control.objectName().toStdString());
    }
}

// The operator sets each of `form`'s controls named in `names` but the one at `left` (none left
// out when `left` is past the end).
inline void SetAllBut(QWidget& form, const std::vector<const char*>& names, size_t left)
{
    for (size_t k = 0; k < names.size(); ++k) {
        if (k == left)
            continue;
        auto* control = form.findChild<QWidget*>(QString::fromLatin1(names[k]));
        if (control == nullptr)
            throw std::logic_error(std::string("no control named ") + names[k]);
        SetAsShown(*control);
    }
}

}  // namespace operator_acts
