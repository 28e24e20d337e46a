#pragma once
// What the operator does in a form, as the window does it: a pick in a list (the item shown
// included, which changes nothing but is the operator's act) and a text typed over what a field
// shows (the same text included).

#include <QComboBox>
#include <QLineEdit>
#include <QString>

namespace operator_acts {

inline void Choose(QComboBox& combo, int item)
{
    combo.setCurrentIndex(item);
    emit combo.activated(item);
}

inline void ChooseShown(QComboBox& combo) { Choose(combo, combo.currentIndex()); }

inline void Type(QLineEdit& edit, const QString& text)
{
    edit.clear();
    edit.setText(text);
}

}  // namespace operator_acts
