#pragma once
// The controls of a device screen made the same way everywhere: named after their given
// names, labels as their fields' buddies, buttons with their captions.

#include <QString>

class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

namespace screen {

QLineEdit* NewEdit(QWidget* parent, const char* name, bool readOnly);
// A label naming `field`; its mnemonic jumps to the field.
QLabel* BuddyLabel(QWidget* parent, const QString& caption, QWidget* field, const char* name = nullptr);
QPushButton* NewButton(QWidget* parent, const char* name, const QString& caption);
// A grid row of a caption and its field: the label (a buddy of the field) in column 0, the
// field in column 1, at `row`, which moves on. Answers the label.
QLabel* AddLabelledRow(QWidget* parent, QGridLayout& grid, int& row, const QString& caption, QWidget* field,
                       const char* labelName = nullptr);

}  // namespace screen
