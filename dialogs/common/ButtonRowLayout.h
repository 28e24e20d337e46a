#pragma once
// The dialogs' common frame: their content above a row of buttons that stand at the
// right in the order given, the exit button last; the exit button rejects the dialog. The
// other buttons' handlers are each dialog's own.

#include <initializer_list>

class QDialog;
class QLayout;
class QPushButton;
class QVBoxLayout;
class QWidget;

QVBoxLayout* LayOutAboveButtons(QDialog& dialog, QLayout* content, std::initializer_list<QPushButton*> buttons,
                                QPushButton* exitButton);
QVBoxLayout* LayOutAboveButtons(QDialog& dialog, QWidget* content, std::initializer_list<QPushButton*> buttons,
                                QPushButton* exitButton);
