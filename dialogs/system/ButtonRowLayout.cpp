/*
 * Lays out a dialog as its content above a right-aligned row of buttons, with the exit button
 * last. Both overloads build the same column, one from a layout and one from a widget, and share
 * the private row builder.
 */
#include "dialogs/system/ButtonRowLayout.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QHBoxLayout* ButtonRow(QDialog& dialog, std::initializer_list<QPushButton*> buttons, QPushButton* exitButton)
{
    auto* row = new QHBoxLayout;
    row->addStretch();
    for (QPushButton* button : buttons)
        row->addWidget(button);
    row->addWidget(exitButton);
    // Clicking the exit button rejects the dialog, so a caller needs no handler of its own for it.
    QObject::connect(exitButton, &QPushButton::clicked, &dialog, &QDialog::reject);
    return row;
}

}  // namespace

QVBoxLayout* LayOutAboveButtons(QDialog& dialog, QLayout* content, std::initializer_list<QPushButton*> buttons,
                                QPushButton* exitButton)
{
    auto* layout = new QVBoxLayout(&dialog);
    layout->addLayout(content);
    layout->addLayout(ButtonRow(dialog, buttons, exitButton));
    return layout;
}

QVBoxLayout* LayOutAboveButtons(QDialog& dialog, QWidget* content, std::initializer_list<QPushButton*> buttons,
                                QPushButton* exitButton)
{
    auto* layout = new QVBoxLayout(&dialog);
    layout->addWidget(content);
    layout->addLayout(ButtonRow(dialog, buttons, exitButton));
    return layout;
}
