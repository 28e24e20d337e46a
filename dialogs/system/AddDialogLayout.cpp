/*
 * Builds an add dialog's vertical layout: the fields on top, then a row where a stretch pushes the
 * add and exit buttons to the right. The exit button is connected to reject, and the layout is
 * installed on the dialog and returned.
 */
#include "dialogs/system/AddDialogLayout.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

QVBoxLayout* LayOutAddDialog(QDialog& dialog, QLayout* fields, QPushButton* addButton, QPushButton* exitButton)
{
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(addButton);
    buttons->addWidget(exitButton);
    auto* layout = new QVBoxLayout(&dialog);
    layout->addLayout(fields);
    layout->addLayout(buttons);
    QObject::connect(exitButton, &QPushButton::clicked, &dialog, &QDialog::reject);
    return layout;
}
