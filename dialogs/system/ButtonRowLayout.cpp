#include "dialogs/system/ButtonRowLayout.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

QVBoxLayout* LayOutAboveButtons(QDialog& dialog, QLayout* content, std::initializer_list<QPushButton*> buttons,
                                QPushButton* exitButton)
{
    auto* row = new QHBoxLayout;
    row->addStretch();
    for (QPushButton* button : buttons)
        row->addWidget(button);
    row->addWidget(exitButton);
    auto* layout = new QVBoxLayout(&dialog);
    layout->addLayout(content);
    layout->addLayout(row);
    QObject::connect(exitButton, &QPushButton::clicked, &dialog, &QDialog::reject);
    return layout;
}
