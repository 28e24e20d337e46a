/*
 * Builds the dialogs' frame: a vertical layout set on the dialog, holding first only the button
 * row, with the content then inserted at index 0 so that it stands above the buttons.
 */
#include "dialogs/common/ButtonRowLayout.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace button_row_layout {

// The dialog's layout holding the button row alone; the content goes in above it.
QVBoxLayout* FrameWithButtonRow(QDialog& dialog, std::initializer_list<QPushButton*> buttons, QPushButton* exitButton)
{
    auto* row = new QHBoxLayout;
    // The stretch pushes the buttons to the right edge.
    row->addStretch();
    for (QPushButton* button : buttons)
        row->addWidget(button);
    row->addWidget(exitButton);
    // Only the exit button is wired here; a click on it closes the dialog as rejected.
    QObject::connect(exitButton, &QPushButton::clicked, &dialog, &QDialog::reject);
    auto* layout = new QVBoxLayout(&dialog);
    layout->addLayout(row);
    return layout;
}

}  // namespace button_row_layout

QVBoxLayout* LayOutAboveButtons(QDialog& dialog, QLayout* content, std::initializer_list<QPushButton*> buttons,
                                QPushButton* exitButton)
{
    QVBoxLayout* layout = button_row_layout::FrameWithButtonRow(dialog, buttons, exitButton);
    layout->insertLayout(0, content);
    return layout;
}

QVBoxLayout* LayOutAboveButtons(QDialog& dialog, QWidget* content, std::initializer_list<QPushButton*> buttons,
                                QPushButton* exitButton)
{
    QVBoxLayout* layout = button_row_layout::FrameWithButtonRow(dialog, buttons, exitButton);
    layout->insertWidget(0, content);
    return layout;
}
