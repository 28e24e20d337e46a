#pragma once
// The add dialogs' common frame: their fields above the add and exit buttons, which stand at
// the right; the exit button rejects the dialog. The add button's handler is each dialog's own.

class QDialog;
class QLayout;
class QPushButton;
class QVBoxLayout;

QVBoxLayout* LayOutAddDialog(QDialog& dialog, QLayout* fields, QPushButton* addButton, QPushButton* exitButton);
