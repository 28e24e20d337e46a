/*
 * Creates line edits, labels and buttons as children of the given widget, with object names taken
 * from the given Latin-1 names. It also places a label and its field in one grid row.
 */
#include "snmp/ui/ScreenWidgets.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace screen {

QLineEdit* NewEdit(QWidget* parent, const char* name, bool readOnly)
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QString::fromLatin1(name));
    edit->setReadOnly(readOnly);
    return edit;
}

QLabel* BuddyLabel(QWidget* parent, const QString& caption, QWidget* field, const char* name)
{
    auto* label = new QLabel(caption, parent);
    // Without a name, the label takes its field's object name plus "Label", so the field must
    // already be named.
    label->setObjectName(name != nullptr ? QString::fromLatin1(name) : field->objectName() + "Label");
    label->setBuddy(field);
    return label;
}

QPushButton* NewButton(QWidget* parent, const char* name, const QString& caption)
{
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(QString::fromLatin1(name));
    // With autoDefault off, the button does not become the dialog's default button when it gets
    // focus.
    button->setAutoDefault(false);
    return button;
}

QLabel* AddLabelledRow(QWidget* parent, QGridLayout& grid, int& row, const QString& caption, QWidget* field,
                       const char* labelName)
{
    QLabel* label = BuddyLabel(parent, caption, field, labelName);
    grid.addWidget(label, row, 0);
    grid.addWidget(field, row++, 1);
    return label;
}

}  // namespace screen
